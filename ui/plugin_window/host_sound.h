#pragma once

#include "sound_output.h"

namespace quor::link {
class EditorChannel;
}

// A plugin editor's sound: Play asks the plugin for a note in the host's
// stream, so the kick is heard where the track goes. The window draws the
// kick the plugin plays for its controls. The meter and "AutoLoop" are
// hidden: the window cannot follow a sound the host plays.
class HostSound final : public SoundOutput {
    Q_OBJECT

public:
    // Full velocity: the plugin plays the kick at the level it was rendered at.
    static constexpr int kVelocity = 127;

    explicit HostSound(quor::link::EditorChannel &channel) : channel_(channel) {}

    // The note a Play of `positions` sends: the one the kick settles
    // nearest to. Without Note Tracking every note plays the same kick; with
    // it, this note plays the kick on screen pulled onto that note, the
    // nearest any note comes to it.
    static int noteFor(const quor::ControlPositions &positions);

    void attach(EditorControls &ui, const quor::EngineState &engine) override;
    std::unique_ptr<quor::PlaySound> render(const quor::ControlPositions &positions, int clickcount) override;
    void play(const quor::ControlPositions &positions) override;

private:
    quor::link::EditorChannel &channel_;
};
