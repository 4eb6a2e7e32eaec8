// Placeholder until the real window is part of the build: a hidden top-level
// dialog of the main window.
#pragma once

#include <QDialog>

class CShortcutSettings;

class HDRAlgorithmBrowser : public QDialog
{
    Q_OBJECT
public:
    explicit HDRAlgorithmBrowser(QWidget* parent = nullptr)
        : QDialog(parent)
    {
    }

    void setShortcuts(CShortcutSettings*) {}
};
