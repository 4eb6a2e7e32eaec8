/*
 * A dialog lays out the variant thumbnails as a grid, draws the grid into an engine scratch buffer
 * on each timer tick, shows the result through a label, and records which variant the user picks.
 * The scroll area turns raw mouse input into drag deltas, wheel steps, clicks and double-clicks.
 * The browser's slots and keyboard shortcuts move only the target zoom and offset; calcView eases
 * the shown zoom and offset toward those targets on every frame. drawFrame stores the thumbnail
 * under the last mouse position as the hover index, and a double-click or the select shortcut
 * turns that into the chosen index. setVariantImage keeps only pointers to the callers' pixel
 * buffers, and done drops those pointers again.
 */
#include "HDRAlgorithmBrowser.h"

#include "GUI/CThreadSafePixmap.h"
#include "GUI/Clock.h"
#include "GUI/Cursors.h"
#include "GUI/ShortcutSettings.h"
#include "GUI/StyleSheet.h"
#include "engine/MP_State.h"
#include "model/EngineRunLock.h"

#include <QGuiApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <mutex>

algorithmviewQScrollArea::algorithmviewQScrollArea(QWidget* parent)
    : QScrollArea(parent)
{
}

void algorithmviewQScrollArea::mousePressEvent(QMouseEvent* event)
{
    // Only the left button counts here. The last position is reset on each press so the first
    // move's delta starts from this point, and the press point is recorded only when no drag is
    // already running.
    if (event->button() == Qt::LeftButton) {
        const QPoint p = event->position().toPoint();
        m_iLastX = p.x();
        m_iLastY = p.y();
        if (!m_bDragging) {
            m_iPressX = p.x();
            m_iPressY = p.y();
            m_bDragging = true;
        }
        emit mousePressed(p.x(), p.y());
    }
    QScrollArea::mousePressEvent(event);
}

void algorithmviewQScrollArea::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_bDragging = false;
        const QPoint p = event->position().toPoint();
        // A release within 4 pixels of the press on both axes counts as a click, not a drag. A
        // press at (100, 100) released at (104, 97) emits mouseReferenceReleased; released at
        // (105, 100), it does not.
        if (std::abs(p.x() - m_iPressX) < 5 && std::abs(p.y() - m_iPressY) < 5)
            emit mouseReferenceReleased(p.x(), p.y());
    }
    QScrollArea::mouseReleaseEvent(event);
}

void algorithmviewQScrollArea::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Emitted without a button check; the browser treats it as a choice of the thumbnail under the
    // mouse.
    emit doubleClick();
    QScrollArea::mouseDoubleClickEvent(event);
}

void algorithmviewQScrollArea::mouseMoveEvent(QMouseEvent* event)
{
    // The position is kept even when no button is held, because drawFrame reads it for the hover
    // test; the constructor turns on mouse tracking so these moves arrive.
    const QPoint p = event->position().toPoint();
    m_iMouseX = p.x();
    m_iMouseY = p.y();
    if (m_bDragging) {
        // The delta is the previous position minus the current one. Moving right by 10 pixels
        // gives dx = -10, which cursorDrag turns into a larger target x.
        emit cursorDrag(m_iLastX - p.x(), m_iLastY - p.y());
        emit mousePressed(p.x(), p.y());
    }
    m_iLastX = p.x();
    m_iLastY = p.y();
    QScrollArea::mouseMoveEvent(event);
}

void algorithmviewQScrollArea::wheelEvent(QWheelEvent* event)
{
    // The event is not passed on to QScrollArea, so the wheel only zooms and never scrolls the
    // area.
    if (!(event->buttons() & Qt::LeftButton))
        emit wheelZoom(event->angleDelta().y());
}

algorithmviewQLabel::algorithmviewQLabel(QWidget* parent)
    : QLabel(parent)
{
    setMouseTracking(true);
}

void algorithmviewQLabel::paintEvent(QPaintEvent*)
{
    // Draws the pixmap stretched over the whole label and skips QLabel's own painting.
    const QPixmap current = pixmap();
    if (current.isNull())
        return;
    QPainter painter(this);
    // Source mode copies the pixmap's pixels as they are instead of blending them over what is
    // already there.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(rect(), current, current.rect());
}

