/*
 * Exercises the Save to Wav command through the menu window fixture: each test sets controls,
 * usually plays, then drives the save dialog with saveToWav and reads back the file it wrote. The
 * exported bytes are compared with the engine's current file image, with the scratch file the
 * player was given, or with what renderPlay and exportedFile make from the same positions, so an
 * export must reuse the sound of the last Play rather than render again. Other tests cover the
 * dialog's types, rates and Tab order, the choice remembered across new windows, Cancel, the
 * Replace question, the added extension and a write that fails part way.
 */
#include "desktop_sound_of.h"
#include "menu_window_fixture.h"
#include "replace_question_answerer.h"

#include "decoded_sound.h"
#include "file_size_limit.h"
#include "sound_path.h"
#include "voice_parameters.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QSlider>

#include <cmath>
#include <cstdint>
#include <functional>

namespace {

using SaveToWavTest = MenuWindowTest;

// Reads `size` bytes at `offset` as an unsigned little-endian number by starting from the highest
// byte and shifting each lower one in: the bytes 44 AC 00 00 give 0x0000AC44, that is 44100.
std::uint32_t littleEndian(const QByteArray &bytes, int offset, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<std::uint8_t>(bytes[offset + i]);
    return value;
}

// A 50,000-byte 16-bit mono WAV file at 44,100 samples per second.
void expectWavFile(const QByteArray &file)
{
    // The fields below follow the standard WAV header: the RIFF size is the file size less 8
    // (50000 − 8 = 49992), format 1 is integer PCM with 1 channel, the byte rate is 44100 × 2 =
    // 88200 with 2-byte blocks, and the data chunk holds 50000 − 44 = 49956 bytes, that is 24978
    // samples.
    ASSERT_EQ(file.size(), 50000);
    EXPECT_EQ(file.mid(0, 4), "RIFF");
    EXPECT_EQ(file.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(file.mid(36, 4), "data");
    const struct {
        int offset;
        int size;
        std::uint32_t value;
    } fields[] = {
        {4, 4, 49992}, {16, 4, 16}, {20, 2, 1}, {22, 2, 1}, {24, 4, 44100},
        {28, 4, 88200}, {32, 2, 2}, {34, 2, 16}, {40, 4, 49956},
    };
    // Each mismatch names its offset, so one wrong field does not hide the others.
    for (const auto &field : fields)
        EXPECT_EQ(littleEndian(file, field.offset, field.size), field.value) << "at offset " << field.offset;
}

int firstRenderedSample(const QByteArray &file)
{
    // Offset 70 is the 44-byte header plus the 26 bytes of silence that open the sound; the cast
    // to int16 restores the sign of the 16-bit sample.
    return static_cast<std::int16_t>(littleEndian(file, 70, 2));
}

TEST_F(SaveToWavTest, WritesTheSoundOfTheLastPlayByteForByte)
{
    child<QCheckBox>("CheckBox1")->setChecked(true); // the effects belong to the sound
    play();
    ASSERT_EQ(player->count("play"), 1);
    // Read right after Play and before any control moves, so it holds exactly what the player was
    // handed.
    const QByteArray played = contentsOf(QString::fromStdString(desktopSoundOf(*window).scratchFilePath().string()));
    child<QSlider>("TrackBar9")->setValue(0); // heard only at the next Play

    const SaveDialogSeen dialog = saveToWav(QStringLiteral("kick"));

    EXPECT_TRUE(dialog.shown);
    EXPECT_EQ(dialog.parent, window.get());
    EXPECT_EQ(dialog.modality, Qt::ApplicationModal);
    EXPECT_EQ(dialog.nameFilters,
              (QStringList{QStringLiteral("WAV 16-bit (*.wav)"), QStringLiteral("WAV 24-bit (*.wav)"),
                           QStringLiteral("WAV 32-bit float (*.wav)"), QStringLiteral("FLAC 16-bit (*.flac)"),
                           QStringLiteral("FLAC 24-bit (*.flac)")}));
    EXPECT_EQ(dialog.selectedNameFilter, QStringLiteral("WAV 16-bit (*.wav)")) << "the default changed";
    EXPECT_EQ(dialog.selectedRate, 44100) << "the default changed";
    EXPECT_EQ(files(), QStringList{QStringLiteral("kick.wav")});
    const QByteArray exported = contentsOf(path(QStringLiteral("kick.wav")));
    expectWavFile(exported);
    // Both comparisons must hold: the slider moved after Play changed neither the current image
    // nor what the export wrote.
    EXPECT_EQ(exported, currentFileImage());
    EXPECT_EQ(exported, played);
    EXPECT_EQ(player->count("play"), 1) << "the export played the sound again";
    EXPECT_TRUE(reported.isEmpty()) << reported.join(QLatin1Char('\n')).toStdString();
}

// Each file type and rate of the dialog writes the sound of the last Play in
// that format: at 44,100 Hz exactly its 16-bit samples at the type's depth.
TEST_F(SaveToWavTest, TheChosenTypeAndRateMakeTheFile)
{
    using quor::SampleFormat;
    // Every type at 44,100 Hz, plus four pairs at other rates, so both the plain copy and the rate
    // conversion are written.
    const quor::ExportFormat cases[] = {
        {SampleFormat::wav16, 44100}, {SampleFormat::wav24, 44100}, {SampleFormat::wav32f, 44100},
        {SampleFormat::flac16, 44100}, {SampleFormat::flac24, 44100}, {SampleFormat::wav16, 48000},
        {SampleFormat::wav24, 96000}, {SampleFormat::flac24, 88200},
    };
    child<QCheckBox>("CheckBox1")->setChecked(true);
    play();
    // A copy of the image taken once after Play; every case is checked against it, and the loop
    // never plays again.
    const quor::SampleImage played = window->engine().wavebuf;
    for (const auto &format : cases) {
        const auto &spec = quor::sampleFormatSpec(format.sampleFormat);
        SCOPED_TRACE(testing::Message() << spec.name << " at " << format.rate);
        ASSERT_TRUE(saveToWav(QStringLiteral("kick"), format).shown);

        const QString written = QStringLiteral("kick") + QLatin1String(spec.extension);
        ASSERT_EQ(files(), QStringList{written});
        const Decoded d = decode(path(written).toStdString());
        EXPECT_EQ(d.info.format, sndfileFormatOf(format.sampleFormat));
        EXPECT_EQ(d.info.samplerate, format.rate);
        // The frame count scales the 24978 played frames by the rate: at 48,000 Hz, 24978 × 48000
        // / 44100 ≈ 27186.94, rounded to 27187.
        EXPECT_EQ(d.info.frames, std::llround(24978.0 * format.rate / 44100));
        // Only at the played rate are the samples expected to equal the image's, widened to the
        // type's depth.
        if (format.rate == 44100) {
            EXPECT_EQ(samplesOtherThanImage(d, played, format.sampleFormat), 0);
        }
        const auto expected = quor::exportedFile(played, format);
        EXPECT_EQ(contentsOf(path(written)), QByteArray(reinterpret_cast<const char *>(expected.data()),
                                                         static_cast<qsizetype>(expected.size())));
        // Removing the file keeps files() at one entry for the next case.
        QFile::remove(path(written));
    }
    EXPECT_TRUE(reported.isEmpty()) << reported.join(QLatin1Char('\n')).toStdString();
}

// Tab goes from the name through the choices below it to the buttons, and
// from the last button back to the top of the dialog, never from a button
// back down to the rate.
TEST_F(SaveToWavTest, TabGoesFromTheNameThroughTypeAndRateToTheButtons)
{
    QStringList stops;
    // The timer fires from within the dialog's event loop once F3 has opened it; it is not
    // single-shot, so the guard below lets only the first firing with a dialog up walk the focus
    // chain.
    QTimer answer;
    answer.setInterval(0);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !stops.isEmpty())
            return;
        QApplication::setActiveWindow(dialog);
        // If the dialog never becomes active, the key clicks would go elsewhere; rejecting it lets
        // the F3 click return and the checks below fail.
        if (!QTest::qWaitForWindowActive(dialog)) {
            dialog->reject();
            return;
        }
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("kick")); // Save is a stop only once there is a name
        // At most 40 Tab presses; the walk ends as soon as focus is back on the first stop.
        for (int step = 0; step < 40; ++step) {
            QWidget *focused = QApplication::focusWidget();
            const auto *button = qobject_cast<QAbstractButton *>(focused);
            // Buttons are recorded by their text with the & mnemonic marker removed, other widgets
            // by object name.
            stops << (button && !button->text().isEmpty() ? QString(button->text()).remove(QLatin1Char('&'))
                                                           : focused->objectName());
            if (step > 0 && stops.back() == stops.front())
                break;
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        // Closing the dialog lets the F3 click below return.
        dialog->reject();
    });
    answer.start();
    QTest::keyClick(window.get(), Qt::Key_F3);

    const std::string seen = stops.join(QLatin1Char(' ')).toStdString();
    // Five stops in order plus the return to the name make at least six.
    ASSERT_GE(stops.size(), 6) << seen;
    EXPECT_TRUE(stops.mid(0, 5) == (QStringList{"fileNameEdit", "fileTypeCombo", "SampleRate", "Save", "Cancel"}))
        << seen;
    // SampleRate seen once means Tab never came back down to it from a button.
    EXPECT_EQ(stops.count("SampleRate"), 1) << seen;
    EXPECT_TRUE(stops.back() == "fileNameEdit") << "Tab comes round to the name again: " << seen;
}

