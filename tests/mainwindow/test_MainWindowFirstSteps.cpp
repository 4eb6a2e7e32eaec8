// What a new user meets first in the real window: help without a program
// that shows PDF files says so and names the file.
#include "MainWindowFixture.h"

#include "GUI/GuiTestEnvironment.h"
#include "app/UrlOpener.h"
#include "mainwindow/documents/CDocuments.h"
#include "mainwindow/documents/FolderTree.h"
#include "mainwindow/documents/ProjectPaths.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace {

bool noViewer(const QUrl&) { return false; }

}  // namespace

TEST(MainWindowFirstSteps, HelpWithoutAViewerNamesTheFile)
{
    CTestMainWindow window;
    window.show();
    setUrlOpenResultHook(&noViewer);
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            icon = box->icon();
            text = box->text();
            box->reject();
        }
    });
    window.helpAct->trigger();
    setUrlOpenResultHook(nullptr);
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_TRUE(text.contains("/help/mirevalhelp2_")) << text.toStdString();
}
