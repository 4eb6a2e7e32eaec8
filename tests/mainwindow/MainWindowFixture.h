// The main window with its protected members open to the tests, and a
// capture of standard output.
#pragma once

#include "mainwindow/HDRMainWindow.h"

#include "CapturedOutput.h"
#include "GUI/Progress.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>

// Opens the protected members the tests look at.
class CTestMainWindow : public HDRMainWindow {
public:
    CTestMainWindow(const QString& arguments = QString())
        : HDRMainWindow(-2, arguments, QStringLiteral("test platform"))
    {
    }
    using HDRMainWindow::compareWindowAct;
    using HDRMainWindow::dragEnterEvent;
    using HDRMainWindow::exitAct;
    using HDRMainWindow::fontSizeAct;
    using HDRMainWindow::frameColorAct;
    using HDRMainWindow::getUndoAct;
    using HDRMainWindow::helpAct;
    using HDRMainWindow::importAddonAct;
    using HDRMainWindow::infoAct;
    using HDRMainWindow::infoAddonAct;
    using HDRMainWindow::m_bSelectedExposureColour;
    using HDRMainWindow::m_pAboutWindow;
    using HDRMainWindow::m_pBatchWindow;
    using HDRMainWindow::m_pCompareDock;
    using HDRMainWindow::m_pCropWindow;
    using HDRMainWindow::m_pCurrentPostProcessing;
    using HDRMainWindow::m_pExifDock;
    using HDRMainWindow::m_pExposureSeries;
    using HDRMainWindow::m_pExposureSeriesDock;
    using HDRMainWindow::m_pGradientWindow;
    using HDRMainWindow::m_pHDROperatorDock;
    using HDRMainWindow::m_pHistogramDock;
    using HDRMainWindow::m_pImagePreview;
    using HDRMainWindow::m_pInfoDockWidget;
    using HDRMainWindow::m_pInfoDockWidgetStart;
    using HDRMainWindow::m_pOptionsWindow;
    using HDRMainWindow::m_pPostProcessingDockWidget;
    using HDRMainWindow::m_pPresetCombineWindow;
    using HDRMainWindow::m_pPresetsDockWidget;
    using HDRMainWindow::m_pRawModule;
    using HDRMainWindow::m_pSelectedExposure;
    using HDRMainWindow::m_pStyleSelectWindow;
    using HDRMainWindow::m_pTimelineDock;
    using HDRMainWindow::m_slOrvikNames;
    using HDRMainWindow::m_sProjectPath;
    using HDRMainWindow::magnifierLockShortcut;
    using HDRMainWindow::newProjectAct;
    using HDRMainWindow::orvikComboBox;
    using HDRMainWindow::postProcessingAct;
    using HDRMainWindow::presetCombineAct;
    using HDRMainWindow::printResultImageAct;
    using HDRMainWindow::rawformatAct;
    using HDRMainWindow::removeAddonAct;
    using HDRMainWindow::resetWindowState;
    using HDRMainWindow::restoreDefaultWindowStateAct;
    using HDRMainWindow::saveProjectAct;
    using HDRMainWindow::saveProjectAsAct;
    using HDRMainWindow::saveResultImageAct;
    using HDRMainWindow::sendResultImageToAct;
    using HDRMainWindow::setUndoAct;
    using HDRMainWindow::shortcutAct;
    using HDRMainWindow::showExifAct;
    using HDRMainWindow::showFullscreenAct;
    using HDRMainWindow::showHistogramAct;
    using HDRMainWindow::showHistogramMenuAct;
    using HDRMainWindow::showWorkflowDocks;
    using HDRMainWindow::storeWindowState;
    using HDRMainWindow::styleMenu;
    using HDRMainWindow::styleSheetAct;
    using HDRMainWindow::styleSheetActFree;
    using HDRMainWindow::timelineWindowAct;
    using HDRMainWindow::toolBar;
    using HDRMainWindow::toolBarImage;
    using HDRMainWindow::zoomActualSizeShortcut;
    using HDRMainWindow::zoomInShortcut;
    using HDRMainWindow::zoomOutShortcut;
};

// A new window, as a new start of the program: the last one is gone first.
inline CTestMainWindow& startAgain(std::unique_ptr<CTestMainWindow>& window)
{
    window.reset();
    window = std::make_unique<CTestMainWindow>();
    window->show();
    return *window;
}

