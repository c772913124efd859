#pragma once

// What DPF builds: a mono instrument with MIDI in, the factory bank as
// programs, and no custom state (the parameters are the whole state).
#define DISTRHO_PLUGIN_BRAND "Quor"
#define DISTRHO_PLUGIN_NAME "Quor"
#define DISTRHO_PLUGIN_URI "https://quor.github.io/lv2/quor#dpf"
#define DISTRHO_PLUGIN_CLAP_ID "io.github.quor.quor"

#define DISTRHO_PLUGIN_HAS_UI 0
#define DISTRHO_PLUGIN_IS_RT_SAFE 1
#define DISTRHO_PLUGIN_IS_SYNTH 1
#define DISTRHO_PLUGIN_NUM_INPUTS 0
#define DISTRHO_PLUGIN_NUM_OUTPUTS 1
#define DISTRHO_PLUGIN_WANT_MIDI_INPUT 1
#define DISTRHO_PLUGIN_WANT_PROGRAMS 1

// The window comes later; its two hidden VST3 parameters are reserved now,
// so the parameters' IDs in saved automation never move.
#define DPF_VST3_RESERVE_UI_PARAMETER_IDS 1

#define DISTRHO_PLUGIN_VST3_CATEGORIES "Instrument|Drum"
#define DISTRHO_PLUGIN_CLAP_FEATURES "instrument", "drum", "synthesizer", "mono"