TEST_F(SaveToWavTest, TheDialogOpensWithTheLastAcceptedChoiceAfterARestart)
{
    const quor::ExportFormat chosen{quor::SampleFormat::flac24, 48000};
    play();
    ASSERT_TRUE(saveToWav(QStringLiteral("kick"), chosen).shown);

    // The choice accepted in the first window must show in a fresh one.
    openNewWindow();
    const SaveDialogSeen reopened = saveToWav(QString()); // Cancel keeps the choice as it was
    // An empty name cancels, so this dialog only reports what it opened with.
    EXPECT_EQ(reopened.selectedNameFilter, QStringLiteral("FLAC 24-bit (*.flac)"));
    EXPECT_EQ(reopened.selectedRate, 48000);

    openNewWindow();
    ASSERT_TRUE(saveToWav(QStringLiteral("again")).shown); // taken as it opened
    // Both files are FLAC, so the remembered type also picked the extension for a name typed
    // without one.
    EXPECT_EQ(files(), (QStringList{QStringLiteral("again.flac"), QStringLiteral("kick.flac")}));
    EXPECT_EQ(decode(path(QStringLiteral("again.flac")).toStdString()).info.samplerate, 48000);
}

// A Play that came out silent is still the sound to export: a new render of
// the settings moved since would be loud.
TEST_F(SaveToWavTest, AfterASilentPlayExportsThatPlaysSoundNotANewRender)
{
    child<QSlider>("TrackBar2")->setValue(32000); // GAIN at its quietest, DC offset at 0
    play();
    const QByteArray played = currentFileImage();
    // Everything after the 44-byte header must be zero, or the test's premise does not hold.
    ASSERT_EQ(played.mid(44), QByteArray(played.size() - 44, '\0')) << "the Play was not silent";
    // With gain back at its loudest, a fresh render would be loud and so tell itself apart from
    // the silent played sound.
    child<QSlider>("TrackBar2")->setValue(0);

    ASSERT_TRUE(saveToWav(QStringLiteral("kick")).shown);

    EXPECT_EQ(contentsOf(path(QStringLiteral("kick.wav"))), played);
    EXPECT_EQ(currentFileImage(), played) << "the export rendered the sound again";
}