HDRAlgorithmBrowser::HDRAlgorithmBrowser(QWidget* parent)
    : HDRInfoDialog(parent)
{
    // With no primary screen, the view is sized as for a 1920 x 1080 screen.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize view = Variants::viewSize(screen ? screen->geometry().size() : QSize(1920, 1080));
    m_iViewWidth = view.width();
    m_iViewHeight = view.height();
    setWindowTitle(tr("Varianten-Browser"));
    auto* column = new QVBoxLayout;
    column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    mainLayout()->addLayout(column);

    m_pScrollArea = new algorithmviewQScrollArea(this);
    m_pScrollArea->setAlignment(Qt::AlignCenter);
    m_pScrollArea->setCursor(cursorOpenHand);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The area and the label get the same fixed size, and both scroll bars are off, so the area
    // has nothing to scroll; panning comes only from the offsets that drawFrame applies.
    m_pScrollArea->setFixedSize(view);
    m_pScrollArea->setMouseTracking(true);
    column->addWidget(m_pScrollArea);
    connect(m_pScrollArea, &algorithmviewQScrollArea::doubleClick, this, &HDRAlgorithmBrowser::doubleClick);
    connect(m_pScrollArea, &algorithmviewQScrollArea::wheelZoom, this, &HDRAlgorithmBrowser::wheelZoom);
    connect(m_pScrollArea, &algorithmviewQScrollArea::cursorDrag, this, &HDRAlgorithmBrowser::cursorDrag);
    connect(m_pScrollArea, &algorithmviewQScrollArea::mousePressed, this, &HDRAlgorithmBrowser::mousePressed);
    connect(m_pScrollArea, &algorithmviewQScrollArea::mouseReferenceReleased, this,
            &HDRAlgorithmBrowser::mouseReferenceReleased);

    m_pViewLabel = new algorithmviewQLabel(m_pScrollArea);
    m_pViewLabel->setScaledContents(true);
    m_pViewLabel->setFixedSize(view);
    m_pScrollArea->setWidget(m_pViewLabel);

    auto* buttons = new QHBoxLayout;
    column->addLayout(buttons);
    m_pCloseButton = new QPushButton(tr("Browser schließen"), this);
    m_pCloseButton->setFixedSize(106, 34);
    m_pCloseButton->setToolTip(QStringLiteral("<H4><p>") + tr("tooltip VariantenBrowser schließen")
                               + QStringLiteral("</p></H4><p></p>"));
    buttons->addWidget(m_pCloseButton, 0, Qt::AlignRight | Qt::AlignBottom);
    // Closing this way leaves m_iChosenIndex at the -1 that showEvent set, so no variant counts as
    // picked.
    connect(m_pCloseButton, &QPushButton::clicked, this, &HDRAlgorithmBrowser::exitClicked);
}

HDRAlgorithmBrowser::~HDRAlgorithmBrowser() = default;

void HDRAlgorithmBrowser::setShortcuts(CShortcutSettings* settings)
{
    // A null settings object leaves every shortcut unset.
    if (!settings)
        return;
    settings->setGroup(QStringLiteral("HDRAlgorithmBrowser"));
    using Slot = void (HDRAlgorithmBrowser::*)();
    // Each entry pairs a settings key with the slot it triggers. The entry order is also the order
    // of m_apShortcuts, and the count 9 must match both arrays.
    const std::pair<const char*, Slot> actions[9] = {
        {"zoomIn", &HDRAlgorithmBrowser::shortcutZoomIn},       {"zoomOut", &HDRAlgorithmBrowser::shortcutZoomOut},
        {"moveLeft", &HDRAlgorithmBrowser::shortcutMoveLeft},   {"moveRight", &HDRAlgorithmBrowser::shortcutMoveRight},
        {"moveUp", &HDRAlgorithmBrowser::shortcutMoveUp},       {"moveDown", &HDRAlgorithmBrowser::shortcutMoveDown},
        {"toStart", &HDRAlgorithmBrowser::shortcutToStart},     {"toCenter", &HDRAlgorithmBrowser::shortcutToCenter},
        {"select", &HDRAlgorithmBrowser::shortcutSelect},
    };
    for (size_t i = 0; i < 9; ++i) {
        m_apShortcuts[i] = settings->createShortcut(this, QLatin1String(actions[i].first), 0);
        // Only a non-null shortcut is connected; a null one stays null in its slot.
        if (m_apShortcuts[i])
            connect(m_apShortcuts[i], &QShortcut::activated, this, actions[i].second);
    }
}

