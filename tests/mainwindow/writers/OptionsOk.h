// The user ticks or unticks "ToolTips Aktivieren" in the options window,
// opened from the window's settings command, and clicks OK.
#pragma once

#include "../MainWindowFixture.h"

#include "postprocessing/options/HDROptionsWindow.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

inline void confirmOptions(CTestMainWindow& window, bool toolTips)
{
    QTimer::singleShot(0, &window, [&window, toolTips] {
        for (QCheckBox* box : window.m_pOptionsWindow->findChildren<QCheckBox*>())
            if (box->text() == "ToolTips Aktivieren" && box->isChecked() != toolTips)
                box->click();
        for (QPushButton* button : window.m_pOptionsWindow->findChildren<QPushButton*>())
            if (button->text() == "OK")
                button->click();
    });
    window.properties();
}
