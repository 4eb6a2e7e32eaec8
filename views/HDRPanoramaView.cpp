/*
 * Shows the host's current image as an interactive panorama in a dialog. A camera holding yaw,
 * pitch, zoom and their speeds is moved by wheel and drag input or by an automatic path. Each
 * timer tick advances the camera in animate and redraws it through render, and calcView skips both
 * while the camera is idle. render draws with the engine into its scratch buffer, only when the
 * engine is free and its lock can be taken without waiting. The timer is rebuilt on each show from
 * the measured cost of the first frame and deleted in done; the two invert flags persist in an ini
 * file in the host's settings folder.
 */
#include "HDRPanoramaView.h"

#include "PanoramaScrollArea.h"
#include "ViewHelpers.h"
#include "ViewsHost.h"
#include "ViewsResources.h"

#include "analysis/views/MP_Display.h"
#include "engine/MP_State.h"
#include "engine/MP_WholeFile.h"

#include "GUI/CThreadSafePixmap.h"
#include "GUI/Clock.h"
#include "GUI/Cursors.h"
#include "GUI/FittingSize.h"
#include "model/EngineRunLock.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <mutex>

namespace {

constexpr float kPi = 3.14159265f;
// animate clamps pitch to ±this value (π/2).
constexpr float kPitchBound = 1.5707963f;

}  // namespace

// Tries fractions f of the screen width, from 0.9 down in steps of 0.05, with height half the
// width and both rounded down to multiples of 32. It returns the first size whose height is below
// the screen height, or the last one once f ≤ 0.05. A 1000×450 screen gives 896×448 on the first
// pass.
QSize HDRPanoramaView::viewSize(QSize screen)
{
    // The products are taken in double: 0.9 held as a float times 1920 is
    // 1727.99996, which truncates to 1727.
    float f = 0.9f;
    QSize size;
    for (;;) {
        const double wide = double(f) * double(screen.width());
        size = QSize(int(wide) / 32 * 32, int(wide * 0.5) / 32 * 32);
        f -= 0.05f;
        if (size.height() < screen.height() || f <= 0.05f)
            return size;
    }
}

HDRPanoramaView::HDRPanoramaView(QWidget* parent) : HDRInfoDialog(parent)
{
    initViewsResources();
    // The area and the label both take this fixed size, which is also the size render draws.
    const QSize size = viewSize(primaryScreenSize());
    m_iViewWidth = size.width();
    m_iViewHeight = size.height();
    setWindowTitle(tr("Panorama Viewer"));
    auto* column = new QVBoxLayout;
    column->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    mainLayout()->addLayout(column);

    m_pArea = new panoviewQScrollArea(this);
    m_pArea->setAlignment(Qt::AlignCenter);
    m_pArea->setCursor(cursorDragDirection);
    m_pArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pArea->setFixedSize(size);
    m_pArea->setMouseTracking(true);
    connect(m_pArea, &panoviewQScrollArea::wheelZoom, this, &HDRPanoramaView::wheelZoom);
    connect(m_pArea, &panoviewQScrollArea::cursorDrag, this, &HDRPanoramaView::cursorDrag);
    m_pLabel = new panoviewQLabel;
    m_pLabel->setScaledContents(true);
    m_pLabel->setFixedSize(size);
    m_pArea->setWidget(m_pLabel);
    column->addWidget(m_pArea);

    auto* row = new QHBoxLayout;
    column->addLayout(row);
    m_pReset =
        addButton(row, QT_TR_NOOP("Panorama Reset"), QT_TR_NOOP("tooltip Panoramaview reset"),
                  QSize(76, 34), Qt::AlignLeft | Qt::AlignBottom);
    m_pVerticalInvert =
        addButton(row, nullptr, QT_TR_NOOP("tooltip Panoramaview MouseVertikalInvert"),
                  QSize(34, 34), Qt::AlignRight | Qt::AlignBottom);
    m_pVerticalInvert->setIcon(QIcon::fromTheme("MouseInvertVertikal", QIcon()));
    m_pVerticalInvert->setCheckable(true);
    m_pHorizontalInvert =
        addButton(row, nullptr, QT_TR_NOOP("tooltip Panoramaview MouseHorizontalInvert"),
                  QSize(34, 34), Qt::AlignLeft | Qt::AlignBottom);
    m_pHorizontalInvert->setIcon(QIcon::fromTheme("MouseInvertHorizontal", QIcon()));
    m_pHorizontalInvert->setCheckable(true);
    m_pAutomatic = addButton(row, QT_TR_NOOP("Panorama Automatic"),
                             QT_TR_NOOP("tooltip Panoramaview automatic"), QSize(76, 34),
                             Qt::AlignLeft | Qt::AlignBottom);
    m_pAutomatic->setCheckable(true);
    m_pExit =
        addButton(row, QT_TR_NOOP("Panorama Exit"), QT_TR_NOOP("tooltip Panoramaview verlassen"),
                  QSize(76, 34), Qt::AlignRight | Qt::AlignBottom);
    connect(m_pReset, &QPushButton::clicked, this, &HDRPanoramaView::resetClicked);
    connect(m_pVerticalInvert, &QPushButton::clicked, this,
            &HDRPanoramaView::mouseVertikalInvertClicked);
    connect(m_pHorizontalInvert, &QPushButton::clicked, this,
            &HDRPanoramaView::mouseHorizontalInvertClicked);
    connect(m_pAutomatic, &QPushButton::clicked, this, &HDRPanoramaView::autoClicked);
    connect(m_pExit, &QPushButton::clicked, this, &HDRPanoramaView::exitClicked);
}

