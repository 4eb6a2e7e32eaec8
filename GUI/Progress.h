// Progress of long operations: a progress object for the length of one
// operation combines the fractions of its levels into one bar, shows an
// always-on-top window after a delay, logs coloured lines and, after an
// error line, keeps the window open until the user clicks Continue.
#pragma once

#include <QMetaType>
#include <QMutex>
#include <QRect>
#include <QString>
#include <QThread>
#include <QVector>
#include <QWaitCondition>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QTextEdit;

typedef float f32;

struct SMessage
{
    int level = 0;
    QString text;
    int type = 0;           // 0 information, 1 warning, 2 error
    float fraction = -1.0f; // 0..1, or -1 for none
};
Q_DECLARE_METATYPE(SMessage)

struct SProgressLevel
{
    int level = 0;
    float fraction = 0.0f;
};

class HDRProgressWindow : public QWidget
{
    Q_OBJECT
public:
    HDRProgressWindow();

    QPushButton* enableStop(bool showLog);
    void showErrorPrompt();
    int highestMessageType() const { return m_iHighestType; }
    void setBaseTitle(const QString& title) { m_sBaseTitle = title; }

    QTextEdit* log() const { return m_pLog; }
    QProgressBar* bar() const { return m_pBar; }
    QLabel* waitIcon() const { return m_pWaitIcon; }
    QPushButton* continueButton() const { return m_pContinueButton; }
    QPushButton* stopButton() const { return m_pStopButton; }

    // Forgets the remembered place of progress windows (a new run).
    static void forgetPlacement();

public slots:
    void receiveMessage(SMessage message, f32 overall);
    void updateWindowTitle(QString text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QString m_sBaseTitle;
    QTextEdit* m_pLog = nullptr;
    QProgressBar* m_pBar = nullptr;
    QLabel* m_pWaitIcon = nullptr;
    QPushButton* m_pContinueButton = nullptr;
    QPushButton* m_pStopButton = nullptr;
    int m_iHighestType = 0;
};

class HDRProgressThread : public QThread
{
    Q_OBJECT
public:
    HDRProgressThread(int levelCount, int showDelayMs);
    ~HDRProgressThread() override;

    void finish();
    HDRProgressWindow* window() const { return m_pWindow; }

    // Level bookkeeping used by the free functions below.
    void beginLevel(int level, bool closeLevels);
    void post(const SMessage& message);
    float overallFraction() const;
    void setTitle(const QString& text);

signals:
    void showWindow();
    void repaintWindow();
    void sendMessage(SMessage message, f32 overall);
    void updateWindowTitle(QString text);

public slots:
    void continueClicked();

protected:
    void run() override;

private:
    QVector<SProgressLevel> m_Levels;
    int m_iLevelCount = 1;
    bool m_bLevelsClosed = false;
    QMutex m_Mutex;
    QWaitCondition m_Wait;
    bool m_bFinished = false;
    bool m_bWaitingForContinue = false;
    int m_iShowDelay = 0;
    double m_dStartMs = 0.0;  // construction time on the widget library's clock
    HDRProgressWindow* m_pWindow = nullptr;
};

// The progress object constructed last and not yet destroyed (null if none).
HDRProgressThread* currentProgress();

void finishCurrentProgress();
void beginProgressLevel(int level, bool closeLevels);
void progressMessage(int level, const QString& text, int type, float fraction);
void progressText(int level, const QString& text, int type);
void progressFraction(int level, float fraction);
void setProgressTitle(const QString& text);
void placeProgressWindow(QWidget* window);

// Routes the engine's progress reports to the current progress.
void installProgressSink();
