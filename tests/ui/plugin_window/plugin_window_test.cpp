// The editor as a plugin's window, over a socket pair standing in for the
// plugin: what the host moves, what the window sends, and its end.
#include "editor_channel.h"
#include "host_sound.h"
#include "named_child.h"
#include "played_kick.h"
#include "plugin_window.h"
#include "settled_pitch.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/socket.h>

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

namespace {

using quor::ControlId;
using quor::link::Message;
using quor::link::MessageKind;

constexpr int kGain = static_cast<int>(ControlId::gain); // a slider no other control moves

std::vector<Message> framed(int parameter, int position)
{
    return {quor::link::beginMessage(parameter), quor::link::valueMessage(parameter, position),
            quor::link::endMessage(parameter)};
}

// The window as the plugin starts it, and the plugin's end of the channel.
class PluginWindowTest : public ::testing::Test {
protected:
    PluginWindowTest()
    {
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0)
            throw std::runtime_error("no socket pair");
        plugin = std::make_unique<quor::link::EditorChannel>(ends[0]);
        editor = std::make_unique<PluginWindow>(ends[1]);
        window().show();
        shownSize = received();
    }

    EditorWindow &window() { return editor->window(); }

    template <typename Widget>
    Widget *control(const char *name)
    {
        return namedChild<Widget>(window().centralWidget(), name);
    }
    QAction *action(const char *name) { return namedChild<QAction>(&window(), name); }

    // What the window sent so far (it sends at once, without the event loop).
    std::vector<Message> received() { return plugin->receive(); }

    // The host moves `parameter`; returns once the window has the message.
    void hostMoves(int parameter, int position)
    {
        plugin->send(quor::link::valueMessage(parameter, position));
        bool arrived = QTest::qWaitFor([&] { return window().controls().positions()[static_cast<ControlId>(parameter)] == position; }, 5000);
        ASSERT_TRUE(arrived) << "the window never took the host's value";
    }

    std::unique_ptr<quor::link::EditorChannel> plugin;
    std::unique_ptr<PluginWindow> editor;
    std::vector<Message> shownSize;
};

TEST_F(PluginWindowTest, SaysItsSizeOnceShown)
{
    ASSERT_EQ(shownSize.size(), 1u);
    EXPECT_EQ(shownSize[0], quor::link::sizeMessage(window().width(), window().height()));
}

// Host values move the slider and the model, and nothing goes back: no
// echo, and no undo step of the window's own.
TEST_F(PluginWindowTest, HostValuesMoveTheControlsWithoutEchoOrUndoStep)
{
    const quor::ControlPositions start = window().currentPositions();
    plugin->send(quor::link::valueMessage(quor::link::kNoteTrackingParameter, 1)); // no control of the window's
    hostMoves(kGain, 12345);
    quor::ControlPositions expected = start;
    expected.gain = 12345;
    EXPECT_TRUE(window().currentPositions() == expected);
    EXPECT_EQ(control<QSlider>("TrackBar2")->value(), 12345);
    hostMoves(static_cast<int>(ControlId::reverse), 1);
    EXPECT_TRUE(control<QCheckBox>("CheckBox3")->isChecked());
    QTest::qWait(50);
    EXPECT_TRUE(received().empty());
    EXPECT_FALSE(action("Undo1")->isEnabled());
}

// A host value outside the control's range is held within it, as a
// plugin's port value would be.
TEST_F(PluginWindowTest, HostValuesBeyondTheRangeAreHeldWithinIt)
{
    hostMoves(kGain, 32000);
    plugin->send(quor::link::valueMessage(kGain, 99999));
    plugin->send(quor::link::valueMessage(kGain, 100)); // a later message shows the first was taken
    ASSERT_TRUE(QTest::qWaitFor([&] { return window().controls().position(ControlId::gain) == 100; }, 5000));
    EXPECT_TRUE(received().empty());
}

// A drag is one gesture: begin at the first move, every value, end at the
// release; a key step is a gesture of its own.
TEST_F(PluginWindowTest, ADragSendsBeginValuesEnd)
{
    QSlider *gain = control<QSlider>("TrackBar2");
    gain->setSliderDown(true);
    gain->setValue(2000);
    gain->setValue(3000);
    gain->setValue(4000);
    EXPECT_EQ(received(), (std::vector{quor::link::beginMessage(kGain), quor::link::valueMessage(kGain, 2000),
                                       quor::link::valueMessage(kGain, 3000), quor::link::valueMessage(kGain, 4000)}));
    gain->setSliderDown(false);
    EXPECT_EQ(received(), std::vector{quor::link::endMessage(kGain)});

    gain->setFocus();
    QTest::keyClick(gain, Qt::Key_Up);
    ASSERT_NE(gain->value(), 4000) << "the key moved nothing";
    EXPECT_EQ(received(), framed(kGain, gain->value()));
}

// While the user holds a slider, the host's older value of it does not
// pull the thumb back; other controls still follow the host.
TEST_F(PluginWindowTest, AHeldSliderKeepsTheUsersValue)
{
    QSlider *gain = control<QSlider>("TrackBar2");
    gain->setSliderDown(true);
    gain->setValue(2000);
    plugin->send(quor::link::valueMessage(kGain, 1000));
    hostMoves(static_cast<int>(ControlId::phase), 100);
    EXPECT_EQ(gain->value(), 2000);
    gain->setSliderDown(false);
}

