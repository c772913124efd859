/*
 * Checks the fixed 44-byte header and the 50,000-byte size of the sample image, and how slots
 * store values: two bytes each, signed, low byte first, with values outside the 16-bit range
 * wrapping modulo 65,536.
 */
#include "sample_image.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace quor;

TEST(SampleImage, HeaderDescribesThe50000ByteMonoFile)
{
    SampleImage image;
    image.writeHeader();
    const std::uint8_t expected[44] = {'R', 'I', 'F', 'F', 0x48, 0xC3, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                       16, 0, 0, 0, 1, 0, 1, 0, 0x44, 0xAC, 0, 0, 0x88, 0x58, 0x01, 0,
                                       2, 0, 16, 0, 'd', 'a', 't', 'a', 0x24, 0xC3, 0, 0};
    EXPECT_EQ(std::memcmp(image.fileImage().data(), expected, sizeof expected), 0);
    EXPECT_EQ(image.fileImage().size(), 50000u);
}

TEST(SampleImage, SlotsAreSignedLittleEndianAndWrap)
{
    struct Case {
        int written;
        int read;
        std::uint8_t low, high;
    };
    // Slot 35 lies at bytes 70 and 71. 40,000 reads back as 40,000 − 65,536 = −25,536, and −32,769
    // as −32,769 + 65,536 = 32,767.
    for (const Case &c : {Case{-14337, -14337, 0xFF, 0xC7}, Case{32000, 32000, 0x00, 0x7D}, Case{40000, -25536, 0x40, 0x9C},
                          Case{-32769, 32767, 0xFF, 0x7F}, Case{1, 1, 1, 0}}) {
        SampleImage image;
        image.setSlot(35, c.written);
        EXPECT_EQ(image.slot(35), c.read) << c.written;
        EXPECT_EQ(image.bytes()[70], c.low) << c.written;
        EXPECT_EQ(image.bytes()[71], c.high) << c.written;
    }
}
