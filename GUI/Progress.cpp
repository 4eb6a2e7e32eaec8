/*
 * A progress object registers itself as the current one, builds its window in the constructing
 * thread and starts a thread that only waits. That thread shows the window through a queued signal
 * once the show delay has passed, unless the run has finished first. It then waits for finish()
 * and, after an error, for Continue. The free functions forward to the current object: post
 * records per-level fractions, averages them over the level count and queues text and overall
 * fraction to the window. finish() shows an error prompt when a type-2 message was seen and keeps
 * pumping events until Continue is clicked. A window moved by the user stores its place in
 * file-level rectangles for later windows.
 */
#include "Progress.h"

#include "Clock.h"
#include "MainWindowLink.h"
#include "Resources.h"
#include "StyleSheet.h"

#include "engine/MP_Progress.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMutexLocker>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Set by the constructor and cleared by the destructor; the free functions do nothing while it is
// null.
HDRProgressThread* g_current = nullptr;
// Frame the user last moved a window to; a negative width means none, and the window is centred
// instead.
QRect g_rememberedRect(-1, -1, -1, -1);
// First frame seen by moveEvent; only frames different from it count as the user's choice.
QRect g_firstPlacementRect(-1, -1, -1, -1);

// The #STYLE_ placeholders are filled in by expandStyleSheet before use.
const char* const kBarStyle =
    "QProgressBar { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #STYLE_BACKGROUND, stop: 0.50 "
    "#STYLE_BACKGROUND+1, stop: 1.0 #STYLE_BACKGROUND); border: 1px solid #STYLE_BORDERCOLOR; border-radius: "
    "STYLE_BORDERRADIUS; color: #STYLE_PROBARTEXTCOL; font: bold 11px; text-align: center; } QProgressBar::chunk "
    "{ background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #STYLE_MAINCOLOR-1, stop: 0.50 "
    "#STYLE_MAINCOLOR+3, stop: 1.0 #STYLE_MAINCOLOR-2);  border-radius: STYLE_BORDERRADIUS-2; margin:  2px;  "
    "color: #STYLE_PROBARTEXTCOL; }";

QString tooltip(const QString& text)
{
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

QPushButton* makeIconButton(QWidget* parent, const char* icon, const QString& tip, const QString& style)
{
    auto* button = new QPushButton(parent);
    button->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
    button->setFixedSize(34, 34);
    button->setToolTip(tooltip(tip));
    button->setStyleSheet(style);
    return button;
}

// Type 1 and type 2 get their own colours; every other type, including 0, gets the third colour.
QColor colorOfType(int type)
{
    if (type == 1)
        return QColor(255, 255, 128);
    if (type == 2)
        return QColor(255, 128, 128);
    return QColor(128, 255, 128);
}

// User input is left queued, so clicks are not handled during a progress update while repaints and
// queued calls still run.
void processPendingEvents() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

// Engine reports carry only a fraction, so they move the bar without adding log text.
void engineSink(int32_t level, float fraction) { progressFraction(level, fraction); }

// The function-local static registers once; queued connections need SMessage and the "f32"
// spelling used in the signals registered as metatypes.
void registerTypes()
{
    static const bool done = [] {
        qRegisterMetaType<SMessage>("SMessage");
        qRegisterMetaType<float>("f32");
        return true;
    }();
    (void)done;
}

}  // namespace

// ---- window -----------------------------------------------------------------

