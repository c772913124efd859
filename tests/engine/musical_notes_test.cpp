/*
 * Checks the conversions between MIDI note numbers, frequencies and note names. Frequencies follow
 * equal temperament with note 69 at 440 Hz. Names use sharps and octaves where 60 is C4, negative
 * numbers included. Parsing takes flats and either case but refuses malformed text and notes below
 * 0 or above 127.
 */
#include "musical_notes.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quor;

TEST(MusicalNotes, FrequenciesFollowEqualTemperamentFromA4)
{
    EXPECT_DOUBLE_EQ(noteHz(69), 440.0);
    // 33 is 36 semitones, three octaves, below 69, so 440 / 8 gives exactly 55.
    EXPECT_DOUBLE_EQ(noteHz(33), 55.0);
    EXPECT_NEAR(noteHz(60), 261.6256, 1e-4);
    EXPECT_NEAR(noteHz(28), 41.2034, 1e-4); // E1
    EXPECT_NEAR(noteHz(70) / noteHz(69), std::exp2(1.0 / 12), 1e-12);
}

TEST(MusicalNotes, NamesUseSharpsAndScientificOctaves)
{
    const struct {
        int midi;
        const char *name;
    } cases[] = {{69, "A4"}, {60, "C4"}, {59, "B3"}, {30, "F#1"}, {33, "A1"}, {43, "G2"},
                 {0, "C-1"}, {11, "B-1"}, {-1, "B-2"}, {-13, "B-3"}, {127, "G9"}};
    for (const auto &c : cases) {
        EXPECT_EQ(noteName(c.midi), c.name) << c.midi;
        // Negative numbers are only named: parseNote refuses them, as the "C-2" case below shows.
        if (c.midi >= 0) {
            EXPECT_EQ(parseNote(c.name), c.midi) << c.name;
        }
    }
}

TEST(MusicalNotes, ParsesFlatsAnyCaseAndRefusesWhatIsNoNote)
{
    EXPECT_EQ(parseNote("Gb1"), 30);
    EXPECT_EQ(parseNote("f#1"), 30);
    EXPECT_EQ(parseNote("a1"), 33);
    // A flat or sharp may cross the octave: Cb4 is 60 − 1 = 59, and B#3 is 59 + 1 = 60.
    EXPECT_EQ(parseNote("Cb4"), 59);
    EXPECT_EQ(parseNote("B#3"), 60);
    for (const char *text : {"", "H1", "A", "#1", "A#", "A1x", "A 1", "A+1", "Cb-1", "G#9", "C10", "C-2", "A##1"})
        EXPECT_EQ(parseNote(text), std::nullopt) << '"' << text << '"';
}
