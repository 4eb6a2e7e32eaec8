/*
 * Tests writeCompressedFile and readCompressedFile, which store and load raw buffers as side
 * files, under both settings of the side-file compression switch and several compression levels. A
 * compressed file is a four-byte big-endian length followed by a zlib stream; an uncompressed one
 * holds the bytes as they are. The reader follows the current switch, so writer and reader must
 * run under the same setting. On any failure both functions return 1, and a failed read leaves the
 * caller's buffer unchanged. The fixture works in a temporary folder and sets both engine switches
 * back to 1 after each test.
 */
#include "model/SideFiles.h"
#include "FileContents.h"

#include "MP_State.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Deterministic bytes that vary with position, so a wrong offset or length shows up when the
// buffers are compared.
std::vector<uint8_t> pattern(size_t n)
{
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = uint8_t((i * 7) ^ (i >> 5));
    return v;
}

// Writes raw bytes for the damaged-file cases. An ASSERT failure inside this void helper only
// returns from the helper, not from the test.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Restores the two engine settings the side files read.
class SideFiles : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Both settings are shared engine state that tests change. Resetting them here keeps one
        // test's setting from leaking into the next.
        MP_SetSideFileCompression(1);
        MP_SetCompressionLevel(1);
    }
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

}  // namespace

TEST_F(SideFiles, CompressedFileStartsWithBigEndianSizeAndRoundTrips)
{
    const auto data = pattern(70000);
    // All three levels write to the same file name, so each pass also checks that an existing file
    // is overwritten.
    for (int level : {0, 1, 5}) {
        MP_SetCompressionLevel(level);
        ASSERT_EQ(writeCompressedFile(data.data(), int64_t(data.size()), path("CMap0001.dat")), 0);
        const QByteArray bytes = fileBytes(path("CMap0001.dat"));
        ASSERT_GE(bytes.size(), 6);
        // The first four bytes hold the length, most significant byte first, ahead of the stream.
        EXPECT_EQ(uint8_t(bytes[0]), 0x00);
        EXPECT_EQ(uint8_t(bytes[1]), 0x01);
        EXPECT_EQ(uint8_t(bytes[2]), 0x11);
        EXPECT_EQ(uint8_t(bytes[3]), 0x70);  // 70000 = 0x00011170
        EXPECT_EQ(uint8_t(bytes[4]), 0x78);  // zlib header
        if (level == 0) {  // stored blocks: the data is there as it is
            EXPECT_TRUE(bytes.contains(QByteArray(reinterpret_cast<const char*>(data.data()), 1000)));
        }
        std::vector<uint8_t> back(data.size(), 0);
        // The read asks for exactly the length that was written; a differing length is refused, as
        // a later test shows.
        ASSERT_EQ(readCompressedFile(back.data(), int64_t(back.size()), path("CMap0001.dat")), 0);
        EXPECT_EQ(back, data) << "level " << level;
    }
}

TEST_F(SideFiles, UncompressedFileHoldsTheBytes)
{
    // With the switch at 0 there is no length header: the file's bytes equal the source exactly.
    MP_SetSideFileCompression(0);
    const auto data = pattern(1000);
    ASSERT_EQ(writeCompressedFile(data.data(), 1000, path("raw.dat")), 0);
    const QByteArray bytes = fileBytes(path("raw.dat"));
    EXPECT_EQ(bytes, QByteArray(reinterpret_cast<const char*>(data.data()), 1000));
    std::vector<uint8_t> back(1000, 0);
    ASSERT_EQ(readCompressedFile(back.data(), 1000, path("raw.dat")), 0);
    EXPECT_EQ(back, data);
}

