/*
 * Exports the table of export functions under an unmangled entry name.
 */
#include "sound_files_module.h"

extern "C" const quor::SoundFileFunctions *quorSoundFileFunctions()
{
    static constexpr quor::SoundFileFunctions functions{&quor::exportedFile, &quor::exportSound};
    return &functions;
}
