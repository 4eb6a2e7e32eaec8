// The program for end-to-end tests: the real start-up and main window, plus a
// script that reports when the window is on screen and closes it on request.
// The folder named by MIREVAL_E2E_DIR carries both: the script writes
// "shown.txt" (the window's frame "x y w h") once the window is exposed, and
// closes the window as soon as a file "exit" appears there.
#include "mainwindow/HDRMainWindow.h"

#include <QDir>
#include <QFile>
#include <QTimer>
#include <QWindow>

namespace {

class CScriptedSession : public QObject
{
public:
    explicit CScriptedSession(HDRMainWindow* window)
        : QObject(window)
        , m_pWindow(window)
        , m_Dir(qEnvironmentVariable("MIREVAL_E2E_DIR"))
    {
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, &CScriptedSession::poll);
        timer->start(50);
    }

private:
    void poll()
    {
        if (!m_bReported && m_pWindow->isVisible() && m_pWindow->windowHandle() &&
            m_pWindow->windowHandle()->isExposed())
            reportShown();
        if (m_bReported && QFile::exists(m_Dir.filePath(QStringLiteral("exit"))))
            m_pWindow->close();
    }

    void reportShown()
    {
        // One more turn of the event loop so the window has painted.
        m_bReported = true;
        QTimer::singleShot(500, this, [this] {
            const QRect frame = m_pWindow->frameGeometry();
            QFile file(m_Dir.filePath(QStringLiteral("shown.txt")));
            if (file.open(QIODevice::WriteOnly))
                file.write(QStringLiteral("%1 %2 %3 %4\n")
                               .arg(frame.x())
                               .arg(frame.y())
                               .arg(frame.width())
                               .arg(frame.height())
                               .toLatin1());
        });
    }

    HDRMainWindow* m_pWindow;
    QDir m_Dir;
    bool m_bReported = false;
};

}  // namespace

std::unique_ptr<IMainWindow> createMainWindow(int openCLStatus, const QString& arguments,
                                              const QString& platform)
{
    auto window = std::make_unique<HDRMainWindow>(openCLStatus, arguments, platform);
    new CScriptedSession(window.get());
    return window;
}
