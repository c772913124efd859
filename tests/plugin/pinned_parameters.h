#pragma once

#include <string>
#include <vector>

// The VST3 and CLAP parameters in the order hosts number them, by name.
// Saved projects and automation find parameters by these numbers: the list
// may grow at its end, never change.
inline const std::vector<std::string> kPinnedParameterNames{
    "DC Offset",      "GAIN",                 "Phase",
    "Oscillator2 Freq", "Osc2 Mix",           "Start Freq Position",
    "Start Freq",     "Middle Freq Position", "Middle Freq",
    "End Freq Position", "End Freq",          "Oscillator2 On",
    "PITCH ECHO",     "LOW PASS FILTER",      "REVEARSE",
    "Start Effect Enabled", "X2",             "Start Effect Amount",
    "Start Effect Decay Rate", "Tune",        "Note Tracking",
};
