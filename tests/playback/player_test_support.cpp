/*
 * Helpers for the playback tests, which share one scratch folder per process: it is made on first
 * use and removed at normal exit. Recordings are read whole and turned into little-endian 16-bit
 * samples. positionsUntil polls a player's position, and waitUntilHeard rereads a growing
 * recording, each until its condition holds or 30 seconds pass, then throws with what was seen.
 * useDiskAudio sets SDL's disk-audio variables.
 */
#include "player_test_support.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

class ScratchDir {
public:
    ScratchDir() : path_(std::filesystem::temp_directory_path() / ("quor-playback-test-" + std::to_string(::getpid())))
    {
        // A folder left by an earlier process with the same pid is emptied first, so each run
        // starts empty.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir()
    {
        // Errors are swallowed so the destructor never throws during static destruction.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir &) = delete;
    ScratchDir &operator=(const ScratchDir &) = delete;

    const std::filesystem::path &path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace

std::filesystem::path scratchDir()
{
    // A function-local static, so the folder is created on first call and removed when statics are
    // destroyed at normal exit.
    static const ScratchDir dir;
    return dir.path();
}

std::vector<std::uint8_t> readBytes(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened yields an empty vector, not an error.
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::int16_t> samplesOf(std::span<const std::uint8_t> bytes)
{
    // An odd trailing byte is dropped: 5 bytes give 2 samples.
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    return samples;
}

std::vector<long> positionsUntil(quor::MediaPlayer &player, const std::function<bool(long)> &reached)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The first reading is taken before any sleep, so a player already at its goal returns one
    // reading.
    std::vector<long> readings{player.position()};
    while (!reached(readings.back())) {
        if (std::chrono::steady_clock::now() > giveUp)
            throw std::runtime_error("the player got stuck at position " + std::to_string(readings.back()));
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        readings.push_back(player.position());
    }
    return readings;
}

namespace {

// The longest unbroken run of `sound`, from its first sound on, anywhere in
// `heard`: what a starved output leaves of it.
std::size_t longestRunHeard(std::span<const std::int16_t> heard, std::span<const std::int16_t> sound)
{
    // Counting starts at the first non-zero sample; an all-zero sound gives 0.
    const auto start = std::find_if(sound.begin(), sound.end(), [](std::int16_t sample) { return sample != 0; });
    if (start == sound.end())
        return 0;
    std::size_t longest = 0;
    for (auto at = std::find(heard.begin(), heard.end(), *start); at != heard.end();
         at = std::find(at + 1, heard.end(), *start)) {
        // With sound 0,0,5,6,7 and heard ...,5,6,9, the run from start is 5,6, so 2.
        const auto soundEnd = std::mismatch(at, heard.end(), start, sound.end()).second;
        longest = std::max(longest, static_cast<std::size_t>(soundEnd - start));
    }
    return longest;
}

} // namespace

std::size_t waitUntilHeard(const std::filesystem::path &recording, std::span<const std::int16_t> sound,
                           const std::function<void()> &meanwhile)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
        const std::vector<std::int16_t> heard = samplesOf(readBytes(recording));
        // The whole recording is searched on each pass, so the sound may appear anywhere in it.
        const auto found = std::search(heard.begin(), heard.end(), sound.begin(), sound.end());
        if (found != heard.end())
            return static_cast<std::size_t>(found - heard.begin());
        if (std::chrono::steady_clock::now() > giveUp)
            throw std::runtime_error("the recording (" + std::to_string(heard.size()) + " samples) does not hold the " +
                                     std::to_string(sound.size()) + " samples of the sound; the longest part of it " +
                                     "heard unbroken is " + std::to_string(longestRunHeard(heard, sound)) +
                                     " samples");
        if (meanwhile)
            meanwhile();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void useDiskAudio(const std::filesystem::path &file, int delayMs)
{
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", std::to_string(delayMs).c_str(), 1);
}
