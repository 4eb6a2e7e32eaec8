/*
 * Builds the central preview widget and drives it: the constructor fills the caller's tool bar
 * with mode, zoom and image-command buttons, places a scroll area holding the picture label, and
 * adds a status row beneath it. Every zoom change ends in resizeLabel, which scales the label to
 * the picture size times zoom/100 and keeps the relative scroll position. The fit button's checked
 * state decides whether later scroll-area resizes refit the picture. Pictures arrive through
 * setPixmap, either from the host or from the scroll area's swap signal. Mouse moves over the
 * label fill the status row and feed the host's radar. Mode and image-command buttons are
 * forwarded to activeViewsHost(), and the session state gives the buttons their initial states.
 */
#include "HDRImagePreview.h"

#include "PreviewLabel.h"
#include "PreviewScrollArea.h"
#include "ViewHelpers.h"
#include "ViewTypes.h"
#include "ViewsHost.h"
#include "ViewsResources.h"

#include "app/SessionState.h"
#include "engine/MP_State.h"
#include "model/CExposure.h"
#include "model/DisplayPictures.h"

#include "GUI/Cursors.h"
#include "GUI/ElidedLabel.h"
#include "GUI/HDRSlider.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

HDRImagePreview* g_pImagePreview = nullptr;

namespace {

// Filler widgets use this sheet so they take on the tool bar's background instead of painting
// their own.
const char* kTransparent = "QWidget { background: transparent; }";

// Takes all spare tool-bar space; with one at each end of the tool bar, the buttons sit centred
// between them.
QWidget* expandingWidget()
{
    auto* w = new QWidget;
    w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    w->setStyleSheet(kTransparent);
    return w;
}

// Plain text, so a file path or camera name is never read as rich text; the minimum width keeps
// short values from collapsing the cell.
QLabel* statusLabel(QWidget* parent, Qt::Alignment alignment, int minimumWidth)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setMinimumWidth(minimumWidth);
    return label;
}

// Fixed 20×20 cell for the three colour values and the swatch, so changing digit counts never
// shift the row.
QLabel* colourLabel(QWidget* parent)
{
    auto* label = statusLabel(parent, Qt::AlignRight, 0);
    label->setFixedSize(20, 20);
    return label;
}

}  // namespace

HDRImagePreview::HDRImagePreview(QWidget* parent, QToolBar* toolBar) : QWidget(parent)
{
    g_pImagePreview = this;
    initViewsResources();
    // The layout must exist before buildScrollArea and buildStatusRow, which add to it through
    // layout().
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 4, 2, 2);
    layout->setSpacing(4);
    // Creates every button; the lines below use them, so this call must come first.
    buildToolBar(toolBar);
    // Starts with the image commands hidden: unchecking emits toggled, which hides their actions,
    // and the direct call shows the spacer in their place.
    m_pAdditionalButton->setChecked(false);
    additionalButtonToggled(false);
    updateModeButtonIcons();
    // The scroll area must come before the status row, whose connections use the picture label
    // created here.
    buildScrollArea();
    buildStatusRow();
}

HDRImagePreview::~HDRImagePreview()
{
    // Each global is cleared only if it still refers to this preview's objects, so a newer preview
    // that replaced them keeps its pointers.
    if (g_pPreviewLabel == m_pLabel)
        g_pPreviewLabel = nullptr;
    if (g_pImagePreview == this)
        g_pImagePreview = nullptr;
}

// Adds a 40×40 button; key is a text marked with QT_TR_NOOP and is translated here. The tool bar
// wraps the button in an action, and callers that later hide the button keep that action, because
// a tool-bar widget is shown and hidden through its action.
QPushButton* HDRImagePreview::addButton(QToolBar* toolBar, const QString& icon, const char* key,
                                        bool checkable, QAction** action)
{
    auto* button = new QPushButton;
    button->setFixedSize(40, 40);
    button->setIcon(QIcon::fromTheme(icon, QIcon()));
    button->setToolTip(richToolTip(tr(key)));
    button->setCheckable(checkable);
    QAction* added = toolBar->addWidget(button);
    if (action)
        *action = added;
    return button;
}