HDRProgressWindow::HDRProgressWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    initGuiResources();
    // While shown, input to the application's other windows is blocked.
    setWindowModality(Qt::ApplicationModal);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(10, 5, 10, 5);
    auto* row1 = new QHBoxLayout;
    auto* row2 = new QHBoxLayout;
    row1->setContentsMargins(0, 0, 0, 0);
    row2->setContentsMargins(0, 0, 0, 0);
    main->addLayout(row1);
    main->addLayout(row2);

    m_pLog = new QTextEdit(this);
    m_pLog->setReadOnly(true);
    m_pLog->setFixedHeight(200);
    m_pLog->setStyleSheet(expandStyleSheet(readTextResource(QStringLiteral(":/styles/progress_log.css"))));
    // The log stays hidden until enableStop asks for it or an error prompt shows it.
    m_pLog->hide();
    row1->addWidget(m_pLog);

    m_pBar = new QProgressBar(this);
    m_pBar->setFixedWidth(400);
    m_pBar->setRange(0, 100);
    m_pBar->setValue(0);
    m_pBar->setTextVisible(true);
    m_pBar->setStyleSheet(expandStyleSheet(QString::fromLatin1(kBarStyle)));
    row2->addWidget(m_pBar);

    m_pWaitIcon = new QLabel(this);
    m_pWaitIcon->setPixmap(QIcon::fromTheme(QStringLiteral("ProgressWait")).pixmap(32));
    m_pWaitIcon->setAlignment(Qt::AlignCenter);
    m_pWaitIcon->setScaledContents(false);
    m_pWaitIcon->setFixedSize(34, 34);
    row2->addWidget(m_pWaitIcon);

    const QString buttonStyle = expandStyleSheet(readTextResource(QStringLiteral(":/styles/progress_button.css")));
    m_pContinueButton = makeIconButton(this, "ProgressContinue", tr("Fortfahren"), buttonStyle);
    m_pContinueButton->hide();
    row2->addWidget(m_pContinueButton);
    m_pStopButton = makeIconButton(this, "ProgressStop", tr("Abbrechen"), buttonStyle);
    m_pStopButton->setEnabled(false);
    m_pStopButton->hide();
    row2->addWidget(m_pStopButton);

    // The window is centred, or moved to the remembered place, before its size is fixed.
    placeProgressWindow(this);
    setFixedSize(size());
}

// After this, the next window is centred again and moves are judged afresh.
void HDRProgressWindow::forgetPlacement()
{
    g_rememberedRect = QRect(-1, -1, -1, -1);
    g_firstPlacementRect = QRect(-1, -1, -1, -1);
}

// Swaps the wait icon for an enabled stop button, optionally shows the log, and places the window
// again because its content changed; the caller connects the returned button.
QPushButton* HDRProgressWindow::enableStop(bool showLog)
{
    m_pWaitIcon->hide();
    m_pContinueButton->hide();
    m_pStopButton->setEnabled(true);
    m_pStopButton->show();
    if (showLog)
        m_pLog->show();
    placeProgressWindow(this);
    return m_pStopButton;
}

void HDRProgressWindow::showErrorPrompt()
{
    m_pWaitIcon->hide();
    m_pContinueButton->show();
    // Posts a type-2 line with no fraction, so the bar stays and the error line lands in the log
    // that is shown next.
    progressMessage(0, QCoreApplication::translate("HDRProgressWindow",
                                                   "Es ist ein Fehler aufgetreten, Protokoll oder fortfahren"),
                    2, -1.0f);
    m_pLog->show();
    placeProgressWindow(this);
}

void HDRProgressWindow::receiveMessage(SMessage message, f32 overall)
{
    // Each non-empty text becomes a new block, except in an empty log, coloured by type. An
    // overall fraction of 0.257 sets the bar to 25 (truncated); 0 or less leaves the bar
    // unchanged.
    if (!message.text.isEmpty()) {
        QTextCursor cursor(m_pLog->document());
        cursor.movePosition(QTextCursor::End);
        if (!m_pLog->document()->isEmpty())
            cursor.insertBlock();
        QTextCharFormat format;
        format.setForeground(colorOfType(message.type));
        cursor.insertText(message.text, format);
    }
    if (overall > 0.0f)
        m_pBar->setValue(int(overall * 100.0f));
    // Kept for finish(), which treats 2 or more as an error.
    m_iHighestType = std::max(m_iHighestType, message.type);
}

void HDRProgressWindow::updateWindowTitle(QString text)
{
    setWindowTitle(m_sBaseTitle + QLatin1Char(' ') + text);
}

void HDRProgressWindow::paintEvent(QPaintEvent*) {}
void HDRProgressWindow::showEvent(QShowEvent*) {}

// A frame that differs from the first one seen is stored and reused by placeProgressWindow for
// later windows until forgetPlacement.
void HDRProgressWindow::moveEvent(QMoveEvent*)
{
    const QRect frame = frameGeometry();
    if (g_firstPlacementRect.width() < 0 || g_firstPlacementRect.height() < 0)
        g_firstPlacementRect = frame;
    if (frame != g_firstPlacementRect)
        g_rememberedRect = frame;
}

