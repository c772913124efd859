#include "note_on.h"

#include <lv2/midi/midi.h>

namespace quor::plugin {

namespace {
bool isDataByte(std::uint8_t byte) { return (byte & 0x80) == 0; }
} // namespace

NoteOn noteOn(std::span<const std::uint8_t> event)
{
    // An LV2 MIDI event holds exactly one message, and a note-on is 3 bytes.
    if (event.size() != 3 || isDataByte(event[0]) || lv2_midi_message_type(event.data()) != LV2_MIDI_MSG_NOTE_ON)
        return {};
    if (!isDataByte(event[1]) || !isDataByte(event[2]))
        return {};
    return {event[1], event[2]};
}

} // namespace quor::plugin
