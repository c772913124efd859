/*
 * Gives the loadable audio module its one entry, creating a caller-owned AudioOutputChoice.
 */
#include "audio_module.h"

#include "audio_output_choice.h"

extern "C" quor::AudioOutputPlayer *quorNewAudioOutputPlayer() { return new quor::AudioOutputChoice; }
