// The main window builds the real post-processing dock and is its host while
// it lives.
#include "MainWindowFixture.h"

#include "postprocessing/dock/HDRPostProcessingDockWidget.h"
#include "postprocessing/dock/PostProcessingDockHost.h"

#include "engine/MP_State.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSettings>

#include <gtest/gtest.h>

TEST(PostProcessingDockHost, TheWindowsDockIsTheOneDockAndTheWindowAnswersForIt)
{
    IPostProcessingDockHost* neutral = &postProcessingDockHost();
    {
        CTestMainWindow window;
        HDRPostProcessingDockWidget* dock = window.m_pPostProcessingDockWidget;
        ASSERT_NE(dock, nullptr);
        EXPECT_EQ(HDRPostProcessingDockWidget::instance(), dock);
        EXPECT_EQ(dock->objectName(), "m_pPostProcessingDockWidget");
        EXPECT_TRUE(dock->isHidden());
        IPostProcessingDockHost& host = postProcessingDockHost();
        EXPECT_NE(&host, neutral);
        // The export buttons carry the window's green and red styles.
        EXPECT_FALSE(dock->m_pExportPSButton->styleSheet().isEmpty());
        EXPECT_NE(dock->m_pExportPSButton->styleSheet(), dock->m_pExportCancelButton->styleSheet());
        EXPECT_FALSE(host.expandStyleSheet("#STYLE_BORDERCOLOR").contains("STYLE_"));
        int w = -1, h = -1;
        EXPECT_EQ(host.resultImageBuffer(&w, &h), nullptr);
        EXPECT_EQ(w, 0);
        // Closing while idle writes the remembered sections.
        const QString file = window.settingsPath() + "collapsibles.ini";
        QFile::remove(file);
        window.close();
        EXPECT_TRUE(QSettings(file, QSettings::IniFormat).contains("PostProcessingDock/Radar"));
    }
    EXPECT_EQ(&postProcessingDockHost(), neutral);
    EXPECT_EQ(HDRPostProcessingDockWidget::instance(), nullptr);
}
