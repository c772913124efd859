/*
 * Checks that driveIndexOf maps a folder to the index of the drive whose root contains it,
 * preferring the longest such root.
 */
#include "preset_drives.h"

#include <gtest/gtest.h>

namespace {

TEST(PresetDrives, AFolderBelongsToTheDriveWithTheLongestRootThatHoldsIt)
{
    // "/home/alice" and "/media/usb2" share characters with a longer root yet map to "/", so a
    // root holds only itself and paths below a separator.
    const QList<PresetDrive> drives{{"/", "/"}, {"/home/al", "/home/al"}, {"/media/usb", "/media/usb [STICK]"}};
    const struct {
        const char *folder;
        qsizetype drive;
    } cases[] = {
        {"/", 0},
        {"/home/al", 1},
        {"/home/al/presets", 1},
        {"/home/alice", 0},
        {"/media/usb/kicks", 2},
        {"/media/usb2", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(driveIndexOf(drives, c.folder), c.drive) << c.folder;
}

} // namespace
