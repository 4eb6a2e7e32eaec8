/*
 * Paints the central preview in layers: the picture scaled to the label, then the drag navigator,
 * then the busy texts. It relays mouse positions and wheel turns in pixmap coordinates. The
 * navigator's layout and the text contents come from the plain functions in PreviewOverlays, and
 * scaling of exposed parts comes from CPreviewScaler. Whether the navigator shows depends on the
 * scroll area's press and drag state. A separate top-level loupe window shows the 7 by 7 pixel
 * patch around the cursor while a colour pick is active.
 */
#include "PreviewLabel.h"

#include "PreviewOverlays.h"
#include "PreviewScrollArea.h"
#include "ViewTypes.h"

#include "analysis/views/MP_Display.h"
#include "engine/MP_Maths.h"
#include "engine/MP_State.h"

#include "GUI/CThreadSafePixmap.h"

#include <QApplication>
#include <QEnterEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {

// These are the loupe window's side in pixels and the side of the source patch it shows.
constexpr int kLoupeSize = 105;
constexpr int kPatch = 7;

// One text drawn twice: a black shadow moved by (2, 2), then the text.
void drawShadowedText(QPainter& painter, const QRect& rect, const QString& text, int pointSize,
                      const QColor& colour)
{
    painter.setFont(QFont("Arial", pointSize));
    painter.setPen(Qt::black);
    // The shadow is drawn first so the coloured text lands on top of it.
    painter.drawText(rect.translated(2, 2), Qt::AlignCenter, text);
    painter.setPen(colour);
    painter.drawText(rect, Qt::AlignCenter, text);
}

}  // namespace

_QPreviewLabel::_QPreviewLabel(_QScrollArea* scrollArea)
    : QLabel(scrollArea), m_pScrollArea(scrollArea)
{
    setMouseTracking(true);
    // The loupe has no parent, so it is its own top-level window that floats over other widgets.
    // No parent owns it, which is why the destructor deletes it.
    m_pLoupe = new QLabel(nullptr, Qt::SplashScreen | Qt::WindowStaysOnTopHint);
    m_pLoupe->setFixedSize(kLoupeSize, kLoupeSize);
    m_pLoupe->hide();
}

_QPreviewLabel::~_QPreviewLabel() { delete m_pLoupe; }

void _QPreviewLabel::setPicture(const QPixmap& pixmap)
{
    setPixmap(pixmap);
    // The label paints opaquely only while it has a pixmap. Without one, paintEvent draws nothing,
    // so Qt must paint what lies behind.
    setAttribute(Qt::WA_OpaquePaintEvent, !pixmap.isNull());
}

void _QPreviewLabel::clearPicture()
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    clear();
}

bool _QPreviewLabel::isColourPick() const
{
    // This counts as a colour pick only while an override cursor is set and the global pick mode
    // is 4.
    return QApplication::overrideCursor() && g_iPickMode == 4;
}

bool _QPreviewLabel::mapToPixmap(const QPoint& position, QPoint& pixel) const
{
    const QPixmap shown = pixmap();
    if (shown.isNull() || width() <= 0)
        return false;
    // One factor taken from the widths scales both axes. For example, a 2000 pixel pixmap in a 500
    // pixel label gives k = 4, so label point (100, 50) maps to pixel (400, 200).
    const float k = float(shown.width()) / float(width());
    // Clamping keeps the pixel inside the pixmap even where the label reaches past it.
    pixel = QPoint(MP_ClampI(int(float(position.x()) * k), 0, shown.width() - 1),
                   MP_ClampI(int(float(position.y()) * k), 0, shown.height() - 1));
    return true;
}

void _QPreviewLabel::mouseMoveEvent(QMouseEvent* event)
{
    QPoint pixel;
    if (mapToPixmap(event->position().toPoint(), pixel)) {
        // A one-pixel copy is read to get the colour under the cursor, and that colour is sent
        // along with the position.
        const QRgb colour = pixmap().copy(pixel.x(), pixel.y(), 1, 1).toImage().pixel(0, 0);
        emit moveSignal(pixel, colour);
        if (isColourPick())
            updateLoupe(pixel, event->globalPosition().toPoint());
        else
            m_pLoupe->hide();
    } else {
        m_pLoupe->hide();
    }
    QLabel::mouseMoveEvent(event);
}

