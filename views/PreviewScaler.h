// Nearest-sample drawing of the preview's picture at a zoom: one part of the
// picture scaled to a given size, in row bands on the global thread pool
// (its own futures, apart from the engine's pass list, so a kernel on a job
// thread is never disturbed). Sample column c of the scaled picture is
// trunc((c + 0.5) x source width / scaled width), rows likewise.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

#include <vector>

class CPreviewScaler {
public:
    // Renders `part` (scaled-picture coordinates) of the source scaled to
    // `scaled` into the scaler's own image; false (nothing drawn) for an
    // empty part or source.
    bool render(const QImage& source, QSize scaled, const QRect& part);
    const QImage& image() const { return m_Image; }

private:
    QImage m_Image;
    std::vector<int> m_Columns;
    std::vector<int> m_Bands;
};
