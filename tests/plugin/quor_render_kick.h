#pragma once

#include "controls.h"

#include <filesystem>
#include <utility>
#include <vector>

// Control moves from the start positions: the test's port values, and the
// words of the preset `quor render` is given.
using ControlMoves = std::vector<std::pair<quor::ControlId, int>>;

// Runs the real `quor render` on a preset holding the moved positions, with
// the plugin's click seed, and returns the WAV file's data samples / 32,768.
std::vector<float> quorRenderKick(const ControlMoves &moves);

// Runs the real `quor render` on a preset file with the plugin's click seed.
std::vector<float> quorRenderFile(const std::filesystem::path &preset);
