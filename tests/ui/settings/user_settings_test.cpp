/*
 * Checks UserSettings against the file it keeps on disk. A value written by one object can be read
 * by a fresh object on the same path. The default constructor follows $XDG_CONFIG_HOME to the path
 * the user guide names. The text is hand-editable INI, with groups and keys in sorted order.
 * Damaged, unreadable, linked, fifo and device files are also fed in: reading must fall back to
 * defaults, and writing must either replace the file whole or leave a non-regular file as it was.
 * Each test works in its own QTemporaryDir, and the fifo and device cases run in a child process
 * whose standard error goes to a file.
 */
#include "user_settings.h"

#include "child_process.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <random>
#include <string>

namespace {

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    // An unreadable file gives this marker rather than empty bytes, so a failed comparison shows
    // that the file could not be opened, not that it was empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(cannot be read)");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // An ASSERT inside a void helper returns only from this helper, so the calling test carries on
    // after a failed open.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

TEST(UserSettings, RemembersAValueBetweenRuns)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("quor.ini"));
    // Each temporary UserSettings is a separate object, so the value read on the next line can
    // only have come through the file.
    UserSettings(path).setValue(QStringLiteral("presets/folder"), QStringLiteral("/home/me/kicks"));
    EXPECT_EQ(UserSettings(path).value(QStringLiteral("presets/folder")).toString(), QStringLiteral("/home/me/kicks"));
    EXPECT_EQ(UserSettings(path).value(QStringLiteral("missing"), 25).toInt(), 25);
}

// Where the user guide's "What Quor remembers" says the file is, under
// $XDG_CONFIG_HOME: the first such path in the section.
QString fileTheGuideNames()
{
    QFile guide(QStringLiteral(QUOR_USER_GUIDE));
    if (!guide.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(guide.readAll());
    const qsizetype start = text.indexOf(QStringLiteral("\n## What Quor remembers\n"));
    const QString section = text.mid(start, text.indexOf(QStringLiteral("\n## "), start + 1) - start);
    // Takes the first backticked `$XDG_CONFIG_HOME/...` path in the section and captures the part
    // after the slash.
    const auto path = QRegularExpression(QStringLiteral("`\\$XDG_CONFIG_HOME/([^`]+)`")).match(section);
    // Without the heading the result is empty, which makes the test below fail with its own
    // message.
    return start < 0 ? QString() : path.captured(1);
}

// The file the user guide names is the one the program writes and reads.
TEST(UserSettings, TheFileIsWhereTheUserGuideSays)
{
    const QString named = fileTheGuideNames();
    ASSERT_FALSE(named.isEmpty()) << "the user guide names no file under $XDG_CONFIG_HOME";
    QTemporaryDir configHome;
    // The old value is restored before any ASSERT can end the test early, so tests that run later
    // still see the real setting.
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());

    UserSettings().setValue(QStringLiteral("randomize/amount"), 50);
    const int readBack = UserSettings().value(QStringLiteral("randomize/amount")).toInt();
    qputenv("XDG_CONFIG_HOME", previous);

    // Holding only this text shows that nothing was written into the file apart from the one
    // value.
    EXPECT_EQ(contentsOf(configHome.filePath(named)), QByteArray("[randomize]\namount=50\n")) << named.toStdString();
    // Walks every file, hidden ones included, in all subfolders of the config home: exactly one
    // must exist, and it must be the named one.
    QDirIterator written(configHome.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    ASSERT_TRUE(written.hasNext());
    EXPECT_EQ(written.next().toStdString(), configHome.filePath(named).toStdString());
    EXPECT_FALSE(written.hasNext()) << "another file was written";
    EXPECT_EQ(readBack, 50);
}

// The text is meant to be read and edited by hand.
TEST(UserSettings, TheFileIsPlainTextOneSectionPerGroup)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("quor.ini"));
    // Holds non-ASCII text, '=', a backslash, quotes, a comma, a newline, a tab and a trailing
    // space, each of which the written text must carry through.
    const QString odd = QStringLiteral("/home/me/k\u00efcks = \\ \"x\",\nline two\t ");
    {
        // The object is destroyed at the end of the block, before the file is read below.
        UserSettings settings(path);
        settings.setValue(QStringLiteral("window/geometry"), QStringLiteral("AdnQyw=="));
        settings.setValue(QStringLiteral("export/rate"), 48000);
        settings.setValue(QStringLiteral("presets/folder"), odd);
        settings.setValue(QStringLiteral("export/format"), QStringLiteral("wav24"));
    }
    // Groups and the keys within them come out sorted (format before rate, even though rate was
    // set first), with a blank line between sections. The backslash is doubled, newline and tab
    // become \x0a and \x09, and the rest of the odd value stays as typed.
    EXPECT_EQ(contentsOf(path).toStdString(), QStringLiteral("[export]\nformat=wav24\nrate=48000\n\n"
                                               "[presets]\nfolder=/home/me/k\u00efcks = \\\\ \"x\",\\x0aline two\\x09 \n\n"
                                               "[window]\ngeometry=AdnQyw==\n")
                                    .toStdString());
    const UserSettings read(path);
    EXPECT_EQ(read.value(QStringLiteral("presets/folder")).toString(), odd);
    EXPECT_EQ(read.value(QStringLiteral("export/rate")).toInt(), 48000);
}

