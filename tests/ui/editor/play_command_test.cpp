// The Play button: render, write the scratch file, open and play it.
#include "desktop_sound_of.h"
#include "play_window_fixture.h"

#include "sound_path.h"

#include <QDir>
#include <QTest>

#include <ctime>

namespace {

using Commands = std::vector<std::string>;

TEST_F(PlayWindowTest, PlayRendersTheSoundWritesTheScratchFileAndPlaysIt)
{
    // Both effect passes take part in the sound.
    control<QCheckBox>("CheckBox1")->setChecked(true);
    control<QCheckBox>("CheckBox2")->setChecked(true);
    // Read before Play because renderPlay below has to start from the same click count to
    // reproduce the render.
    const int clickcountBefore = window->engine().clickcount;

    // Play seeds its noise with the current time in seconds; capturing the time before and after
    // gives the range of seeds to try, one or two in practice.
    const auto startedAt = static_cast<std::uint32_t>(std::time(nullptr));
    pressPlay();
    const auto endedAt = static_cast<std::uint32_t>(std::time(nullptr));

    EXPECT_EQ(playerCommands(), (Commands{"open", "play"})) << "nothing to close before the first Play";
    EXPECT_TRUE(desktopSoundOf(*window).playerOpen());
    EXPECT_EQ(desktopSoundOf(*window).playing(), 1);
    EXPECT_EQ(meter(), window->engine().parameters.gainamp);

    // The player opened the scratch file, not a file in the working folder,
    // and found the whole image there: header, lead-in and kick.
    const std::filesystem::path scratch = desktopSoundOf(*window).scratchFilePath();
    EXPECT_EQ(player->fileName, scratch.string());
    EXPECT_EQ(scratch.filename(), "quor.wav");
    EXPECT_NE(scratch.parent_path(), std::filesystem::current_path());
    EXPECT_FALSE(std::filesystem::exists("quor.wav"));
    const Bytes image = fileImage();
    // The image must have exactly 50000 bytes.
    ASSERT_EQ(image.size(), 50000u);
    EXPECT_TRUE(player->openedFile == image) << "the file was not written before the player opened it";
    // Bytes 0–3 hold "RIFF" and bytes 8–15 hold "WAVEfmt "; bytes 4–7 are skipped because they
    // hold the RIFF size.
    EXPECT_EQ(std::string(image.begin(), image.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(image.begin() + 8, image.begin() + 16), "WAVEfmt ");

    // The sound is the one the window's state and controls make, its noise
    // seeded with the time of the Play.
    bool matched = false;
    // Stops at the first seed that reproduces the image; when Play spans a second boundary, both
    // seconds are tried.
    for (std::uint32_t seed = startedAt; seed <= endedAt && !matched; ++seed) {
        const auto expected = quor::renderPlay(window->currentPositions(), seed, clickcountBefore);
        const auto expectedImage = expected->image.fileImage();
        matched = std::equal(expectedImage.begin(), expectedImage.end(), image.begin(), image.end());
    }
    EXPECT_TRUE(matched) << "the image is not the sound of the controls, seeded with the time";
}

TEST_F(PlayWindowTest, MeterJumpsToTheGainAndStopsAtTheTopOfTheBar)
{
    // As the rows show, gainamp is 32000 minus the slider position, doubled with X2, and the meter
    // is gainamp capped at 32000. For example, position 1000 with X2 gives 62000, shown on the
    // meter as 32000.
    struct Case {
        int gainPosition; // TrackBar2
        bool doubled;     // "X2"
        int gainamp;
        int meter;
    };
    const Case cases[] = {
        {1000, false, 31000, 31000}, {20000, true, 24000, 24000}, {1000, true, 62000, 32000},
        {0, true, 64000, 32000},     {32000, false, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "TrackBar2 " << c.gainPosition << (c.doubled ? " X2" : ""));
        control<QSlider>("TrackBar2")->setValue(c.gainPosition);
        control<QCheckBox>("CheckBox9")->setChecked(c.doubled);

        // Each row presses Play again over the previous sound; the sound count must still be 1.
        pressPlay();

        EXPECT_EQ(window->engine().parameters.gainamp, c.gainamp);
        // Edit4 shows gainamp divided by 320 with integer division: 31000 gives 96 and 64000 gives
        // 200.
        EXPECT_EQ(control<QLineEdit>("Edit4")->text(), QString::number(c.gainamp / 320));
        EXPECT_EQ(meter(), c.meter);
        EXPECT_EQ(desktopSoundOf(*window).playing(), 1);
    }
}

TEST_F(PlayWindowTest, SecondPlayClosesTheFirstPlaybackBeforeRewritingTheScratchFile)
{
    pressPlay();
    const Bytes first = fileImage();
    Bytes fileAtClose;
    // Copies the scratch file at the moment close is called, so a file rewritten before the old
    // playback closes would not match the first image.
    player->onCall = [&](const std::string &call) {
        if (call == "close")
            fileAtClose = fileBytes(desktopSoundOf(*window).scratchFilePath());
    };
    // A new gain gives a different image, which the check after the second Play relies on.
    control<QSlider>("TrackBar2")->setValue(9000); // a different sound

    pressPlay();

    EXPECT_EQ(playerCommands(), (Commands{"open", "play", "close", "open", "play"}));
    EXPECT_TRUE(fileAtClose == first) << "the file changed under the playing sound";
    EXPECT_FALSE(fileImage() == first);
    EXPECT_TRUE(player->openedFile == fileImage());
}

TEST_F(PlayWindowTest, PlayWhileTheLoopRunsTurnsAutoLoopOffAndPlaysOnceMore)
{
    autoLoop()->setChecked(true);
    pressPlay();
    EXPECT_TRUE(player->repeating) << "the player was not told the sound repeats";
    // One loop tick turns the caption to "Stop", the state in which the loop is running.
    desktopSoundOf(*window).onLoopTimer();
    ASSERT_EQ(caption(), "Stop");
    player->calls.clear();

    pressPlay();

    EXPECT_EQ(caption(), "Play");
    EXPECT_FALSE(autoLoop()->isChecked());
    EXPECT_EQ(playerCommands(), (Commands{"close", "open", "play"}));
    EXPECT_FALSE(player->repeating) << "a sound played once waits for a repeating one's buffers";
    EXPECT_EQ(desktopSoundOf(*window).playing(), 1);

    player->calls.clear();
    desktopSoundOf(*window).onLoopTimer();
    EXPECT_EQ(playerCommands(), Commands{}) << "the loop has ended";
    EXPECT_EQ(caption(), "Play");
    EXPECT_EQ(desktopSoundOf(*window).playing(), 1) << "the sound plays on";
}

TEST_F(PlayWindowTest, FailedOpenIsShownAndLeavesThePlayStateForTheNextPlay)
{
    // The reported text is the player's message with a period added.
    const QString noDevice = QString::fromLatin1(FakeMediaPlayer::kNoDeviceMessage) + '.';

    // Before any sound has played.
    player->openFails = true;
    pressPlay();
    EXPECT_EQ(reported, QStringList{noDevice});
    EXPECT_EQ(playerCommands(), (Commands{"open"}));
    EXPECT_FALSE(desktopSoundOf(*window).playerOpen());
    EXPECT_EQ(desktopSoundOf(*window).playing(), 0);
    EXPECT_EQ(meter(), 0);
    EXPECT_FALSE(desktopSoundOf(*window).meterRunning());
    // The scratch file is written even though opening it fails.
    EXPECT_TRUE(fileBytes(desktopSoundOf(*window).scratchFilePath()) == fileImage()) << "the file is written all the same";

    // The next Play tries again, and plays.
    player->openFails = false;
    pressPlay();
    EXPECT_TRUE(desktopSoundOf(*window).playerOpen());
    EXPECT_EQ(desktopSoundOf(*window).playing(), 1);
    EXPECT_EQ(meter(), 31000);

    // A failure after a sound has played keeps that sound's state.
    player->openFails = true;
    // Position 20000 gives gainamp 12000; the parameters take the new gain even though the open
    // then fails.
    control<QSlider>("TrackBar2")->setValue(20000);
    pressPlay();
    EXPECT_EQ(reported, QStringList({noDevice, noDevice}));
    EXPECT_TRUE(desktopSoundOf(*window).playerOpen());
    EXPECT_EQ(desktopSoundOf(*window).playing(), 1);
    EXPECT_EQ(meter(), 31000) << "not the new gain";
    EXPECT_EQ(window->engine().parameters.gainamp, 12000);
    // Three opens: the first failed, the second succeeded and the third failed.
    EXPECT_EQ(player->count("open"), 3);
}

TEST_F(PlayWindowTest, ScratchFileLivesInAPrivateFolderThatGoesWithTheWindow)
{
    pressPlay();
    const std::filesystem::path scratch = desktopSoundOf(*window).scratchFilePath();
    ASSERT_TRUE(std::filesystem::is_regular_file(scratch));
    // Every group and other permission bit on the scratch folder must be clear, leaving access to
    // the owner alone.
    const auto others = std::filesystem::perms::group_all | std::filesystem::perms::others_all;
    EXPECT_EQ(std::filesystem::status(scratch.parent_path()).permissions() & others, std::filesystem::perms::none);

    // Destroying the window must remove both the scratch file and its folder.
    window.reset();

    EXPECT_FALSE(std::filesystem::exists(scratch));
    EXPECT_FALSE(std::filesystem::exists(scratch.parent_path()));
}

} // namespace

TEST_F(PlayWindowTest, LetsTheDeviceGoAQuietWhileAfterTheSoundAndTheMeterAndOpensItForTheNextPlay)
{
    player->setPositions({24978}); // the sound handed over to its end
    pressPlay();
    runMeterToItsEnd();
    EXPECT_EQ(player->count("rest"), 0) << "not at once: the next Play may follow";
    // Polls for up to 5000 ms until the player has been told to rest exactly once.
    QTRY_COMPARE_WITH_TIMEOUT(player->count("rest"), 1L, 5000);
    EXPECT_FALSE(desktopSoundOf(*window).playerOpen());

    player->calls.clear();
    pressPlay();
    // With the device let go, the next Play has nothing to close and starts with open.
    EXPECT_EQ(playerCommands(), (Commands{"open", "play"}));
    EXPECT_TRUE(desktopSoundOf(*window).playerOpen());
    EXPECT_EQ(desktopSoundOf(*window).playing(), 1);
}
