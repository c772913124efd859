#pragma once

namespace quor {
class AudioOutputPlayer;
}

// The player as a module of its own, beside the editor module: the editor
// loads it on its first Play, so that SDL2, the PulseAudio client and the
// sound server's libraries load then and not before the window shows. Its
// one entry makes a player that the caller owns (see audio_output_choice.h).
extern "C" quor::AudioOutputPlayer *quorNewAudioOutputPlayer();

namespace quor {
inline constexpr const char *kAudioModule = "libquor-audio.so";
inline constexpr const char *kNewAudioOutputPlayerEntry = "quorNewAudioOutputPlayer";
using NewAudioOutputPlayer = decltype(&quorNewAudioOutputPlayer);
} // namespace quor
