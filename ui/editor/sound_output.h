#pragma once

#include "controls.h"
#include "sound_path.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <vector>

struct EditorControls;

// Where the editor window's Play goes: the part of the window that makes
// the sound heard and plays it. The window renders, draws and exports the
// sound; this part says how it is rendered (the seed of its click) and
// what playing it means: on the desktop's sound output, or as a note in a
// plugin host's stream.
class SoundOutput : public QObject {
public:
    ~SoundOutput() override = default;

    // Called once by the window, after its controls exist and before any
    // other call; `engine` outlives this part.
    virtual void attach(EditorControls &ui, const quor::EngineState &engine) = 0;

    // The user's first input: the sound's libraries may start loading.
    virtual void prepare() {}

    // The sound of a Play of `positions`, `clickcount` carried on from the
    // last one: the kick this output will play.
    virtual std::unique_ptr<quor::PlaySound> render(const quor::ControlPositions &positions, int clickcount) = 0;
    // Plays of these positions may come next (the presets beside the one
    // browsed): an output may render them meanwhile. Does nothing by default.
    virtual void expectPlays(const std::vector<quor::ControlPositions> &, int /*clickcount*/) {}

    // Before a Play renders a new sound: what still plays the last one stops.
    virtual void stop() {}
    // The window's sound changed (its WAV header written).
    virtual void soundChanged() {}
    // Plays the window's sound, rendered from `positions`.
    virtual void play(const quor::ControlPositions &positions) = 0;
};
