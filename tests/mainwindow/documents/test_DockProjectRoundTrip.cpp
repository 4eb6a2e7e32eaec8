// The post-processing dock as a participant of project files: written by the
// project writer, read back by the reader into a freshly built dock.
#include "FakeDocumentHost.h"

#include "mainwindow/documents/CDocuments.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"

#include "GUI/HDRCollapsible.h"
#include "engine/MP_State.h"

#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// Checks that the post-processing dock's settings survive a project file. A dock is configured
// inside an inner block, and a CDocuments writes the project while that dock exists. The INI keys
// are then read directly. A fresh dock, built after the first is gone, must show the same settings
// once a second CDocuments reads the file. Because the first dock is destroyed at the end of the
// block, anything the fresh dock shows can only have come from the file.
TEST(DockProjectRoundTrip, TheDocksKeysGoThroughTheProjectWriterAndReader)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("dock.mirevalProject");
    DocTest::FakeDocumentHost host;
    MP_SetUndoSave(0);
    {
        HDRPostProcessingDockWidget dock(QStringLiteral("Expertenmodus"));
        dock.m_pPostProcessSection->setExpanded(true);
        // Only category 3 is turned off; category 0 is later expected still checked, so the file
        // must carry each button's state separately.
        dock.m_pCategoryButtons[3]->setChecked(false);
        // click() rather than setChecked(), so the button reacts as it would to a user's click.
        dock.m_pDeNoiseRGBButtons[5]->click();
        dock.m_pDeNoiseOriginalButton->setChecked(true);
        dock.m_fDeNoiseBeforeIso = 3200.0f;
        CDocuments docs(&host);
        docs.setProjectPath(path);
        ASSERT_TRUE(docs.writeProjectFile());
    }
    // Reading the INI directly pins the section and key names independently of the project reader.
    QSettings ini(path, QSettings::IniFormat);
    EXPECT_FLOAT_EQ(ini.value("PostProcessingDock/DeNoiseBeforeIso").toFloat(), 3200.0f);
    EXPECT_EQ(ini.value("PostProcessingDock/ColorizeButton").toBool(), false);

    HDRPostProcessingDockWidget fresh(QStringLiteral("Expertenmodus"));
    CDocuments reader(&host);
    reader.setProjectPath(path);
    ASSERT_TRUE(reader.readProjectFile());
    EXPECT_TRUE(fresh.m_pPostProcessSection->isExpanded());
    EXPECT_FALSE(fresh.m_pCategoryButtons[3]->isChecked());
    EXPECT_TRUE(fresh.m_pCategoryButtons[0]->isChecked());
    EXPECT_TRUE(fresh.m_pDeNoiseRGBButtons[5]->isChecked());
    // Button 9 expected off shows that only the clicked denoise button comes back checked.
    EXPECT_FALSE(fresh.m_pDeNoiseRGBButtons[9]->isChecked());
    EXPECT_TRUE(fresh.m_pDeNoiseOriginalButton->isChecked());
    EXPECT_FLOAT_EQ(fresh.m_fDeNoiseBeforeIso, 3200.0f);
}
