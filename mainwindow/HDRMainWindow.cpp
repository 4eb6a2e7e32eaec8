/*
 * Builds and tears down the application's main window and asks the user its questions. The
 * constructor registers the window as the process-wide instance and creates the host objects, the
 * pixmap server, the texture loader and the add-on manager. buildSteps then runs the start-up
 * stages in a fixed order and times each one through CStepTimer. The destructor undoes this before
 * the base class closes the window: it cuts the children's connections to this window, uninstalls
 * the pixmap server, releases the hosts and clears both global window pointers. The dialog helpers
 * check a settable question seam first, so code can answer or log them without a modal box.
 */
#include "HDRMainWindow.h"

#include "DefaultChain.h"
#include "MainWindowDocumentHost.h"
#include "MainWindowLink.h"
#include "MainWindowModelHost.h"
#include "MainWindowPostProcessingDockHost.h"
#include "MainWindowPostProcessingHost.h"
#include "MainWindowPresetsHost.h"
#include "MainWindowRawHost.h"
#include "MainWindowTimelineHost.h"
#include "MainWindowViewsHost.h"
#include "StepTimer.h"
#include "addons/CAddonManager.h"
#include "documents/HDRTimelineDockWidget.h"
#include "documents/LastSaveSettings.h"
#include "web/CWebDownloads.h"

#include "GUI/CThreadSafePixmap.h"
#include "GUI/Clock.h"
#include "GUI/Cursors.h"
#include "GUI/Dialogs.h"
#include "GUI/StyleSheet.h"
#include "app/FileWrites.h"
#include "app/ProgramInfo.h"
#include "batch/statistic/HDRStatistic.h"
#include "documents/CDocuments.h"
#include "engine/MP_Timer.h"
#include "engine/opencl/OpenCLManager.h"
#include "model/CExposureSeries.h"
#include "postprocessing/CPostProcessing.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"
#include "postprocessing/options/HDROptionsWindow.h"
#include "views/HDRInfoDockWidget.h"
#include "views/ViewsResources.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QPushButton>
#include <QShortcut>

#include <iostream>

// The icons of the actions, kept by the linker through this reference.
static void initMainWindowResources()
{
    // A function-local static is initialised only once, so the resources are registered a single
    // time even when several windows are constructed.
    static const bool done = [] {
        initViewsResources();
        Q_INIT_RESOURCE(mainwindow);
        return true;
    }();
    (void)done;
}

namespace {

// Set by the constructor and cleared by the destructor only while it still points to that window.
HDRMainWindow* g_pInstance = nullptr;
// While non-empty, it replaces the dialogs: askQuestion and askSaveQuestion take its answer, and
// informUser prints to standard output.
HDRMainWindow::QuestionSeam g_questionSeam;

}  // namespace

HDRMainWindow* HDRMainWindow::instance() { return g_pInstance; }

void HDRMainWindow::setQuestionSeam(QuestionSeam seam) { g_questionSeam = std::move(seam); }
bool HDRMainWindow::hasQuestionSeam() { return bool(g_questionSeam); }

HDRMainWindow::HDRMainWindow(int openCLStatus, const QString& arguments, const QString& platform)
    : QMainWindow(nullptr), m_iOpenCLStatus(openCLStatus), m_sPlatform(platform)
{
    CStepTimer timer;
    initMainWindowResources();
    // Set before any host is built, so instance() already returns this window while the rest of
    // the constructor runs.
    g_pInstance = this;
    setCurrentMainWindow(this);
    // The widgets' dialogs, docks and sliders reach this window from here on.
    m_pLink = std::make_unique<CMainWindowLink>(this);
    m_sHomePath = QDir::homePath();
    m_sSettingsPath = Program::settingsFolderPath();
    // Worker threads' pixmaps are served from here on.
    m_pPixmapServer = new CPixmapServer(this);
    CPixmapServer::install(m_pPixmapServer);
    // The image tools see this window from here on.
    m_pViewsHost = std::make_unique<CMainWindowViewsHost>(this);
    m_pTimelineHost = std::make_unique<CMainWindowTimelineHost>(this);
    // The RAW development windows too.
    m_pRawHost = std::make_unique<CMainWindowRawHost>(this);
    m_pPresetsHost = std::make_unique<CMainWindowPresetsHost>(this);
    m_pPostProcessingDockHost = std::make_unique<CMainWindowPostProcessingDockHost>(this);
    createDocumentServices();
    m_pTextureLoader =
        std::make_unique<CTextureLoader>(m_sSettingsPath, QCoreApplication::applicationDirPath());
    m_pAddonManager = std::make_unique<CAddonManager>(m_sSettingsPath, this);
    m_sOpenCLVersion = getOpenCLManager()->versionString();
    // Runs last, after every host and service above exists, because its stages build the docks and
    // windows that reach them.
    buildSteps(timer, arguments);
}

