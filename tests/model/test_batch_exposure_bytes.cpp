// The browser's conversion of a decoded bitmap into a batch exposure, pinned
// byte for byte: the hashes below were taken from the straightforward
// implementation (full-size image allocated and cleared, converted, preview
// resampled from it, full image dropped), so any faster path must give the
// very same images, maps and brightness.
#include "ModelTestSupport.h"

#include "model/CExposureBatch.h"

#include "engine/byte_hash.h"

#include "MP_State.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

using namespace ModelTest;

namespace {

template <typename T>
bool allZero(const T* values, int64_t count)
{
    for (int64_t i = 0; i < count; ++i)
        if (values[i] != 0)
            return false;
    return true;
}

uint32_t bitsOf(float v)
{
    uint32_t u = 0;
    std::memcpy(&u, &v, sizeof(u));
    return u;
}

// Noise of every byte value, so that each channel, row and column shows.
Bitmap noise8(int width, int height, int bpp, unsigned seed)
{
    Bitmap b(FreeImage_Allocate(width, height, bpp));
    std::mt19937 gen(seed);
    for (int y = 0; y < height; ++y) {
        BYTE* line = FreeImage_GetScanLine(b.get(), y);
        for (unsigned x = 0; x < FreeImage_GetLine(b.get()); ++x)
            line[x] = BYTE(gen());
    }
    return b;
}

Bitmap noise16(FREE_IMAGE_TYPE type, int channels, int width, int height, unsigned seed)
{
    Bitmap b(FreeImage_AllocateT(type, width, height, 16 * channels));
    std::mt19937 gen(seed);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<uint16_t*>(FreeImage_GetScanLine(b.get(), y));
        for (int x = 0; x < width * channels; ++x)
            line[x] = uint16_t(gen());
    }
    return b;
}

Bitmap noiseFloat(int width, int height, unsigned seed)
{
    Bitmap b(FreeImage_AllocateT(FIT_RGBF, width, height, 96));
    std::mt19937 gen(seed);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<float*>(FreeImage_GetScanLine(b.get(), y));
        for (int x = 0; x < width * 3; ++x)
            line[x] = float(gen() % 10000) / 5000.0f;
    }
    return b;
}

Bitmap bitmapOf(int kind, int width, int height)
{
    switch (kind) {
    case 24:
    case 32:
        return noise8(width, height, kind, 7);
    case 8: {  // palette: goes through a 24-bit copy
        Bitmap b = noise8(width, height, 8, 9);
        RGBQUAD* palette = FreeImage_GetPalette(b.get());
        for (int i = 0; i < 256; ++i)
            palette[i] = RGBQUAD{BYTE(i), BYTE(255 - i), BYTE(i * 7), 0};
        return b;
    }
    case 16:
        return noise16(FIT_UINT16, 1, width, height, 13);
    case 64:
        return noise16(FIT_RGBA16, 4, width, height, 15);
    case 96:
        return noiseFloat(width, height, 17);
    default:
        return noise16(FIT_RGB16, 3, width, height, 11);
    }
}

struct SPinned
{
    const char* what;
    int kind;  // 24, 32, 8 (palette), 16 (grey), 48 (RGB16), 64 (RGBA16) or 96 (RGBF)
    int width, height;
    bool preview;
    float rawPreviewLuminance;
    uint64_t fullHash, previewHash;
    uint32_t luminanceBits;
};

class BatchExposureBytes : public ::testing::Test
{
protected:
    FakeHost host;
    void TearDown() override { MP_SetThreadCountInternal(1); }
};

}  // namespace

