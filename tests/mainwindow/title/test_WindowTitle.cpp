// The window title by document state, and the filter-plug-in refusals.
#include "mainwindow/title/WindowTitle.h"

#include "../MainWindowFixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Prefix every expected title begins with: the translated program name and edition, then a fixed
// bit width and version.
QString head()
{
    return QCoreApplication::translate("Program", "VERSION_NAME MIREVAL") + " " +
           QCoreApplication::translate("Program", "MIREVAL VERSION_NORMAL") + " (64-Bit) - V1.21.02653";
}

}  // namespace

TEST(WindowTitle, ByDocumentState)
{
    struct Case {
        const char* what;
        QString caption;
        // The brace lists below fill this struct positionally, in its declared field order.
        SWindowTitleDocument document;
        QString tail;
    };
    // Two exposures give "(+1)": the suffix counts the exposures beyond the first. A '*' marks a
    // changed project, filter mode drops the whole tail, and a path holding %5 must appear
    // literally.
    const Case cases[] = {
        {"nothing loaded", "", {}, ""},
        {"one exposure", "", {false, "", false, true, "/p/a.jpg", 1}, " - /p/a.jpg"},
        {"two exposures", "", {false, "", false, true, "/p/a.jpg", 2}, " - /p/a.jpg (+1)"},
        {"three exposures", "", {false, "", false, true, "/p/a.jpg", 3}, " - /p/a.jpg (+2)"},
        {"empty series", "", {false, "", false, true, "", 0}, " - "},
        {"series without master", "", {false, "", false, true, "", 2}, " -  (+1)"},
        {"project", "", {false, "/p/x.mirevalProject", false, true, "/p/a.jpg", 2}, " - /p/x.mirevalProject"},
        {"project with changes", "", {false, "/p/x.mirevalProject", true, false, "", 0}, " - */p/x.mirevalProject"},
        {"caption", " Beta", {false, "", false, true, "/p/a.jpg", 1}, " - /p/a.jpg"},
        {"filter mode with a project", "", {true, "/p/x.mirevalProject", true, true, "/p/a.jpg", 3}, ""},
        {"path holding %5", "", {false, "/p/%5%1.mirevalProject", false, false, "", 0},
         " - /p/%5%1.mirevalProject"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString expected = head() + c.caption + c.tail;
        // Each pass turns a run of n spaces into ceil(n / 2). Five passes shrink runs of up to 32
        // spaces to one: 32 becomes 16, 8, 4, 2, 1. So " -  (+1)" is compared as " - (+1)".
        for (int i = 0; i < 5; ++i)
            expected.replace("  ", " ");
        EXPECT_EQ(windowTitleText(c.caption, c.document).toStdString(), expected.toStdString());
    }
}

// Only the exact upper-case word counts; other cases, a trailing space or an empty string do not.
TEST(WindowTitle, FilterModeIsExactlyFILTER)
{
    EXPECT_TRUE(isFilterPluginType("FILTER"));
    for (const char* other : {"Filter", "filter", "FILTER ", "", "EXPORT"})
        EXPECT_FALSE(isFilterPluginType(other)) << other;
}

TEST(WindowTitle, PluginModeBoxes)
{
    // Kinds outside the known range return false.
    for (int kind : {-1, 5})
        EXPECT_FALSE(showPluginModeBox(nullptr, kind));
    EXPECT_TRUE(pluginModeMessageText(2).startsWith("Die Stapelverarbeitung"));
    QString text;
    bool onTop = false;
    // The timer fires inside the modal box's own event loop. It reads the text and the stay-on-top
    // flag, then rejects the box so that showPluginModeBox can return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        text = box->text();
        onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        box->reject();
    });
    EXPECT_TRUE(showPluginModeBox(nullptr, 0));
    EXPECT_EQ(text, pluginModeMessageText(0));
    EXPECT_TRUE(onTop);
}

TEST(WindowTitle, TheWindowFollowsItsDocumentAndMode)
{
    CCapturedOutput quiet;
    CTestMainWindow window;
    EXPECT_EQ(window.windowTitle(), head());
    window.m_sProjectPath = "/p/x.mirevalProject";
    window.saveProjectAct->setEnabled(true);
    // With a project path and saving enabled, any type but FILTER shows the path with '*'. FILTER
    // shows only the prefix.
    window.showImportApplication("Photoshop", "Filter");
    EXPECT_FALSE(window.isFilterPluginMode());
    EXPECT_EQ(window.windowTitle(), head() + " - */p/x.mirevalProject");
    window.showImportApplication("Photoshop", "FILTER");
    EXPECT_TRUE(window.isFilterPluginMode());
    EXPECT_EQ(window.windowTitle(), head());
    window.m_sProjectPath.clear();
}
