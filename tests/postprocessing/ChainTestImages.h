// Images and engine set-up shared by the tests that run chains on pixels.
#pragma once

#include "MP_State.h"
#include "postprocessing/OperatorCatalogue.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <cstdint>
#include <random>
#include <vector>

// A seeded noisy ramp (RGB48): red across, green down, blue diagonal.
inline std::vector<uint16_t> noisyRamp(int w, int h, uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<uint16_t> image(size_t(w) * size_t(h) * 3u);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int base[3] = {8000 + x * 45000 / w, 8000 + y * 45000 / h,
                                 8000 + (x + y) * 22000 / (w + h)};
            for (int c = 0; c < 3; ++c) {
                const int noise = int(random() % 6001u) - 3000;
                image[(size_t(y) * w + x) * 3 + c] = uint16_t(base[c] + noise);
            }
        }
    return image;
}

// An 8-bit picture as RGB48 (each byte times 257).
inline std::vector<uint16_t> rgb48FromFile(const QString& path, int* w, int* h)
{
    const QImage image = QImage(path).convertToFormat(QImage::Format_RGB888);
    *w = image.width();
    *h = image.height();
    std::vector<uint16_t> out(size_t(*w) * size_t(*h) * 3u);
    for (int y = 0; y < *h; ++y) {
        const uchar* row = image.constScanLine(y);
        for (int i = 0; i < *w * 3; ++i)
            out[size_t(y) * *w * 3 + i] = uint16_t(row[i] * 257);
    }
    return out;
}

// The engine's tables and a thread count for the length of a test.
class EngineScope {
public:
    explicit EngineScope(int threads)
    {
        MP_BuildGlobalTables();
        MP_SetThreadCountInternal(threads);
    }
    ~EngineScope() { MP_SetThreadCountInternal(1); }
};

// The shipped catalogue, read without its log lines.
inline void loadShippedCatalogue(COperatorCatalogue& catalogue)
{
    testing::internal::CaptureStdout();
    catalogue.addBuiltIn();
    testing::internal::GetCapturedStdout();
}