void HDRImagePreview::buildToolBar(QToolBar* toolBar)
{
    // The mode buttons take their checked states from the session before they are connected, so no
    // toggled signal fires while the tool bar is built.
    const CSessionState* session = CSessionState::instance();
    toolBar->addWidget(expandingWidget());

    m_pPreviewModeButton = addButton(toolBar, "PreviewMode", QT_TR_NOOP("Vorschaumodus an/aus"),
                                     true, &m_pPreviewModeAction);
    m_pPreviewModeButton->setChecked(session->m_bPreviewMode);
    // Two receivers per toggle: the host lambda is connected first, so Qt runs it before the
    // preview's own slot.
    connect(m_pPreviewModeButton, &QPushButton::toggled, this,
            [](bool on) { activeViewsHost().previewModeToggled(on); });
    connect(m_pPreviewModeButton, &QPushButton::toggled, this,
            &HDRImagePreview::previewModeToggled);

    m_pRealTimeButton =
        addButton(toolBar, "RealtimeMode", QT_TR_NOOP("Echtzeitberechnung an/aus"), true);
    m_pRealTimeButton->setChecked(session->m_bRealTimeMode);
    connect(m_pRealTimeButton, &QPushButton::toggled, this,
            [](bool on) { activeViewsHost().realTimeModeToggled(on); });
    connect(m_pRealTimeButton, &QPushButton::toggled, this, &HDRImagePreview::realTimeModeToggled);

    m_pRefreshButton =
        addButton(toolBar, "RealtimeModeRefresh", QT_TR_NOOP("neu berechnen"), false);
    // Manual recalculation is offered only while real-time mode is off.
    m_pRefreshButton->setEnabled(!session->m_bRealTimeMode);
    connect(m_pRefreshButton, &QPushButton::clicked, this,
            [] { activeViewsHost().refreshClicked(); });

    toolBar->addSeparator();
    toolBar->addSeparator();
    m_pActualSizeButton = addButton(toolBar, "Zoom1to1", QT_TR_NOOP("Originalgröße"), false);
    connect(m_pActualSizeButton, &QPushButton::clicked, this, &HDRImagePreview::actualSizeClicked);

    // Zoom is in percent. At 100 one picture pixel fills one screen pixel, because resizeLabel
    // scales by zoom/100; 100 is also the default that actualSizeClicked returns to.
    m_pZoomSlider = new HDRSlider(nullptr, tr("Zoomfaktor"), tr("kleiner"), tr("größer"), "%", 5,
                                  1000, 5, 1, true, QString(), false);
    m_pZoomSlider->setDoubleClickReset(false);
    m_pZoomSlider->setDefaultValue(100);
    m_pZoomSlider->setValueQuantised(100);
    m_pZoomSlider->setFixedWidth(220);
    toolBar->addWidget(m_pZoomSlider);
    connect(m_pZoomSlider, &HDRSlider::valueUpdated, this, &HDRImagePreview::sliderValueUpdated);

    m_pFitButton = addButton(toolBar, "ZoomFit2Screen", QT_TR_NOOP("passende Größe"), true);
    connect(m_pFitButton, &QPushButton::clicked, this, &HDRImagePreview::fitToScreenClicked);
    toolBar->addSeparator();

    m_pAdditionalButton =
        addButton(toolBar, "Geometrie", QT_TR_NOOP("Zusatzfunktionen ein-/ausblenden"), true);
    // Checked here so the command buttons start visible; the constructor then unchecks it.
    m_pAdditionalButton->setChecked(true);
    m_pSpacer = new QWidget;
    // 160 px equals the four 40-px command buttons, so the tool bar keeps its width when they are
    // hidden and this widget is shown.
    m_pSpacer->setFixedWidth(160);
    m_pSpacer->setStyleSheet(kTransparent);
    m_pSpacerAction = toolBar->addWidget(m_pSpacer);
    connect(m_pAdditionalButton, &QPushButton::toggled, this,
            &HDRImagePreview::additionalButtonToggled);

    // One row per image command: where to store the button, its icon, its tooltip key and the slot
    // that forwards the command to the host.
    struct SCommand {
        QPushButton** button;
        const char* icon;
        const char* key;
        void (HDRImagePreview::*slot)();
    };
    const SCommand commands[] = {
        {&m_pMirrorButton, "Mirror", QT_TR_NOOP("horizontal spiegeln COLOR SILVER"),
         &HDRImagePreview::updateMirror},
        {&m_pFlipButton, "Flip", QT_TR_NOOP("vertikal spiegeln COLOR SILVER"),
         &HDRImagePreview::updateFlip},
        {&m_pRotateLeftButton, "RotateLeft", QT_TR_NOOP("90 Grad nach links drehen COLOR SILVER"),
         &HDRImagePreview::updateRotateLeft},
        {&m_pRotateRightButton, "RotateRight",
         QT_TR_NOOP("90 Grad nach rechts drehen COLOR SILVER"),
         &HDRImagePreview::updateRotateRight},
    };
    for (const SCommand& c : commands) {
        QAction* action = nullptr;
        *c.button = addButton(toolBar, c.icon, c.key, false, &action);
        connect(*c.button, &QPushButton::clicked, this, c.slot);
        // Each command's action follows the additional button's checked state, so all four show
        // and hide together.
        connect(m_pAdditionalButton, &QPushButton::toggled, action, &QAction::setVisible);
    }
    toolBar->addWidget(expandingWidget());
}

