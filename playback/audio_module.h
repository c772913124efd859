#pragma once

namespace quor {
class SdlWavPlayer;
}

// The SDL2 player as a module of its own, beside the editor module: the
// editor loads it on its first Play, so that SDL2 and the sound server's
// libraries load then and not before the window shows. Its one entry makes
// a player that the caller owns.
extern "C" quor::SdlWavPlayer *quorNewSdlWavPlayer();

namespace quor {
inline constexpr const char *kAudioModule = "libquor-audio.so";
inline constexpr const char *kNewSdlWavPlayerEntry = "quorNewSdlWavPlayer";
using NewSdlWavPlayer = decltype(&quorNewSdlWavPlayer);
} // namespace quor
