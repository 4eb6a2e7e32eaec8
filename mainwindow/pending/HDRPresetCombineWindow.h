// Placeholder until the real window is part of the build: a hidden top-level
// dialog of the main window.
#pragma once

#include <QDialog>

class HDRPresetsDockWidget;

class HDRPresetCombineWindow : public QDialog
{
    Q_OBJECT
public:
    HDRPresetCombineWindow(QWidget* parent, HDRPresetsDockWidget*)
        : QDialog(parent)
    {
    }
};
