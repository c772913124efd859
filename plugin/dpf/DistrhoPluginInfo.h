#pragma once

// What DPF builds: a mono instrument with MIDI in, the factory bank as
// programs, no custom state (the parameters are the whole state), and a
// window that is the editor process embedded into the host's.
#define DISTRHO_PLUGIN_BRAND "Quor"
#define DISTRHO_PLUGIN_NAME "Quor"
#define DISTRHO_PLUGIN_URI "https://quor.github.io/lv2/quor#dpf"
#define DISTRHO_PLUGIN_CLAP_ID "io.github.quor.quor"

#define DISTRHO_PLUGIN_HAS_UI 1
#define DISTRHO_PLUGIN_HAS_EXTERNAL_UI 1
#define DISTRHO_PLUGIN_HAS_EMBED_UI 1
// The window and the sound are one VST3 component, as before the window:
// hosts' projects keep naming the same single class.
#define DISTRHO_PLUGIN_WANT_DIRECT_ACCESS 1
// What a host is told before the editor says its own size.
#define DISTRHO_UI_DEFAULT_WIDTH 640
#define DISTRHO_UI_DEFAULT_HEIGHT 480
#define DISTRHO_PLUGIN_IS_RT_SAFE 1
#define DISTRHO_PLUGIN_IS_SYNTH 1
#define DISTRHO_PLUGIN_NUM_INPUTS 0
#define DISTRHO_PLUGIN_NUM_OUTPUTS 1
#define DISTRHO_PLUGIN_WANT_MIDI_INPUT 1
#define DISTRHO_PLUGIN_WANT_PROGRAMS 1

// The two hidden VST3 parameters a separate window controller would add
// are reserved, so the parameters' IDs in saved automation never move.
#define DPF_VST3_RESERVE_UI_PARAMETER_IDS 1

#define DISTRHO_PLUGIN_VST3_CATEGORIES "Instrument|Drum"
#define DISTRHO_PLUGIN_CLAP_FEATURES "instrument", "drum", "synthesizer", "mono"
