// The program for end-to-end tests: the real start-up and main window, plus a
// script that acts through the window's slots and its documents module once
// the window is on screen. The folder named by MIREVAL_E2E_DIR carries the
// exchange with the test:
// - with MIREVAL_E2E_SESSION=denoise the script switches preview mode off,
//   takes the highlight off the preset tiles, applies the default chain, saves the result as "result.tiff" (16 bit)
//   and the project as "session.mirevalProject";
// - with MIREVAL_E2E_SESSION=preset the script switches preview mode off,
//   applies the default chain and dumps it ("default.rgb48"), clicks the
//   first "web" preset tile and dumps its result ("web.rgb48"), then clicks
//   the shipped "Standard" tile and writes "preset.txt" ("applied 1" when
//   that tile's chain is the applied, current one);
// - with MIREVAL_E2E_SESSION=examples the script clicks the start page's three
//   "Beispiel laden" buttons in turn and writes "examples.txt", a line
//   "<n> <width> <height>" for the photo each one opened;
// - with MIREVAL_E2E_SESSION=undo the script sets an undo point through its
//   action, dumps the photo ("before.rgb48"), mirrors it, dumps it again
//   ("mirrored.rgb48") and presses the standard Undo key; "source.rgb48" is
//   then the photo after the undo;
// - in every session it dumps the shown result ("result.rgb48") and the
//   loaded photo ("source.rgb48"), each with "<name>.txt" holding
//   "width height";
// - with MIREVAL_E2E_SESSION=filter (a filter plug-in's job) it then presses
//   the post-processing dock's export button, which hands the result back
//   and closes the window;
// - then it writes "shown.txt" (the window's frame "x y w h") and, once a
//   file "exit" appears, triggers the window's exit action.
// Every question box is answered "Nein" (and logged).
#include "mainwindow/HDRMainWindow.h"

#include "GUI/HDRExposureLabel.h"
#include "mainwindow/documents/CDocuments.h"
#include "postprocessing/CPostProcessing.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"
#include "postprocessing/presets/HDRPresetGroupBox.h"
#include "postprocessing/presets/HDRPresetsDockWidget.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <iostream>

