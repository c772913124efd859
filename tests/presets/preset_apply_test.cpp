/*
 * Checks how applyPreset turns a PresetRecord's words into ControlPositions: saved positions come
 * back unchanged, the switch words 12 to 17 act only on 0 or 1, the low-pass and start-click boxes
 * stay coupled, and out-of-range words are clamped into each control's range. Records are built
 * from positions with presetRecordOf, edited word by word, or filled from random bytes through
 * overlayPresetBytes. They are then applied onto a ControlPositions whose earlier state the test
 * chooses, so each check shows what the record replaced and what it left.
 */
#include "preset_apply.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

using namespace quor;

namespace {
PresetRecord recordFrom(const ControlPositions &c) { return presetRecordOf(c); }
} // namespace

TEST(PresetApply, RestoresSavedPositions)
{
    ControlPositions saved;
    saved.dcOffset = 12600;
    saved.gain = 5;
    saved.startPitch = 4000;
    saved.phase = 0;
    saved.pitchEcho = saved.reverse = saved.doubleGain = true;
    saved.clickAmount = 100;
    saved.clickDecay = 0;
    ControlPositions loaded;
    // loaded starts at the defaults, so equality shows that every field set above, including
    // clickDecay at 0 and clickAmount at 100, came from the record.
    applyPreset(recordFrom(saved), loaded);
    EXPECT_EQ(loaded, saved);
}

// "Oscillator2 On" moves the gain when it changes; the stored gain must win,
// whatever the editor held before.
TEST(PresetApply, StoredGainSurvivesTheOscillator2Coupling)
{
    for (bool before : {false, true}) {
        for (bool stored : {false, true}) {
            ControlPositions saved;
            saved.osc2On = stored;
            saved.gain = 7777;
            ControlPositions loaded;
            // Each of the four before/stored pairs, including those where the box changes, must
            // leave the stored gain 7777 in place of the editor's 123.
            loaded.osc2On = before;
            loaded.gain = 123;
            applyPreset(recordFrom(saved), loaded);
            EXPECT_EQ(loaded.gain, 7777) << before << stored;
            EXPECT_EQ(loaded.osc2On, stored);
        }
    }
}

TEST(PresetApply, SwitchWordsOtherThanZeroOrOneChangeNothing)
{
    for (bool before : {false, true}) {
        PresetRecord r = presetRecordOf(ControlPositions{});
        // 2 is neither 0 nor 1, so each of the six boxes keeps the state it had before; this is
        // checked from all-false and from all-true.
        for (int w = 12; w <= 17; ++w)
            r.words[w] = 2;
        ControlPositions loaded;
        loaded.osc2On = loaded.pitchEcho = loaded.lowPass = loaded.reverse = loaded.startClick =
            loaded.doubleGain = before;
        applyPreset(r, loaded);
        for (bool box : {loaded.osc2On, loaded.pitchEcho, loaded.lowPass, loaded.reverse, loaded.startClick,
                         loaded.doubleGain})
            EXPECT_EQ(box, before);
    }
}

// The click comes only with the low-pass: setting "Enabled" sets the
// low-pass, and clearing the low-pass clears "Enabled".
TEST(PresetApply, ClickAndLowPassCouplings)
{
    struct Case {
        int lowPassWord, clickWord;
        bool lowPass, click;
    };
    // Traces: (2,1) leaves the low-pass as it was, but the set click sets it, giving true,true;
    // (0,1) clears the low-pass, which wins over the set click; (1,0) sets the low-pass and clears
    // the click; (0,2) keeps the click as it was, yet clearing the low-pass clears it.
    for (const Case &c : {Case{2, 1, true, true}, Case{0, 1, false, false}, Case{1, 0, true, false},
                          Case{0, 2, false, false}}) {
        PresetRecord r = presetRecordOf(ControlPositions{});
        r.words[14] = c.lowPassWord;
        r.words[16] = c.clickWord;
        ControlPositions loaded;
        loaded.startClick = loaded.lowPass = true;
        // Starting both cleared makes the (2,1) case prove that the click word set the low-pass
        // rather than leaving an earlier true in place.
        if (c.lowPassWord == 2 && c.clickWord == 1)
            loaded.startClick = loaded.lowPass = false;
        applyPreset(r, loaded);
        EXPECT_EQ(loaded.lowPass, c.lowPass) << c.lowPassWord << "," << c.clickWord;
        EXPECT_EQ(loaded.startClick, c.click) << c.lowPassWord << "," << c.clickWord;
    }
}

