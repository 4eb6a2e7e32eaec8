/*
 * Builds the RAW module's option strip: two toggle buttons whose flags CRawModuleImage reads for
 * preview mode and smooth scaling, and a zoom slider that sets the image's zoom position. Each
 * change stores its flag or zoom, then emits SigUpdate. refresh copies flags and zoom back into
 * the controls without re-running their handlers. The histogram label renders into its own buffer
 * through MP_UI_calcHistogram, and the top controls hold one of 316×126 pixels.
 */
#include "CRawModuleOptions.h"

#include "CRawModuleImage.h"

#include "GUI/SliderControls.h"
#include "app/windows/WindowHelpers.h"
#include "engine/analysis/views/MP_Histogram.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString optionsText(const char* text)
{
    return QCoreApplication::translate("CRawModuleOptions", text);
}

void lowerBottomMargin(QLayout* layout)
{
    // The bottom margin shrinks by 2 px but never below 0.
    QMargins m = layout->contentsMargins();
    m.setBottom(std::max(0, m.bottom() - 2));
    layout->setContentsMargins(m);
}

}  // namespace

CRawModuleOptions::CRawModuleOptions(QWidget* parent) : GUI::CSectionFrame(parent)
{
    setFixedWidth(340);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(this);
    lowerBottomMargin(layout);
    layout->addSpacing(2);
    // Each toggle is 26 px square, checkable and created hidden.
    auto makeToggle = [&](const char* toolTip) {
        auto* button = new QPushButton(this);
        button->setFixedSize(26, 26);
        button->setCheckable(true);
        button->setToolTip(richToolTip(optionsText(toolTip)));
        button->hide();
        layout->addWidget(button, 0, Qt::AlignLeft | Qt::AlignVCenter);
        return button;
    };
    m_pPreviewModeButton = makeToggle(
        QT_TRANSLATE_NOOP("CRawModuleOptions", "tooltip Raw Adjust Window Preview Mode"));
    connect(m_pPreviewModeButton, &QPushButton::toggled, this,
            &CRawModuleOptions::OnPreviewModeEnable);
    m_pSmoothButton = makeToggle(
        QT_TRANSLATE_NOOP("CRawModuleOptions", "tooltip Raw Adjust Window Smooth Transform"));
    m_pSmoothButton->setIcon(QIcon::fromTheme("RAWDisplayQuality", QIcon()));
    connect(m_pSmoothButton, &QPushButton::toggled, this,
            &CRawModuleOptions::OnSmoothTransformEnable);
    m_pZoomSlider =
        new GUI::CSlider(this, optionsText(QT_TRANSLATE_NOOP("CRawModuleOptions", "Zoom")),
                         optionsText(QT_TRANSLATE_NOOP("CRawModuleOptions", "-")),
                         optionsText(QT_TRANSLATE_NOOP("CRawModuleOptions", "+")));
    m_pZoomSlider->setGrooveGradient("stop:0 #3f3f3f, stop:1 #bfbfbf");
    m_pZoomSlider->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    m_pZoomSlider->setDefaultValue(0.0f);
    // The slider starts midway, while its default value is 0.
    m_pZoomSlider->setValue(0.5f, true);
    m_pZoomSlider->setTracking(true);
    m_pZoomSlider->setToolTip(richToolTip(
        optionsText(QT_TRANSLATE_NOOP("CRawModuleOptions", "tooltip Raw Adjust Window Zoom"))));
    layout->addWidget(m_pZoomSlider);
    connect(m_pZoomSlider, &GUI::CSlider::SigValueChanged, this, &CRawModuleOptions::OnZoom);
    layout->addSpacing(2);
}

void CRawModuleOptions::OnPreviewModeEnable(bool on)
{
    m_bPreviewMode = on;
    // Switching between preview and full-size image changes the picture, so the zoom is reset when
    // the next result is shown.
    emit SigResetZoom();
    emit SigUpdate(5);
}

void CRawModuleOptions::OnSmoothTransformEnable(bool on)
{
    m_bSmoothTransform = on;
    emit SigUpdate(4);
}

void CRawModuleOptions::OnZoom()
{
    // The 0..1 slider value goes to setZoomPosition; without an image only the update is
    // signalled.
    if (m_pImage)
        m_pImage->setZoomPosition(m_pZoomSlider->value());
    emit SigUpdate(4);
}

void CRawModuleOptions::refresh()
{
    for (auto [button, flag] : {std::pair{m_pPreviewModeButton, m_bPreviewMode},
                                std::pair{m_pSmoothButton, m_bSmoothTransform}})
        if (button->isChecked() != flag) {
            // Blocking signals keeps setChecked from running the toggle handlers, which would emit
            // updates and, for preview mode, another zoom reset. A button already in step is left
            // alone.
            const QSignalBlocker block(button);
            button->setChecked(flag);
        }
    m_pPreviewModeButton->setIcon(
        QIcon::fromTheme(m_bPreviewMode ? "RAWPreviewMode" : "RAWPreviewMode_off", QIcon()));
    if (m_pImage) {
        m_pZoomSlider->setValue(m_pImage->zoomPosition(), true);
        // The slider parts are enabled only when zooming the picture is useful.
        m_pZoomSlider->setEnabledParts(m_pImage->isZoomUseful());
    }
}

CRawModuleHistogramm::CRawModuleHistogramm(const QSize& size, QWidget* parent)
    : QLabel(parent), m_iWidth(size.width()), m_iHeight(size.height())
{
}

void CRawModuleHistogramm::showBuffer()
{
    // Wraps the buffer at 4 bytes per pixel without copying; the pixmap then gets its own copy.
    const QImage image(reinterpret_cast<const uchar*>(m_Buffer.Data()), m_iWidth, m_iHeight,
                       m_iWidth * 4, QImage::Format_ARGB32);
    setPixmap(QPixmap::fromImage(image));
}

void CRawModuleHistogramm::clear()
{
    // A non-positive size leaves the label as it is.
    if (m_iWidth <= 0 || m_iHeight <= 0)
        return;
    m_Buffer.Create(uint64_t(m_iWidth) * uint64_t(m_iHeight));
    MP_UI_calcHistogram(nullptr, m_Buffer.Data(), m_iWidth, 0, 0, m_iWidth, m_iHeight, 0, 0, 0, 0,
                        0, 0);
    showBuffer();
}

void CRawModuleHistogramm::setImage(const SImageView& view)
{
    if (m_iWidth <= 0 || m_iHeight <= 0 || !view.data || view.width <= 0 || view.height <= 0)
        return;
    m_Buffer.Create(uint64_t(m_iWidth) * uint64_t(m_iHeight));
    // When the calculation returns nonzero, the previous histogram stays shown.
    if (MP_UI_calcHistogram(static_cast<const uint16_t*>(view.data), m_Buffer.Data(), m_iWidth,
                            view.width, view.height, m_iWidth, m_iHeight, 1, 1, 1, 1, 0, 0) != 0)
        return;
    showBuffer();
}

CRawModuleTopControls::CRawModuleTopControls(QWidget* parent) : GUI::CSectionFrame(parent)
{
    setFixedWidth(340);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    lowerBottomMargin(layout);
    // The histogram is fixed at 316×126 pixels and centred in the strip.
    m_pHistogram = new CRawModuleHistogramm(QSize(316, 126), this);
    layout->addWidget(m_pHistogram, 0, Qt::AlignHCenter);
}
