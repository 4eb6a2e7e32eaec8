// Placeholder until the real window is part of the build: a hidden top-level
// dialog of the main window.
#pragma once

#include <QDialog>

class HDROptionsWindow : public QDialog
{
    Q_OBJECT
public:
    explicit HDROptionsWindow(QWidget* parent = nullptr)
        : QDialog(parent)
    {
    }

    // "ToolTips/enabled": whether the program shows tool tips.
    bool toolTipsEnabled() const { return m_bToolTips; }
    void setToolTipsEnabled(bool on) { m_bToolTips = on; }

    // "Sicherheitsabfragen immer anzeigen", the allowed number of undo points
    // and the minimal free space for them.
    bool safetyPromptsEnabled() const { return m_bSafetyPrompts; }
    void setSafetyPromptsEnabled(bool on) { m_bSafetyPrompts = on; }
    int undoAmount() const { return 10; }
    int undoSafetyMem() const { return 1; }

private:
    bool m_bToolTips = true;
    bool m_bSafetyPrompts = true;
};
