#include "user_settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(UserSettings, RemembersAValueBetweenRuns)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("quor.conf"));
    UserSettings(path).setValue(QStringLiteral("presets/folder"), QStringLiteral("/home/me/kicks"));
    EXPECT_EQ(UserSettings(path).value(QStringLiteral("presets/folder")).toString(), QStringLiteral("/home/me/kicks"));
    EXPECT_EQ(UserSettings(path).value(QStringLiteral("missing"), 25).toInt(), 25);
}

TEST(UserSettings, ADamagedFileReadsAsEmptyAndIsReplacedOnTheNextWrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("quor.conf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[presets\nfolder=\"/unterminated\n\x01\x02\xff\xfe garbage \\\n");
    file.close();

    UserSettings damaged(path);
    EXPECT_EQ(damaged.value(QStringLiteral("presets/folder"), QStringLiteral("fallback")).toString(),
              QStringLiteral("fallback"));
    damaged.setValue(QStringLiteral("randomize/amount"), 50);
    EXPECT_EQ(UserSettings(path).value(QStringLiteral("randomize/amount")).toInt(), 50);
}

TEST(UserSettings, AnUnreadableFileNeverStopsTheProgram)
{
    QTemporaryDir dir;
    // A folder where the file should be: it can be neither read nor written.
    const QString path = dir.filePath(QStringLiteral("quor.conf"));
    ASSERT_TRUE(QDir().mkpath(path));
    UserSettings settings(path);
    EXPECT_EQ(settings.value(QStringLiteral("window/geometry"), 7).toInt(), 7);
    settings.setValue(QStringLiteral("window/geometry"), 8); // must not throw or crash
}

} // namespace
