/*
 * Drives one run of the program. runProgram builds the application object and makes relative
 * arguments absolute. It writes the start files into a buffered log, then ends early for an
 * installer start or for a start that hands over to a running one. Otherwise it opens the log and
 * moves on to runFirstInstance. That function enters the program folder, then sets up the
 * language, splash screen, engine and main window, runs the event loop and shuts everything down.
 */
#include "Startup.h"

#include "EngineStartup.h"
#include "FileTypeRegistration.h"
#include "HDRApplication.h"
#include "LinkPage.h"
#include "MainWindowHost.h"
#include "ProgramInfo.h"
#include "SessionState.h"
#include "StartupFiles.h"
#include "StartupLog.h"

#include "GUI/GlobalState.h"
#include "engine/MP_Engine.h"
#include "engine/opencl/OpenCLManager.h"
#include "platform/PlatformFacts.h"

#include <QDir>
#include <QSplashScreen>
#include <QTimer>
#include <QWidget>

#include <iostream>
#include <sstream>
#include <string>

namespace {

// A separator line of 61 underscores in the log.
const std::string kUnderscores(61, '_');
constexpr int kShowDelayMs = 2500;

void showAfterDelay(QSplashScreen* splash, QWidget* window)
{
    // Both timers share one delay, so the splash closes as the window shows. Each timer is bound
    // to its object and is dropped if that object is destroyed first.
    QTimer::singleShot(kShowDelayMs, splash, &QWidget::close);
    QTimer::singleShot(kShowDelayMs, window, &QWidget::show);
}

void finishStartupLog(double start)
{
    std::cout << kUnderscores << std::endl << "Starting..." << std::endl;
    closeStartupLog();
    // Measured from the counter taken at the top of runProgram and truncated to whole
    // milliseconds.
    std::cout << "Startup-Time: " << int(MP_GetElapsedMs(start)) << " ms" << std::endl;
}

void shutDown()
{
    MP_UI_ReleaseEngine();
    CSessionState::release();
    releaseOpenCLManager();
    CGlobalState::release();
}

}  // namespace

bool isInstallerStart(const QStringList& arguments)
{
    // Only the argument at position 1 is checked, so the flag counts nowhere else.
    return arguments.size() > 1 && arguments.at(1) == QStringLiteral("-InitializeAndExit");
}

void writeStartFiles(const QStringList& arguments, std::ostream& log)
{
    writeFamilyIni(log);
    writePluginIni(log);
    // The module is copied only when the program is called with no arguments, or for an installer
    // start.
    if (arguments.size() <= 1 || isInstallerStart(arguments))
        copyPhotoManagerModule(log);
}

void logProgramIdentity()
{
    std::cout << "Programm-ID: " << Program::singleInstanceKey().toStdString() << std::endl;
    std::cout << "Programm-Version: " << Program::versionNumberText().toStdString() << std::endl;
}

bool handOverToRunningInstance(HDRApplication& application, const QStringList& arguments)
{
    // When no other start runs, nothing is logged or sent.
    if (!application.isRunning())
        return false;
    const QString message = joinedArguments(arguments);
    std::cout << "Application already running: terminating" << std::endl;
    std::cout << "SendMessage: " << message.toStdString() << std::endl;
    // Returns true whatever sendMessage reports.
    application.sendMessage(message);
    return true;
}

void enterProgramFolder()
{
    // Must come before openLinkPage, installLanguage and showSplashScreen, because the link file,
    // translations and splash image are all found relative to the current folder.
    Program::ensureSettingsFolder();
    QDir::setCurrent(Program::programFolderPath());
}

void installLanguage(HDRApplication& application)
{
    CSessionState* session = CSessionState::instance();
    session->reset();
    // Qt searches translators in the reverse order of installation, so the program's texts are
    // looked up before Qt's own.
    application.installTranslator(&session->m_QtTranslator);
    application.installTranslator(&session->m_Translator);
    std::cout << std::endl;
}