void HDRImagePreview::buildScrollArea()
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    // The cast relies on the constructor having installed a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    m_pScrollArea = new _QScrollArea(this);
    m_pScrollArea->setAlignment(Qt::AlignCenter);
    m_pScrollArea->setCursor(cursorOpenHand);
    // Both scroll bars are hidden, but their values still hold the scroll position, which
    // cursorDrag and resizeLabel set directly.
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    row->addWidget(m_pScrollArea);
    connect(m_pScrollArea, &_QScrollArea::cursorDrag, this, &HDRImagePreview::cursorDrag);
    connect(m_pScrollArea, &_QScrollArea::sizeUpdated, this, &HDRImagePreview::fitToScreenResize);
    connect(m_pScrollArea, &_QScrollArea::doubleClick, this, &HDRImagePreview::doubleClick);
    connect(m_pScrollArea, &_QScrollArea::SigSwapImage, this, &HDRImagePreview::OnSwapImage);

    m_pLabel = new _QPreviewLabel(m_pScrollArea);
    m_pScrollArea->setWidget(m_pLabel);
    // Scaled contents make the picture fill the label, so resizing the label in resizeLabel is
    // what zooms the picture.
    m_pLabel->setScaledContents(true);
    // Published for other code; the destructor clears it again.
    g_pPreviewLabel = m_pLabel;
    connect(m_pLabel, &_QPreviewLabel::wheelZoom, this, &HDRImagePreview::wheelZoom);
}

void HDRImagePreview::buildStatusRow()
{
    auto* row = new QWidget(this);
    auto* rowLayout = new QHBoxLayout(row);
    auto* left = new QHBoxLayout;
    auto* right = new QHBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    right->setContentsMargins(0, 0, 0, 0);
    left->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Only the left side stretches, which pushes the position and colour cells to the right edge.
    rowLayout->addLayout(left, 1);
    rowLayout->addLayout(right);

    m_pStatusSpacer = statusLabel(row, Qt::AlignLeft, 0);
    m_pStatusSpacer->setFixedWidth(4);
    // The photo's path may be long: shortened on screen, whole in the tool tip.
    auto* imageLabel = new GUI::CElidedLabel(row);
    imageLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pImageLabel = imageLabel;
    m_pCameraLabel = statusLabel(row, Qt::AlignLeft, 20);
    for (QLabel* l : {m_pStatusSpacer, m_pImageLabel, m_pCameraLabel})
        left->addWidget(l, l == m_pImageLabel ? 1 : 0);
    m_pPositionCaption = statusLabel(row, Qt::AlignRight, 20);
    m_pPositionLabel = statusLabel(row, Qt::AlignRight, 70);
    m_pRedLabel = colourLabel(row);
    m_pGreenLabel = colourLabel(row);
    m_pBlueLabel = colourLabel(row);
    m_pSwatch = colourLabel(row);
    for (QLabel* l : {m_pPositionCaption, m_pPositionLabel, m_pRedLabel, m_pGreenLabel,
                      m_pBlueLabel, m_pSwatch})
        right->addWidget(l);
    layout()->addWidget(row);

    // Moving the mouse over the picture fills the row; leaving the picture empties it.
    connect(m_pLabel, &_QPreviewLabel::moveSignal, this, &HDRImagePreview::updateStatusBar);
    connect(m_pLabel, &_QPreviewLabel::leaveSignal, this, &HDRImagePreview::clearStatusBar);
}

