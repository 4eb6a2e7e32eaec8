// Closing every open tool window before a new project, an open or the
// example: dialogs are rejected, the benchmark leaves through its exit, the
// painters, players and crop windows close as their own close button would,
// and a hidden interface shows again.
#include "HDRMainWindow.h"

#include "GUI/Dialogs.h"

#include "app/windows/HDRAboutWindow.h"
#include "app/windows/HDRGradientWindow.h"
#include "app/windows/HDRShortcutWindow.h"
#include "batch/benchmark/HDRBenchmarkWindow.h"
#include "postprocessing/options/HDROptionsWindow.h"
#include "raw/CRawModule.h"
#include "raw/HDRRawformatWindow.h"
#include "views/CCropWindow.h"
#include "views/CGeometryPainter.h"
#include "views/tools/CSequencePlayer.h"
#include "views/tools/CStencilPainter.h"
#include "views/tools/HDRAlgorithmBrowser.h"

#include <QAction>
#include <QDialog>

namespace {

void rejectIfVisible(QDialog* dialog)
{
    if (dialog && dialog->isVisible())
        dialog->reject();
}

void closeIfVisible(QWidget* window)
{
    if (window && window->isVisible())
        window->close();
}

// As the window's own close button, remembered as a controlled close.
void closeControlledIfVisible(GUI::CDialog* window)
{
    if (window && window->isVisible())
        window->CloseControlled();
}

}  // namespace

void HDRMainWindow::closeToolWindows()
{
    rejectIfVisible(m_pAboutWindow);
    rejectIfVisible(m_pShortcutWindow);
    rejectIfVisible(m_pRawformatWindow);
    rejectIfVisible(m_pGradientWindow);
    if (m_pBenchmarkWindow && m_pBenchmarkWindow->isVisible())
        m_pBenchmarkWindow->exitClicked();
    closeIfVisible(m_pOptionsWindow);
    // Cancelled, so a caller waiting on the browser knows a new project
    // closed it.
    if (m_pAlgorithmBrowser && m_pAlgorithmBrowser->isVisible())
        m_pAlgorithmBrowser->cancel();
    GUI::CDialog* const windows[] = {m_pRawModule,        m_pSequencePlayer, m_pCropWindow,
                                     m_pCropWindowSeries, m_pStencilPainter, m_pGeometryPainter};
    for (GUI::CDialog* window : windows)
        closeControlledIfVisible(window);
    showInterfaceAgain();
}

// As the action's trigger, also while it is disabled (no document).
void HDRMainWindow::showInterfaceAgain()
{
    if (showFullscreenAct && showFullscreenAct->isChecked()) {
        showFullscreenAct->setChecked(false);
        showFullscreenClicked();
    }
}