// A noisy photo-like picture (320 x 256 unless told), "photo.png" in the
// folder.
inline QString writeNoisyPhoto(const QTemporaryDir& dir, int width = 320, int height = 256)
{
    QImage image(width, height, QImage::Format_RGB888);
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int n = int(random.bounded(40)) - 20;
            image.setPixel(x, y,
                           qRgb(qBound(0, x * 255 / width + n, 255), qBound(0, y * 256 / height + n, 255),
                                qBound(0, 128 + n, 255)));
        }
    const QString path = dir.filePath("photo.png");
    image.save(path);
    return path;
}

// A temporary folder as the working folder, the program folder the window
// reads its presets and translations from, while the object lives.
class CProgramFolder {
public:
    CProgramFolder() { QDir::setCurrent(m_Folder.path()); }
    ~CProgramFolder() { QDir::setCurrent(m_sOld); }
    CProgramFolder(const CProgramFolder&) = delete;
    CProgramFolder& operator=(const CProgramFolder&) = delete;
    QString filePath(const QString& name) const { return m_Folder.filePath(name); }

private:
    QString m_sOld = QDir::currentPath();
    QTemporaryDir m_Folder;
};

// The shipped preset library copied into "settings" of the current folder
// (the program folder the window reads); the names of the copied files.
inline QStringList installPresetLibrary()
{
    QDir().mkpath("settings");
    const QDir library(MP_SOURCE_DIR "/resources/presets");
    const QStringList names = library.entryList({"mirevalpp_v2_*.ini"}, QDir::Files);
    for (const QString& name : names)
        QFile::copy(library.filePath(name), "settings/" + name);
    return names;
}

// The English window's program folder for a test: the en_GB translation
// installed and a program folder holding the shipped presets; both undone
// when the object goes.
class CEnglishPresetFolder {
public:
    CEnglishPresetFolder()
    {
        EXPECT_TRUE(m_Translator.load(QStringLiteral(MP_PROGRAM_QM_DIR "/talvorn_en_GB")));
        QCoreApplication::installTranslator(&m_Translator);
        installPresetLibrary();
    }
    ~CEnglishPresetFolder() { QCoreApplication::removeTranslator(&m_Translator); }
    QString filePath(const QString& name) const { return m_Folder.filePath(name); }

private:
    QTranslator m_Translator;
    CProgramFolder m_Folder;
};

// Runs `inside` once the modal `dialog` shows, while `open` waits for it;
// true when it ran.
inline bool whileShown(QWidget* dialog, const std::function<void()>& open, const std::function<void()>& inside)
{
    bool ran = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (ran || !dialog->isVisible())
            return;
        ran = true;
        inside();
    });
    poll.start(5);
    open();
    return ran;
}

// Answers the "Fortfahren" prompt of every progress window that reported an
// error, as a user would, while the object lives.
class CContinueClicker {
public:
    CContinueClicker()
    {
        QObject::connect(&m_Timer, &QTimer::timeout, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* window = qobject_cast<HDRProgressWindow*>(widget))
                    if (window->continueButton()->isVisible()) {
                        ++m_iClicks;
                        m_sLog = window->log()->toPlainText();
                        window->continueButton()->click();
                    }
        });
        m_Timer.start(10);
    }
    int clicks() const { return m_iClicks; }
    // The progress log the user read before the last click.
    QString log() const { return m_sLog; }

private:
    QTimer m_Timer;
    int m_iClicks = 0;
    QString m_sLog;
};

// Chooses the path in the first file dialog that shows while the object
// lives, as a user would.
class CFileDialogAnswer {
public:
    explicit CFileDialogAnswer(const QString& path)
    {
        QObject::connect(&m_Timer, &QTimer::timeout, [this, path] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) {
                    m_Timer.stop();
                    dialog->selectFile(path);
                    QMetaObject::invokeMethod(dialog, "accept");
                }
        });
        m_Timer.start(10);
    }

private:
    QTimer m_Timer;
};

// The job file the filter plug-in leaves beside the picture it hands over.
inline void writeFilterJob(const QString& folder, const QString& image, const QString& exportImage)
{
    QFile job(folder + "/Data.lif");
    ASSERT_TRUE(job.open(QIODevice::WriteOnly));
    job.write(
        QString("<?xml version=\"1.0\"?>\r\n<General><SourceApplication>ImageEditorHost"
                "</SourceApplication><PluginType>FILTER</PluginType><ImageCount>1</ImageCount>"
                "<ImportPath>%1</ImportPath><SourcePath>NA</SourcePath><ImageList><Image0000>%2"
                "</Image0000></ImageList><ExportPath>%1</ExportPath><ExportImage>%3"
                "</ExportImage></General>\r\n")
            .arg(folder, image, exportImage)
            .toUtf8());
}