TEST(PresetApply, OutOfRangeValuesAreClamped)
{
    PresetRecord r;
    // -2000000000 lands at the dcOffset minimum -12600; the other words below go to their range
    // ends in the same way.
    r.words[1] = -2000000000;
    r.words[2] = 99999;
    r.words[3] = 361;
    r.words[7] = -1;
    r.words[10] = 1001;
    r.words[18] = 0x00010005; // only the low 16 bits count
    r.words[19] = 0x0000FFFF; // -1 once sign-extended
    ControlPositions loaded;
    applyPreset(r, loaded);
    EXPECT_EQ(loaded.dcOffset, -12600);
    EXPECT_EQ(loaded.gain, 32000);
    EXPECT_EQ(loaded.phase, 360);
    EXPECT_EQ(loaded.startPitch, 0);
    EXPECT_EQ(loaded.endSegmentEnd, 1000);
    EXPECT_EQ(loaded.clickAmount, 5);
    // 0xFFFF reads as -1 and is clamped up to clickDecay's minimum, 0.
    EXPECT_EQ(loaded.clickDecay, 0);
    // 0x7FFF, 32767, is far above clickAmount's range and clamps to its top, 100.
    r.words[18] = 0x7FFF;
    applyPreset(r, loaded);
    EXPECT_EQ(loaded.clickAmount, 100);
}

// Any file content loads: every position ends inside its control's range.
TEST(PresetApply, RandomRecordsKeepEveryControlInRange)
{
    // A fixed seed keeps the 20000 records the same on each run, so a failure names a record that
    // can be reproduced.
    std::mt19937 gen(11);
    std::uniform_int_distribution<std::int32_t> anyWord(INT32_MIN, INT32_MAX);
    std::uniform_int_distribution<int> smallWord(-3, 3), length(0, 120);
    for (int i = 0; i < 20000; ++i) {
        // Lengths of 0 to 120 bytes cover empty, partial and over-long images, past the 100 bytes
        // of a record's file image.
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length(gen)));
        for (auto &b : bytes)
            b = static_cast<std::uint8_t>(anyWord(gen));
        PresetRecord record;
        overlayPresetBytes(record, bytes);
        for (int w = 12; w <= 17; ++w)
            if (i % 2)
                record.words[w] = smallWord(gen); // hit the 0/1 switch values often
        ControlPositions c;
        applyPreset(record, c);
        for (const ControlSpec &control : kControls)
            ASSERT_TRUE(c[control.id] >= control.range.min && c[control.id] <= control.range.max)
                << "record " << i << " " << control.name << " " << c[control.id];
        // The coupling must hold for any input: no record may leave the click on with the low-pass
        // off.
        ASSERT_FALSE(c.startClick && !c.lowPass) << "the click without the low-pass, record " << i;
    }
}

// Word 20 is Tune: saved, loaded and clamped like a slider; files from before
// Tune hold 0 there and load untuned.
TEST(PresetApply, WordTwentyIsTune)
{
    ControlPositions tuned;
    tuned.tune = -1234;
    const PresetRecord saved = presetRecordOf(tuned);
    EXPECT_EQ(saved.words[20], -1234);
    // Words 0 and 21 to 24 stay zero for the positions saved here.
    for (int w : {0, 21, 22, 23, 24})
        EXPECT_EQ(saved.words[w], 0) << w;

    const struct {
        std::int32_t word;
        int tune;
    } cases[] = {{700, 700}, {-4800, -4800}, {0, 0}, {4801, 4800}, {-2000000000, -4800}, {0x00010005, 4800}};
    for (const auto &c : cases) {
        PresetRecord r = presetRecordOf(ControlPositions{});
        r.words[20] = c.word;
        // Starting from a tuned editor shows that the record replaces Tune, and comparing with the
        // defaults shows that nothing else moved.
        ControlPositions loaded = tuned;
        applyPreset(r, loaded);
        EXPECT_EQ(loaded.tune, c.tune) << c.word;
        ControlPositions expected;
        expected.tune = c.tune;
        EXPECT_EQ(loaded, expected) << c.word;
    }
}
