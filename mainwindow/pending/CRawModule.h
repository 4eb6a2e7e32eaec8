// Placeholder until the real window is part of the build: a hidden top-level
// dialog of the main window.
#pragma once

#include <QDialog>

class CShortcutSettings;

class CRawModule : public QDialog
{
    Q_OBJECT
public:
    explicit CRawModule(QWidget* parent = nullptr)
        : QDialog(parent)
    {
    }

    void setShortcuts(CShortcutSettings*) {}
};