// A null text gives an icon-only button; the text and the tooltip key are both translated here.
QPushButton* HDRPanoramaView::addButton(QHBoxLayout* row, const char* text, const char* toolTip,
                                        QSize size, Qt::Alignment alignment)
{
    auto* button = new QPushButton(text ? tr(text) : QString(), this);
    GUI::setFittingFixedSize(button, size.width(), size.height());
    button->setToolTip(richToolTip(tr(toolTip)));
    row->addWidget(button, 0, alignment);
    return button;
}

// ---- camera ----------------------------------------------------------------

void HDRPanoramaView::resetClicked()
{
    // Everything returns to the SCamera defaults except counter, and the automatic button is
    // unchecked.
    const int counter = m_Camera.counter;
    m_Camera = SCamera();
    m_Camera.counter = counter;
    m_pAutomatic->setChecked(false);
}

void HDRPanoramaView::autoClicked()
{
    if (!m_pAutomatic->isChecked()) {
        m_Camera.automatic = false;
        return;
    }
    // Starting the automatic path drops any manual motion and eases the zoom back to 1.
    m_Camera.automatic = true;
    m_Camera.yawSpeed = 0.0f;
    m_Camera.pitchSpeed = 0.0f;
    m_Camera.zoomTarget = 1.0f;
}

void HDRPanoramaView::stopAutomatic()
{
    m_Camera.automatic = false;
    m_pAutomatic->setChecked(false);
}

void HDRPanoramaView::wheelZoom(qint32 delta)
{
    // Sets a target, not the zoom itself; animate eases towards it. 120 wheel units at zoom 1 give
    // 1.48 and −120 give 0.52, and the target stays within 0.5–5. Any wheel or drag input ends the
    // automatic path.
    m_Camera.zoomTarget = std::clamp(m_Camera.zoom * (1.0f + 0.004f * float(delta)), 0.5f, 5.0f);
    stopAutomatic();
}

void HDRPanoramaView::cursorDrag(qint32 dx, qint32 dy)
{
    // Dragging sets speeds, not angles, and the speeds shrink with the square root of zoom: dx 300
    // at zoom 4 gives 300/15000/2 = 0.01. Vertical motion is reversed unless vertical inversion is
    // on; horizontal motion is reversed only when horizontal inversion is on.
    const float s = std::sqrt(m_Camera.zoom);
    m_Camera.yawSpeed = float(dx) / 15000.0f / s;
    if (m_bHorizontalInvert)
        m_Camera.yawSpeed = -m_Camera.yawSpeed;
    m_Camera.pitchSpeed = float(dy) / 7500.0f / s;
    if (!m_bVerticalInvert)
        m_Camera.pitchSpeed = -m_Camera.pitchSpeed;
    stopAutomatic();
}

bool HDRPanoramaView::isIdle() const
{
    // Idle means the zoom is within 0.01 of its target, both speeds are near zero, and neither a
    // forced redraw nor the automatic path is pending; calcView then draws nothing.
    return std::fabs(m_Camera.zoom - m_Camera.zoomTarget) < 0.01f &&
           std::fabs(m_Camera.yawSpeed) < 0.0001f && std::fabs(m_Camera.pitchSpeed) < 0.0001f &&
           !m_Camera.redrawForced && !m_Camera.automatic;
}

void HDRPanoramaView::animate(float dt)
{
    SCamera& c = m_Camera;
    // dt is the frame interval in ms, and every rate is scaled by dt/30.
    c.yaw += dt * c.yawSpeed / 30.0f;
    c.pitch += dt * c.pitchSpeed / 30.0f;
    // Reaching the limit also stops vertical motion.
    if (c.pitch > kPitchBound || c.pitch < -kPitchBound) {
        c.pitch = c.pitch > 0.0f ? kPitchBound : -kPitchBound;
        c.pitchSpeed = 0.0f;
    }
    // The automatic path overwrites yaw and pitch from counter, which advances by 2 per frame, so
    // the speed integration above has no lasting effect then.
    if (c.automatic) {
        c.counter += 2;
        const float n = float(c.counter);
        c.yaw = kPi * std::sin(1.3f * n * 0.000473f * dt / 30.0f) +
                0.7721f * kPi * std::cos(1.3f * n * 0.000179f * dt / 30.0f);
        c.pitch = 0.12f * std::sin(1.2f * n * 0.0017f * dt / 30.0f) +
                  0.12f * std::cos(1.2f * n * 0.0037f * dt / 30.0f);
    } else {
        // At dt = 30 each frame keeps 95 % of the speed.
        const float damping = 1.0f - 0.05f * dt / 30.0f;
        c.yawSpeed *= damping;
        c.pitchSpeed *= damping;
    }
    // Zoom closes 10 % of the remaining gap per 30 ms: at dt 30, zoom 1 heading for 2 becomes 1.1.
    c.zoom += (c.zoomTarget - c.zoom) * 0.1f * dt / 30.0f;
}

