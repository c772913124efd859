#include "audio_module.h"

#include "sdl_wav_player.h"

extern "C" quor::SdlWavPlayer *quorNewSdlWavPlayer() { return new quor::SdlWavPlayer; }
