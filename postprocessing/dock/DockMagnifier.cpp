// The magnifier ("Lupe"): a 230 x 172 before/after cut-out of the image
// around the point the mouse shows on the preview; it can be locked and
// switched between one continuous cut-out and two half-width ones.
#include "HDRPostProcessingDockWidget.h"

#include "DockToolTip.h"
#include "PostProcessingDockHost.h"

#include "GUI/CThreadSafePixmap.h"
#include "GUI/HDRCollapsible.h"
#include "MP_State.h"
#include "analysis/views/MP_CompareViews.h"

#include <QCoreApplication>
#include <QImage>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

// One size is shared by the label, the blank image and the pixel buffer, so they always match.
constexpr int kRadarWidth = 230;
constexpr int kRadarHeight = 172;

}  // namespace

void HDRPostProcessingDockWidget::InitializeRadarLabel()
{
    m_pRadarSection = new HDRCollapsible(this);
    m_pRadarSection->setTitle(tr("Lupe"));
    m_pContentLayout->addWidget(m_pRadarSection);
    m_pRadarSection->setMaximumWidth(260);
    m_pRadarSection->setStyleSheet(QStringLiteral("padding-top: 0px;"));
    // The tool tip starts with an empty key text, and setRadarToolTip can later fill in the keys.
    setRadarToolTip(QString());
    m_pRadarLabel = new _QRadarLabel(m_pRadarSection);
    m_pRadarSection->addWidget(m_pRadarLabel, true, true);
    m_pRadarLabel->setFixedSize(kRadarWidth, kRadarHeight);
    connect(m_pRadarLabel, &_QRadarLabel::clicked, this, &HDRPostProcessingDockWidget::RadarLabelClicked);
    // The magnifier starts unlocked, in mode 0 and centred.
    resetRadar();
}

void HDRPostProcessingDockWidget::setRadarToolTip(const QString& keyText)
{
    m_sRadarKeys = keyText;
    // Every "%1" in the translated text is replaced literally with keyText, and keyText is also
    // kept in m_sRadarKeys.
    m_pRadarSection->setToolTip(wrappedTip(tr("tooltip Radar groupBox").replace(QStringLiteral("%1"), keyText)));
}

void HDRPostProcessingDockWidget::resetRadar()
{
    m_iRadarMode = 0;
    m_fRadarActualX = m_fRadarActualY = 0.5f;
    m_bRadarLocked = false;
    m_fRadarLastX = m_fRadarLastY = 0.5f;
}

void HDRPostProcessingDockWidget::clearRadarImage()
{
    QImage image(kRadarWidth, kRadarHeight, QImage::Format_ARGB32);
    // The row stride passed equals the width in pixels.
    MP_UI_DrawEmptyCompareIcon(reinterpret_cast<uint32_t*>(image.bits()), kRadarWidth, kRadarHeight, kRadarWidth);
    CThreadSafePixmap pixmap(&image);
    m_pRadarLabel->setPixmap(pixmap.pixmap);
}

void HDRPostProcessingDockWidget::updateRadar(float x, float y)
{
    // Negative coordinates, such as the -1 from RadarLabelClicked, keep the current centre. The
    // input is scaled by the preview reduction factor and clamped: with a factor of 2, x = 0.3
    // gives 0.6, and x = 0.7 gives 1.4, clamped to 1.0.
    if (!m_bRadarLocked && x >= 0.0f && y > 0.0f) {
        const float f = float(MP_GetPreviewReductionFactor());
        m_fRadarActualX = std::clamp(f * x, 0.0f, 1.0f);
        m_fRadarActualY = std::clamp(f * y, 0.0f, 1.0f);
    }
    // The raw coordinates are stored even while locked, so OnRadarLock can redraw at the last
    // mouse position.
    m_fRadarLastX = x;
    m_fRadarLastY = y;
    IPostProcessingDockHost& host = postProcessingDockHost();
    int masterWidth = 0, masterHeight = 0, resultWidth = 0, resultHeight = 0;
    const uint16_t* master = host.masterExposureImage(&masterWidth, &masterHeight);
    const uint16_t* result = host.resultImageBuffer(&resultWidth, &resultHeight);
    // Both images are read with the one size: draw only when they agree.
    if (!master || !result || masterWidth != resultWidth || masterHeight != resultHeight)
        return;
    std::vector<uint32_t> pixels(size_t(kRadarWidth) * kRadarHeight);
    MP_UI_DrawCompareIcon(pixels.data(), kRadarWidth, kRadarHeight, kRadarWidth, m_fRadarActualX, m_fRadarActualY,
                          masterWidth, masterHeight, master, result, m_iRadarMode, m_bRadarLocked ? 1 : 0);
    // This QImage wraps the vector's memory, 4 bytes per pixel per row, so the pixmap must be
    // built while pixels is still alive.
    QImage image(reinterpret_cast<const uchar*>(pixels.data()), kRadarWidth, kRadarHeight, kRadarWidth * 4,
                 QImage::Format_ARGB32);
    CThreadSafePixmap pixmap(&image);
    m_pRadarLabel->setPixmap(pixmap.pixmap);
}

void HDRPostProcessingDockWidget::RadarLabelClicked()
{
    // Toggles the mode between 0 and 1 and redraws without moving the centre.
    m_iRadarMode = 1 - m_iRadarMode;
    updateRadar(-1.0f, -1.0f);
}

void HDRPostProcessingDockWidget::OnRadarLock()
{
    // The lock toggles only while the dock is visible and the mouse is over the preview.
    if (!isVisible() || !postProcessingDockHost().isMouseOverPreviewImage())
        return;
    m_bRadarLocked = !m_bRadarLocked;
    // When unlocking, the last position becomes the centre right away, because updateRadar takes
    // it once the lock is off.
    updateRadar(m_fRadarLastX, m_fRadarLastY);
}
