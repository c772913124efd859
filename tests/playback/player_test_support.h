#pragma once

#include "media_player.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

// A folder of this test process's own, removed when the process ends.
std::filesystem::path scratchDir();

std::vector<std::uint8_t> readBytes(const std::filesystem::path &path);

// Bytes read as 16-bit little-endian samples.
std::vector<std::int16_t> samplesOf(std::span<const std::uint8_t> bytes);

// Polls the player until a position() reading satisfies `reached` and returns
// every reading. Throws std::runtime_error if that does not happen within a
// generous while (a hung player, not a slow one).
std::vector<long> positionsUntil(quor::MediaPlayer &player, const std::function<bool(long)> &reached);

inline void waitForPosition(quor::MediaPlayer &player, long position)
{
    positionsUntil(player, [position](long reading) { return reading == position; });
}

// Waits until the raw 16-bit recording that a recorder is still writing
// holds `sound` bit for bit, calling `meanwhile` between looks, and returns
// the sample at which it starts. Throws std::runtime_error, saying how much of
// the sound was heard, if that does not happen within a generous while.
std::size_t waitUntilHeard(const std::filesystem::path &recording, std::span<const std::int16_t> sound,
                           const std::function<void()> &meanwhile = {});

// Points SDL's disk audio driver at `file`, with no real-time pacing unless
// a delay per device buffer is given.
void useDiskAudio(const std::filesystem::path &file, int delayMs = 0);