TEST_F(SaveToWavTest, BeforeAnyPlayExportsTheSoundOfTheCurrentSettings)
{
    // Each case opens a fresh window, so no Play comes before the export; firstSample is the first
    // rendered sample expected for those settings.
    const struct {
        const char *settings;
        std::function<void()> apply;
        int firstSample;
    } cases[] = {
        {"start-up", [] {}, -14337},
        {"X2, loudest gain",
         [this] {
             child<QCheckBox>("CheckBox9")->setChecked(true);
             child<QSlider>("TrackBar2")->setValue(0);
         },
         -29600},
        {"REVEARSE", [this] { child<QCheckBox>("CheckBox3")->setChecked(true); }, -12094},
        // A preset save writes the header and the scratch file, nothing more.
        {"start-up, a preset saved", [this] { ASSERT_TRUE(window->savePreset(path(QStringLiteral("kick.bdf")).toStdString())); }, -14337},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.settings);
        openNewWindow();
        c.apply();
        // Read after apply, so the reference render below uses exactly the settings the export
        // saw.
        const quor::ControlPositions positions = window->currentPositions();

        ASSERT_TRUE(saveToWav(QStringLiteral("kick")).shown);

        const QByteArray exported = contentsOf(path(QStringLiteral("kick.wav")));
        expectWavFile(exported);
        EXPECT_EQ(exported.mid(44, 26), QByteArray(26, '\0')) << "the silence before the sound";
        EXPECT_EQ(firstRenderedSample(exported), c.firstSample);
        // No click is on, so the seed of the noise does not matter.
        const auto expected = quor::renderPlay(positions, 0, 0);
        const auto image = expected->image.fileImage();
        // The reference image is compared as the whole 50,000 bytes that expectWavFile checked.
        EXPECT_EQ(exported, QByteArray(reinterpret_cast<const char *>(image.data()), 50000));
        EXPECT_EQ(currentFileImage(), exported) << "the window does not show what was exported";
        // No open on the fake player means the export rendered without playing.
        EXPECT_EQ(player->count("open"), 0) << "the export played the sound";
        QFile::remove(path(QStringLiteral("kick.wav")));
    }
}

