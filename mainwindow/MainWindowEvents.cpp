// The application-wide event filter of the main window.
#include "HDRMainWindow.h"

#include "GUI/Controls.h"
#include "postprocessing/options/HDROptionsWindow.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>

#include <iostream>

// Returning true swallows the event, so the watched object never receives it.
bool HDRMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip:
        // With tool tips switched off in the options, every tool-tip event is dropped.
        if (!m_pOptionsWindow->toolTipsEnabled())
            return true;
        break;
    case QEvent::Wheel:
        // Wheel events on a plain QComboBox are dropped, so scrolling cannot change its value;
        // GUI::CComboBox is exempt because the second cast succeeds only for that class.
        if (qobject_cast<QComboBox*>(watched) && !qobject_cast<GUI::CComboBox*>(watched)) {
            std::cout << "HDRMainWindow::eventFilter() -> Wheel event of a 'QComboBox' caught."
                      << std::endl;
            return true;
        }
        break;
    case QEvent::KeyPress:
        // Escape in full screen unchecks the action and then calls the handler directly.
        if (showFullscreenAct && showFullscreenAct->isChecked() &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            showFullscreenAct->setChecked(false);
            showFullscreenClicked();
            return true;
        }
        break;
    default:
        break;
    }
    // Every other event goes to the base class.
    return QMainWindow::eventFilter(watched, event);
}