TEST(UserSettings, AFileWrittenByHandReads)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("quor.ini"));
    // Hash and semicolon comment lines, CRLF endings, blank lines, and spaces around the section
    // name, the key and after '=' must all be accepted.
    writeFile(path, "# what I want\r\n\r\n[ presets ]\r\n  folder =/home/me/kicks\r\n; and\n[randomize]\namount= 50\n"
                    "[window]\ngeometry=@ByteArray(\\x1\\xd9)\n");
    const UserSettings settings(path);
    EXPECT_EQ(settings.value(QStringLiteral("presets/folder")).toString(), QStringLiteral("/home/me/kicks"));
    EXPECT_EQ(settings.value(QStringLiteral("randomize/amount")).toInt(), 50);
    // An @ByteArray(...) value is handed back as its literal text, not turned into bytes.
    EXPECT_EQ(settings.value(QStringLiteral("window/geometry")).toString(), QStringLiteral("@ByteArray(\\x1\\xd9)"));
}

// Nothing of a file that is not settings is carried into the next one.
TEST(UserSettings, ADamagedFileReadsAsEmptyAndIsReplacedOnTheNextWrite)
{
    // A fixed seed gives the same random contents on every run.
    std::mt19937 random(17);
    const auto randomBytes = [&random](int size) {
        QByteArray bytes(size, '\0');
        for (char &byte : bytes)
            byte = static_cast<char>(random());
        return bytes;
    };
    const struct {
        const char *what;
        QByteArray contents;
    } cases[] = {
        {"random bytes", randomBytes(300)},
        {"more random bytes", randomBytes(4000)},
        {"random bytes after sound lines", "[presets]\nfolder=/home/me/kicks\n" + randomBytes(200)},
        {"an unterminated section", "[presets\nfolder=\"/unterminated\n\x01\x02\xff\xfe garbage \\\n"},
        {"a key outside any section", "junk=1\n[presets]\nfolder=/home/me/kicks\n"},
        {"a line that is no setting", "[presets]\nfolder=/home/me/kicks\nsomething else\n"},
        {"not UTF-8", "[presets]\nfolder=/home/me/k\xef" "cks\n"},
        {"a nul byte", QByteArray("[presets]\nfolder=/home\0/me\n", 28)},
        {"too long to be Quor's", "[presets]\nfolder=" + QByteArray(70000, 'a') + "\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("quor.ini"));
        writeFile(path, c.contents);

        UserSettings damaged(path);
        // Any damage drops the whole file, even sound lines that come before it, so the fallback
        // is returned.
        EXPECT_EQ(damaged.value(QStringLiteral("presets/folder"), QStringLiteral("fallback")).toString(),
                  QStringLiteral("fallback"));
        damaged.setValue(QStringLiteral("randomize/amount"), 50);

        // After one write the file holds only the new setting; no line of the damaged file
        // survives.
        EXPECT_EQ(contentsOf(path), QByteArray("[randomize]\namount=50\n"));
    }
}

TEST(UserSettings, AnUnreadableFileNeverStopsTheProgram)
{
    QTemporaryDir dir;
    // A folder where the file should be: it can be neither read nor written.
    const QString path = dir.filePath(QStringLiteral("quor.ini"));
    // mkpath makes a directory named quor.ini, so the settings path exists but is not a file.
    ASSERT_TRUE(QDir().mkpath(path));
    UserSettings settings(path);
    EXPECT_EQ(settings.value(QStringLiteral("window/geometry"), 7).toInt(), 7);
    settings.setValue(QStringLiteral("window/geometry"), 8); // must not throw or crash
}

// A link to a file is written through and stays a link.
TEST(UserSettings, ALinkToAFileStaysALink)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("kept-elsewhere.ini"));
    const QString link = dir.filePath(QStringLiteral("quor.ini"));
    writeFile(target, "[presets]\nfolder=/home/me/kicks\n");
    ASSERT_TRUE(QFile::link(target, link));

    UserSettings settings(link);
    EXPECT_EQ(settings.value(QStringLiteral("presets/folder")).toString(), QStringLiteral("/home/me/kicks"));
    settings.setValue(QStringLiteral("randomize/amount"), 10);

    // The link still points at the same target, so the write went through it instead of replacing
    // it with a new file.
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    // The old section and the new one both end up in the target.
    EXPECT_EQ(contentsOf(target), QByteArray("[presets]\nfolder=/home/me/kicks\n\n[randomize]\namount=10\n"));
}