void HDRAlgorithmBrowser::setVariantImage(const unsigned char* pixels, int index, int width, int height)
{
    // Null pixels or an index outside 0..kMaxVariants-1 are ignored, and the slot stays as it was.
    if (!pixels || index < 0 || index >= Variants::kMaxVariants)
        return;
    // Only the pointer is stored. drawFrame reads the buffer on every frame as packed RGB888
    // (width * 3 bytes per row) until done clears the slot.
    m_apVariantImage[size_t(index)] = pixels;
    m_aiVariantWidth[size_t(index)] = width;
    m_aiVariantHeight[size_t(index)] = height;
    // drawFrame passes this value through Variants::grow on every frame and stores the result back
    // here.
    m_afVariantAppear[size_t(index)] = 0.05f;
}

void HDRAlgorithmBrowser::cancel()
{
    // -2 lets the caller tell a cancel apart from a plain close, which leaves -1.
    m_iChosenIndex = -2;
    reject();
}

void HDRAlgorithmBrowser::showEvent(QShowEvent* event)
{
    // Every show starts over at zoom 1, centred, with no hover and no choice, so a reopened
    // browser does not keep its last view.
    m_iHoverIndex = -1;
    m_iChosenIndex = -1;
    m_fMaxZoom = 2.2f;
    m_fTargetZoom = m_fZoom = 1.0f;
    m_fTargetX = m_fTargetY = m_fOffsetX = m_fOffsetY = 0.5f;
    // The first frame is drawn outside the timing; only the next five are averaged.
    calcView();
    const double start = GUI::nowMs();
    for (int i = 0; i < 5; ++i)
        calcView();
    // The mean frame time times 1.5: five frames taking 40 ms give 8 ms each, and 12 ms here,
    // before Variants::frameIntervalStep maps the value.
    m_fFrameInterval = float((GUI::nowMs() - start) / 5.0 * 1.5);
    if (MP_GetTimingLog())
        std::cout << "Synctime " << m_fFrameInterval;
    m_fFrameInterval = Variants::frameIntervalStep(m_fFrameInterval);
    if (MP_GetTimingLog())
        std::cout << " to " << m_fFrameInterval << std::endl;
    // Deleting the old timer first means a repeated show replaces it rather than adding a second
    // timer that also drives calcView.
    delete m_pViewTimer;
    m_pViewTimer = new QTimer(this);
    connect(m_pViewTimer, &QTimer::timeout, this, &HDRAlgorithmBrowser::calcView);
    // The period is truncated to whole milliseconds, so 12.9 becomes 12.
    m_pViewTimer->start(int(m_fFrameInterval));
    QDialog::showEvent(event);
}

void HDRAlgorithmBrowser::done(int result)
{
    // With the timer gone, calcView is not called again after the buffer pointers are cleared
    // below.
    delete m_pViewTimer;
    m_pViewTimer = nullptr;
    // The callers free their pixel buffers after the run: no slot may keep
    // pointing at them.
    m_apVariantImage.fill(nullptr);
    QDialog::done(result);
}

