#include "PreviewScaler.h"

#include "engine/MP_State.h"

#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <numeric>

namespace {

int sampleOf(int position, int sourceSize, int scaledSize)
{
    const double s = (double(position) + 0.5) * double(sourceSize) / double(scaledSize);
    return std::clamp(int(s), 0, sourceSize - 1);
}

// One output row from one source row through the column table; the source
// lines of row `next` (none when negative) between the first and the last
// sampled column are prefetched along the way.
struct SGather {
    const uchar* source;
    qsizetype sourceStride;
    uchar* target;
    qsizetype targetStride;
    const int* columns;
    int width;

    void row(int sourceRow, int targetRow, int next) const
    {
        const auto* in = reinterpret_cast<const uint32_t*>(source + sourceRow * sourceStride);
        auto* out = reinterpret_cast<uint32_t*>(target + targetRow * targetStride);
        constexpr int kChunk = 64;
        const char* ahead = nullptr;
        const char* aheadEnd = nullptr;
        qsizetype aheadStep = 0;
        if (next >= 0) {
            const char* line = reinterpret_cast<const char*>(source + next * sourceStride);
            ahead = line + qsizetype(columns[0]) * 4;
            aheadEnd = line + qsizetype(columns[width - 1]) * 4 + 4;
            // Spread the span's cache lines evenly over the row's chunks.
            const qsizetype lines = (aheadEnd - ahead) / 64 + 1;
            const qsizetype chunks = (width + kChunk - 1) / kChunk;
            aheadStep = (lines + chunks - 1) / chunks;
        }
        for (int c = 0; c < width; c += kChunk) {
            for (qsizetype k = 0; k < aheadStep && ahead < aheadEnd; ++k, ahead += 64)
                __builtin_prefetch(ahead);
            const int end = std::min(c + kChunk, width);
            for (int j = c; j < end; ++j)
                out[j] = in[columns[j]];
        }
    }
};

}  // namespace

bool CPreviewScaler::render(const QImage& source, QSize scaled, const QRect& part)
{
    if (source.isNull() || source.depth() != 32 || part.isEmpty() || scaled.isEmpty())
        return false;
    if (m_Image.size() != part.size() || m_Image.format() != source.format())
        m_Image = QImage(part.size(), source.format());
    if (m_Image.isNull())
        return false;
    m_Columns.resize(size_t(part.width()));
    for (int c = 0; c < part.width(); ++c)
        m_Columns[size_t(c)] = sampleOf(part.x() + c, source.width(), scaled.width());

    // Row bands on the global pool; each output pixel depends only on its
    // own position, so the picture is the same for any band count. While a
    // row is gathered, the source span of the band's next row is fetched
    // ahead, so the scattered reads find their lines in the cache.
    const int bands = std::clamp(MP_GetThreadCount(), 1, part.height());
    m_Bands.resize(size_t(bands));
    std::iota(m_Bands.begin(), m_Bands.end(), 0);
    const SGather gather{source.constBits(),     source.bytesPerLine(), m_Image.bits(),
                         m_Image.bytesPerLine(), m_Columns.data(),      part.width()};
    auto scaleBand = [&](int band) {
        const int first = int(int64_t(band) * part.height() / bands);
        const int end = int(int64_t(band + 1) * part.height() / bands);
        for (int r = first; r < end; ++r) {
            const int sy = sampleOf(part.y() + r, source.height(), scaled.height());
            const int next =
                r + 1 < end ? sampleOf(part.y() + r + 1, source.height(), scaled.height()) : -1;
            gather.row(sy, r, next != sy ? next : -1);
        }
    };
    QtConcurrent::blockingMap(m_Bands, scaleBand);
    return true;
}