// The title bar cannot close the window; it goes away with its progress object.
void HDRProgressWindow::closeEvent(QCloseEvent* event) { event->ignore(); }

// A remembered place wins; otherwise the window is centred on the main widget or the primary
// screen. A main widget at (100,50) sized 800x600 gives right 899 and bottom 649, so the centre is
// (499,349).
void placeProgressWindow(QWidget* window)
{
    window->adjustSize();
    QRect frame = window->frameGeometry();
    if (g_rememberedRect.width() > 0) {
        frame = g_rememberedRect;
    } else {
        QRect g;
        IMainWindowLink* link = mainWindowLink();
        if (link && link->mainWidget())
            g = link->mainWidget()->geometry();
        else if (QScreen* screen = QGuiApplication::primaryScreen())
            g = screen->availableGeometry();
        if (g.isValid())
            frame.moveCenter(QPoint((g.left() + g.right()) / 2, (g.top() + g.bottom()) / 2));
    }
    window->move(frame.topLeft());
}

// ---- progress object ----------------------------------------------------------

HDRProgressThread::HDRProgressThread(int levelCount, int showDelayMs)
    : m_iLevelCount(levelCount), m_iShowDelay(showDelayMs), m_dStartMs(GUI::nowMs())
{
    // Queued slots on the window run in this constructing thread's event loop, not in the progress
    // thread.
    g_current = this;
    installProgressSink();
    m_pWindow = new HDRProgressWindow;
    const QString title = tr("Fortschritt");
    m_pWindow->setBaseTitle(title);
    m_pWindow->setWindowTitle(title);
    m_pWindow->setStyleSheet(expandStyleSheet(QStringLiteral("QWidget { background-color: #STYLE_BACKGROUND; }")));

    registerTypes();
    connect(this, &HDRProgressThread::showWindow, m_pWindow, &QWidget::show, Qt::QueuedConnection);
    connect(this, &HDRProgressThread::repaintWindow, m_pWindow, qOverload<>(&QWidget::update),
            Qt::QueuedConnection);
    connect(this, &HDRProgressThread::sendMessage, m_pWindow, &HDRProgressWindow::receiveMessage,
            Qt::QueuedConnection);
    connect(this, &HDRProgressThread::updateWindowTitle, m_pWindow, &HDRProgressWindow::updateWindowTitle,
            Qt::QueuedConnection);
    connect(m_pWindow->continueButton(), &QPushButton::clicked, this, &HDRProgressThread::continueClicked,
            Qt::QueuedConnection);

    // With no delay, the window is shown before the work starts, and pending events are processed
    // so it actually appears.
    if (m_iShowDelay == 0) {
        emit showWindow();
        emit repaintWindow();
        processPendingEvents();
    }
    start(QThread::InheritPriority);
}

HDRProgressThread::~HDRProgressThread()
{
    // finish() joins the thread before the window it signals is deleted.
    finish();
    delete m_pWindow;
    g_current = nullptr;
}

void HDRProgressThread::run()
{
    {
        QMutexLocker lock(&m_Mutex);
        // The delay runs from the construction, not from the moment the
        // thread got its first time slice.
        const double left = m_iShowDelay - (GUI::nowMs() - m_dStartMs);
        if (GUI::waitOn(m_Wait, m_Mutex, int(std::ceil(left)), [this] { return m_bFinished; }) &&
            !m_bWaitingForContinue)
            return;
    }
    // The show is queued to the window's thread; this thread only waits.
    emit showWindow();
    QMutexLocker lock(&m_Mutex);
    // Waits in 250 ms slices; continueClicked wakes nobody, so the timeout is what notices the
    // cleared flag.
    while (!m_bFinished)
        m_Wait.wait(&m_Mutex, 250);
    while (m_bWaitingForContinue)
        m_Wait.wait(&m_Mutex, 250);
}

