// Placeholder until the real dock is part of the build: the object the main
// window creates, with the signals it connects.
#pragma once

#include "GUI/Dialogs.h"

class HDRTimelineDockWidget : public HDRDockWidget
{
    Q_OBJECT
public:
    HDRTimelineDockWidget(const QString& title, QWidget* parent = nullptr, Qt::WindowFlags flags = {})
        : HDRDockWidget(title, parent, flags)
    {
    }
    void helpText(QString& text) override { text.clear(); }
    void adjustFloatingDockSize(bool) {}
    int entryCount() const { return m_iEntries; }
    void setEntryCount(int entries) { m_iEntries = entries; }
    // How many of the oldest undo points have to go, and pruning them.
    int undoPointsToPrune(int, int) const { return m_iToPrune; }
    void setUndoPointsToPrune(int count) { m_iToPrune = count; }
    void pruneUndoPoints(int, int, int count) { m_iPruned += count; }
    int prunedCount() const { return m_iPruned; }

signals:
    void SigClosed();

private:
    int m_iEntries = 0;
    int m_iToPrune = 0;
    int m_iPruned = 0;
};
