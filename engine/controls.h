#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The controls of a kick: the only input of a sound. Each control's preset
// word, range, start position and widget live in kControls and nowhere else;
// the voice parameters are derived from the positions and presets store them
// as they are.
namespace quor {

// In preset-word order: a control's word is its index + 1.
enum class ControlId {
    dcOffset,
    gain,
    phase,
    osc2Interval,
    osc2Mix,
    startSegmentEnd,
    startPitch,
    middleSegmentEnd,
    middleFall,
    endSegmentEnd,
    endFall,
    osc2On,
    pitchEcho,
    lowPass,
    reverse,
    startClick,
    doubleGain,
    clickAmount,
    clickDecay,
    tune,
};
inline constexpr std::size_t kControlCount = 20;

enum class ControlKind {
    slider, // a preset word out of range is clamped
    upDown, // a preset word counts with its low 16 bits, sign-extended
    toggle, // 0 or 1; a preset word of anything else leaves it as it is
};

struct ControlRange {
    int min;
    int max;
};

struct ControlPositions;

struct ControlSpec {
    ControlId id;
    std::string_view name;       // identifier, as in code and plugin ports
    std::string_view label;      // what the user reads
    int presetWord;
    ControlRange range;
    int start;                   // position at start-up
    ControlKind kind;
    std::string_view objectName; // the editor widget that shows it
    bool shapesPitchCurve;       // moving it rebuilds the pitch tables
    bool varied;                 // Randomize moves it
    int ControlPositions::*field;
};

// One int per control; switches hold 0 or 1. A default-made one holds the
// start positions of kControls.
struct ControlPositions {
    int dcOffset{};
    int gain{}; // 0 is the loudest
    int phase{};
    int osc2Interval{};
    int osc2Mix{}; // 0 is the loudest
    int startSegmentEnd{};
    int startPitch{}; // 0 is the highest
    int middleSegmentEnd{};
    int middleFall{};
    int endSegmentEnd{}; // in tens of samples
    int endFall{};
    int osc2On{};
    int pitchEcho{};
    int lowPass{};
    int reverse{};
    int startClick{};
    int doubleGain{};
    int clickAmount{};
    int clickDecay{};
    int tune{}; // in cents

    constexpr ControlPositions();

    constexpr int &operator[](ControlId id);
    constexpr int operator[](ControlId id) const;