HDRMainWindow::~HDRMainWindow()
{
    // The base class closes the window after this body: the docks it hides
    // then must not reach the slots of a window already taken apart.
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, this, nullptr);
    // From here on worker threads get null pixmaps.
    CPixmapServer::install(nullptr);
    // Released before the documents and the model host, in the reverse of the order the
    // constructor created the hosts.
    m_pLink.reset();
    m_pViewsHost.reset();
    if (m_pTimelineDock)
        m_pTimelineDock->setHost(nullptr);
    m_pRawHost.reset();
    m_pPostProcessingDockHost.reset();
    qApp->removeEventFilter(this);
    // The exposure series is held as a raw pointer and deleted here, while
    // m_pCurrentPostProcessing is only set to null.
    delete m_pExposureSeries;
    m_pExposureSeries = nullptr;
    m_pCurrentPostProcessing = nullptr;
    m_pDocuments.reset();
    m_pDocumentHost.reset();
    m_pPostProcessingHost.reset();
    m_pModelHost.reset();
    // Only clears the globals if they still name this window, so destroying an older window leaves
    // a newer registration alone.
    if (currentMainWindow() == this)
        setCurrentMainWindow(nullptr);
    if (g_pInstance == this)
        g_pInstance = nullptr;
}

void HDRMainWindow::buildSteps(CStepTimer& timer, const QString& arguments)
{
    LoadAllOrvikSeriesIniInformation();
    timer.step(" ms - LoadAllOrvikSeriesIniInformation");
    LoadAllLinkIniInformation();
    timer.step(" ms - LoadAllLinkIniInformation");
    removeUnusedAddonFiles();
    AddonLoadAllInformation();
    timer.step(" ms - AddonLoadAllInformation");
    createApplicationCursors();
    startServices(timer);
    createDocks(timer);
    createStartScreen(timer);
    createInfoDocks(timer);
    createWindows(timer);
    createImagePreview(timer);
    connectWorkflowSignals();
    createShortCuts();
    timer.step(" ms - createShortCuts");
    // Must follow createShortCuts because the tooltip text comes from magnifierLockShortcut's key;
    // the null checks skip it if either object was not created.
    if (m_pPostProcessingDockWidget && magnifierLockShortcut)
        m_pPostProcessingDockWidget->setRadarToolTip(
            magnifierLockShortcut->key().toString(QKeySequence::PortableText));
    createFileFilters();
    finishLayout(timer);
    // The start time is recorded just before the version and statistic downloads are started.
    m_dDownloadStart = GUI::nowMs();
    offerRecovery(arguments);
    startDownload("version");
    startDownload("statistic");
    // Installed last, so no application event reaches this window before its layout exists; the
    // destructor removes it again.
    qApp->installEventFilter(this);
}

void HDRMainWindow::startServices(CStepTimer& timer)
{
    m_pHDRStatistic = std::make_unique<HDRStatistic>(m_sSettingsPath);
    // Adds 1 to the start counter each time a main window is built.
    m_pHDRStatistic->add(QStringLiteral("m_iProgramStarted"), 1);
    timer.step(" ms - Create m_pHDRStatistic");
    m_iFontSizeMode = 1;
    applyStartStyle();
    QIcon::setThemeName(QStringLiteral("silk"));
    timer.step(" ms - setStyleSheetFromCSS");
    m_pOptionsWindow = new HDROptionsWindow(this);
    m_pOptionsWindow->setObjectName(QStringLiteral("options_window"));
    timer.step(" ms - createOptionsWindow");
    createActions();
    createMenus();
    createToolBars();
    timer.step(" ms - createToolBars");
    setContextMenuPolicy(Qt::NoContextMenu);
}

