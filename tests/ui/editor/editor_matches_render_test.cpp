// A preset loaded in the editor sounds exactly as `quor render` makes it.
#include "editor_presets_fixture.h"
#include "preset_apply.h"
#include "render_command.h"
#include "sound_path.h"

#include <sstream>

namespace {

constexpr std::uint32_t kSeed = 20240611; // the start click's noise, fixed on both sides

struct PresetCase {
    const char *name;
    Bytes bytes;
};

Bytes imageOf(const quor::ControlPositions &positions)
{
    return presetBytes(quor::presetRecordOf(positions));
}

std::vector<PresetCase> presetCases()
{
    quor::ControlPositions everything;
    everything.dcOffset = 12600;
    everything.gain = 31000;
    everything.startPitch = 4000;
    everything.middleFall = 0;
    everything.endFall = 600;
    everything.endSegmentEnd = 0;
    everything.middleSegmentEnd = 4000;
    everything.startSegmentEnd = 1200;
    everything.phase = 0;
    everything.osc2Interval = 500;
    everything.osc2Mix = 110;
    everything.clickAmount = 100;
    everything.clickDecay = 0;
    everything.osc2On = everything.pitchEcho = everything.lowPass = everything.reverse =
        everything.startClick = everything.doubleGain = true;

    quor::ControlPositions oscillator2;
    oscillator2.osc2On = true;
    oscillator2.gain = 0; // the coupling would have left 16000
    oscillator2.osc2Interval = 333;
    oscillator2.lowPass = true;

    quor::PresetRecord outOfRange;
    const std::int32_t words[] = {7, -2000000000, 99999, 361, -5, 111, 5000, -1, 4001, 101, 1001, 601,
                                  1,  2,           1,     2,   1,  2,   0x00010005, 0x0000FFFF};
    std::copy(std::begin(words), std::end(words), outOfRange.words.begin());

    const Bytes all = imageOf(everything);
    return {
        {"start.bdf", imageOf(quor::ControlPositions{})},
        {"everything.bdf", all},
        {"oscillator2.bdf", imageOf(oscillator2)},
        {"outofrange.bdf", presetBytes(outOfRange)},
        {"forty.bdf", Bytes(all.begin(), all.begin() + 40)},
        {"empty.bdf", {}},
        {"long.bdf", [&] { Bytes longer = all; longer.resize(130, 0x5A); return longer; }()},
    };
}

class EditorMatchesRenderTest : public EditorPresetsTest {
protected:
    // What `quor render PRESET -o - --seed N` writes.
    Bytes renderCommandOutput(const QString &preset) const
    {
        std::vector<std::string> args{inFolder(preset).string(), "-o", "-", "--seed", std::to_string(kSeed)};
        std::vector<char *> argv;
        for (std::string &arg : args)
            argv.push_back(arg.data());
        std::ostringstream out, err;
        EXPECT_EQ(quor::runRenderCommand(argv, out, err), 0) << err.str();
        const std::string bytes = out.str();
        return {bytes.begin(), bytes.end()};
    }

    // The sound of one Play from the editor's present state, with the same
    // seed. The click's sample counter runs on from Play to Play by design;
    // it starts from 0 as in a fresh window, where the render command starts.
    Bytes editorSound() const
    {
        const auto sound = quor::renderPlay(window->currentPositions(), kSeed, 0);
        const auto image = sound->image.fileImage();
        return {image.begin(), image.end()};
    }
};

// The first load after start-up reads over a zeroed record, as the render
// command does, and starts from the same initial positions.
TEST_F(EditorMatchesRenderTest, FirstLoadAfterStartUp)
{
    for (const PresetCase &c : presetCases()) {
        SCOPED_TRACE(c.name);
        restartWindow();
        writeFile(c.name, c.bytes);
        loadThroughDialog(c.name);

        quor::PresetRecord record;
        quor::overlayPresetBytes(record, c.bytes);
        quor::ControlPositions expected;
        quor::applyPreset(record, expected);
        EXPECT_EQ(window->currentPositions(), expected);
        expectParametersFollowTheControls();
        const Bytes sound = editorSound();
        EXPECT_TRUE(sound == renderCommandOutput(c.name)) << "the sounds differ";
    }
}

// A later short file only replaces the words it holds: the editor then plays
// what the render command makes of the merged record.
TEST_F(EditorMatchesRenderTest, ShortFileAfterAnEarlierLoad)
{
    const std::vector<PresetCase> cases = presetCases();
    const PresetCase &earlier = cases[1];
    writeFile(earlier.name, earlier.bytes);
    loadThroughDialog(earlier.name);
    const quor::ControlPositions afterEarlier = window->currentPositions();

    quor::ControlPositions shortPositions;
    shortPositions.dcOffset = -7000;
    shortPositions.startPitch = 1500;
    shortPositions.middleFall = 70;
    const Bytes shortImage = imageOf(shortPositions);
    const Bytes shortBytes(shortImage.begin(), shortImage.begin() + 40);
    writeFile("short.bdf", shortBytes);
    loadThroughDialog("short.bdf");

    quor::PresetRecord merged;
    quor::overlayPresetBytes(merged, earlier.bytes);
    quor::overlayPresetBytes(merged, shortBytes);
    quor::ControlPositions expected = afterEarlier;
    quor::applyPreset(merged, expected);
    EXPECT_EQ(window->currentPositions(), expected);
    writeFile("merged.bdf", presetBytes(merged));
    EXPECT_TRUE(editorSound() == renderCommandOutput("merged.bdf")) << "the sounds differ";
}

} // namespace
