/*
 * Pure arithmetic on sizes, positions and progress values; nothing here touches a widget, so each
 * result depends only on the arguments.
 */
#include "BrowserGeometry.h"

namespace Browser {

QSize reducedSize(int width, int height)
{
    const float w = float(width);
    const float h = float(height);
    if (w * h <= kMaxPixels)
        return QSize(width, height);
    // 12,000,000 times the single-precision 0.9.
    const float f = float(10799999.713897705 / double(w * h));
    // Example: 6000 x 4000 is 24,000,000 pixels, f comes to about 0.45 and the sides to about 2700
    // x 1800; int() truncates rather than rounds.
    return QSize(int(w * f), int(h * f));
}

QString seriesTitle(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return fileName + QLatin1Char('_') + fileName;
    return fileName.left(dot) + QLatin1Char('_') + fileName.mid(dot + 1);
}

QRect pixmapRect(QSize label, QSize pixmap)
{
    const QSize scaled = pixmap.scaled(label - QSize(2, 2), Qt::KeepAspectRatio);
    return QRect(QPoint((label.width() - scaled.width()) / 2, (label.height() - scaled.height()) / 2), scaled);
}

QPoint hoverPosition(QPoint labelTopLeft, QSize label, QSize preview)
{
    return QPoint(labelTopLeft.x() + label.width() / 2 - preview.width() / 2,
                  labelTopLeft.y() - preview.height() - 10);
}

int loadProgress(int maximum, int loaded, int total)
{
    if (total <= 0)
        return 0;
    // Example: maximum 1000 with 5 of 10 loaded gives 400.
    return int(float(maximum) * 0.8f * float(loaded) / float(total));
}

int previewProgress(int maximum, int index, int count)
{
    if (count <= 0)
        return maximum;
    // The bar resumes at 80 % and adds one share per preview: maximum 1000, index 4 of 10 gives
    // 800 + 200 * 5 / 10 = 900.
    return int(float(maximum) * 0.8f + float(maximum) * 0.2f * float(index + 1) / float(count));
}

}  // namespace Browser
