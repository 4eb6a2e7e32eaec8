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
    // own position, so the picture is the same for any band count.
    const int bands = std::clamp(MP_GetThreadCount(), 1, part.height());
    m_Bands.resize(size_t(bands));
    std::iota(m_Bands.begin(), m_Bands.end(), 0);
    const int width = part.width();
    auto scaleBand = [&](int band) {
        const int first = int(int64_t(band) * part.height() / bands);
        const int end = int(int64_t(band + 1) * part.height() / bands);
        for (int r = first; r < end; ++r) {
            const int sy = sampleOf(part.y() + r, source.height(), scaled.height());
            const auto* in = reinterpret_cast<const uint32_t*>(source.constScanLine(sy));
            auto* out = reinterpret_cast<uint32_t*>(m_Image.scanLine(r));
            for (int c = 0; c < width; ++c)
                out[c] = in[m_Columns[size_t(c)]];
        }
    };
    QtConcurrent::blockingMap(m_Bands, scaleBand);
    return true;
}
