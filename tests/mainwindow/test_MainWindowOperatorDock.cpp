// The main window's side of the HDR operator dock: the export buttons take
// the window's button styles, usage is counted in the window's statistics,
// and the window's host leaves with the window.
#include "MainWindowFixture.h"

#include "batch/statistic/HDRStatistic.h"
#include "postprocessing/operators/HDROperatorDockWidget.h"
#include "postprocessing/operators/OperatorDockHost.h"

#include <QPushButton>

#include <gtest/gtest.h>

TEST(MainWindowOperatorDock, ButtonStylesCountersAndHost)
{
    IOperatorDockHost* installed = nullptr;
    {
        CTestMainWindow window;
        installed = &operatorDockHost();
        QPushButton* photoshop = nullptr;
        QPushButton* cancel = nullptr;
        for (QPushButton* button : window.m_pHDROperatorDock->findChildren<QPushButton*>()) {
            if (button->text() == "  Export -> Photoshop")
                photoshop = button;
            if (button->text() == "  Abbrechen")
                cancel = button;
        }
        ASSERT_TRUE(photoshop && cancel);
        EXPECT_TRUE(photoshop->styleSheet().contains("#6f8f6f"));
        EXPECT_TRUE(cancel->styleSheet().contains("#8f6f6f"));

        installed->countUsage("m_iHDRDynamicOptimalUsed");
        EXPECT_EQ(window.hdrStatistic()->value("m_iHDRDynamicOptimalUsed"), 1);
        EXPECT_EQ(g_pHDROperatorDock, window.m_pHDROperatorDock);
    }
    EXPECT_NE(&operatorDockHost(), installed);
    EXPECT_EQ(g_pHDROperatorDock, nullptr);
}