std::unique_ptr<QSplashScreen> showSplashScreen()
{
    const QPixmap picture(QStringLiteral("images/mirevalstartup.png"));
    auto splash = std::make_unique<QSplashScreen>(picture);
    splash->show();
    // The trailing 16 spaces keep the right-aligned text away from the edge.
    splash->showMessage(QCoreApplication::translate("SplashScreen", "Initialisiere System") +
                            QString(16, QLatin1Char(' ')),
                        Qt::AlignRight | Qt::AlignBottom, QColor(210, 210, 210, 255));
    // Lets the splash paint before the long engine and OpenCL start.
    QCoreApplication::processEvents();
    return splash;
}

int initCalculation(int deviceMode)
{
    initEngine();
    connectEngineProgress();
    const int status = startOpenCL(deviceMode, probeProgramPath());
    // Registered whatever the OpenCL status; kernel decisions are prepared only for status 0.
    registerFreeImageMessages();
    if (status == 0)
        prepareKernelDecisions();
    return status;
}

void logArguments(const QStringList& arguments)
{
    std::cout << "Argc: " << arguments.size()
              << " Argv: " << joinedArguments(arguments).toStdString() << std::endl;
}

namespace {

// Steps 8 to 24 of a first start: returns the event loop's result.
int runFirstInstance(HDRApplication& application, const QStringList& arguments, double start)
{
    enterProgramFolder();
    openLinkPage();
    installLanguage(application);
    std::unique_ptr<QSplashScreen> splash = showSplashScreen();
    const QString platform = Platform::platformDescription();
    std::cout << platform.toStdString() << std::endl
              << "QSysInfo::WindowsVersion: " << Platform::platformVersion().toStdString()
              << std::endl;
    const int status = initCalculation(MP_CALCMODE_OPENCL_GPU);
    logArguments(arguments);
    registerProjectFileType();

    std::unique_ptr<IMainWindow> window =
        createMainWindow(status, joinedArguments(arguments), platform);
    setCurrentMainWindow(window.get());
    // The connection is bound to the window's widget, so it ends when the widget goes. The lambda
    // reads the local unique_ptr, which stays alive until window.reset() below.
    QObject::connect(&application, &HDRApplication::messageAvailable, window->widget(),
                     [&window](const QString& text) { window->receiveMessage(text); });
    // Called only after the connection above exists, so delivered messages reach the window.
    application.deliverPendingMessages();
    showAfterDelay(splash.get(), window->widget());
    finishStartupLog(start);

    const int exitCode = application.exec();
    // The engine and global state are released while the main window object still exists; the
    // window pointer is cleared and the window destroyed afterwards.
    shutDown();
    setCurrentMainWindow(nullptr);
    window.reset();
    splash.reset();
    return exitCode;
}

}  // namespace

int runProgram(int argc, char** argv)
{
    // Taken first, so the logged startup time includes building the application object.
    const double start = MP_GetPerfCounter();
    HDRApplication application(argc, argv, Program::singleInstanceKey());
    const QStringList arguments =
        absoluteArguments(QCoreApplication::arguments(), QDir::currentPath());
    // The start files are written before the log is opened: what failed is
    // kept for the log, or for standard output when the start ends first.
    std::ostringstream startFilesLog;
    writeStartFiles(arguments, startFilesLog);
    if (isInstallerStart(arguments)) {
        writeInstallerLocale(arguments, startFilesLog);
        // No log is opened on this path, so the buffered lines go to standard output.
        std::cout << startFilesLog.str() << std::flush;
        return 0;
    }
    // A later start hands over before it opens the log, which belongs to
    // the running program; its own lines go to standard output.
    if (handOverToRunningInstance(application, arguments)) {
        std::cout << startFilesLog.str() << std::flush;
        return 0;
    }
    openStartupLog();
    logProgramIdentity();
    // The buffered start-file lines land in the log after the two identity lines.
    std::cout << startFilesLog.str();
    return runFirstInstance(application, arguments, start);
}