// The reader applies the current switch: a file of the other form is refused
// and the buffer stays as it was.
TEST_F(SideFiles, SwitchMismatchIsAnError)
{
    const auto data = pattern(4096);
    // on.dat is written before the switch is turned off, and off.dat after, so the two files have
    // opposite forms.
    ASSERT_EQ(writeCompressedFile(data.data(), 4096, path("on.dat")), 0);
    MP_SetSideFileCompression(0);
    ASSERT_EQ(writeCompressedFile(data.data(), 4096, path("off.dat")), 0);

    // The 0xAB filler shows whether a refused read touched the buffer.
    std::vector<uint8_t> buffer(4096, 0xAB);
    EXPECT_EQ(readCompressedFile(buffer.data(), 4096, path("on.dat")), 1);
    EXPECT_EQ(buffer, std::vector<uint8_t>(4096, 0xAB));
    MP_SetSideFileCompression(1);
    EXPECT_EQ(readCompressedFile(buffer.data(), 4096, path("off.dat")), 1);
    EXPECT_EQ(buffer, std::vector<uint8_t>(4096, 0xAB));
}

TEST_F(SideFiles, MissingShortAndCorruptFilesLeaveTheBufferUntouched)
{
    const auto data = pattern(5000);
    ASSERT_EQ(writeCompressedFile(data.data(), 5000, path("good.dat")), 0);
    const QByteArray good = fileBytes(path("good.dat"));
    // Three damaged forms come from the good file: its first half; a copy with every third byte
    // from offset 6 flipped, which leaves the length and the two zlib header bytes intact so the
    // damage lies in the stream; and a two-byte file too short to hold a length.
    writeBytes(path("truncated.dat"), good.left(good.size() / 2));
    QByteArray corrupt = good;
    for (int i = 6; i < corrupt.size(); i += 3)
        corrupt[i] = char(corrupt[i] ^ 0x5A);
    writeBytes(path("corrupt.dat"), corrupt);
    writeBytes(path("tiny.dat"), QByteArray("\x00\x01", 2));

    struct Case { const char* file; int64_t size; };
    const Case cases[] = {
        {"missing.dat", 5000},
        {"truncated.dat", 5000},
        {"corrupt.dat", 5000},
        {"tiny.dat", 5000},
        {"good.dat", 6000},  // holds fewer bytes than asked for
        {"good.dat", 4000},  // holds more
    };
    // Each case starts from a fresh 0xCD buffer of 6000 bytes, larger than any requested size, so
    // a write past the requested size would also show.
    for (const Case& c : cases) {
        std::vector<uint8_t> buffer(6000, 0xCD);
        EXPECT_EQ(readCompressedFile(buffer.data(), c.size, path(c.file)), 1) << c.file << " " << c.size;
        EXPECT_EQ(buffer, std::vector<uint8_t>(6000, 0xCD)) << c.file;
    }
}

TEST_F(SideFiles, UnwritableTargetsGiveOne)
{
    const auto data = pattern(100);
    ASSERT_EQ(writeCompressedFile(data.data(), 100, path("plain.dat")), 0);
    // A missing parent folder and a parent that is a plain file both make the write fail with 1.
    EXPECT_EQ(writeCompressedFile(data.data(), 100, path("no/such/folder/x.dat")), 1);
    EXPECT_EQ(writeCompressedFile(data.data(), 100, path("plain.dat/x.dat")), 1);
}

TEST_F(SideFiles, UnwritableFolderKeepsTheOldFile)
{
    // Root ignores folder write permission, so the refusal this test depends on would not happen.
    if (getuid() == 0)
        GTEST_SKIP() << "running as root: folder permissions do not apply";
    const auto first = pattern(300);
    ASSERT_EQ(writeCompressedFile(first.data(), 300, path("keep.dat")), 0);
    const QByteArray before = fileBytes(path("keep.dat"));
    // The folder becomes read-and-enter only, while keep.dat itself stays writable. The expected
    // failure therefore shows that writing needs a new entry in the folder, and the old contents
    // must survive.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const auto second = pattern(900);
    const int result = writeCompressedFile(second.data(), 900, path("keep.dat"));
    // Write permission comes back before the checks, so the temporary folder can still be removed
    // whatever the expectations find.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(fileBytes(path("keep.dat")), before);
}