// Cancel is tried both before any export and after one.
TEST_F(SaveToWavTest, CancelWritesNothingEvenAfterAnEarlierExport)
{
    EXPECT_TRUE(saveToWav(QString()).shown);
    EXPECT_TRUE(files().isEmpty());

    play();
    ASSERT_TRUE(saveToWav(QStringLiteral("kick")).shown);
    const QByteArray earlier = contentsOf(path(QStringLiteral("kick.wav")));
    // Reversing and playing again changes the current image, so a Cancel that wrote anyway would
    // change the file.
    child<QCheckBox>("CheckBox3")->setChecked(true);
    play();
    ASSERT_NE(currentFileImage(), earlier);

    EXPECT_TRUE(saveToWav(QString()).shown);

    EXPECT_EQ(files(), QStringList{QStringLiteral("kick.wav")});
    EXPECT_EQ(contentsOf(path(QStringLiteral("kick.wav"))), earlier);
}

// A file this window did not write is replaced only after "Replace?" is
// answered Yes; No, the default, keeps it. The window's own export is
// replaced at once.
TEST_F(SaveToWavTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo)
{
    {
        // The inner scope closes the file, so its bytes are on disk before the export looks at it.
        QFile someone(path(QStringLiteral("kick.wav")));
        ASSERT_TRUE(someone.open(QIODevice::WriteOnly));
        someone.write("someone's sound");
    }
    play();
    // Answers the Replace question with No until `replace` is set, and records each question it
    // was asked.
    ReplaceQuestionAnswerer answer(false);

    ASSERT_TRUE(saveToWav(QStringLiteral("kick")).shown);
    ASSERT_EQ(answer.asked.size(), 1);
    EXPECT_EQ(answer.asked.front().title, "Replace?");
    EXPECT_TRUE(answer.asked.front().text.contains("kick.wav")) << answer.asked.front().text.toStdString();
    EXPECT_TRUE(answer.asked.front().noByDefault);
    EXPECT_EQ(answer.asked.front().parent, window.get());
    EXPECT_EQ(contentsOf(path(QStringLiteral("kick.wav"))), "someone's sound");

    answer.replace = true;
    // The full name reaches the same file; the window has not written it yet, so the question
    // comes again.
    ASSERT_TRUE(saveToWav(QStringLiteral("kick.wav")).shown);
    EXPECT_EQ(answer.asked.size(), 2);
    EXPECT_EQ(contentsOf(path(QStringLiteral("kick.wav"))), currentFileImage());

    answer.replace = false;
    child<QCheckBox>("CheckBox3")->setChecked(true);
    play();
    // The file is now the window's own export, so it is replaced without a question even with
    // `replace` false.
    ASSERT_TRUE(saveToWav(QStringLiteral("kick")).shown);
    EXPECT_EQ(answer.asked.size(), 2) << "asked about the file the window wrote itself";
    EXPECT_EQ(contentsOf(path(QStringLiteral("kick.wav"))), currentFileImage());
    EXPECT_TRUE(reported.isEmpty()) << reported.join(QLatin1Char('\n')).toStdString();
}

