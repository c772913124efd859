#include "preset_apply.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

using namespace quor;

namespace {
PresetRecord recordFrom(const ControlPositions &c) { return GetSliderVals(c); }
} // namespace

TEST(PresetApply, RestoresSavedPositions)
{
    ControlPositions saved;
    saved.trackBar1 = 12600;
    saved.trackBar2 = 5;
    saved.trackBar3 = 4000;
    saved.trackBar9 = 0;
    saved.checkBox1 = saved.checkBox3 = saved.checkBox9 = true;
    saved.upDown1 = 100;
    saved.upDown2 = 0;
    ControlPositions loaded;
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
            saved.checkBox5 = stored;
            saved.trackBar2 = 7777;
            ControlPositions loaded;
            loaded.checkBox5 = before;
            loaded.trackBar2 = 123;
            applyPreset(recordFrom(saved), loaded);
            EXPECT_EQ(loaded.trackBar2, 7777) << before << stored;
            EXPECT_EQ(loaded.checkBox5, stored);
        }
    }
}

TEST(PresetApply, SwitchWordsOtherThanZeroOrOneChangeNothing)
{
    for (bool before : {false, true}) {
        PresetRecord r = GetSliderVals(ControlPositions{});
        for (int w = 12; w <= 17; ++w)
            r.words[w] = 2;
        ControlPositions loaded;
        loaded.checkBox5 = loaded.checkBox1 = loaded.checkBox2 = loaded.checkBox3 = loaded.checkBox6 =
            loaded.checkBox9 = before;
        applyPreset(r, loaded);
        for (bool box : {loaded.checkBox5, loaded.checkBox1, loaded.checkBox2, loaded.checkBox3, loaded.checkBox6,
                         loaded.checkBox9})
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
    for (const Case &c : {Case{2, 1, true, true}, Case{0, 1, false, false}, Case{1, 0, true, false},
                          Case{0, 2, false, false}}) {
        PresetRecord r = GetSliderVals(ControlPositions{});
        r.words[14] = c.lowPassWord;
        r.words[16] = c.clickWord;
        ControlPositions loaded;
        loaded.checkBox6 = loaded.checkBox2 = true;
        if (c.lowPassWord == 2 && c.clickWord == 1)
            loaded.checkBox6 = loaded.checkBox2 = false;
        applyPreset(r, loaded);
        EXPECT_EQ(loaded.checkBox2, c.lowPass) << c.lowPassWord << "," << c.clickWord;
        EXPECT_EQ(loaded.checkBox6, c.click) << c.lowPassWord << "," << c.clickWord;
    }
}

TEST(PresetApply, OutOfRangeValuesAreClamped)
{
    PresetRecord r;
    r.words[1] = -2000000000;
    r.words[2] = 99999;
    r.words[3] = 361;
    r.words[7] = -1;
    r.words[10] = 1001;
    r.words[18] = 0x00010005; // only the low 16 bits count
    r.words[19] = 0x0000FFFF; // -1 once sign-extended
    ControlPositions loaded;
    applyPreset(r, loaded);
    EXPECT_EQ(loaded.trackBar1, -12600);
    EXPECT_EQ(loaded.trackBar2, 32000);
    EXPECT_EQ(loaded.trackBar9, 360);
    EXPECT_EQ(loaded.trackBar3, 0);
    EXPECT_EQ(loaded.trackBar6, 1000);
    EXPECT_EQ(loaded.upDown1, 5);
    EXPECT_EQ(loaded.upDown2, 0);
    r.words[18] = 0x7FFF;
    applyPreset(r, loaded);
    EXPECT_EQ(loaded.upDown1, 100);
}

// Any file content loads: every position ends inside its control's range.
TEST(PresetApply, RandomRecordsKeepEveryControlInRange)
{
    std::mt19937 gen(11);
    std::uniform_int_distribution<std::int32_t> anyWord(INT32_MIN, INT32_MAX);
    std::uniform_int_distribution<int> smallWord(-3, 3), length(0, 120);
    for (int i = 0; i < 20000; ++i) {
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
        const std::pair<int, SliderRange> checks[] = {
            {c.trackBar1, kTrackBar1Range},   {c.trackBar2, kTrackBar2Range},   {c.trackBar3, kTrackBar3Range},
            {c.trackBar4, kTrackBar4Range},   {c.trackBar5, kTrackBar5Range},   {c.trackBar6, kTrackBar6Range},
            {c.trackBar7, kTrackBar7Range},   {c.trackBar8, kTrackBar8Range},   {c.trackBar9, kTrackBar9Range},
            {c.trackBar10, kTrackBar10Range}, {c.trackBar11, kTrackBar11Range}, {c.upDown1, kUpDown1Range},
            {c.upDown2, kUpDown2Range}};
        for (const auto &[value, range] : checks)
            ASSERT_TRUE(value >= range.min && value <= range.max) << "record " << i << " value " << value;
        ASSERT_FALSE(c.checkBox6 && !c.checkBox2) << "the click without the low-pass, record " << i;
    }
}
