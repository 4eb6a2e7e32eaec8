// The optional docks behind their actions, kept in step when a dock closes
// itself; the modal tool windows; the frame-colour label.
#include "HDRMainWindow.h"

#include "ProcessingRun.h"

#include "app/windows/HDRAboutWindow.h"
#include "app/windows/HDRShortcutWindow.h"
#include "views/CCompareDockWidget.h"
#include "views/tools/CSequencePlayer.h"
#include "views/HDRPanoramaView.h"
#include "postprocessing/presets/HDRPresetCombineWindow.h"
#include "postprocessing/presets/HDRPresetsDockWidget.h"
#include "raw/HDRRawformatWindow.h"
#include "batch/statistic/HDRStatistic.h"
#include "batch/statistic/HDRStatisticWindow.h"
#include "documents/HDRTimelineDockWidget.h"
#include "views/HDRExifDockwidget.h"
#include "views/HDRHistogramDockWidget.h"
#include "views/HDRInfoDockWidget.h"

#include <QAction>

// Counting does nothing when no statistic object exists.
void HDRMainWindow::countUse(const char* counter)
{
    if (m_pHDRStatistic)
        m_pHDRStatistic->add(QLatin1String(counter), 1);
}

// The dock follows its action. When the dock closes itself, the matching Closed slot only clears
// the check mark.
void HDRMainWindow::OnCompareWindowAct() { m_pCompareDock->setVisible(compareWindowAct->isChecked()); }
void HDRMainWindow::OnCompareWindowClosed() { compareWindowAct->setChecked(false); }
void HDRMainWindow::OnTimelineWindowAct() { m_pTimelineDock->setVisible(timelineWindowAct->isChecked()); }
void HDRMainWindow::OnTimelineWindowClosed() { timelineWindowAct->setChecked(false); }

void HDRMainWindow::showInfoClicked()
{
    // Same rule as the start-up read: the dock shows only when infoAct is enabled and checked.
    m_pInfoDockWidget->setVisible(infoAct->isEnabled() && infoAct->isChecked());
}

void HDRMainWindow::showInfoClickedExternal(bool on) { infoAct->setChecked(on); }
void HDRMainWindow::infoDockClosed() { infoAct->setChecked(false); }

void HDRMainWindow::showExifClicked()
{
    // Opening the exif dock is counted; closing it is not.
    if (showExifAct->isChecked())
        countUse("m_iExifViewed");
    m_pExifDock->setVisible(showExifAct->isChecked());
}

void HDRMainWindow::exifDockClosed() { showExifAct->setChecked(false); }

void HDRMainWindow::showHistogramClicked()
{
    // Null when the call didn't come from an action's signal, and then nothing changes.
    QAction* from = qobject_cast<QAction*>(sender());
    if (from != showHistogramAct && from != showHistogramMenuAct)
        return;
    // The two histogram actions mirror each other. The one that was not clicked takes the clicked
    // one's state, and the dock follows.
    QAction* other = from == showHistogramAct ? showHistogramMenuAct : showHistogramAct;
    other->setChecked(from->isChecked());
    m_pHistogramDock->setVisible(from->isChecked());
}

void HDRMainWindow::histogramDockClosed()
{
    showHistogramAct->setChecked(false);
    showHistogramMenuAct->setChecked(false);
}

void HDRMainWindow::frameColorClicked(bool on)
{
    // The label describes the state the frame colour is in after the click.
    frameColorAct->setText(on ? tr("Rahmenfarbe: Ambient") : tr("Rahmenfarbe: Graukarte"));
}

void HDRMainWindow::statistic() { m_pStatisticWindow->exec(); }

void HDRMainWindow::about()
{
    countUse("m_iAboutOpened");
    m_pAboutWindow->exec();
}

void HDRMainWindow::shortcut() { m_pShortcutWindow->exec(); }
void HDRMainWindow::rawformat() { m_pRawformatWindow->exec(); }

// Preset preview creation is stopped before the player opens and restarted after Show returns.
void HDRMainWindow::sequencePlayer()
{
    countUse("m_iSequencePlayerOpened");
    stopThumbnails();
    m_pSequencePlayer->Show();
    restartThumbnails();
}

void HDRMainWindow::panoramaView()
{
    countUse("m_iPanoramaViewerOpened");
    stopThumbnails();
    // exec blocks, so previews stay stopped while the panorama window is open.
    m_pPanoramaView->exec();
    restartThumbnails();
}

void HDRMainWindow::presetCombineClicked()
{
    // The pause object lives until the combine dialog's exec returns.
    const CThumbnailPause pause;
    m_pPresetCombineWindow->exec();
}

void HDRMainWindow::combinePresets() { m_pPresetsDockWidget->combineButtonClicked(); }

void HDRMainWindow::stopThumbnails()
{
    // Previews exist only while post-processing is active and the presets dock exists; otherwise
    // nothing happens.
    if (postProcessingAct->isChecked() && m_pPresetsDockWidget)
        m_pPresetsDockWidget->stopPreviewCreation();
}

void HDRMainWindow::restartThumbnails()
{
    if (postProcessingAct->isChecked() && m_pPresetsDockWidget)
        m_pPresetsDockWidget->updatePresetPreviews(true);
}

void HDRMainWindow::syncTimelineAction()
{
    if (!m_pTimelineDock || !timelineWindowAct)
        return;
    // activate(Trigger) flips the checkable action and emits triggered, unlike setChecked. For
    // example, a checked action with zero timeline entries is triggered once and ends up
    // unchecked.
    if (timelineWindowAct->isChecked() != (m_pTimelineDock->entryCount() > 0))
        timelineWindowAct->activate(QAction::Trigger);
}