void HDRAlgorithmBrowser::calcView()
{
    // A frame is skipped, not waited for, while other engine work runs.
    std::unique_lock<QRecursiveMutex> engine(engineRunLock(), std::try_to_lock);
    if (!engine.owns_lock())
        return;
    // The size is computed in 64 bits for 4-byte pixels; a 3840 x 2160 view needs 33177600 bytes.
    const uint64_t bytes = uint64_t(m_iViewWidth) * uint64_t(m_iViewHeight) * 4u;
    void* scratch = MP_GetScratchBuffer(bytes);
    // Each frame closes a share of the gap to the target that grows with the interval. At 12 ms,
    // zoom closes 6 % of its gap and each offset 9.6 %.
    m_fZoom += (m_fTargetZoom - m_fZoom) * m_fFrameInterval * 0.005f;
    m_fOffsetX += (m_fTargetX - m_fOffsetX) * m_fFrameInterval * 0.008f;
    m_fOffsetY += (m_fTargetY - m_fOffsetY) * m_fFrameInterval * 0.008f;
    // This runs after the easing, so the motion still advances on a frame that has no buffer to
    // draw into.
    if (!scratch)
        return;
    // The image wraps the scratch memory without copying it, with rows of width * 4 bytes.
    QImage picture(static_cast<uchar*>(scratch), m_iViewWidth, m_iViewHeight, m_iViewWidth * 4, QImage::Format_RGB32);
    drawFrame(picture);
    // The pixmap gets pixels of its own: a pixmap made from the image would
    // share the scratch buffer, which the engine's next user overwrites.
    QImage frame = picture.copy();
    CThreadSafePixmap pixmap(&frame);
    // A null pixmap leaves the label showing the previous frame.
    if (!pixmap.pixmap.isNull())
        m_pViewLabel->setPixmap(pixmap.pixmap);
}

namespace {

QColor styleColour(const char* placeholder, QColor fallback)
{
    bool ok = false;
    // The expanded placeholder is read as hexadecimal RGB. Text that does not parse gives the
    // fallback colour; a value such as 2E2E2E gives (46, 46, 46).
    const uint value = expandStyleSheet(QLatin1String(placeholder)).trimmed().toUInt(&ok, 16);
    return ok ? QColor(QRgb(value)) : fallback;
}

}  // namespace

