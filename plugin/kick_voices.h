#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace quor::plugin {

// The notes that sound at once: the one playing and those fading out because
// a newer note cut them. Each voice plays a kick buffer it was given at its
// start from the first sample to the last; the buffer must stay unchanged
// while a voice uses it. Nothing here allocates.
class KickVoices {
public:
    static constexpr int kMaxVoices = 4;

    // `fadeFrames`: how long a cut note takes to fade to silence.
    explicit KickVoices(int fadeFrames) : fadeFrames_(fadeFrames > 0 ? fadeFrames : 1) {}

    // Starts `kick` (from buffer `source`) at `gain`; every note still
    // playing starts to fade.
    void start(std::span<const float> kick, int source, float gain);

    // Adds the next `frames` frames of every voice to `out`.
    void mixInto(float *out, std::uint32_t frames);

    bool uses(int source) const;
    void stopAll();

private:
    struct Voice {
        std::span<const float> kick;
        int source = -1;
        std::size_t position = 0;
        float gain = 0;
        int fadeLeft = -1; // frames until silent; negative while not fading
        bool active() const { return position < kick.size(); }
    };

    void mixVoiceInto(Voice &voice, float *out, std::uint32_t frames) const;
    Voice &voiceToStart();

    std::array<Voice, kMaxVoices> voices_{};
    int fadeFrames_;
};

} // namespace quor::plugin
