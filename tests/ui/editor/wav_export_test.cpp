/*
 * Tests exportWav, which writes the first kWavFileBytes of a sample image to a path that a chooser
 * callback returns, standing in for the file dialog. A second callback answers whether an existing
 * file may be replaced, and an optional lastWritten string carries the file written last from one
 * call to the next, so that file is replaced without a question. The cases cover cancelling,
 * replacing, adding the extension and failures, which exportWav reports by throwing
 * std::runtime_error. Each test works in its own temporary folder, and files() lists that folder
 * after each run.
 */
#include "wav_export.h"

#include "child_process.h"
#include "file_size_limit.h"
#include "sample_image.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>
#include <sys/stat.h>
#include <string>

namespace {

// An image whose every byte, the part beyond the file included, differs
// from its neighbours, so a wrong offset or length shows.
quor::SampleImage patternImage(int salt)
{
    quor::SampleImage image;
    // Slot p gets p * 7919 + salt, so slot 0 holds the salt itself and neighbouring slots differ;
    // two salts give two images, so a second export can be told from the first.
    for (std::size_t p = 0; p < quor::kImageBytes / 2; ++p)
        image.setSlot(p, static_cast<int>(p * 7919 + static_cast<std::size_t>(salt)));
    return image;
}

QByteArray fileImageOf(const quor::SampleImage &image)
{
    // Only the first kWavFileBytes of the image are expected in the file; the rest of the pattern
    // must not reach it.
    return QByteArray(reinterpret_cast<const char *>(image.bytes().data()), quor::kWavFileBytes);
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array, so it never equals a written image.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The returned chooser ignores the parent it is given; the default format is whatever a
// value-initialised ExportFormat holds.
ExportChooser choose(const QString &path, const quor::ExportFormat &format = {})
{
    return [path, format](QWidget *) { return ExportChoice{path, format}; };
}

ExportChooser cancel()
{
    // An empty ExportChoice stands for the user cancelling; exportWav is expected to return false
    // and write nothing.
    return [](QWidget *) { return ExportChoice{}; };
}

// An answer to the question before a file is replaced, noting each file asked about.
ReplaceQuestion answer(bool replace, QStringList &askedAbout)
{
    // askedAbout is captured by reference, so the list must outlive every call of the returned
    // question.
    return [replace, &askedAbout](QWidget *, const QString &file) {
        askedAbout << file;
        return replace;
    };
}

class WavExport : public ::testing::Test {
protected:
    QString path(const QString &name) const { return folder.filePath(name); }
    // Hidden files are listed too, so a leftover temporary file from a failed write would show up.
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir folder;
};

TEST_F(WavExport, WritesTheFirst50000BytesOfTheImageAndAsksWithItsParent)
{
    const quor::SampleImage image = patternImage(1);
    QWidget window;
    QWidget *askedWith = nullptr;
    // The chooser records its parent so the test can check that the dialog is opened on the window
    // passed to exportWav.
    const ExportChooser recordingChooser = [&](QWidget *parent) {
        askedWith = parent;
        return ExportChoice{path(QStringLiteral("kick.wav")), {}};
    };

    EXPECT_TRUE(exportWav(&window, image, recordingChooser));

    EXPECT_EQ(askedWith, &window);
    EXPECT_EQ(contentsOf(path(QStringLiteral("kick.wav"))), fileImageOf(image));
    EXPECT_EQ(files(), QStringList{QStringLiteral("kick.wav")});
}

TEST_F(WavExport, CancelWritesNothingEvenAfterAnEarlierExport)
{
    const quor::SampleImage first = patternImage(1);
    // The name is typed without an extension, so the file is expected as kick.wav.
    ASSERT_TRUE(exportWav(nullptr, first, choose(path(QStringLiteral("kick")))));

    EXPECT_FALSE(exportWav(nullptr, patternImage(2), cancel()));

    EXPECT_EQ(files(), QStringList{QStringLiteral("kick.wav")});
    EXPECT_EQ(contentsOf(path(QStringLiteral("kick.wav"))), fileImageOf(first));
}

TEST_F(WavExport, ExportingAgainUnderTheSameNameReplacesTheFile)
{
    QString lastWritten;
    QStringList asked;
    // Passing &lastWritten lets the second export know that kick.wav is its own earlier file.
    ASSERT_TRUE(exportWav(nullptr, patternImage(1), choose(path(QStringLiteral("kick.wav"))), answer(false, asked),
                          &lastWritten));
    const quor::SampleImage second = patternImage(2);

    ASSERT_TRUE(exportWav(nullptr, second, choose(path(QStringLiteral("kick.wav"))), answer(false, asked),
                          &lastWritten));

    EXPECT_EQ(contentsOf(path(QStringLiteral("kick.wav"))), fileImageOf(second));
    // The target equals lastWritten, so no question may be asked even though the answer would be
    // no.
    EXPECT_TRUE(asked.isEmpty()) << "asked about the file it wrote itself";
}

// A file these exports did not write last is replaced only when the answer
// says so; the one they wrote last, by whatever name, is replaced at once.
TEST_F(WavExport, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo)
{
    const QString kick = path(QStringLiteral("kick.wav"));
    const QString other = path(QStringLiteral("other.wav"));
    const QString linkToKick = path(QStringLiteral("link.wav"));
    const struct {
        const char *name;
        QString target;
        bool replace; // the answer, if asked
        bool asked;
        bool written;
    } cases[] = {
        {"a new file", path(QStringLiteral("new.wav")), false, false, true},
        {"the file written last", kick, false, false, true},
        {"the file written last, through a link", linkToKick, false, false, true},
        {"another file, kept", other, false, true, false},
        {"another file, replaced", other, true, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString lastWritten;
        QStringList asked;
        // Each case starts from the same state, and the link is made anew each round.
        for (const QString &file : {kick, other, linkToKick, path(QStringLiteral("new.wav"))})
            QFile::remove(file);
        ASSERT_TRUE(exportWav(nullptr, patternImage(1), choose(kick), answer(false, asked), &lastWritten));
        // link.wav is a symbolic link to kick.wav, so that case names another path that leads to
        // the file written last; no question is expected for it.
        ASSERT_TRUE(QFile::link(kick, linkToKick));
        QFile written(other);
        ASSERT_TRUE(written.open(QIODevice::WriteOnly));
        written.write("someone's sound");
        written.close();
        // The contents from before are kept so a refused replace can be checked to leave them as
        // they were; for new.wav this is empty.
        const QByteArray before = contentsOf(c.target);

        const quor::SampleImage second = patternImage(2);
        EXPECT_EQ(exportWav(nullptr, second, choose(c.target), answer(c.replace, asked), &lastWritten), c.written);

        EXPECT_EQ(asked, c.asked ? QStringList{c.target} : QStringList{});
        EXPECT_EQ(contentsOf(c.target), c.written ? fileImageOf(second) : before);
        // lastWritten changes only when a file is written; otherwise it still names kick from the
        // first export.
        EXPECT_EQ(lastWritten, c.written ? c.target : kick);
    }
}

// The chosen type's extension, once, whatever the case of the typed one.
TEST_F(WavExport, AddsTheTypesExtensionOnlyWhenTheNameLacksIt)
{
    using quor::SampleFormat;
    const struct {
        SampleFormat format;
        const char *typed;
        const char *written;
    } cases[] = {
        {SampleFormat::wav16, "kick", "kick.wav"},
        {SampleFormat::wav16, "kick.wav", "kick.wav"},
        {SampleFormat::wav16, "KICK.WAV", "KICK.WAV"},
        {SampleFormat::wav16, "kick.wa", "kick.wa.wav"},
        {SampleFormat::wav24, "kick", "kick.wav"},
        {SampleFormat::wav32f, "Kick.Wav", "Kick.Wav"},
        {SampleFormat::wav24, "kick.flac", "kick.flac.wav"},
        {SampleFormat::flac16, "kick", "kick.flac"},
        {SampleFormat::flac16, "kick.FLAC", "kick.FLAC"},
        {SampleFormat::flac24, "kick.flac", "kick.flac"},
        {SampleFormat::flac24, "kick.wav", "kick.wav.flac"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << quor::sampleFormatSpec(c.format).name << " " << c.typed);
        // Each case gets its own folder, so the listing holds only the file from that case.
        QTemporaryDir caseFolder;
        const QString typed = caseFolder.filePath(QString::fromLatin1(c.typed));

        // The extension is compared, ignoring case, only against the chosen type's own; for
        // example, flac24 with "kick.wav" becomes "kick.wav.flac".
        ASSERT_TRUE(exportWav(nullptr, patternImage(1), choose(typed, {c.format, quor::kRenderedRate})));

        EXPECT_EQ(QDir(caseFolder.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QString::fromLatin1(c.written)});
    }
}

TEST_F(WavExport, AMissingFolderIsReportedAndNothingIsCreated)
{
    const QString target = path(QStringLiteral("no such folder/kick.wav"));
    try {
        exportWav(nullptr, patternImage(1), choose(target));
        FAIL() << "the export did not report the failure";
    } catch (const std::runtime_error &error) {
        // The message must name the path that failed, not just say that it failed.
        EXPECT_NE(std::string(error.what()).find(target.toStdString()), std::string::npos) << error.what();
    }
    // AllEntries with NoDotAndDotDot checks that neither the missing folder nor any file was
    // created.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

// Saving onto a fifo that no program reads would hold the window until one
// came; it is reported at once instead. In a child, so that a wait fails
// the test instead of hanging it.
TEST_F(WavExport, AFifoThatNoProgramReadsIsReportedAtOnce)
{
    const QString fifo = path(QStringLiteral("kick.wav"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The child returns 1 if the export came back without throwing, 0 for the expected message,
    // and 2 for any other error, so only the right report passes.
    const int status = statusOfChild(
        [&] {
            try {
                QStringList asked;
                // The answer is yes, so the replace question cannot be what stops the export.
                exportWav(nullptr, patternImage(1), choose(fifo), answer(true, asked));
                return 1;
            } catch (const std::runtime_error &error) {
                return std::string(error.what()).ends_with(": no program is reading from it") ? 0 : 2;
            }
        },
        10);
    EXPECT_TRUE(exitedWith(status, 0)) << "wait status " << status;
}

TEST_F(WavExport, AFailedWriteIsReportedAndLeavesTheExistingFileIntact)
{
    const quor::SampleImage earlier = patternImage(1);
    QString lastWritten;
    QStringList asked;
    ASSERT_TRUE(exportWav(nullptr, earlier, choose(path(QStringLiteral("kick.wav"))), answer(false, asked),
                          &lastWritten));

    bool reported = false;
    {
        // The limit is held in its own block, so it ends before the checks below read the files.
        const FileSizeLimit limit(1000);
        try {
            // With the extension added, this is kick.wav again, the file written last, so no
            // question is asked and the write itself must fail.
            exportWav(nullptr, patternImage(2), choose(path(QStringLiteral("kick"))), answer(false, asked),
                      &lastWritten);
        } catch (const std::runtime_error &) {
            reported = true;
        }
    }

    EXPECT_TRUE(reported);
    EXPECT_EQ(contentsOf(path(QStringLiteral("kick.wav"))), fileImageOf(earlier));
    // Because files() lists hidden entries, a temporary file left by the failed write would make
    // this list differ.
    EXPECT_EQ(files(), QStringList{QStringLiteral("kick.wav")}) << "a partial file was left behind";
}

} // namespace