void HDRAlgorithmBrowser::drawFrame(QImage& picture)
{
    const QSize view(m_iViewWidth, m_iViewHeight);
    picture.fill(styleColour("STYLE_BACKGROUND+1", QColor(46, 46, 46)));
    const QColor border = styleColour("STYLE_BORDERCOLOR", QColor(0, 0, 0));
    // Clamping n keeps a count above the array size from indexing past the arrays.
    const int n = std::clamp(m_iVariantCount, 0, Variants::kMaxVariants);
    // The first variant that has an image sets the orientation for the whole grid; with no image
    // at all, the grid is laid out as landscape.
    bool portrait = false;
    for (int u = 0; u < n; ++u) {
        if (m_apVariantImage[size_t(u)]) {
            portrait = m_aiVariantWidth[size_t(u)] < m_aiVariantHeight[size_t(u)];
            break;
        }
    }
    const QSize grid = Variants::gridSize(n, portrait);
    m_iColumns = grid.width();
    m_iRows = grid.height();
    // Half a cell as a fraction of the view. With 4 columns, setTargetX keeps x within
    // 0.125..0.875.
    m_fMarginX = 0.5f / float(std::max(1, m_iColumns));
    m_fMarginY = 0.5f / float(std::max(1, m_iRows));
    // The cell size in view pixels at zoom 1: a 1600 x 900 view with 4 x 3 cells gives 400 x 300.
    const QSize cell(view.width() / std::max(1, m_iColumns), view.height() / std::max(1, m_iRows));
    // Every caption line is sized for the larger hover font, so the layout does not shift when the
    // hover moves.
    const int captionHeight = m_lVariantNames.isEmpty() ? 0 : captionLineHeight(cell);

    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    int hover = -1;
    QSize last;
    // Every grid cell is visited, including cells past n, which get an empty frame.
    for (int u = 0; u < grid.width() * grid.height(); ++u) {
        const QPointF centre = Variants::cellCentre(u, grid, view, m_fZoom, m_fOffsetX, m_fOffsetY);
        const unsigned char* pixels = u < n ? m_apVariantImage[size_t(u)] : nullptr;
        if (!pixels) {
            // The empty frame copies the size of the thumbnail drawn last; before the first
            // thumbnail, `last` is a default QSize.
            drawEmptyCell(painter, centre, last, captionHeight, border);
            continue;
        }
        const QSize size(m_aiVariantWidth[size_t(u)], m_aiVariantHeight[size_t(u)]);
        // This is overwritten for each drawn thumbnail, so the last one decides the limit. The
        // 0.95 leaves headroom: a cellFit of 0.5 gives a maximum zoom of about 2.105.
        m_fMaxZoom = 1.0f / (0.95f * Variants::cellFit(grid, view, size));
        float& growth = m_afVariantAppear[size_t(u)];
        // The result is written back through the reference into m_afVariantAppear.
        growth = Variants::grow(growth, m_fFrameInterval, u, n);
        const Variants::SThumbnailPlace place =
            Variants::thumbnailPlace(centre, cell, size, m_fZoom, growth, captionHeight);
        const QRect& target = place.picture;
        last = target.size();
        const int mx = m_pScrollArea->m_iMouseX, my = m_pScrollArea->m_iMouseY;
        // The hit test includes both edges. When rectangles overlap, the later cell wins.
        if (target.left() <= mx && mx <= target.right() && target.top() <= my && my <= target.bottom())
            hover = u;
        // A thumbnail whose picture and caption both lie outside the view is not drawn, but it has
        // already counted for the hover and the zoom limit.
        if (!place.caption.united(target).intersects(QRect(QPoint(0, 0), view)))
            continue;
        // The image wraps the caller's buffer without copying it.
        const QImage image(pixels, size.width(), size.height(), size.width() * 3, QImage::Format_RGB888);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setOpacity(1.0);
        painter.drawImage(target, image);
        if (u == hover) {
            // The hovered thumbnail gets a 2-pixel white outline at 75 % opacity.
            painter.setOpacity(0.75);
            painter.setPen(QPen(Qt::white, 2, Qt::SolidLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(target);
        }
        // Names match by index; a variant without a name gets no caption.
        if (u < m_lVariantNames.size())
            drawCaption(painter, place.caption, cell, m_lVariantNames[u], u == hover);
    }
    // The hover is stored only after the whole frame is drawn, and it is -1 when the mouse is over
    // no thumbnail.
    m_iHoverIndex = hover;
}

// The caption's font: larger for the thumbnail under the mouse, and with
// the zoomed cell.
QFont HDRAlgorithmBrowser::captionFont(QSize cell, bool hover) const
{
    // At zoom 1 with 400-pixel cells, cellWidth is 380 and extra is 5; a 1600-pixel view then
    // gives 6 + 5 = 11 points. extra is capped at 14 for the hovered caption and 12 for the
    // others.
    const int cellWidth = int(float(cell.width()) * m_fZoom * 0.95f);
    const int extra = std::min(hover ? 14 : 12, cellWidth / 70);
    QFont font(QStringLiteral("Arial"));
    // max keeps the point size at 1 or more.
    font.setPointSize(std::max(1, m_iViewWidth / 240 + extra));
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// One line of the larger font and its shadow.
int HDRAlgorithmBrowser::captionLineHeight(QSize cell) const
{
    return QFontMetrics(captionFont(cell, true)).height() + 2;
}

void HDRAlgorithmBrowser::drawCaption(QPainter& painter, const QRect& box, QSize cell,
                                      const QString& name, bool hover) const
{
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(1.0);
    const QFont font = captionFont(cell, hover);
    painter.setFont(font);
    // A name wider than the box is cut at the right with an ellipsis.
    const QString text = QFontMetrics(font).elidedText(name, Qt::ElideRight, box.width());
    const int grey = hover ? 255 : 176;
    // A near-black shadow is drawn 2 pixels down and to the right, then the text on top of it,
    // white when hovered and grey 176 otherwise.
    painter.setPen(QColor(16, 16, 16));
    painter.drawText(box.translated(2, 2), Qt::AlignHCenter | Qt::AlignTop, text);
    painter.setPen(QColor(grey, grey, grey));
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, text);
}

// An unfilled slot: a dimmed frame of the size of the thumbnail drawn last,
// where a picture would lie.
void HDRAlgorithmBrowser::drawEmptyCell(QPainter& painter, QPointF centre, QSize size,
                                        int captionHeight, const QColor& border) const
{
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The frame is centred on the cell and shifted up by half the caption height, as a thumbnail
    // is. For centre y 150, height 200 and caption 20, the top is at 40, leaving 20 pixels below
    // for the caption.
    const QRect cell(int(centre.x() - size.width() / 2.0),
                     int(centre.y() - (size.height() + captionHeight) / 2.0), size.width(),
                     size.height());
    painter.setOpacity(0.1);
    painter.fillRect(cell, Qt::black);
    painter.setOpacity(1.0);
    painter.setPen(border);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(cell);
}

void HDRAlgorithmBrowser::exitClicked() { close(); }

void HDRAlgorithmBrowser::doubleClick()
{
    // With no thumbnail under the mouse, the chosen index becomes -1 and the dialog stays open.
    m_iChosenIndex = m_iHoverIndex;
    if (m_iChosenIndex >= 0)
        close();
}

void HDRAlgorithmBrowser::shortcutSelect() { doubleClick(); }

// The max keeps the upper bound no lower than the lower one, as std::clamp requires. A m_fMaxZoom
// below 1 pins the target zoom to 1.
void HDRAlgorithmBrowser::setTargetZoom(float zoom) { m_fTargetZoom = std::clamp(zoom, 1.0f, std::max(1.0f, m_fMaxZoom)); }
// With one column the margin is 0.5, so both bounds are 0.5 and x stays centred.
void HDRAlgorithmBrowser::setTargetX(float x) { m_fTargetX = std::clamp(x, m_fMarginX, std::max(m_fMarginX, 1.0f - m_fMarginX)); }
void HDRAlgorithmBrowser::setTargetY(float y) { m_fTargetY = std::clamp(y, m_fMarginY, std::max(m_fMarginY, 1.0f - m_fMarginY)); }

// One wheel notch of 120 at a 12 ms interval changes the target zoom by 0.144.
void HDRAlgorithmBrowser::wheelZoom(qint32 delta) { setTargetZoom(m_fTargetZoom + m_fFrameInterval * float(delta) * 0.0001f); }

void HDRAlgorithmBrowser::cursorDrag(qint32 dx, qint32 dy)
{
    // Dividing by the zoom makes the content follow the mouse at any zoom: a 100-pixel drag in a
    // 1600-pixel view at zoom 2 moves the target by 0.03125.
    setTargetX(m_fTargetX - float(dx) / float(m_iViewWidth) / m_fZoom);
    setTargetY(m_fTargetY - float(dy) / float(m_iViewHeight) / m_fZoom);
}

void HDRAlgorithmBrowser::mousePressed(qint32, qint32) {}
void HDRAlgorithmBrowser::mouseReferenceReleased(qint32, qint32) {}

void HDRAlgorithmBrowser::shortcutZoomIn()
{
    // Each step is a share of the range above 1, set by Variants::zoomStep from the variant count.
    setTargetZoom(m_fTargetZoom + (m_fMaxZoom - 1.0f) * Variants::zoomStep(m_iVariantCount));
}

void HDRAlgorithmBrowser::shortcutZoomOut()
{
    setTargetZoom(m_fTargetZoom - (m_fMaxZoom - 1.0f) * Variants::zoomStep(m_iVariantCount));
}

// Left raises the target x by one column: 0.25 with 4 columns. Right lowers it by the same amount.
void HDRAlgorithmBrowser::shortcutMoveLeft() { setTargetX(m_fTargetX + 1.0f / float(std::max(1, m_iColumns))); }
void HDRAlgorithmBrowser::shortcutMoveRight() { setTargetX(m_fTargetX - 1.0f / float(std::max(1, m_iColumns))); }
void HDRAlgorithmBrowser::shortcutMoveUp() { setTargetY(m_fTargetY + 1.0f / float(std::max(1, m_iRows))); }
void HDRAlgorithmBrowser::shortcutMoveDown() { setTargetY(m_fTargetY - 1.0f / float(std::max(1, m_iRows))); }

void HDRAlgorithmBrowser::shortcutToStart()
{
    // Only the targets change; calcView eases the view toward them over the next frames.
    m_fTargetZoom = 1.0f;
    m_fTargetX = m_fTargetY = 0.5f;
}

void HDRAlgorithmBrowser::shortcutToCenter() { m_fTargetX = m_fTargetY = 0.5f; }
