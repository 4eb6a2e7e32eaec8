// What the views show after a run: the exposure view of the series stage,
// the series picture, the histogram in the dock, the preview and the icon,
// and the dock highlights.
#include "HDRMainWindow.h"

#include "app/SessionState.h"
#include "model/CExposureSeries.h"
#include "model/IProject.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"
#include "postprocessing/presets/HDRPresetsDockWidget.h"
#include "postprocessing/CPostProcessing.h"
#include "views/ClickLabel.h"
#include "views/HDRExifDockwidget.h"
#include "views/HDRExposureDockWidget.h"
#include "views/HDRHistogramDockWidget.h"
#include "views/HDRImagePreview.h"
#include "views/HDRInfoDockWidget.h"

#include <QAction>
#include <QCheckBox>
#include <QIcon>
#include <QSignalBlocker>

namespace {

// The size of the small histogram drawn onto the histogram action's icon, next to the full-size
// one.
constexpr int kIconWidth = 32;
constexpr int kIconHeight = 28;

}  // namespace

// Without exposures, the preview is cleared, the document actions are disabled and the plain
// histogram icon is restored. With exposures, the whole series is shown and the selection dropped
// when the selection is not kept or none exists. Otherwise the selected exposure is shown in
// colour or as planes. Only the planes case redraws the dock histogram.
void HDRMainWindow::updateExposureView(bool keepSelection, bool refreshPreview, bool picturesOnly)
{
    QAction* const documentActions[] = {saveResultImageAct, sendResultImageToOrvikAct, printResultImageAct,
                                        sendResultImageToAct, postProcessingAct, editExposureLatitudeAct, presetCombineAct,
                                        showExifAct, showHistogramAct, showHistogramMenuAct, showFullscreenAct};
    if (!hasExposures()) {
        m_pImagePreview->clear();
        m_pExposureSeriesDock->updateFromSeries(picturesOnly);
        m_pExposureSeriesDock->resetLabelHighlights();
        for (QAction* action : documentActions)
            action->setEnabled(false);
        showHistogramAct->setIcon(QIcon::fromTheme(QStringLiteral("histogramm")));
        return;
    }
    // Even with refreshPreview false, the selection is dropped and the highlights reset here.
    if (!keepSelection || !m_pSelectedExposure) {
        if (refreshPreview) {
            m_pImagePreview->setPixmap(m_pExposureSeries->Pixmap(-1, -1));
            drawDockHistogram(m_pExposureSeries, false);
        }
        m_pSelectedExposure = nullptr;
        m_pExposureSeriesDock->resetLabelHighlights();
    } else if (refreshPreview) {
        if (m_bSelectedExposureColour) {
            m_pImagePreview->setPixmap(m_pSelectedExposure->Pixmap(-1, -1));
        } else {
            m_pImagePreview->setPixmap(m_pSelectedExposure->PlanesPixmap(-1, -1));
            drawDockHistogram(m_pSelectedExposure, false);
        }
    }
    m_pExposureSeriesDock->updateFromSeries(picturesOnly);
    for (QAction* action : documentActions)
        action->setEnabled(true);
}

void HDRMainWindow::showResultImage()
{
    if (m_pExposureSeries) {
        m_pImagePreview->setPixmap(m_pExposureSeries->Pixmap(-1, -1));
        m_pExifDock->setExposure(m_pExposureSeries->m_pMaster);
        drawDockHistogram(m_pExposureSeries, false);
        m_pSelectedExposure = nullptr;
    }
    m_pExposureSeriesDock->resetLabelHighlights();
    if (m_pPresetsDockWidget->isVisible())
        m_pPresetsDockWidget->resetLabelHighlights();
}

// The channel switches are read from the dock's check boxes on each call. A given source draws its
// own histogram; otherwise fromResult draws the post-processing result. With neither, both pixmaps
// stay empty and are still shown. The small pixmap always becomes the action icon, whatever the
// target of the large one.
void HDRMainWindow::updateHistogramPixmap(IExposure* source, bool fromResult, int width, int height,
                                          bool intoDock)
{
    SHistogramChannels channels;
    channels.luminance = m_pHistogramDock->luminanceBox()->isChecked();
    channels.red = m_pHistogramDock->redBox()->isChecked();
    channels.green = m_pHistogramDock->greenBox()->isChecked();
    channels.blue = m_pHistogramDock->blueBox()->isChecked();
    channels.cumulative = m_pHistogramDock->cumulativeBox()->isChecked();
    QPixmap large, small;
    if (source) {
        large = source->HistogramPixmap(width, height, channels);
        small = source->HistogramPixmap(kIconWidth, kIconHeight, channels);
    } else if (fromResult) {
        large = CPostProcessing::histogramPixmap(width, height, channels);
        small = CPostProcessing::histogramPixmap(kIconWidth, kIconHeight, channels);
    }
    if (intoDock)
        m_pHistogramDock->setHistogramPixmap(large);
    else
        m_pImagePreview->setPixmap(large);
    showHistogramAct->setIcon(QIcon(small));
}

