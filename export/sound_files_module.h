#pragma once

#include "sound_export.h"

namespace quor {

// What the editor exports and drags through: the functions of sound_export.h,
// reached through the module that holds them.
struct SoundFileFunctions {
    decltype(&quor::exportedFile) exportedFile;
    decltype(&quor::exportSound) exportSound;
};

} // namespace quor

// The export as a module of its own, beside the editor module: the editor
// loads it on its first export or drag, so that libsndfile, its codecs and
// the resampler load then and not before the window shows.
extern "C" const quor::SoundFileFunctions *quorSoundFileFunctions();

namespace quor {
inline constexpr const char *kSoundFilesModule = "libquor-sound-files.so";
inline constexpr const char *kSoundFileFunctionsEntry = "quorSoundFileFunctions";
using SoundFileFunctionsEntry = decltype(&quorSoundFileFunctions);
} // namespace quor