void _QPreviewLabel::updateLoupe(const QPoint& pixel, const QPoint& globalPosition)
{
    const QPixmap shown = pixmap();
    // The centre is clamped 3 pixels in from each edge so the 7 by 7 patch stays inside the
    // pixmap. For example, pixel (0, 0) samples the patch centred on (3, 3).
    const int cx = MP_ClampI(pixel.x(), 3, shown.width() - 4);
    const int cy = MP_ClampI(pixel.y(), 3, shown.height() - 4);
    // Converting to ARGB32 makes pixel() return packed 32-bit values, which fill the patch row by
    // row.
    const QImage block =
        shown.copy(cx - 3, cy - 3, kPatch, kPatch).toImage().convertToFormat(QImage::Format_ARGB32);
    uint32_t patch[kPatch * kPatch];
    for (int y = 0; y < kPatch; ++y)
        for (int x = 0; x < kPatch; ++x)
            patch[y * kPatch + x] = block.pixel(x, y);
    QImage out(kLoupeSize, kLoupeSize, QImage::Format_ARGB32);
    if (!out.isNull()) {
        MP_UI_DrawPixelLoupe(kLoupeSize, kLoupeSize, kPatch, kPatch, patch,
                             reinterpret_cast<uint32_t*>(out.bits()));
        m_pLoupe->setPixmap(CThreadSafePixmap(&out).pixmap);
    }
    // Placing the loupe 10 pixels right of and below the cursor keeps it off the pixel being
    // picked.
    m_pLoupe->move(globalPosition + QPoint(10, 10));
    m_pLoupe->show();
}

void _QPreviewLabel::wheelEvent(QWheelEvent* event)
{
    QPoint pixel;
    if (!mapToPixmap(event->position().toPoint(), pixel))
        pixel = QPoint();
    emit wheelZoom(event->angleDelta().y(), pixel);
    event->accept();
}

void _QPreviewLabel::enterEvent(QEnterEvent* event)
{
    m_bMouseInside = true;
    // On entry, the loupe appears at once if a colour pick is already running.
    m_pLoupe->setVisible(isColourPick());
    QLabel::enterEvent(event);
}

void _QPreviewLabel::leaveEvent(QEvent* event)
{
    m_bMouseInside = false;
    emit leaveSignal();
    m_pLoupe->hide();
    QLabel::leaveEvent(event);
}

void _QPreviewLabel::paintEvent(QPaintEvent* event)
{
    const QPixmap shown = pixmap();
    if (shown.isNull())
        return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Only the part both exposed by this event and visible in the scroll area is handed to the
    // scaler.
    paintPicture(painter, shown, event->region().boundingRect() & visibleRegion().boundingRect());
    paintNavigator(painter);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    paintBusyTexts(painter);
}

// The picture scaled to the label. At another size than its own only the
// exposed part is scaled, in parallel row bands.
void _QPreviewLabel::paintPicture(QPainter& painter, const QPixmap& shown, const QRect& exposed)
{
    // The scaler runs only when the label's size differs from the pixmap's. Its image covers just
    // the exposed rectangle, so it is drawn at that rectangle's corner. At equal sizes, or when
    // the scaler refuses (for example, a pixmap that is not 32 bits deep), the whole pixmap is
    // stretched over the label instead.
    if (size() != shown.size() && !exposed.isEmpty() &&
        m_Scaler.render(shown.toImage(), size(), exposed)) {
        painter.drawImage(exposed.topLeft(), m_Scaler.image());
        return;
    }
    painter.drawPixmap(QRect(0, 0, width(), height()), shown);
}