// ---- zoom ------------------------------------------------------------------

int HDRImagePreview::zoomInValue(int value) { return std::min(value / 25 * 25 + 25, 1000); }

// Steps down to the next multiple of 25 below value, never going under 5: 100 gives 75, 110 gives
// 100, and 20 gives 0, raised to 5. zoomInValue is the upward twin, snapping to the next multiple
// of 25 above and capping at 1000: 110 gives 125, 990 gives 1000.
int HDRImagePreview::zoomOutValue(int value)
{
    return std::max((value / 25 - (value % 25 == 0 ? 1 : 0)) * 25, 5);
}

// Only the sign of delta counts. Scrolling down multiplies by 0.9090909 and scrolling up by 1.101,
// both truncated; 100 becomes 90 or 110. If truncation leaves the value unchanged it moves by 1,
// so small zooms still step: 5 up gives 5.505, truncated to 5, so the result is 6. The result is
// clamped to 5–1000.
int HDRImagePreview::wheelZoomValue(int value, int delta)
{
    const float d = float(delta) / 120.0f;
    int next = value;
    if (d < 0.0f) {
        next = int(float(value) * 0.9090909f);
        if (next == value)
            next = value - 1;
    } else if (d > 0.0f) {
        next = int(float(value) * 1.101f);
        if (next == value)
            next = value + 1;
    }
    return std::clamp(next, 5, 1000);
}

// Height limits the scale when the picture is relatively taller than the view, otherwise width
// does; the result is 99 % of that scale, in percent. Example: 4000×3000 into an 800×500 view
// gives 1.333 ≤ 1.6, so t = 500/3000 and the zoom is int(16.5) = 16. Callers must pass positive
// picture sizes.
int HDRImagePreview::fitZoom(int pictureWidth, int pictureHeight, int viewWidth, int viewHeight)
{
    const float w = float(pictureWidth), h = float(pictureHeight);
    const float W = float(viewWidth), H = float(viewHeight);
    const float t = w / h <= W / H ? H / h : W / w;
    return int(t * 99.0f);
}

int HDRImagePreview::zoom() const { return m_pZoomSlider->value(); }

// Goes through the slider's quantised setter, so zoom() afterwards returns the value the slider
// kept, and resizeLabel uses that value.
void HDRImagePreview::setZoom(int value) { m_pZoomSlider->setValueQuantised(value); }

void HDRImagePreview::zoomInClicked()
{
    setZoom(zoomInValue(zoom()));
    // Unchecking fit stops fitToScreenResize from overriding this zoom on the next resize; every
    // manual zoom below does the same.
    m_pFitButton->setChecked(false);
    resizeLabel(true);
}

void HDRImagePreview::zoomOutClicked()
{
    setZoom(zoomOutValue(zoom()));
    m_pFitButton->setChecked(false);
    resizeLabel(true);
}

void HDRImagePreview::actualSizeClicked()
{
    // Back to the slider's default of 100 %, the picture's own pixel size.
    m_pZoomSlider->resetToDefault();
    m_pFitButton->setChecked(false);
    resizeLabel(true);
}

void HDRImagePreview::sliderValueUpdated()
{
    m_pFitButton->setChecked(false);
    resizeLabel(true);
}

void HDRImagePreview::fitToScreenClicked()
{
    // Without a picture there is nothing to fit.
    if (m_iPictureWidth <= 0 || m_iPictureHeight <= 0)
        return;
    // Fitting uses the scroll area's whole size, and resizeLabel(false) then centres the picture
    // rather than keeping the old scroll position.
    const QSize view = m_pScrollArea->size();
    setZoom(fitZoom(m_iPictureWidth, m_iPictureHeight, view.width(), view.height()));
    resizeLabel(false);
}