namespace {

// Exposes the exit action to the script.
class CScriptedWindow : public HDRMainWindow
{
public:
    using HDRMainWindow::HDRMainWindow;
    QAction* exitAction() const { return exitAct; }
    HDRPostProcessingDockWidget* postProcessingDock() const { return m_pPostProcessingDockWidget; }
    QList<QAction*> exampleActions() const { return {example1Act, example2Act, example3Act}; }
    QAction* setUndoAction() const { return setUndoAct; }
};

void writeDump(const QDir& dir, const QString& name, const uint16_t* image, int width, int height)
{
    if (!image || width <= 0 || height <= 0) {
        std::cout << "e2e: nothing to dump for " << name.toStdString() << std::endl;
        return;
    }
    QFile raw(dir.filePath(name + QStringLiteral(".rgb48")));
    if (raw.open(QIODevice::WriteOnly))
        raw.write(reinterpret_cast<const char*>(image), qint64(width) * height * 6);
    QFile size(dir.filePath(name + QStringLiteral(".txt")));
    if (size.open(QIODevice::WriteOnly))
        size.write(QStringLiteral("%1 %2\n").arg(width).arg(height).toLatin1());
}

// The first tile of the category (and display name, when given).
HDRPresetGroupBox* findTile(const QString& category, const QString& name = QString())
{
    if (!g_pPresetsDock)
        return nullptr;
    for (HDRPresetGroupBox* tile : g_pPresetsDock->m_lPresetGroupBoxes)
        if (tile->m_pPostProcessing->category == category &&
            (name.isEmpty() || tile->m_pPostProcessing->displayName == name))
            return tile;
    return nullptr;
}

// A left click on the tile's picture, as the mouse gives it.
void clickTile(HDRPresetGroupBox* tile)
{
    QWidget* label = tile->previewLabel();
    const QPointF inside(label->width() / 2, label->height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, inside, label->mapToGlobal(inside), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(label, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, inside, label->mapToGlobal(inside), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(label, &release);
}

class CScriptedSession : public QObject
{
public:
    explicit CScriptedSession(CScriptedWindow* window)
        : QObject(window)
        , m_pWindow(window)
        , m_Dir(qEnvironmentVariable("MIREVAL_E2E_DIR"))
        , m_sSession(qEnvironmentVariable("MIREVAL_E2E_SESSION"))
    {
        HDRMainWindow::setQuestionSeam([](const QString& title, const QString& text) {
            std::cout << "e2e: answered Nein: " << title.toStdString() << " / " << text.toStdString()
                      << std::endl;
            return false;
        });
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, &CScriptedSession::poll);
        timer->start(50);
    }

private:
    void poll()
    {
        if (!m_bStarted && m_pWindow->isVisible() && m_pWindow->windowHandle() &&
            m_pWindow->windowHandle()->isExposed()) {
            m_bStarted = true;
            QTimer::singleShot(200, this, &CScriptedSession::runSession);
        }
        if (m_bReported && !m_bExiting && QFile::exists(m_Dir.filePath(QStringLiteral("exit")))) {
            m_bExiting = true;
            m_pWindow->exitAction()->trigger();
        }
    }

    void runSession()
    {
        if (m_sSession == QLatin1String("denoise"))
            denoise();
        if (m_sSession == QLatin1String("preset"))
            applyPresets();
        if (m_sSession == QLatin1String("examples"))
            openExamples();
        if (m_sSession == QLatin1String("undo"))
            mirrorAndUndo();
        int width = 0, height = 0;
        const uint16_t* result = m_pWindow->resultImageBuffer(width, height);
        writeDump(m_Dir, QStringLiteral("result"), result, width, height);
        const uint16_t* source = m_pWindow->seriesImage(width, height);
        writeDump(m_Dir, QStringLiteral("source"), source, width, height);
        if (m_sSession == QLatin1String("filter")) {
            exportToHost();
            return;
        }
        // One more turn of the event loop so the window has painted.
        QTimer::singleShot(500, this, &CScriptedSession::reportShown);
    }

    void denoise()
    {
        m_pWindow->previewModeToggled(false);
        // The default chain stands for no preset: the tile the automatic
        // denoise chose on opening is no longer the applied one, so the
        // project records none.
        if (g_pPresetsDock) {
            g_pPresetsDock->resetLabelHighlights();
            g_pPresetsDock->resetCalculatedStates();
        }
        CPostProcessing* chain = m_pWindow->defaultPostProcessing();
        if (chain) {
            chain->refreshRequested = true;
            m_pWindow->updatePostProcessing(chain, nullptr);
        }
        const bool saved = m_pWindow->documents()->saveResultImage(m_Dir.filePath(QStringLiteral("result.tiff")));
        const bool project =
            m_pWindow->documents()->saveProjectTo(m_Dir.filePath(QStringLiteral("session.mirevalProject")));
        std::cout << "e2e: result saved " << saved << ", project saved " << project << std::endl;
    }

    // As the user of the filter plug-in: the green export button.
    void exportToHost()
    {
        QPushButton* button = m_pWindow->postProcessingDock()->m_pExportPSButton;
        std::cout << "e2e: filter mode " << m_pWindow->isFilterPluginMode()
                  << ", export button shown " << !button->isHidden() << std::endl;
        button->click();
    }

    void dumpResult(const QString& name)
    {
        int width = 0, height = 0;
        const uint16_t* result = m_pWindow->resultImageBuffer(width, height);
        writeDump(m_Dir, name, result, width, height);
    }

    void applyPresets()
    {
        m_pWindow->previewModeToggled(false);
        if (CPostProcessing* chain = m_pWindow->defaultPostProcessing()) {
            chain->refreshRequested = true;
            m_pWindow->updatePostProcessing(chain, nullptr);
        }
        dumpResult(QStringLiteral("default"));
        HDRPresetGroupBox* web = findTile(QStringLiteral("web"));
        HDRPresetGroupBox* standard = findTile(QStringLiteral("percent"), QStringLiteral("Standard"));
        if (!web || !standard) {
            std::cout << "e2e: preset tiles missing" << std::endl;
            return;
        }
        clickTile(web);
        dumpResult(QStringLiteral("web"));
        clickTile(standard);
        const bool applied = standard->m_bApplied && standard->isHighlighted() &&
                             m_pWindow->currentPostProcessing() == standard->m_pPostProcessing.get();
        QFile file(m_Dir.filePath(QStringLiteral("preset.txt")));
        if (file.open(QIODevice::WriteOnly))
            file.write(QStringLiteral("applied %1\n").arg(applied ? 1 : 0).toLatin1());
    }

    void openExamples()
    {
        QFile file(m_Dir.filePath(QStringLiteral("examples.txt")));
        if (!file.open(QIODevice::WriteOnly))
            return;
        int number = 0;
        for (QAction* example : m_pWindow->exampleActions()) {
            ++number;
            example->trigger();
            int width = 0, height = 0;
            const uint16_t* photo = m_pWindow->seriesImage(width, height);
            file.write(QStringLiteral("%1 %2 %3\n")
                           .arg(number)
                           .arg(photo ? width : 0)
                           .arg(photo ? height : 0)
                           .toLatin1());
        }
    }

    void dumpPhoto(const QString& name)
    {
        int width = 0, height = 0;
        const uint16_t* photo = m_pWindow->seriesImage(width, height);
        writeDump(m_Dir, name, photo, width, height);
    }

    void mirrorAndUndo()
    {
        m_pWindow->setUndoAction()->trigger();
        dumpPhoto(QStringLiteral("before"));
        m_pWindow->Mirror();
        dumpPhoto(QStringLiteral("mirrored"));
        // Window shortcuts answer in the active window only, as for the user.
        m_pWindow->activateWindow();
        QApplication::setActiveWindow(m_pWindow);
        QTest::keySequence(m_pWindow, QKeySequence(QKeySequence::Undo));
    }

    void reportShown()
    {
        m_bReported = true;
        const QRect frame = m_pWindow->frameGeometry();
        QFile file(m_Dir.filePath(QStringLiteral("shown.txt")));
        if (file.open(QIODevice::WriteOnly))
            file.write(QStringLiteral("%1 %2 %3 %4\n")
                           .arg(frame.x())
                           .arg(frame.y())
                           .arg(frame.width())
                           .arg(frame.height())
                           .toLatin1());
    }

    CScriptedWindow* m_pWindow;
    QDir m_Dir;
    QString m_sSession;
    bool m_bStarted = false;
    bool m_bReported = false;
    bool m_bExiting = false;
};

}  // namespace

std::unique_ptr<IMainWindow> createMainWindow(int openCLStatus, const QString& arguments,
                                              const QString& platform)
{
    auto window = std::make_unique<CScriptedWindow>(openCLStatus, arguments, platform);
    new CScriptedSession(window.get());
    return window;
}