void HDRPanoramaView::render()
{
    const SHostImage image = activeViewsHost().currentImage();
    // The scratch block is the engine's; it is not taken while a kernel runs.
    if (!image.isValid() || MP_GetBusy())
        return;
    // A frame is skipped, not waited for, while other engine work runs.
    std::unique_lock<QRecursiveMutex> engine(engineRunLock(), std::try_to_lock);
    if (!engine.owns_lock())
        return;
    // The size is computed in 64 bits; the buffer holds one 32-bit pixel per view pixel.
    void* scratch = MP_GetScratchBuffer(uint64_t(m_iViewWidth) * uint64_t(m_iViewHeight) * 4u);
    if (!scratch)
        return;
    MP_UI_DrawPanoramaView(m_Camera.yaw, m_Camera.pitch, m_Camera.zoom, m_iViewWidth, m_iViewHeight,
                           m_iViewWidth, image.width, image.height, image.pixels,
                           static_cast<uint32_t*>(scratch));
    // The QImage only borrows the scratch memory, so it becomes the label's pixmap before the
    // function returns and the engine lock is released.
    QImage picture(static_cast<const uchar*>(scratch), m_iViewWidth, m_iViewHeight,
                   4 * m_iViewWidth, QImage::Format_RGB32);
    m_pLabel->setPixmap(CThreadSafePixmap(&picture).pixmap);
}

void HDRPanoramaView::calcView()
{
    const double start = GUI::nowMs();
    if (isIdle())
        return;
    animate(m_fFrameInterval);
    render();
    // The measured time, idle check included, is stored on the label, where showEvent reads it to
    // set the timer interval.
    m_pLabel->m_fRenderMs = float(GUI::nowMs() - start);
    // Cleared only after a frame, so the forced frame from showEvent is never skipped as idle.
    m_Camera.redrawForced = false;
}

// ---- showing and the settings file ------------------------------------------

void HDRPanoramaView::showEvent(QShowEvent* event)
{
    // Forces one frame even with a still camera, to measure its cost. The interval is 1.5 × render
    // time + 1 ms, so 20 ms gives 31 ms.
    m_Camera.redrawForced = true;
    calcView();
    m_fFrameInterval = m_pLabel->m_fRenderMs * 1.5f + 1.0f;
    // A timer left from an earlier show is deleted first, so only one timer drives calcView.
    delete m_pTimer;
    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &HDRPanoramaView::calcView);
    m_pTimer->start(int(m_fFrameInterval));
    readSettings();
    HDRInfoDialog::showEvent(event);
}

void HDRPanoramaView::done(int result)
{
    // Deleting the timer stops the frames when the dialog closes.
    delete m_pTimer;
    m_pTimer = nullptr;
    HDRInfoDialog::done(result);
}

// Empty without a settings folder (nothing is read or written then).
QString HDRPanoramaView::settingsFile() const
{
    const QString folder = activeViewsHost().settingsPath();
    return folder.isEmpty() ? QString() : folder + "panorama.ini";
}

void HDRPanoramaView::readSettings()
{
    const QString path = settingsFile();
    // Without the file, the flags keep their current values.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    QSettings settings(path, QSettings::IniFormat);
    m_bVerticalInvert = settings.value("mousevertikalinvert", false).toBool();
    m_bHorizontalInvert = settings.value("mousehorizontalinvert", false).toBool();
    m_pVerticalInvert->setChecked(m_bVerticalInvert);
    m_pHorizontalInvert->setChecked(m_bHorizontalInvert);
}

// Written whole; a file the disk cut short is left as it was and the
// failure goes to the log (the flags stay as chosen for this window).
void HDRPanoramaView::writeSettings()
{
    const QString path = settingsFile();
    if (path.isEmpty())
        return;
    QString error;
    const bool written = MP_WriteIniWhole(
        path,
        [this](QSettings& settings) {
            settings.setValue("mousevertikalinvert", m_bVerticalInvert);
            settings.setValue("mousehorizontalinvert", m_bHorizontalInvert);
        },
        MP_IniKeep, &error);
    if (!written)
        logLine(QString("HDRPanoramaView: %1 not written: %2").arg(path, error));
}

void HDRPanoramaView::mouseVertikalInvertClicked()
{
    // The button's state becomes the flag and is saved at once.
    m_bVerticalInvert = m_pVerticalInvert->isChecked();
    writeSettings();
}

void HDRPanoramaView::mouseHorizontalInvertClicked()
{
    m_bHorizontalInvert = m_pHorizontalInvert->isChecked();
    writeSettings();
}