void HDRImagePreview::fitToScreenResize()
{
    // Runs on every scroll-area size change, but refits only while fit is on.
    if (m_pFitButton->isChecked())
        fitToScreenClicked();
}

void HDRImagePreview::enableFitToScreen()
{
    // setChecked does not emit clicked, so the fit runs only once, here.
    fitToScreenClicked();
    m_pFitButton->setChecked(true);
}

void HDRImagePreview::ensureFitted(bool wanted)
{
    // Fits whenever the wanted state differs from the stored one, then stores it. setPixmap resets
    // the flag, so after a new picture ensureFitted(true) fits again.
    if (wanted != m_bFitted)
        fitToScreenClicked();
    m_bFitted = wanted;
}

void HDRImagePreview::wheelZoom(qint32 delta, QPoint position)
{
    setZoom(wheelZoomValue(zoom(), delta));
    m_pFitButton->setChecked(false);
    resizeLabel(true);
    // The radar gets the mouse position relative to the current series size, taken at the pixel
    // centre: x 99 in a 200-wide picture gives 99.5/200 = 0.4975.
    const QSize current = currentSeriesSize();
    if (current.width() > 0 && current.height() > 0)
        activeViewsHost().updateRadar((float(position.x()) + 0.5f) / float(current.width()),
                                      (float(position.y()) + 0.5f) / float(current.height()));
}

void HDRImagePreview::doubleClick()
{
    // click() emits clicked, so the button's slot runs and the checkable fit button becomes
    // checked; a double click therefore switches between fit and 1:1.
    if (m_pFitButton->isChecked())
        m_pActualSizeButton->click();
    else
        m_pFitButton->click();
}

// Keeps the relative scroll position across a size change: each bar's value/maximum before the
// resize is applied to its new maximum, so a bar at 100 of 400 (0.25) lands at 250 of 1000.
// Without keepPosition, or when a bar has no range, the bar goes to the middle.
void HDRImagePreview::resizeLabel(bool keepPosition)
{
    QScrollBar* horizontal = m_pScrollArea->horizontalScrollBar();
    QScrollBar* vertical = m_pScrollArea->verticalScrollBar();
    auto relative = [keepPosition](const QScrollBar* bar) {
        if (!keepPosition || bar->maximum() < 1)
            return 0.5f;
        return float(bar->value()) / float(bar->maximum());
    };
    const float fx = relative(horizontal);
    const float fy = relative(vertical);
    const float z = float(zoom()) / 100.0f;
    m_pLabel->resize(int(float(m_iPictureWidth) * z), int(float(m_iPictureHeight) * z));
    horizontal->setValue(int(float(horizontal->maximum()) * fx));
    vertical->setValue(int(float(vertical->maximum()) * fy));
}

// Sets positions absolutely: the scroll area passes the bar values from the start of the drag plus
// the offset so far.
void HDRImagePreview::cursorDrag(qint32 dx, qint32 dy, quint32 startHorizontal,
                                 quint32 startVertical)
{
    m_pScrollArea->horizontalScrollBar()->setValue(int(startHorizontal) + dx);
    m_pScrollArea->verticalScrollBar()->setValue(int(startVertical) + dy);
}

// ---- pictures --------------------------------------------------------------

void HDRImagePreview::setPixmap(const QPixmap& pixmap)
{
    // The label size and scroll positions are taken before the new picture arrives, so they can be
    // put back below.
    const QSize before = m_pLabel->size();
    const int h = m_pScrollArea->horizontalScrollBar()->value();
    const int v = m_pScrollArea->verticalScrollBar()->value();
    m_iPictureWidth = pixmap.width();
    m_iPictureHeight = pixmap.height();
    m_pLabel->setPicture(pixmap);
    // displayBackdrop receives the three frame-colour bytes by address; updateFrameColor then
    // reapplies the current frame mode with them.
    displayBackdrop(&m_FrameColor[0], &m_FrameColor[1], &m_FrameColor[2]);
    updateFrameColor(m_bFrameColor);
    resizeLabel(false);
    // A picture with the same displayed size keeps its exact scroll position instead of being
    // centred.
    if (m_pLabel->size() == before) {
        m_pScrollArea->horizontalScrollBar()->setValue(h);
        m_pScrollArea->verticalScrollBar()->setValue(v);
    }
    // A new picture is never counted as fitted; see ensureFitted.
    m_bFitted = false;
}