void HDRProgressThread::finish()
{
    bool alreadyFinished = false;
    {
        QMutexLocker lock(&m_Mutex);
        alreadyFinished = m_bFinished;
    }
    if (!alreadyFinished) {
        // Messages that worker threads posted may still be queued for the
        // window; they count towards its highest message type.
        if (QThread::currentThread() == m_pWindow->thread())
            QCoreApplication::sendPostedEvents(m_pWindow, QEvent::MetaCall);
        // The prompt posts a message and processes events, so it runs before
        // the mutex is taken.
        const bool error = m_pWindow->highestMessageType() >= 2;
        // Only the first call decides about the error prompt; later calls skip straight to the
        // wait loop.
        if (error)
            m_pWindow->showErrorPrompt();
        QMutexLocker lock(&m_Mutex);
        m_bFinished = true;
        m_bWaitingForContinue = error;
        m_Wait.wakeAll();
    }
    // Pumps all events, including user input, every 50 ms, so a Continue click reaches
    // continueClicked through its queued connection; the loop ends on Continue or once the thread
    // has stopped.
    for (;;) {
        {
            QMutexLocker lock(&m_Mutex);
            if (!m_bWaitingForContinue || !isRunning())
                break;
            m_Wait.wait(&m_Mutex, 50);
        }
        QCoreApplication::processEvents();
    }
    // Joins the thread; after an error this returns only once Continue has let run() end.
    wait();
}

void HDRProgressThread::continueClicked()
{
    QMutexLocker lock(&m_Mutex);
    m_bWaitingForContinue = false;
}

// A level is added once, at fraction 0; once closeLevels is passed, no new levels are added.
void HDRProgressThread::beginLevel(int level, bool closeLevels)
{
    if (m_bLevelsClosed)
        return;
    const bool known = std::any_of(m_Levels.begin(), m_Levels.end(),
                                   [level](const SProgressLevel& l) { return l.level == level; });
    if (!known)
        m_Levels.append(SProgressLevel{level, 0.0f});
    m_bLevelsClosed = closeLevels;
}

// With a level count of 3 and fractions 1.0 and 0.5, the result is 1/3 + 0.5/3 = 0.5; more levels
// than the count are clamped to 1.
float HDRProgressThread::overallFraction() const
{
    // A level count of 0 has no overall fraction (callers pass 1 or more).
    if (m_iLevelCount == 0)
        return 0.0f;
    const float divisor = float(unsigned(m_iLevelCount));
    float sum = 0.0f;
    for (const SProgressLevel& l : m_Levels)
        sum += l.fraction / divisor;
    return std::clamp(sum, 0.0f, 1.0f);
}

// A level's fraction only rises: -1 and smaller values are ignored. A message for an unknown level
// is dropped completely once levels are closed; before that it is still sent, but the level is not
// added.
void HDRProgressThread::post(const SMessage& message)
{
    auto it = std::find_if(m_Levels.begin(), m_Levels.end(),
                           [&](const SProgressLevel& l) { return l.level == message.level; });
    if (it != m_Levels.end()) {
        if (message.fraction >= 0.0f && message.fraction >= it->fraction)
            it->fraction = message.fraction;
    } else if (m_bLevelsClosed) {
        return;
    }
    emit sendMessage(message, overallFraction());
    emit repaintWindow();
    processPendingEvents();
}

// The window shows the text after its base title and a space.
void HDRProgressThread::setTitle(const QString& text)
{
    emit updateWindowTitle(text);
    emit repaintWindow();
}

// ---- free functions -------------------------------------------------------------

HDRProgressThread* currentProgress() { return g_current; }

// Does nothing without a current progress object.
void finishCurrentProgress()
{
    if (g_current)
        g_current->finish();
}

void beginProgressLevel(int level, bool closeLevels)
{
    if (g_current)
        g_current->beginLevel(level, closeLevels);
}

void progressMessage(int level, const QString& text, int type, float fraction)
{
    if (!g_current)
        return;
    SMessage message;
    message.level = level;
    message.text = text;
    message.type = type;
    message.fraction = fraction;
    g_current->post(message);
}

// Text without a fraction; the bar stays where it is.
void progressText(int level, const QString& text, int type) { progressMessage(level, text, type, -1.0f); }
// Fraction without text, at type 0, so it never marks an error.
void progressFraction(int level, float fraction) { progressMessage(level, QString(), 0, fraction); }

void setProgressTitle(const QString& text)
{
    if (g_current)
        g_current->setTitle(text);
}

// Each progress constructor calls this, so engine reports always reach the current object.
void installProgressSink() { MP_SetProgressSink(&engineSink); }
