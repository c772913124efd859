// Any file may be picked as a preset: whatever it holds, the editor's
// controls stay usable.
#include "editor_presets_fixture.h"
#include "preset_apply.h"

#include <QCheckBox>

#include <random>

namespace {

using EditorPresetRandomTest = EditorPresetsTest;

constexpr int kFiles = 300;
constexpr std::size_t kFirstSwitchWord = 12;
constexpr std::size_t kLastSwitchWord = 17;

// Random bytes of a random length; every other file gets switch words of
// 0, 1 or 2 where it is long enough to hold them, so the boxes really move.
Bytes randomPresetFile(std::mt19937 &gen, bool smallSwitchWords)
{
    std::uniform_int_distribution<int> length(0, 120), byte(0, 255), switchWord(0, 2);
    Bytes bytes(static_cast<std::size_t>(length(gen)));
    for (auto &b : bytes)
        b = static_cast<std::uint8_t>(byte(gen));
    if (smallSwitchWords)
        for (std::size_t word = kFirstSwitchWord; word <= kLastSwitchWord && 4 * word + 4 <= bytes.size(); ++word) {
            const auto value = static_cast<std::uint8_t>(switchWord(gen));
            std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(4 * word), 4, std::uint8_t{0});
            bytes[4 * word] = value;
        }
    return bytes;
}

TEST_F(EditorPresetRandomTest, ControlsStayInRangeAndFollowTheLoaderWhateverTheFileHolds)
{
    std::mt19937 gen(1234);
    quor::PresetRecord record; // what the window's record holds: zero since start-up
    for (int i = 0; i < kFiles; ++i) {
        const Bytes bytes = randomPresetFile(gen, i % 2 == 1);
        writeFile("random.bdf", bytes);
        const quor::ControlPositions before = window->currentPositions();
        ASSERT_TRUE(window->loadPreset(inFolder("random.bdf"))) << "file " << i;

        const quor::ControlPositions c = window->currentPositions();
        for (const quor::ControlSpec &spec : quor::kControls)
            ASSERT_TRUE(c[spec.id] >= spec.range.min && c[spec.id] <= spec.range.max)
                << "file " << i << " " << spec.name << " " << c[spec.id];
        ASSERT_FALSE(control<QCheckBox>("CheckBox6")->isChecked() && !control<QCheckBox>("CheckBox2")->isChecked())
            << "the click without the low-pass, file " << i;

        // The window agrees with the headless loader, and the parameters follow.
        quor::overlayPresetBytes(record, bytes);
        quor::ControlPositions expected = before;
        quor::applyPreset(record, expected);
        ASSERT_EQ(c, expected) << "file " << i;
        expectParametersFollowTheControls();
        ASSERT_FALSE(HasFailure()) << "parameters off after file " << i;
    }
}

} // namespace