    friend bool operator==(const ControlPositions &, const ControlPositions &) = default;
};

inline constexpr ControlRange kSwitchRange{0, 1};

// clang-format off
inline constexpr std::array<ControlSpec, kControlCount> kControls{{
    {ControlId::dcOffset,          "dcOffset",         "DC Offset",            1,  {-12600, 12600}, 0,    ControlKind::slider, "TrackBar1",  false, true,  &ControlPositions::dcOffset},
    {ControlId::gain,              "gain",             "GAIN",                 2,  {0, 32000},      1000, ControlKind::slider, "TrackBar2",  false, true,  &ControlPositions::gain},
    {ControlId::phase,             "phase",            "Phase",                3,  {0, 360},        280,  ControlKind::slider, "TrackBar9",  false, true,  &ControlPositions::phase},
    {ControlId::osc2Interval,      "osc2Interval",     "Oscillator2 Freq",     4,  {0, 500},        100,  ControlKind::slider, "TrackBar10", false, true,  &ControlPositions::osc2Interval},
    {ControlId::osc2Mix,           "osc2Mix",          "Osc2 Mix",             5,  {0, 110},        50,   ControlKind::slider, "TrackBar11", false, true,  &ControlPositions::osc2Mix},
    {ControlId::startSegmentEnd,   "startSegmentEnd",  "Start Freq Position",  6,  {0, 1200},       900,  ControlKind::slider, "TrackBar8",  true,  true,  &ControlPositions::startSegmentEnd},
    {ControlId::startPitch,        "startPitch",       "Start Freq",           7,  {0, 4000},       500,  ControlKind::slider, "TrackBar3",  true,  true,  &ControlPositions::startPitch},
    {ControlId::middleSegmentEnd,  "middleSegmentEnd", "Middle Freq Position", 8,  {0, 4000},       2400, ControlKind::slider, "TrackBar7",  true,  true,  &ControlPositions::middleSegmentEnd},
    {ControlId::middleFall,        "middleFall",       "Middle Freq",          9,  {0, 100},        46,   ControlKind::slider, "TrackBar4",  true,  true,  &ControlPositions::middleFall},
    {ControlId::endSegmentEnd,     "endSegmentEnd",    "End Freq Position",    10, {0, 1000},       1000, ControlKind::slider, "TrackBar6",  true,  true,  &ControlPositions::endSegmentEnd},
    {ControlId::endFall,           "endFall",          "End Freq",             11, {0, 600},        250,  ControlKind::slider, "TrackBar5",  true,  true,  &ControlPositions::endFall},
    {ControlId::osc2On,            "osc2On",           "Oscillator2 On",       12, kSwitchRange,    0,    ControlKind::toggle, "CheckBox5",  false, true,  &ControlPositions::osc2On},
    {ControlId::pitchEcho,         "pitchEcho",        "PITCH ECHO",           13, kSwitchRange,    0,    ControlKind::toggle, "CheckBox1",  false, true,  &ControlPositions::pitchEcho},
    {ControlId::lowPass,           "lowPass",          "LOW PASS FILTER",      14, kSwitchRange,    0,    ControlKind::toggle, "CheckBox2",  false, true,  &ControlPositions::lowPass},
    {ControlId::reverse,           "reverse",          "REVEARSE",             15, kSwitchRange,    0,    ControlKind::toggle, "CheckBox3",  false, true,  &ControlPositions::reverse},
    {ControlId::startClick,        "startClick",       "Start Effect Enabled", 16, kSwitchRange,    0,    ControlKind::toggle, "CheckBox6",  false, true,  &ControlPositions::startClick},
    {ControlId::doubleGain,        "doubleGain",       "X2",                   17, kSwitchRange,    0,    ControlKind::toggle, "CheckBox9",  false, true,  &ControlPositions::doubleGain},
    {ControlId::clickAmount,       "clickAmount",      "Amount",               18, {0, 100},        20,   ControlKind::upDown, "UpDown1",    false, true,  &ControlPositions::clickAmount},
    {ControlId::clickDecay,        "clickDecay",       "Decay Rate",           19, {0, 50},         10,   ControlKind::upDown, "UpDown2",    false, true,  &ControlPositions::clickDecay},
    // A variation keeps the preset's tuning.
    {ControlId::tune,              "tune",             "Tune",                 20, {-4800, 4800},   0,    ControlKind::slider, "TuneSlider", true,  false, &ControlPositions::tune},
}};
// clang-format on

constexpr const ControlSpec &controlSpec(ControlId id) { return kControls[static_cast<std::size_t>(id)]; }

constexpr bool controlTableIsConsistent()
{
    for (std::size_t i = 0; i < kControls.size(); ++i)
        if (static_cast<std::size_t>(kControls[i].id) != i || kControls[i].presetWord != static_cast<int>(i) + 1 ||
            kControls[i].start < kControls[i].range.min || kControls[i].start > kControls[i].range.max)
            return false;
    return true;
}
static_assert(controlTableIsConsistent(), "kControls must list the controls in preset-word order, starts in range");

constexpr ControlPositions::ControlPositions()
{
    for (const ControlSpec &control : kControls)
        this->*control.field = control.start;
}

constexpr int &ControlPositions::operator[](ControlId id) { return this->*controlSpec(id).field; }
constexpr int ControlPositions::operator[](ControlId id) const { return this->*controlSpec(id).field; }

constexpr int clampToRange(long long value, ControlRange range)
{
    return value < range.min ? range.min : value > range.max ? range.max : static_cast<int>(value);
}

} // namespace quor