void HDRImagePreview::clear()
{
    m_pLabel->clearPicture();
    m_pLabel->adjustSize();
    m_pZoomSlider->resetToDefault();
    m_pFitButton->setChecked(false);
    clearStatusBar();
}

void HDRImagePreview::OnSwapImage(bool unprocessed)
{
    IViewsHost& host = activeViewsHost();
    // true shows the master exposure's pixmap, false shows the host's current view.
    setPixmap(unprocessed ? host.masterExposurePixmap() : host.currentViewPixmap());
}

void HDRImagePreview::updateFrameColor(bool on)
{
    // Frame-colour mode paints the area in m_FrameColor, otherwise in the style background; both
    // sheets pass through the host's expandStyleSheet before they are applied.
    const QString sheet =
        on ? QString(
                 "QScrollArea { border: 2px inset #STYLE_BORDERCOLOR; background-color: "
                 "rgb(%1, %2, %3); }")
                 .arg(m_FrameColor[0])
                 .arg(m_FrameColor[1])
                 .arg(m_FrameColor[2])
           : QString(
                 "QScrollArea { border: 2px inset #STYLE_BORDERCOLOR; background-color: "
                 "#STYLE_BACKGROUND; }");
    m_pScrollArea->setStyleSheet(activeViewsHost().expandStyleSheet(sheet));
    m_bFrameColor = on;
}

// ---- buttons ---------------------------------------------------------------

void HDRImagePreview::updateMirror() { activeViewsHost().imageCommand(eIMAGE_MIRROR); }
void HDRImagePreview::updateFlip() { activeViewsHost().imageCommand(eIMAGE_FLIP); }
void HDRImagePreview::updateRotateLeft() { activeViewsHost().imageCommand(eIMAGE_ROTATE_LEFT); }
void HDRImagePreview::updateRotateRight() { activeViewsHost().imageCommand(eIMAGE_ROTATE_RIGHT); }

void HDRImagePreview::previewModeToggled(bool on)
{
    // Preview mode forces real time on. setChecked emits toggled when the state changes, so the
    // host and realTimeModeToggled are told as well.
    if (on)
        m_pRealTimeButton->setChecked(true);
    updateModeButtonIcons();
}

void HDRImagePreview::realTimeModeToggled(bool)
{
    // Disabled on every change of real-time mode, whatever the new state; only setRefreshEnabled
    // and resetModeButtons enable it again.
    m_pRefreshButton->setEnabled(false);
    updateModeButtonIcons();
}

void HDRImagePreview::updateModeButtonIcons()
{
    // Checked buttons show their normal icon, unchecked ones the _off variant.
    m_pPreviewModeButton->setIcon(QIcon::fromTheme(
        m_pPreviewModeButton->isChecked() ? "PreviewMode" : "PreviewMode_off", QIcon()));
    m_pRealTimeButton->setIcon(QIcon::fromTheme(
        m_pRealTimeButton->isChecked() ? "RealtimeMode" : "RealtimeMode_off", QIcon()));
}

void HDRImagePreview::resetModeButtons()
{
    const CSessionState* session = CSessionState::instance();
    // Undoes hidePreviewModeButton and reloads the mode states from the session; setChecked emits
    // toggled wherever a state changes, and those signals also reach the host.
    m_pPreviewModeButton->show();
    m_pPreviewModeAction->setVisible(true);
    m_pPreviewModeButton->setChecked(session->m_bPreviewMode);
    m_pRealTimeButton->setChecked(session->m_bRealTimeMode);
    m_pRefreshButton->setEnabled(!session->m_bRealTimeMode);
    m_pFitButton->setChecked(false);
}

void HDRImagePreview::hidePreviewModeButton()
{
    m_pPreviewModeButton->hide();
    // A tool-bar widget is shown and hidden through its action, so both are changed.
    m_pPreviewModeAction->setVisible(false);
}

// The spacer is shown exactly while the command buttons are hidden.
void HDRImagePreview::additionalButtonToggled(bool on) { m_pSpacerAction->setVisible(!on); }

