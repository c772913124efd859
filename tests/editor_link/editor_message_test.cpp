/*
 * Checks that every message kind survives encode followed by decode, and that decode refuses
 * malformed or out-of-range lines.
 */
#include "editor_message.h"

#include <gtest/gtest.h>

using namespace quor::link;

TEST(EditorMessages, EveryKindComesBackAsItWasSent) {
    const Message messages[] = {
        valueMessage(0, -100),
        valueMessage(kNoteTrackingParameter, 1),
        beginMessage(6),
        endMessage(6),
        playMessage(60, 127),
        sizeMessage(640, 480),
    };
    for (const Message &message : messages) {
        const std::string line = encode(message);
        ASSERT_EQ(line.back(), '\n');
        // encode ends the line with '\n', and decode takes the line without it.
        const std::optional<Message> decoded = decode(std::string_view{line}.substr(0, line.size() - 1));
        ASSERT_TRUE(decoded) << line;
        EXPECT_EQ(*decoded, message) << line;
    }
}

TEST(EditorMessages, LinesThatAreNoMessageAreRefused) {
    const char *lines[] = {
        "",
        "value",
        "value 3",
        "value 3 4 5",
        "value  3 4",
        "value 3 4 ",
        "value 3 4x",
        "valuex 3 4",
        "VALUE 3 4",
        "value 21 0",  // past Note Tracking
        "value -1 0",
        "begin 99999999999999999999",
        "end",
        "play 60 0", // a note-on of velocity 0 is a note-off
        "play 128 100",
        "play 60 128",
        "size 0 480",
        "size 640 100000",
        "quit 1",
    };
    // Each line must be refused: a wrong word count, doubled or trailing spaces, trailing
    // characters, wrong case, numbers out of range, or an unknown word.
    for (const char *line : lines) EXPECT_FALSE(decode(line)) << '"' << line << '"';
}
