// The nesting pause of the thumbnail timer around work on the main image:
// the outermost entry stops the timer, the outermost exit starts it again
// with 20 ms (an exit without entry starts it too).
#pragma once

class QTimer;

class CPreviewPause {
public:
    explicit CPreviewPause(QTimer& timer) : m_Timer(timer) {}

    void enter();
    void exit();
    int depth() const { return m_iDepth; }

    // Holds the pause for one scope.
    class CScope {
    public:
        explicit CScope(CPreviewPause& pause) : m_Pause(pause) { m_Pause.enter(); }
        ~CScope() { m_Pause.exit(); }
        CScope(const CScope&) = delete;
        CScope& operator=(const CScope&) = delete;

    private:
        CPreviewPause& m_Pause;
    };

private:
    QTimer& m_Timer;
    int m_iDepth = 0;
};
