/*
 * Builds the preview's overlay contents as plain values, with no widget access. These are the busy
 * texts, which gain dots as the work proceeds, a remaining-time estimate, and the navigator's box
 * and visible rectangle, worked out from the sizes of view, label and picture.
 */
#include "PreviewOverlays.h"

#include "model/ExposureHelpers.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

struct SPreviewText {
    // This gives tr() the _QPreviewLabel context, so these strings share the label's translations.
    Q_DECLARE_TR_FUNCTIONS(_QPreviewLabel)
};

}  // namespace

QString denoiseSearchText(int step)
{
    if (step <= 0)
        return QString();
    QString text = SPreviewText::tr("Optimale Entrauschung wird ermittelt");
    for (int i = 0; i < step; ++i)
        text = "." + text + ".";
    return text;
}

QString remainingTimeText(float progress, float elapsedMs)
{
    // The estimate takes the elapsed time per unit of progress, multiplies it by the progress
    // still to go, adds 10% and then adds 1 second. For example, progress 0.25 after 10000 ms
    // gives 1 + 33 = 34 seconds.
    const int s = 1 + int(1.1f * elapsedMs / 1000.0f * (1.0f - progress) / progress);
    const int minutes = s / 60;
    const int seconds = s % 60;
    const QString secondsText = QString::number(seconds) + " " + SPreviewText::tr("Sekunden");
    if (minutes >= 2)
        return QString::number(minutes) + " " + SPreviewText::tr("Minuten") + " " + secondsText;
    if (minutes == 1)
        return "1 " + SPreviewText::tr("Minute") + " " + secondsText;
    return secondsText;
}

QStringList thumbnailTexts(int mode, float progress, float elapsedMs)
{
    if (mode <= 0)
        return {};
    QString caption = mode == 1 ? SPreviewText::tr("Vorschaubilder werden erzeugt")
                                : SPreviewText::tr("Galerie wird erstellt");
    // %3.0f pads the percentage to three characters, so 45 percent shows as " 45%".
    caption += QString::asprintf(" ... %3.0f%%", double(progress * 100.0f));
    QString request = mode == 1 ? SPreviewText::tr("Bitte einen Moment Geduld")
                                : SPreviewText::tr("ESC zum abbrechen");
    // There is one dot pair per full tenth of progress, so 0.35 gives three pairs.
    const int pairs = int(progress * 10.0f);
    for (int i = 0; i < pairs; ++i)
        request = ". " + request + " .";
    QStringList lines{caption, request};
    if (progress > 0.0f && elapsedMs > 0.0f)
        lines << SPreviewText::tr("verbleibende Berechnungszeit") + ": " +
                     remainingTimeText(progress, elapsedMs);
    return lines;
}

SNavigatorLayout navigatorLayout(QSize view, QSize label, QSize picture, QPoint viewOrigin,
                                 QPoint viewEnd)
{
    SNavigatorLayout out;
    const int lw = label.width();
    const int lh = label.height();
    if (picture.isEmpty() || lw <= 0 || lh <= 0)
        return out;
    // The box starts at 35% of the view in each direction, capped at the picture's own size,
    // before its aspect is fitted to the picture.
    int bw = std::clamp(int(view.width() * 0.35), 0, picture.width());
    int bh = std::clamp(int(view.height() * 0.35), 0, picture.height());
    fitSizeKeepingAspect(bw, bh, picture.width(), picture.height());

    // 20 pixels from the left and bottom edges of the visible area.
    int x = viewOrigin.x() + 20;
    int y = viewOrigin.y() + view.height() - bh - 20;
    // When the label is narrower than the view, the view origin maps to a negative x, and the box
    // then sits 20 pixels in from the label's own left edge.
    if (x < 0)
        x = 20;
    // Once the box would come within 17 pixels of the label's bottom, it is moved to 20 pixels
    // above it.
    if (lh - bh - 17 < y)
        y = lh - bh - 20;
    out.box = QRect(x, y, bw, bh);

    // The visible area is clipped to the label and then scaled into box coordinates. For example,
    // with a label 2000 wide, a box 350 wide and a view showing 500..1300, the visible part runs
    // from x 87 to 227.
    const int left = std::max(viewOrigin.x(), 0);
    const int top = std::max(viewOrigin.y(), 0);
    const int right = std::min(viewEnd.x(), lw);
    const int bottom = std::min(viewEnd.y(), lh);
    const int lt = int(float(left) / float(lw) * float(bw));
    const int tt = int(float(top) / float(lh) * float(bh));
    const int rt = int(float(bw) * (float(right) / float(lw)));
    const int bt = int(float(bh) * (float(bottom) / float(lh)));
    out.visible = QRect(lt, tt, rt - lt, bt - tt);
    return out;
}