bool isCharacterDevice(const char *path)
{
    struct stat status {};
    // lstat does not follow links, so a link to a device gives false. The checks at the end use
    // this to confirm that /dev/zero and /dev/null are still devices.
    return ::lstat(path, &status) == 0 && S_ISCHR(status.st_mode);
}

// A fifo or a device as the settings file, or a link to one: read as empty at
// once, left as it is, and the settings not saved, said once on standard
// error. Each case runs in a child, so that a read waiting for a writer
// fails instead of hanging. As root, the devices are nodes of the test's own
// (the same devices as /dev/zero and /dev/null), so that a failure cannot
// damage the real ones.
TEST(UserSettings, AFifoOrADeviceIsNeitherReadNorReplaced)
{
    // Making character devices with mknod needs root; without it the test falls back to the
    // system's own nodes.
    const bool root = ::geteuid() == 0;
    QTemporaryDir dir;
    const auto made = [&dir](const char *name, mode_t mode, dev_t device) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        return ::mknod(QFile::encodeName(path).constData(), mode, device) == 0 ? path : QString();
    };
    const QString fifo = made("fifo", S_IFIFO | 0600, 0);
    const QString zero = root ? made("zero", S_IFCHR | 0666, makedev(1, 5)) : QStringLiteral("/dev/zero");
    const QString null = root ? made("null", S_IFCHR | 0666, makedev(1, 3)) : QStringLiteral("/dev/null");
    // An empty path means a mknod call failed, so the cases cannot be set up.
    ASSERT_FALSE(fifo.isEmpty() || zero.isEmpty() || null.isEmpty());
    const struct {
        const char *what;
        QString file;    // what the settings file is, or links to
        bool linked;
        mode_t type;
    } cases[] = {
        {"a fifo", fifo, false, S_IFIFO},
        {"a link to a fifo", fifo, true, S_IFIFO},
        {"a link to a zero device", zero, true, S_IFCHR},
        {"a link to a null device", null, true, S_IFCHR},
        {"a zero device", zero, false, S_IFCHR},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString link = dir.filePath(QStringLiteral("quor.ini"));
        // Removes the previous case's link so that each case starts with no quor.ini, or with a
        // fresh link.
        QFile::remove(link);
        if (c.linked) {
            ASSERT_TRUE(QFile::link(c.file, link));
        }
        const QString path = c.linked ? link : c.file;
        const QString errors = dir.filePath(QStringLiteral("stderr"));

        const int status = statusOfChild(
            [&] {
                // Standard error is sent to a file so that the parent can compare the message; 9
                // and 1 are distinct codes, so the wait status shows which step failed.
                if (!std::freopen(QFile::encodeName(errors).constData(), "w", stderr))
                    return 9;
                UserSettings settings(path);
                if (settings.value(QStringLiteral("presets/folder"), QStringLiteral("none")) != QStringLiteral("none"))
                    return 1;
                settings.setValue(QStringLiteral("presets/folder"), QStringLiteral("/home/me/kicks"));
                // A second object on the same path also saves, yet the expected file below holds a
                // single line.
                UserSettings(path).setValue(QStringLiteral("randomize/amount"), 50);
                return 0;
            },
            10);

        EXPECT_TRUE(exitedWith(status, 0)) << "wait status " << status;
        struct stat after {};
        // lstat on the fifo or device itself, not on the link, shows that its type was not
        // changed.
        ASSERT_EQ(::lstat(QFile::encodeName(c.file).constData(), &after), 0);
        EXPECT_EQ(after.st_mode & S_IFMT, c.type) << "it was replaced";
        if (c.linked) {
            EXPECT_EQ(QFileInfo(link).symLinkTarget(), c.file);
        }
        // The message names the path as it was given: the link in the linked cases.
        EXPECT_EQ(contentsOf(errors), "quor: settings not saved: Cannot write " + QFile::encodeName(path) +
                                          ": not a regular file\n");
    }
    EXPECT_TRUE(isCharacterDevice("/dev/zero"));
    EXPECT_TRUE(isCharacterDevice("/dev/null"));
}

} // namespace
