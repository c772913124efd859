#pragma once

#include "desktop_sound_of.h"
#include "named_child.h"

#include "editor_window.h"
#include "fake_media_player.h"
#include "quor_application.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

inline Bytes fileBytes(const std::filesystem::path &file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A fresh editor window playing into a fake player, with the error box
// recorded instead of shown. The loop's timer is stopped: the tests tick it
// by hand, so no tick of the real clock falls between their steps.
class PlayWindowTest : public ::testing::Test {
protected:
    // A play position in the silent samples before the kick: the meter
    // reads silence there and leaves the bar alone, and the sound counts as
    // playing.
    static constexpr long kInSilentLeadIn = 44;
    // Past the position from which the meter lets the sound go.
    static constexpr long kPastFollowLimit = 23002;

    PlayWindowTest()
    {
        auto fake = std::make_unique<FakeMediaPlayer>();
        player = fake.get();
        player->setPositions({kInSilentLeadIn});
        window = std::make_unique<EditorWindow>(std::move(fake));
        window->show();
        timer1()->stop();
        QuorApplication::setErrorReporter([this](const QString &text) { reported << text; });
    }

    ~PlayWindowTest() override { QuorApplication::setErrorReporter({}); }

    // The editor's own controls (the preset dialog has a "Button1" too).
    template <typename Widget>
    Widget *control(const char *name) const
    {
        return namedChild<Widget>(window->centralWidget(), name);
    }

    QTimer *timer1() const { return window->findChild<QTimer *>(QStringLiteral("Timer1")); }

    void pressPlay() const { QTest::mouseClick(control<QPushButton>("Button1"), Qt::LeftButton); }
    QString caption() const { return control<QPushButton>("Button1")->text(); }
    int meter() const { return control<QProgressBar>("ProgressBar1")->value(); }
    QCheckBox *autoLoop() const { return control<QCheckBox>("CheckBox7"); }

    Bytes fileImage() const
    {
        const auto image = window->engine().wavebuf.fileImage();
        return {image.begin(), image.end()};
    }

    // What the player was asked to do with the sound, without the meter's polling.
    std::vector<std::string> playerCommands() const
    {
        std::vector<std::string> commands;
        for (const std::string &call : player->calls)
            if (call != "position" && call != "bytes")
                commands.push_back(call);
        return commands;
    }

    // Lets the event loop run the meter's frames until they stop by
    // themselves; a bound on the frames catches a meter that never rests.
    void runMeterToItsEnd() const
    {
        for (int frame = 0; frame < 100 && desktopSoundOf(*window).meterRunning(); ++frame)
            QTest::qWait(kMeterFrameMs);
        ASSERT_FALSE(desktopSoundOf(*window).meterRunning()) << "the meter did not come to rest";
    }

    static constexpr int kMeterFrameMs = 16;

    std::unique_ptr<EditorWindow> window;
    FakeMediaPlayer *player = nullptr;
    QStringList reported;
};
