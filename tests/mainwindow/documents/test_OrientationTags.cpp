/*
 * Tests setExifBlockOrientation, which sets the orientation entry of an Exif or bare TIFF block to
 * 1 in the block's own byte order, and uprightXmpPacket, which rewrites XMP orientations to 1.
 * tiffBlock builds the smallest TIFF structure the tests need, so the exact offset of the value
 * bytes is known. Every case also checks that the length stays the same and that no other byte
 * changes.
 */
#include "mainwindow/documents/OrientationTags.h"

#include <gtest/gtest.h>

namespace {

// A TIFF structure in the byte order ('I' or 'M') whose first directory
// holds a width entry and then an entry of the given tag and type.
QByteArray tiffBlock(char order, uint16_t tag, uint16_t type, uint16_t value)
{
    // Layout: 2 byte-order bytes, 42, first directory offset 8, entry count 2 at 8, width entry at
    // 10, given entry at 22, next-directory offset 0. Each entry is 12 bytes (tag, type, count,
    // value padded to four bytes), so the given value starts at 22 + 8 = 30.
    const bool little = order == 'I';
    QByteArray b;
    auto put16 = [&](uint16_t v) {
        little ? b.append(char(v & 0xff)).append(char(v >> 8))
               : b.append(char(v >> 8)).append(char(v & 0xff));
    };
    auto put32 = [&](uint32_t v) {
        little ? (put16(uint16_t(v & 0xffff)), put16(uint16_t(v >> 16)))
               : (put16(uint16_t(v >> 16)), put16(uint16_t(v & 0xffff)));
    };
    // 'I' writes the lowest byte first and 'M' the highest, which is what put16 and put32 follow.
    b.append(order).append(order);
    put16(42), put32(8), put16(2);
    put16(0x0100), put16(3), put32(1), put16(640), put16(0);
    put16(tag), put16(type), put32(1), put16(value), put16(0);
    put32(0);
    return b;
}

}  // namespace

TEST(OrientationTags, TheExifBlocksOrientationEntryIsSetInItsByteOrder)
{
    struct SCase {
        const char* name;
        QByteArray block;
        bool set;
        int at;  // where the value's two bytes start in the block
    };
    // The length is given explicitly so both NUL bytes of the 6-byte header stay in the array.
    const QByteArray exif("Exif\0\0", 6);
    // Cases that must be refused: a different tag (0x0131), type 4 instead of 3, the block cut at
    // 36 so the value bytes are missing, an unknown byte order and an empty block.
    const SCase cases[] = {
        {"little-endian, with its header", exif + tiffBlock('I', 0x0112, 3, 6), true, 6 + 30},
        {"big-endian, with its header", exif + tiffBlock('M', 0x0112, 3, 8), true, 6 + 30},
        {"the TIFF structure alone", tiffBlock('I', 0x0112, 3, 3), true, 30},
        {"no orientation entry", exif + tiffBlock('I', 0x0131, 3, 6), false, 0},
        {"an orientation of another type", exif + tiffBlock('I', 0x0112, 4, 6), false, 0},
        {"cut inside the directory", (exif + tiffBlock('I', 0x0112, 3, 6)).left(6 + 30), false, 0},
        {"no byte order", exif + QByteArray("XX*\0\x08\0\0\0", 8), false, 0},
        {"empty", QByteArray(), false, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray block = c.block;
        EXPECT_EQ(setExifBlockOrientation(block, 1), c.set);
        // The size never changes, whether or not the entry was set.
        ASSERT_EQ(block.size(), c.block.size());
        if (!c.set) {
            EXPECT_EQ(block, c.block);
            continue;
        }
        // c.at - 30 is the start of the TIFF structure, where its first byte-order letter sits.
        const bool little = block[c.at - 30 + 0] == 'I';
        EXPECT_EQ(block.mid(c.at, 2), little ? QByteArray("\x01\0", 2) : QByteArray("\0\x01", 2));
        // Everything before and after the two value bytes must be unchanged.
        EXPECT_EQ(block.left(c.at), c.block.left(c.at));
        EXPECT_EQ(block.mid(c.at + 2), c.block.mid(c.at + 2));
    }
}

TEST(OrientationTags, XmpOrientationsBecomeUprightWithoutChangingTheLength)
{
    struct SCase {
        const char* packet;
        const char* upright;
    };
    const SCase cases[] = {
        {R"(<rdf:Description tiff:Orientation="6" tiff:Make="x"/>)",
         R"(<rdf:Description tiff:Orientation="1" tiff:Make="x"/>)"},
        {"<tiff:Orientation>8</tiff:Orientation>", "<tiff:Orientation>1</tiff:Orientation>"},
        {"tiff:Orientation = '3' <tiff:Orientation> 5</tiff:Orientation>",
         "tiff:Orientation = '1' <tiff:Orientation> 1</tiff:Orientation>"},
        {R"(tiff:Orientation="1")", R"(tiff:Orientation="1")"},
        {R"(exif:Orientation="6" tiff:Orientation="12")",
         R"(exif:Orientation="6" tiff:Orientation="12")"},
        {"", ""},
    };
    // Single digits become 1 both in attributes and in element text, with spaces and quotes kept.
    // The two-digit 12 and exif:Orientation are left alone, so the length never changes.
    for (const SCase& c : cases)
        EXPECT_EQ(uprightXmpPacket(QByteArray(c.packet)), QByteArray(c.upright)) << c.packet;
}
