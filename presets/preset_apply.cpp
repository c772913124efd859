#include "preset_apply.h"

#include <cstdint>

namespace quor {

namespace {

// The couplings the editor's check boxes carry; each fires only when the box
// really changes, like a change event.
void setOscillator2(ControlPositions &c, bool on)
{
    if (c.checkBox5 == on)
        return;
    c.checkBox5 = on;
    c.trackBar2 = on ? 16000 : 0; // room for the second oscillator
}

void setLowPass(ControlPositions &c, bool on);

void setStartClick(ControlPositions &c, bool on)
{
    if (c.checkBox6 == on)
        return;
    c.checkBox6 = on;
    if (on)
        setLowPass(c, true); // the click is only offered with the low-pass
}

void setLowPass(ControlPositions &c, bool on)
{
    if (c.checkBox2 == on)
        return;
    c.checkBox2 = on;
    if (!on)
        setStartClick(c, false);
}

void setSwitch(ControlPositions &c, int word, bool on)
{
    switch (word) {
    case 12: setOscillator2(c, on); break;
    case 13: c.checkBox1 = on; break;
    case 14: setLowPass(c, on); break;
    case 15: c.checkBox3 = on; break;
    case 16: setStartClick(c, on); break;
    case 17: c.checkBox9 = on; break;
    }
}

} // namespace

int upDownWordValue(std::int32_t word) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(word & 0xFFFF)); }

void applyPreset(const PresetRecord &record, ControlPositions &c)
{
    const auto &w = record.words;
    c.trackBar1 = clampToRange(w[1], kTrackBar1Range);
    c.trackBar2 = clampToRange(w[2], kTrackBar2Range);
    c.trackBar9 = clampToRange(w[3], kTrackBar9Range);
    c.trackBar10 = clampToRange(w[4], kTrackBar10Range);
    c.trackBar11 = clampToRange(w[5], kTrackBar11Range);
    c.trackBar8 = clampToRange(w[6], kTrackBar8Range);
    c.trackBar3 = clampToRange(w[7], kTrackBar3Range);
    c.trackBar7 = clampToRange(w[8], kTrackBar7Range);
    c.trackBar4 = clampToRange(w[9], kTrackBar4Range);
    c.trackBar6 = clampToRange(w[10], kTrackBar6Range);
    c.trackBar5 = clampToRange(w[11], kTrackBar5Range);

    constexpr int kFirstSwitch = 12;
    constexpr int kLastSwitch = 17;
    for (int word = kFirstSwitch; word <= kLastSwitch; ++word)
        if (w[word] == 1)
            setSwitch(c, word, true);
    for (int word = kFirstSwitch; word <= kLastSwitch; ++word)
        if (w[word] == 0)
            setSwitch(c, word, false);
    // "Oscillator2 On" may have moved the gain; the preset's own gain wins,
    // so a preset sounds the same whatever was loaded before it.
    c.trackBar2 = clampToRange(w[2], kTrackBar2Range);

    c.upDown1 = clampToRange(upDownWordValue(w[18]), kUpDown1Range);
    c.upDown2 = clampToRange(upDownWordValue(w[19]), kUpDown2Range);
}

} // namespace quor
