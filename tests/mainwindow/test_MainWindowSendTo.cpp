// The send-to slots and the docks' export to the host application: which
// editor of the options window receives the saved result, in which format.
// The editor is a small script that writes down the file it was given.
#include "MainWindowFixture.h"

#include "postprocessing/KernelRecorder.h"

#include "app/SessionState.h"
#include "mainwindow/documents/CDocuments.h"
#include "postprocessing/dock/PostProcessingDockHost.h"
#include "postprocessing/operators/OperatorDockHost.h"
#include "postprocessing/options/HDROptionsWindow.h"
#include "postprocessing/options/OptionsHost.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Options in a folder of the test; the program chooser answers with the
// script and counts its uses.
class CFakeOptionsHost : public IOptionsHost {
public:
    explicit CFakeOptionsHost(const QString& folder) : m_sFolder(folder + "/")
    {
        setOptionsHost(this);
    }
    ~CFakeOptionsHost() override { setOptionsHost(nullptr); }
    QString settingsFolder() const override { return m_sFolder; }
    double diskSizeGiB(const QString&) const override { return 100.0; }
    QString programPath() const override { return QString(); }
    void warning(QWidget*, const QString&) override {}
    void notice(QWidget*, const QString&) override {}
    QString chooseFolder(QWidget*, const QString&, const QString&) override { return QString(); }
    QString chooseProgram(QWidget*, const QString&, const QString&) override
    {
        ++m_iChosen;
        return m_sProgram;
    }
    QString m_sFolder;
    QString m_sProgram;
    int m_iChosen = 0;
};

// The options file before the window reads it: JPEG for sending.
QString writeOptions(const QTemporaryDir& dir)
{
    QSettings ini(dir.filePath("options.ini"), QSettings::IniFormat);
    ini.setValue("external/saveformat", 1);
    return dir.path();
}

}  // namespace

class MainWindowSendTo : public ::testing::Test {
protected:
    void SetUp() override
    {
        CSessionState::instance()->m_bPreviewMode = true;
        QFile script(m_dir.filePath("editor.sh"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(
            QString("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1'\n").arg(sentList()).toUtf8());
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                              QFileDevice::ExeOwner);
        m_options.m_sProgram = script.fileName();
        m_window.show();
        m_window.documents()->loadImage(writeNoisyPhoto(m_dir), true);
        ASSERT_NE(m_window.m_pExposureSeries, nullptr);
    }
    QString sentList() const { return m_dir.filePath("sent.txt"); }
    // The files the editor was started with so far (it runs detached).
    QStringList waitForSent(int count) const
    {
        QElapsedTimer clock;
        clock.start();
        QStringList sent;
        while (clock.elapsed() < 5000) {
            QFile file(sentList());
            if (file.open(QIODevice::ReadOnly))
                sent = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
            if (sent.size() >= count)
                break;
            QThread::msleep(10);
        }
        return sent;
    }

    QTemporaryDir m_dir;
    QTemporaryDir m_optionsDir;
    CFakeOptionsHost m_options{writeOptions(m_optionsDir)};
    CKernelRecorder m_recorder;
    CContinueClicker m_clicker;
    CTestMainWindow m_window;
};

TEST_F(MainWindowSendTo, TheMenuNamesTheOptionsEditors)
{
    const QList<QAction*> entries = m_window.sendResultImageToAct->menu()->actions();
    ASSERT_EQ(entries.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(entries[i]->text(), m_window.m_pOptionsWindow->editorName(i)) << i;
    EXPECT_EQ(entries[2]->text(), "Bildbearbeiter LR4");
}

TEST_F(MainWindowSendTo, AnEditorChosenFromTheMenuStaysCurrentAndGetsTheSavedResult)
{
    HDROptionsWindow* options = m_window.m_pOptionsWindow;
    // Editor 2 has no program yet: the program dialog chooses one, and the
    // options keep it.
    m_window.sendResultImageToNo2();
    EXPECT_EQ(options->externalEditorIndex(), 1);
    EXPECT_EQ(m_options.m_iChosen, 1);
    EXPECT_EQ(QSettings(m_optionsDir.filePath("options.ini"), QSettings::IniFormat)
                  .value("external/editor_cs6"),
              QDir::toNativeSeparators(m_options.m_sProgram));
    QStringList sent = waitForSent(1);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent[0].endsWith(".jpg")) << sent[0].toStdString();
    EXPECT_EQ(QImage(sent[0]).size(), QSize(320, 256));

    // A plain send goes to the same editor without asking again.
    m_window.sendResultImageTo();
    sent = waitForSent(2);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_NE(sent[1], sent[0]);
    EXPECT_EQ(m_options.m_iChosen, 1);
    EXPECT_EQ(options->externalEditorIndex(), 1);

    // No family program installed: nothing is sent.
    m_window.sendResultImageToOrvik();
    QThread::msleep(100);
    EXPECT_EQ(waitForSent(0).size(), 2);
}

TEST_F(MainWindowSendTo, TheDocksExportToTheEditorOfTheHostApplication)
{
    struct Case {
        const char* application;
        bool fromOperatorDock;
        int editor;
    };
    const Case cases[] = {
        {"Photoshop", true, 1}, {"Lightroom", false, 2}, {"Photoshop Elements", true, 3}};
    int count = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.application);
        m_window.documents()->setImportApplication(c.application, QString());
        c.fromOperatorDock ? operatorDockHost().exportToHostApplication()
                           : postProcessingDockHost().exportToHostApplication();
        EXPECT_EQ(m_window.m_pOptionsWindow->externalEditorIndex(), c.editor);
        EXPECT_EQ(waitForSent(++count).size(), count);
        // The preview mode is back as it was.
        EXPECT_TRUE(CSessionState::instance()->m_bPreviewMode);
    }
    m_window.documents()->setImportApplication(QString(), QString());
}