// A coupled move: the box the user checked and the control it moves, each
// its own begin/value/end.
TEST_F(PluginWindowTest, ACouplingSendsEveryControlItMoves)
{
    control<QCheckBox>("CheckBox6")->click(); // the start click turns the low pass on
    std::vector<Message> expected = framed(static_cast<int>(ControlId::lowPass), 1);
    for (const Message &m : framed(static_cast<int>(ControlId::startClick), 1))
        expected.push_back(m);
    EXPECT_EQ(received(), expected);
}

// A preset load moves the host's parameters, only those it changed, each
// framed; then the kick is played in the host.
TEST_F(PluginWindowTest, APresetLoadSendsTheChangedParametersOnly)
{
    const quor::ControlPositions before = window().currentPositions();
    ASSERT_TRUE(window().loadPreset(std::filesystem::path(QUOR_BANK_SOURCE_DIR) / "club" / "Deep House G1.bdf"));
    const quor::ControlPositions after = window().currentPositions();
    std::vector<Message> expected;
    for (const quor::ControlSpec &c : quor::kControls)
        if (before[c.id] != after[c.id])
            for (const Message &m : framed(static_cast<int>(c.id), after[c.id]))
                expected.push_back(m);
    ASSERT_GE(expected.size(), 6u) << "the preset should change more than one control";
    expected.push_back(quor::link::playMessage(HostSound::noteFor(after), HostSound::kVelocity));
    EXPECT_EQ(received(), expected);
}

// Undo sends what it moves back; a host move in between is the host's, and
// undoing the user's step does not take it back.
TEST_F(PluginWindowTest, UndoSendsItsMovesAndLeavesTheHostsAlone)
{
    QSlider *gain = control<QSlider>("TrackBar2");
    gain->setSliderDown(true);
    gain->setValue(5000);
    gain->setSliderDown(false);
    hostMoves(static_cast<int>(ControlId::phase), 123);
    received();
    action("Undo1")->trigger();
    EXPECT_EQ(window().controls().position(ControlId::phase), 123);
    std::vector<Message> expected = framed(kGain, 1000);
    expected.push_back(quor::link::playMessage(HostSound::noteFor(window().currentPositions()), HostSound::kVelocity));
    EXPECT_EQ(received(), expected);

    // A step of a control the host has moved since is the host's now.
    gain->setSliderDown(true);
    gain->setValue(6000);
    gain->setSliderDown(false);
    hostMoves(kGain, 7000);
    EXPECT_FALSE(action("Undo1")->isEnabled());
}

// The plugin sends every value as the window opens: the waveform shows the
// host's kick at once, before any Play, and nothing goes back.
TEST_F(PluginWindowTest, OpensOnTheKickTheHostPlays)
{
    quor::ControlPositions host;
    host.startClick = 1;
    host.tune = -300;
    host.gain = 4000;
    for (const quor::ControlSpec &control : quor::kControls)
        plugin->send(quor::link::valueMessage(static_cast<int>(control.id), host[control.id]));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window().currentPositions() == host; }, 5000));
    const auto kick = quor::plugin::renderPlayedKick(host);
    EXPECT_TRUE(std::ranges::equal(window().engine().wavebuf.fileImage(), kick->image.fileImage()));
    EXPECT_TRUE(received().empty());
}

// Play asks the plugin for the note the kick settles on, and the waveform
// is the kick the plugin plays: seed 1, no click carried over.
TEST_F(PluginWindowTest, PlaySendsTheSettledNoteAndDrawsThePluginsKick)
{
    hostMoves(static_cast<int>(ControlId::startClick), 1);
    hostMoves(static_cast<int>(ControlId::tune), 700);
    const quor::ControlPositions positions = window().currentPositions();
    const int settled = quor::settledPitch(positions).midiNote;
    for (int press = 0; press < 2; ++press) {
        QTest::mouseClick(control<QPushButton>("Button1"), Qt::LeftButton);
        EXPECT_EQ(received(), std::vector{quor::link::playMessage(settled, 127)});
        const auto kick = quor::plugin::renderPlayedKick(positions);
        const auto shown = window().engine().wavebuf.fileImage();
        const auto played = kick->image.fileImage();
        EXPECT_TRUE(std::ranges::equal(shown, played)) << "press " << press;
    }
}

// What makes no sense inside a host is not there: Exit (the host's window
// ends the editor), the meter and AutoLoop (the host plays the sound).
TEST_F(PluginWindowTest, LeavesOutWhatTheHostDoes)
{
    EXPECT_FALSE(action("Exit1")->isVisible());
    EXPECT_FALSE(action("Exit1")->isEnabled());
    EXPECT_FALSE(control<QWidget>("ProgressBar1")->isVisible());
    EXPECT_FALSE(control<QCheckBox>("CheckBox7")->isVisible());
    for (const char *kept : {"LoadPreset1", "SavePreset1", "Save2", "Undo1", "Randomize1", "TuneToNote1", "Contents1"})
        EXPECT_TRUE(action(kept)->isVisible()) << kept;
}

// The plugin closing its end ends the application's event loop.
TEST_F(PluginWindowTest, TheChannelsEndEndsTheProgram)
{
    QTimer::singleShot(0, [this] { plugin.reset(); });
    QTimer guard;
    guard.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&guard, &QTimer::timeout, [&] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    guard.start(10000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(timedOut) << "the window went on after its channel closed";
}

} // namespace