// The exposure shown on its own, else the series.
IExposure* HDRMainWindow::shownSeriesPicture() const
{
    if (m_pSelectedExposure)
        return m_pSelectedExposure;
    return m_pExposureSeries;
}

// The dock histogram is drawn at the current size of the dock's histogram label.
void HDRMainWindow::drawDockHistogram(IExposure* source, bool fromResult)
{
    updateHistogramPixmap(source, fromResult, m_pHistogramDock->histogramLabel()->width(),
                          m_pHistogramDock->histogramLabel()->height(), true);
}

// On the series stage the histogram is drawn for the selected exposure or the series. On the other
// stage it is drawn for the result, but only when a post-processing is current. If the preview is
// fitted, the large histogram in the preview is redrawn as well.
void HDRMainWindow::updateHistogram()
{
    if (!m_pExposureSeries)
        return;
    if (seriesStageShown())
        drawDockHistogram(shownSeriesPicture(), false);
    else if (m_pCurrentPostProcessing)
        drawDockHistogram(nullptr, true);
    if (m_pImagePreview->isFitted())
        showHistogram();
}

// On the series stage the picture's own size is requested with -1, -1. For the result, seriesImage
// is called only to fill width and height, and its buffer is discarded. With neither, the preview
// is left untouched.
void HDRMainWindow::showHistogram()
{
    if (!m_pExposureSeries)
        return;
    if (seriesStageShown()) {
        updateHistogramPixmap(shownSeriesPicture(), false, -1, -1, false);
    } else if (m_pCurrentPostProcessing) {
        int width = 0, height = 0;
        seriesImage(width, height);
        updateHistogramPixmap(nullptr, true, width, height, false);
    } else {
        return;
    }
    m_pImagePreview->ensureFitted(true);
}

// The presets dock is highlighted only when no project is loading and the post-processing action
// is checked.
void HDRMainWindow::highlightPresetsDockWidget()
{
    if (!IProject::isLoading() && postProcessingAct->isChecked())
        showWorkflowDocks(3);
}

void HDRMainWindow::highlightPostProcessingDockWidget()
{
    if (!IProject::isLoading() && m_pPostProcessingDockWidget->isVisible())
        showWorkflowDocks(4);
}

// The blocker suppresses the action's toggled signal while the check state is set. The inner scope
// releases it before the dock's visibility follows. The dock is shown only while the action is
// both enabled and checked.
void HDRMainWindow::setInfoWindowChecked(bool checked)
{
    {
        const QSignalBlocker blocker(infoAct);
        infoAct->setChecked(checked);
    }
    m_pInfoDockWidget->setVisible(infoAct->isEnabled() && infoAct->isChecked());
}

QPixmap HDRMainWindow::masterExposurePixmap() const
{
    int width = 0, height = 0;
    QPixmap picture;
    bufferPixmap(picture, masterExposureImage(width, height), width, height);
    return picture;
}

// The view is chosen in this order: the post-processing result when that action is checked, then
// the selected exposure (in colour or as planes), then the series picture. If none applies, a null
// pixmap is returned.
QPixmap HDRMainWindow::currentViewPixmap() const
{
    QPixmap picture;
    int width = 0, height = 0;
    if (postProcessingAct->isChecked()) {
        bufferPixmap(picture, resultImageBuffer(width, height), width, height);
    } else if (m_pSelectedExposure) {
        picture = m_bSelectedExposureColour ? m_pSelectedExposure->Pixmap(-1, -1)
                                            : m_pSelectedExposure->PlanesPixmap(-1, -1);
    } else if (m_pExposureSeries && m_pExposureSeriesDock) {
        bufferPixmap(picture, seriesImage(width, height), width, height);
    }
    return picture;
}
