/*
 * Play asks the plugin for a note at full velocity, and the drawn kick is the plugin's rendering
 * of the positions.
 */
#include "host_sound.h"

#include "editor_channel.h"
#include "editor_controls.h"
#include "level_meter_bar.h"
#include "played_kick.h"
#include "settled_pitch.h"

#include <QCheckBox>

#include <algorithm>

int HostSound::noteFor(const quor::ControlPositions &positions)
{
    // MIDI notes span 0 to 127, so a settled note of 130 goes as 127.
    return std::clamp(quor::settledPitch(positions).midiNote, 0, 127);
}

void HostSound::attach(EditorControls &ui, const quor::EngineState &)
{
    ui.autoLoop->hide();
    ui.levelMeter->hide();
}

std::unique_ptr<quor::PlaySound> HostSound::render(const quor::ControlPositions &positions, int)
{
    return quor::plugin::renderPlayedKick(positions);
}

void HostSound::play(const quor::ControlPositions &positions)
{
    channel_.send(quor::link::playMessage(noteFor(positions), kVelocity));
}
