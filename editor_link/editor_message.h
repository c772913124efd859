#pragma once

#include "controls.h"

#include <optional>
#include <string>
#include <string_view>

// What a plugin and its editor process say to each other over their channel,
// the same for every plugin format: one message a line of text, so the two
// ends share nothing but this format and either end can be read in a trace.
namespace quor::link {

// Parameters in the plugins' order: the controls of the table, then Note
// Tracking.
inline constexpr int kNoteTrackingParameter = static_cast<int>(kControlCount);
inline constexpr int kParameterCount = kNoteTrackingParameter + 1;

enum class MessageKind {
    value, // a parameter's position: the host's, or the editor's move
    begin, // the editor's user takes hold of a parameter (hosts record automation between
    end,   // begin and end)
    play,  // the editor asks the plugin to play a note: first = note, second = velocity
    size,  // the editor's window size in pixels: first = width, second = height
};

struct Message {
    MessageKind kind = MessageKind::value;
    int first = 0;  // the parameter, or the note, or the width
    int second = 0; // the position, or the velocity, or the height

    bool operator==(const Message &) const = default;
};

Message valueMessage(int parameter, int position);
Message beginMessage(int parameter);
Message endMessage(int parameter);
Message playMessage(int note, int velocity);
Message sizeMessage(int width, int height);

// One line, with its newline.
std::string encode(const Message &message);
// A line without its newline; nothing for a line that is not a message
// (unknown word, wrong count of numbers, a parameter, note or size out of
// range), which the receiver then ignores.
std::optional<Message> decode(std::string_view line);

} // namespace quor::link