TEST_F(BatchExposureBytes, LoadGivesThePinnedImagesMapsAndBrightness)
{
    // 333 x 271 reduces by less than 2 (bilinear preview), 701 x 503 by more
    // (box preview). In full mode the batch exposure makes no preview.
    const SPinned cases[] = {
        {"24-bit, bilinear preview", 24, 333, 271, true, -1.0f, 0, 0xc30cd77fd1041798, 0x3f03cec7},
        {"32-bit, bilinear preview", 32, 333, 271, true, -1.0f, 0, 0x8aadf0b4a34103d5, 0x3f03aabe},
        {"24-bit, box preview", 24, 701, 503, true, -1.0f, 0, 0x170b19a5bcf04612, 0x3f02f66b},
        {"palette, bilinear preview", 8, 320, 256, true, -1.0f, 0, 0x88163c069c0a83ec, 0x3f0377c5},
        {"RGB16, bilinear preview", 48, 300, 260, true, -1.0f, 0, 0xf79084bf1b0c6c1e, 0x3f0089e6},
        {"16-bit grey, bilinear preview", 16, 300, 260, true, -1.0f, 0, 0xab6f36c254e06104, 0x3efdf3fc},
        {"RGBA16, box preview", 64, 640, 480, true, -1.0f, 0, 0xf077c433e32037e8, 0x3f047085},
        {"RGBF, bilinear preview", 96, 300, 260, true, -1.0f, 0, 0x831cbb0a3c54c89e, 0x3f3ae747},
        {"24-bit, RAW preview brightness", 24, 333, 271, true, 0.3f, 0, 0x2af4c677a4e89b87, 0x3ed0c1dd},
        {"24-bit, full mode", 24, 333, 271, false, -1.0f, 0x8f680fe5719d7af0, 0x7f1638fdb82bdf1b, 0},
        {"RGB16, full mode, RAW preview brightness", 48, 300, 260, false, 0.6f, 0xce513926faa52177, 0x5c2233fbfa05db83, 0},
    };
    for (int threads : {1, 4}) {
        MP_SetThreadCountInternal(threads);
        for (const SPinned& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", threads " + std::to_string(threads));
            host.preview = c.preview;
            Bitmap bitmap = bitmapOf(c.kind, c.width, c.height);
            CExposureBatch e;
            ASSERT_TRUE(e.SetImage("/b/pinned.png", bitmap.get()));
            // a second load into the same exposure reuses its correction map
            for (int round = 0; round < 2; ++round) {
                ASSERT_TRUE(e.Load(bitmap.get(), c.rawPreviewLuminance));
                const int64_t full = int64_t(e.m_iWidth) * e.m_iHeight;
                const int64_t preview = int64_t(e.m_iPreviewWidth) * e.m_iPreviewHeight;
                // the maps of the current size, all 0; none of the other size
                const int64_t mapValues = c.preview ? preview : full;
                EXPECT_EQ(c.preview ? e.m_pWeightMap : e.m_pPreviewWeightMap, nullptr);
                ASSERT_NE(e.currentWeightMap(), nullptr);
                ASSERT_NE(e.currentCorrectionMap(), nullptr);
                EXPECT_TRUE(allZero(e.currentWeightMap(), mapValues));
                EXPECT_TRUE(allZero(e.currentCorrectionMap(), mapValues));
                if (c.preview) {
                    EXPECT_EQ(e.m_pImage, nullptr);
                } else {
                    ASSERT_NE(e.m_pImage, nullptr);
                    EXPECT_EQ(byteHash(e.m_pImage, full * 3), c.fullHash) << std::hex << byteHash(e.m_pImage, full * 3);
                }
                ASSERT_NE(e.m_pPreviewImage, nullptr);
                EXPECT_EQ(byteHash(e.m_pPreviewImage, preview * 3), c.previewHash)
                    << std::hex << byteHash(e.m_pPreviewImage, preview * 3);
                EXPECT_EQ(bitsOf(e.AvgLuminance), c.luminanceBits) << std::hex << bitsOf(e.AvgLuminance);
            }
        }
    }
}

TEST_F(BatchExposureBytes, FailedConversionLeavesClearedImages)
{
    // A pixel type the conversion does not take: both images stay allocated
    // and black, the maps cleared.
    for (bool preview : {true, false}) {
        host.preview = preview;
        Bitmap bitmap(FreeImage_AllocateT(FIT_UINT32, 300, 260, 32));
        std::memset(FreeImage_GetBits(bitmap.get()), 0x5a, size_t(FreeImage_GetPitch(bitmap.get())) * 260);
        CExposureBatch e;
        ASSERT_TRUE(e.SetImage("/b/int.tif", bitmap.get()));
        EXPECT_FALSE(e.Load(bitmap.get(), -1.0f));
        const int64_t full = int64_t(e.m_iWidth) * e.m_iHeight;
        const int64_t previewCount = int64_t(e.m_iPreviewWidth) * e.m_iPreviewHeight;
        ASSERT_NE(e.m_pImage, nullptr);
        ASSERT_NE(e.m_pPreviewImage, nullptr);
        EXPECT_TRUE(allZero(e.m_pImage, full * 3));
        EXPECT_TRUE(allZero(e.m_pPreviewImage, previewCount * 3));
        EXPECT_TRUE(allZero(e.currentWeightMap(), preview ? previewCount : full));
        EXPECT_TRUE(allZero(e.currentCorrectionMap(), preview ? previewCount : full));
    }
}

TEST_F(BatchExposureBytes, SmallerBitmapThanSetImageTookKeepsTheOldResult)
{
    // The rest of the full-size image stays black, as the allocation left it.
    host.preview = true;
    Bitmap large = bitmapOf(24, 333, 271), small = bitmapOf(24, 300, 260);
    CExposureBatch e;
    ASSERT_TRUE(e.SetImage("/b/gross.png", large.get()));
    ASSERT_TRUE(e.Load(small.get(), -1.0f));
    const int64_t preview = int64_t(e.m_iPreviewWidth) * e.m_iPreviewHeight;
    EXPECT_EQ(byteHash(e.m_pPreviewImage, preview * 3), 0x3d612a32bd34750u)
        << std::hex << byteHash(e.m_pPreviewImage, preview * 3);
    EXPECT_EQ(bitsOf(e.AvgLuminance), 0x3ee1bdeeu) << std::hex << bitsOf(e.AvgLuminance);
}