const QPixmap& _QPreviewLabel::navigatorThumbnail(const QSize& box)
{
    const QPixmap shown = pixmap();
    // Both thumbnails are rebuilt when the pixmap's cache key or the box size changes.
    if (m_iThumbnailKey != shown.cacheKey() || m_Thumbnail.size() != box) {
        // A fast reduction to twice the box comes first, so the smooth filter only works on that
        // small intermediate image.
        m_Thumbnail = shown.scaled(box * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                          .scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // The half-transparent black veil over the thumbnail, laid once.
        m_VeiledThumbnail = m_Thumbnail;
        QPainter veil(&m_VeiledThumbnail);
        veil.fillRect(m_VeiledThumbnail.rect(), QColor(0, 0, 0, 128));
        m_iThumbnailKey = shown.cacheKey();
    }
    return m_Thumbnail;
}

void _QPreviewLabel::paintNavigator(QPainter& painter)
{
    const QSize view = m_pScrollArea->size();
    // The navigator needs a scroll area press and a label larger than the view in some direction.
    // It also needs one more condition: it is already shown, the left button is down, or the drag
    // has gone 25 pixels. The shown flag keeps it up once it has appeared.
    const bool larger = width() > view.width() || height() > view.height();
    const bool wanted =
        m_bNavigatorShown || m_pScrollArea->isLeftPress() || m_pScrollArea->dragDistance() >= 25;
    const SNavigatorLayout layout =
        navigatorLayout(view, size(), pixmap().size(), mapFrom(m_pScrollArea, QPoint(0, 0)),
                        mapFrom(m_pScrollArea, QPoint(view.width(), view.height())));
    if (!m_pScrollArea->isPressed() || !larger || !wanted || layout.box.isEmpty()) {
        m_bNavigatorShown = false;
        return;
    }
    const QRect& box = layout.box;
    const QPixmap& thumbnail = navigatorThumbnail(box.size());
    // The veiled whole picture goes down first. The visible part is then redrawn unveiled from the
    // plain thumbnail and framed.
    painter.drawPixmap(box.topLeft(), m_VeiledThumbnail);

    QPen pen(QColor(31, 31, 31, 255), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter.setPen(pen);
    // The dark frame lies one pixel outside the box.
    painter.drawRect(box.x() - 1, box.y() - 1, box.width() + 1, box.height() + 1);

    const QRect& visible = layout.visible;
    pen.setColor(QColor(224, 224, 255, 255));
    pen.setWidth(2);
    painter.setPen(pen);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The visible rectangle is in thumbnail coordinates, so it serves both as the source rectangle
    // and as the offset within the box.
    painter.drawPixmap(box.topLeft() + visible.topLeft(), thumbnail, visible);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawRect(
        QRect(box.topLeft() + visible.topLeft(), box.topLeft() + visible.bottomRight()));
    m_bNavigatorShown = true;
}

void _QPreviewLabel::paintBusyTexts(QPainter& painter)
{
    // The texts are driven by engine state read on each paint: a positive denoise step or
    // thumbnail mode shows them.
    const int step = MP_GetDeNoiseAutoStep();
    const int mode = MP_GetThumbnailMode();
    if (step <= 0 && mode <= 0)
        return;
    const QSize view = m_pScrollArea->size();
    // Text rectangles start 30 pixels below the scroll area's top, mapped into label coordinates
    // so they stay in view while the label is scrolled.
    const QPoint origin = mapFrom(m_pScrollArea, QPoint(0, 30));
    // When the label is shorter than the view, the extra height stretches every rectangle, so the
    // centred texts sit lower.
    const int extra = std::max(0, view.height() - height());
    auto rect = [&](int b) {
        return QRect(origin, QPoint(origin.x() + view.width(), origin.y() + b + extra));
    };
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (step > 0)
        drawShadowedText(painter, rect(72), denoiseSearchText(step), 18, Qt::white);
    if (mode > 0) {
        const QStringList lines =
            thumbnailTexts(mode, MP_GetThumbnailProgress(), MP_GetThumbnailTime());
        // For a positive mode, thumbnailTexts always returns at least the caption and the request.
        // The third line exists only together with the remaining time.
        drawShadowedText(painter, rect(30), lines[0], 18, Qt::white);
        drawShadowedText(painter, rect(72), lines[1], 12, QColor(255, 255, 192));
        if (lines.size() > 2)
            drawShadowedText(painter, rect(114), lines[2], 11, Qt::white);
    }
}