void HDRImagePreview::setRefreshEnabled(bool enabled)
{
    // Enabling also tells the host that the document changed.
    if (enabled)
        activeViewsHost().recordDocumentChange();
    // A lock set by setRefreshLocked skips one button update and is dropped after this call,
    // whatever the argument.
    if (!m_bRefreshLocked)
        m_pRefreshButton->setEnabled(enabled);
    m_bRefreshLocked = false;
}

bool HDRImagePreview::isRefreshEnabled() const { return m_pRefreshButton->isEnabled(); }

// ---- status row ------------------------------------------------------------

QSize HDRImagePreview::currentSeriesSize() const
{
    IViewsHost& host = activeViewsHost();
    return CSessionState::instance()->m_bPreviewMode ? host.seriesPreviewSize() : host.seriesSize();
}

void HDRImagePreview::updateStatusBar(QPoint position, QRgb colour)
{
    IViewsHost& host = activeViewsHost();
    // With no series, or with an empty current size, nothing is written and the row keeps its
    // previous text.
    if (!host.hasSeries())
        return;
    const QSize full = host.seriesSize();
    const QSize current = currentSeriesSize();
    if (current.width() <= 0 || current.height() <= 0)
        return;
    const CExposure* master = host.seriesMaster();
    const QString path = master ? master->FilePath() : QString();
    const QString camera = master ? master->CameraModel() : QString();
    // Full-size line, for example for 6000×4000: the path, " - 6000x4000 ", the translated pixel
    // word and " (24.00 " with the megapixel abbreviation; the elided label shortens it on screen.
    static_cast<GUI::CElidedLabel*>(m_pImageLabel)
        ->setFullText(
            path + QString(" - %1x%2 ").arg(full.width()).arg(full.height()) + tr("Pixel") +
            QString::asprintf(" (%.2f ", double(full.width()) * double(full.height()) / 1000000.0) +
            tr("Abkürzung Megapixel") + ")");
    m_pCameraLabel->setText(camera.isEmpty() ? QString() : " - " + camera);
    m_pPositionCaption->setText(tr("Position"));
    // Mouse coordinates are in the picture as shown. They are scaled to full-size pixels by the
    // full/current ratio and the engine's reduction factor r, taken at the pixel centre: with r =
    // 1, a full width of 6000, a current width of 1500 and x 99, the result is 6000 × 99.5 / 1500
    // = 398.
    const float r = float(MP_GetPreviewReductionFactor());
    const int x =
        int(r * float(full.width()) * (float(position.x()) + 0.5f) / float(current.width()));
    const int y =
        int(r * float(full.height()) * (float(position.y()) + 0.5f) / float(current.height()));
    m_pPositionLabel->setText(QString("(%1,%2) -").arg(x).arg(y));
    const int red = qRed(colour), green = qGreen(colour), blue = qBlue(colour);
    m_pRedLabel->setText(QString::number(red));
    m_pGreenLabel->setText(QString::number(green));
    m_pBlueLabel->setText(QString::number(blue));
    m_pRedLabel->setStyleSheet("QLabel { color: #ff3f3f; }");
    m_pGreenLabel->setStyleSheet("QLabel { color: #3fff3f; }");
    m_pBlueLabel->setStyleSheet("QLabel { color: #4f4fff; }");
    // The swatch shows the pixel's colour as its background.
    m_pSwatch->setStyleSheet(
        QString("QLabel { background: rgb(%1, %2, %3); border: 1px solid; border-color: #6f6f7f; }")
            .arg(red)
            .arg(green)
            .arg(blue));
    host.updateRadar((float(position.x()) + 0.5f) / float(current.width()),
                     (float(position.y()) + 0.5f) / float(current.height()));
}

void HDRImagePreview::clearStatusBar()
{
    // The spacer label is left as it is. The swatch has no text, so its colour is removed by
    // clearing its style sheet.
    for (QLabel* l : {m_pImageLabel, m_pCameraLabel, m_pPositionCaption, m_pPositionLabel,
                      m_pRedLabel, m_pGreenLabel, m_pBlueLabel})
        l->clear();
    m_pSwatch->setStyleSheet(QString());
}