void HDRMainWindow::createFileFilters()
{
    m_sOpenFileFilter = CDocuments::openFileFilter();
    // Joined with ";;", which is the separator that Qt file dialogs use between filter entries.
    m_sSaveFileFilter = resultFileFilters().join(QStringLiteral(";;"));
    m_sSaveFileFilterHDR = QStringLiteral(
        "Radiance RGBE (*.hdr);;Open EXR (*.exr);;TIFF 32-Bit (*.tif32 *.tif)"
        ";;Portable Floatmap 32-Bit (*.pfm)");
    m_sProjectFileFilter = tr("Mireval Projektdatei") + QStringLiteral("(*.mirevalProject)");
}

void HDRMainWindow::finishLayout(CStepTimer& timer)
{
    updateWindowTitle();
    setAcceptDrops(true);
    restoreDefaultWindowState();
    // The automatic default layout is no user reset.
    m_pHDRStatistic->add(QStringLiteral("m_iWindowsResetted"), -1);
    // Saves the default layout right after it has been restored.
    storeWindowState(false);
    hideWorkspaceDocks();
    m_pInfoDockWidget->setHtml(m_sStartPageHtml);
    m_pInfoDockWidgetStart->setHtml(m_sStartPageHtml);
    timer.total(" ms - MainWindow Init");
}

void HDRMainWindow::loadTextures(const STextureGroups& groups)
{
    m_pTextureLoader->LoadAllTextures(groups);
}

// For example, the platform "Windows 10" gives "Windows 10 (x86 Client)".
QString HDRMainWindow::osName() const { return m_sPlatform + QStringLiteral(" (x86 Client)"); }

void HDRMainWindow::receiveMessage(const QString& text)
{
    std::cout << "Message received: " << text.toStdString() << std::endl;
    // The message is echoed to standard output before it is handed to runOrDefer.
    runOrDefer([this, text] { InterpretReceivedMessage(text, false); });
}

bool HDRMainWindow::safetyPromptsEnabled() const
{
    // Prompts count as enabled before startServices has created the options window.
    return !m_pOptionsWindow || m_pOptionsWindow->safetyPromptsEnabled();
}

bool HDRMainWindow::askQuestion(const QString& title, const QString& text)
{
    // When the seam is set, its answer is returned and no box is shown.
    if (g_questionSeam)
        return g_questionSeam(title, text);
    HDRMessageBox box(this, QMessageBox::Question, title, text, tr("Ja"), tr("Nein"));
    box.setStyleSheet(QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
    box.setAcceptDefault();
    box.exec();
    return box.isAccepted();
}

void HDRMainWindow::informUser(QMessageBox::Icon icon, const QString& title, const QString& text)
{
    if (g_questionSeam) {
        std::cout << title.toStdString() << ": " << text.toStdString() << std::endl;
        return;
    }
    HDRMessageBox box(this, icon, title, text, QString(), tr("Ok"));
    box.exec();
}

void HDRMainWindow::tellFileNotWritten(const QString& path)
{
    informUser(QMessageBox::Warning, tr("Warnung"), fileNotWrittenText(path));
}

// "Ja" 1, "Nein" 0; "Abbrechen" and closing the box -1.
int HDRMainWindow::askSaveQuestion()
{
    const QString title = tr("Warnung");
    const QString text = tr("Projekt nicht gespeichert. Speichern?");
    // The seam can only give 1 or 0, so the cancel result of -1 comes only from the real box.
    if (g_questionSeam)
        return g_questionSeam(title, text) ? 1 : 0;
    QMessageBox box(QMessageBox::Question, title, QString(), QMessageBox::NoButton);
    box.setInformativeText(text);
    box.setStyleSheet(expandStyleSheet(QStringLiteral(
        "QLabel { color: #STYLE_TEXTCOLOR; } QMessageBox { background-color: #STYLE_BACKGROUND; } "
        "QPushButton { min-width:85px; min-height: 20px; }")));
    QPushButton* yes = box.addButton(tr("Ja"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(tr("Nein"), QMessageBox::NoRole);
    box.addButton(tr("Abbrechen"), QMessageBox::RejectRole);
    box.exec();
    // Compares the clicked button against the two kept buttons, so both the cancel button and
    // closing the box fall through to -1.
    return box.clickedButton() == yes ? 1 : box.clickedButton() == no ? 0 : -1;
}
