// Compares a DAW's export with the kicks it should hold: each reference file
// (`quor render`'s kick) placed at its note's frame, silence everywhere else,
// in every channel. Prints each note's figures; the exit status says whether
// every sample is equal.
//   ardour_export_compare EXPORT.wav FRAME:REFERENCE.wav...
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One decoded file: frames holds frames × channels floats, with each frame's channel samples side
// by side.
struct Sound {
    int rate = 0;
    int channels = 0;
    std::vector<float> frames; // interleaved
};

// Throws runtime_error if the file will not open or reads short; main catches it and exits with
// status 2.
Sound readSound(const std::string &path)
{
    SF_INFO info{};
    SNDFILE *file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
        throw std::runtime_error("cannot read " + path + ": " + sf_strerror(nullptr));
    // The vector is sized before reading so sf_readf_float can fill it in place; a 1,000-frame
    // stereo file needs 2,000 floats.
    Sound sound{info.samplerate, info.channels, std::vector<float>(static_cast<std::size_t>(info.frames * info.channels))};
    // Integer files read as sample / 32,768 (16-bit), exactly as the plugin plays them.
    sf_command(file, SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);
    const sf_count_t read = sf_readf_float(file, sound.frames.data(), info.frames);
    sf_close(file);
    if (read != info.frames)
        throw std::runtime_error("cannot read all of " + path);
    return sound;
}

// One FRAME:REFERENCE argument: the export frame where the kick starts, the reference's path, and
// its mono samples.
struct Note {
    long frame;
    std::string reference;
    std::vector<float> kick;
};

} // namespace

// Exits with 0 when every note and all the silence match exactly, 1 when any sample differs, and 2
// on a usage error or an unreadable input.
int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s EXPORT.wav FRAME:REFERENCE.wav...\n", argv[0]);
        return 2;
    }
    try {
        const Sound exported = readSound(argv[1]);
        const std::size_t length = exported.frames.size() / static_cast<std::size_t>(exported.channels);
        std::vector<Note> notes;
        // A single mono track; differenceAt compares it with each channel of the export.
        std::vector<float> expected(length, 0.0f);
        for (int i = 2; i < argc; ++i) {
            const std::string spec = argv[i];
            const std::size_t colon = spec.find(':');
            if (colon == std::string::npos)
                throw std::runtime_error("not FRAME:REFERENCE: " + spec);
            // stol throws on a frame that is not a number, which ends up as exit status 2;
            // "44100:kick.wav" places kick.wav at frame 44,100.
            Note note{std::stol(spec.substr(0, colon)), spec.substr(colon + 1), {}};
            const Sound reference = readSound(note.reference);
            // The expected track is built frame by frame with no resampling or mixing, so a
            // reference must be mono and share the export's rate.
            if (reference.channels != 1 || reference.rate != exported.rate)
                throw std::runtime_error(note.reference + " is not mono at the export's rate");
            note.kick = reference.frames;
            // A kick must fit inside the export: at frame 100, a 50-frame kick in a 140-frame
            // export reaches 150 and is refused.
            if (static_cast<std::size_t>(note.frame) + note.kick.size() > length)
                throw std::runtime_error("the export ends before the kick at " + spec);
            // A later note cuts an earlier one short: the plan keeps them apart.
            for (std::size_t k = 0; k < note.kick.size(); ++k) {
                float &slot = expected[static_cast<std::size_t>(note.frame) + k];
                // Only a nonzero slot counts as taken, so kicks may overlap where the earlier
                // one's samples are exactly zero.
                if (slot != 0.0f)
                    throw std::runtime_error("the kicks at " + spec + " and before it overlap");
                slot = note.kick[k];
            }
            notes.push_back(std::move(note));
        }

        // Largest absolute difference over all channels at one frame, indexing the interleaved
        // data as frame × channels + c.
        const auto differenceAt = [&](std::size_t frame) {
            float worst = 0.0f;
            for (int c = 0; c < exported.channels; ++c)
                worst = std::max(worst, std::fabs(exported.frames[frame * exported.channels + c] - expected[frame]));
            return worst;
        };
        std::printf("export: %d Hz, %d channels, %zu frames\n", exported.rate, exported.channels, length);
        int equalNotes = 0;
        // Marks the frames covered by a kick, so the later pass looks only at the rest, where the
        // expected value is 0 and the difference is the sample's own size.
        std::vector<bool> inNote(length, false);
        for (std::size_t n = 0; n < notes.size(); ++n) {
            const Note &note = notes[n];
            float worst = 0.0f;
            std::size_t equal = 0;
            for (std::size_t k = 0; k < note.kick.size(); ++k) {
                const std::size_t frame = static_cast<std::size_t>(note.frame) + k;
                inNote[frame] = true;
                const float difference = differenceAt(frame);
                worst = std::max(worst, difference);
                // Exact float equality: any difference, however small, keeps a sample from
                // counting as equal.
                equal += difference == 0.0f;
            }
            equalNotes += equal == note.kick.size();
            std::printf("note %2zu at frame %7ld (%s): max |difference| %.9g, %zu of %zu samples equal\n", n + 1,
                        note.frame, note.reference.c_str(), static_cast<double>(worst), equal, note.kick.size());
        }
        float outside = 0.0f;
        for (std::size_t frame = 0; frame < length; ++frame)
            if (!inNote[frame])
                outside = std::max(outside, differenceAt(frame));
        std::printf("outside the kicks: max |sample| %.9g\n", static_cast<double>(outside));
        std::printf("%d of %zu notes equal sample for sample\n", equalNotes, notes.size());
        // Both conditions are needed: every note equal, and nothing but zeros outside the kicks.
        return equalNotes == static_cast<int>(notes.size()) && outside == 0.0f ? 0 : 1;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "ardour_export_compare: %s\n", error.what());
        return 2;
    }
}
