// What the documents module learns from the window and hands to it: the
// import application that sets the title and the filter-plug-in mode, its
// refusals, and the start of the program a result is sent to.
#include "mainwindow/family/FamilyPrograms.h"
#include "mainwindow/title/WindowTitle.h"

#include "../MainWindowFixture.h"
#include "mainwindow/documents/CDocuments.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"
#include "postprocessing/operators/HDROperatorDockWidget.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The text of the modal box the next step shows, closed at once.
class CBoxReader
{
public:
    CBoxReader()
    {
        QTimer::singleShot(0, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                text = box->text();
                box->reject();
            }
        });
    }
    QString text;
};

// Warnings and questions of the documents are logged while a test answers.
class CAnsweredQuestions
{
public:
    CAnsweredQuestions() { HDRMainWindow::setQuestionSeam([](const QString&, const QString&) { return false; }); }
    ~CAnsweredQuestions() { HDRMainWindow::setQuestionSeam(nullptr); }
};

// The buttons a dock shows (when it is shown itself).
int shownButtons(const QWidget* dock)
{
    int shown = 0;
    for (const QPushButton* button : dock->findChildren<QPushButton*>())
        shown += button->isVisibleTo(dock) ? 1 : 0;
    return shown;
}

}  // namespace

TEST(DocumentForwards, TheImportApplicationSetsTitleFilterModeAndExportButtons)
{
    CCapturedOutput out;
    CTestMainWindow window;
    const QString plain = window.windowTitle();
    window.m_sProjectPath = "/p/x.mirevalProject";
    const QWidget* docks[] = {window.m_pHDROperatorDock, window.m_pPostProcessingDockWidget};
    window.documents()->setImportApplication("none", QString());
    const int buttons[] = {shownButtons(docks[0]), shownButtons(docks[1])};
    window.documents()->setImportApplication("FILTER", "FILTER");
    EXPECT_TRUE(window.isFilterPluginMode());
    EXPECT_EQ(window.windowTitle(), plain);
    // Each dock adds the button that cancels the filter.
    for (int i : {0, 1})
        EXPECT_EQ(shownButtons(docks[i]), buttons[i] + 1) << i;
    {
        // A new project is refused with the plug-in box of kind 1.
        CBoxReader box;
        EXPECT_FALSE(window.documents()->newProjectFromAction());
        EXPECT_EQ(box.text, pluginModeMessageText(1));
    }
    window.documents()->setImportApplication("Filter", QString());
    EXPECT_FALSE(window.isFilterPluginMode());
    EXPECT_TRUE(window.windowTitle().endsWith(" - /p/x.mirevalProject"));
    for (int i : {0, 1})
        EXPECT_EQ(shownButtons(docks[i]), buttons[i]) << i;
    window.m_sProjectPath.clear();
}

TEST(DocumentForwards, ASentResultStartsTheProgramThroughTheWindowsLauncher)
{
    CCapturedOutput out;
    CAnsweredQuestions answered;
    QTemporaryDir dir;
    QImage photo(40, 30, QImage::Format_RGB888);
    photo.fill(qRgb(90, 120, 150));
    ASSERT_TRUE(photo.save(dir.filePath("photo.png")));
    const QString program = dir.filePath("editor.sh");
    {
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nexit 0\n");
    }
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);

    CTestMainWindow window;
    window.documents()->loadImage(dir.filePath("photo.png"), true);
    ASSERT_NE(window.m_pExposureSeries, nullptr);
    struct Case {
        bool starts;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.starts);
        QString started;
        QStringList arguments;
        setProgramStarter([&](const QString& p, const QStringList& a) {
            started = p;
            arguments = a;
            return c.starts;
        });
        EXPECT_EQ(window.documents()->saveResultImageAndSendTo(program, false, ".tif"), c.starts);
        setProgramStarter(nullptr);
        EXPECT_EQ(started, program);
        ASSERT_EQ(arguments.size(), 1);
        EXPECT_TRUE(QFile::exists(arguments[0])) << arguments[0].toStdString();
        EXPECT_EQ(out.text().find("Programm konnte nicht gestartet werden") != std::string::npos, !c.starts);
    }
}
