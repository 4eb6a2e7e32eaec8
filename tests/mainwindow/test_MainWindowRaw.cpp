// The main window's side of the RAW windows: their host gives the window's
// folders, and the import dialog's de-ghosting settings reach the HDR
// operator dock on confirmation and through the dock's host.
#include "MainWindowFixture.h"

#include "postprocessing/operators/HDROperatorDockWidget.h"
#include "postprocessing/operators/OperatorDockHost.h"
#include "raw/HDRRAWDevelopmentWindow.h"
#include "raw/RawHost.h"

#include "GUI/Controls.h"

#include <QGroupBox>

#include <gtest/gtest.h>

TEST(MainWindowRaw, HostAndDeghostHandOver)
{
    CTestMainWindow window;
    EXPECT_EQ(rawHost().settingsPath(), window.settingsPath());
    EXPECT_EQ(rawHost().homeFolder(), window.homeFolder());
    HDRRAWDevelopmentWindow* raw = g_pRawDevelopmentWindow;
    ASSERT_NE(raw, nullptr);
    raw->m_pDeGhostGroupBox->setChecked(true);
    raw->m_pDeGhostLocalComboBox->setCurrentIndex(0);

    const SRawDeghostState state = operatorDockHost().rawDeghostState();
    EXPECT_TRUE(state.group);
    EXPECT_EQ(state.method, 0);
    EXPECT_TRUE(state.local);

    raw->confirmClicked();
    QGroupBox* dockGroup = nullptr;
    for (QGroupBox* g : window.m_pHDROperatorDock->findChildren<QGroupBox*>())
        if (g->toolTip().contains("RAW DeGhost Groupbox"))
            dockGroup = g;
    ASSERT_NE(dockGroup, nullptr);
    EXPECT_TRUE(dockGroup->isChecked());
    GUI::CComboBox* method = dockGroup->findChild<GUI::CComboBox*>();
    ASSERT_NE(method, nullptr);
    EXPECT_EQ(method->currentIndex(), 0);
}
