#pragma once

// The positions of the editor's controls: the only input of a sound. The
// voice parameters are derived from them and presets store them as they are.
namespace quor {

struct SliderRange {
    int min;
    int max;
};

// Ranges of the controls, by the name the editor window gives them.
inline constexpr SliderRange kTrackBar1Range{-12600, 12600}; // DC offset
inline constexpr SliderRange kTrackBar2Range{0, 32000};      // gain
inline constexpr SliderRange kTrackBar3Range{0, 4000};       // start pitch
inline constexpr SliderRange kTrackBar4Range{0, 100};        // middle fall
inline constexpr SliderRange kTrackBar5Range{0, 600};        // end fall
inline constexpr SliderRange kTrackBar6Range{0, 1000};       // end segment end / 10
inline constexpr SliderRange kTrackBar7Range{0, 4000};       // middle segment end
inline constexpr SliderRange kTrackBar8Range{0, 1200};       // start segment end
inline constexpr SliderRange kTrackBar9Range{0, 360};        // phase
inline constexpr SliderRange kTrackBar10Range{0, 500};       // oscillator 2 frequency
inline constexpr SliderRange kTrackBar11Range{0, 110};       // oscillator 2 mix
inline constexpr SliderRange kUpDown1Range{0, 100};          // click amount
inline constexpr SliderRange kUpDown2Range{0, 50};           // click decay

constexpr int clampToRange(long long value, SliderRange range)
{
    return value < range.min ? range.min : value > range.max ? range.max : static_cast<int>(value);
}

// Member defaults are the positions the window starts with.
struct ControlPositions {
    int trackBar1 = 0;
    int trackBar2 = 1000;
    int trackBar3 = 500;
    int trackBar4 = 46;
    int trackBar5 = 250;
    int trackBar6 = 1000;
    int trackBar7 = 2400;
    int trackBar8 = 900;
    int trackBar9 = 280;
    int trackBar10 = 100;
    int trackBar11 = 50;
    int upDown1 = 20;
    int upDown2 = 10;

    bool checkBox5 = false; // "Oscillator2 On"
    bool checkBox1 = false; // "PITCH ECHO"
    bool checkBox2 = false; // "LOW PASS FILTER"
    bool checkBox3 = false; // "REVEARSE"
    bool checkBox6 = false; // start click "Enabled"
    bool checkBox9 = false; // "X2"

    friend bool operator==(const ControlPositions &, const ControlPositions &) = default;
};

} // namespace quor