TEST_F(SaveToWavTest, AddsTheExtensionOnlyWhenTheTypedNameLacksIt)
{
    // The extension is matched without regard to case, so "Kick.WAV" is kept; any other extension,
    // such as .bdf, gets .wav appended.
    const std::pair<const char *, const char *> cases[] = {
        {"kick", "kick.wav"},
        {"kick.wav", "kick.wav"},
        {"Kick.WAV", "Kick.WAV"},
        {"kick.bdf", "kick.bdf.wav"},
    };
    play();
    for (const auto &[typed, written] : cases) {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(saveToWav(QString::fromLatin1(typed)).shown);
        EXPECT_EQ(files(), QStringList{QString::fromLatin1(written)});
        EXPECT_EQ(contentsOf(path(QString::fromLatin1(written))), currentFileImage());
        QFile::remove(path(QString::fromLatin1(written)));
    }
}

TEST_F(SaveToWavTest, AFailedWriteReachesTheErrorBoxAndKeepsTheEarlierFile)
{
    play();
    ASSERT_TRUE(saveToWav(QStringLiteral("kick")).shown);
    const QByteArray earlier = contentsOf(path(QStringLiteral("kick.wav")));
    child<QCheckBox>("CheckBox3")->setChecked(true);
    play();
    ASSERT_NE(currentFileImage(), earlier);

    {
        const FileSizeLimit limit(1000); // as a full disk would
        // The limit lifts when the block ends, before the next export.
        saveToWav(QStringLiteral("kick"));
    }

    ASSERT_EQ(reported.size(), 1);
    // The error names the full path of the file that could not be written.
    EXPECT_TRUE(reported.front().contains(path(QStringLiteral("kick.wav")))) << reported.front().toStdString();
    EXPECT_EQ(contentsOf(path(QStringLiteral("kick.wav"))), earlier);
    EXPECT_EQ(files(), QStringList{QStringLiteral("kick.wav")}) << "a partial file was left behind";

    // The program goes on: the next export works.
    saveToWav(QStringLiteral("kick"));
    // With the limit gone, the same name now takes the current image.
    EXPECT_EQ(contentsOf(path(QStringLiteral("kick.wav"))), currentFileImage());
    EXPECT_EQ(reported.size(), 1);
}

} // namespace
