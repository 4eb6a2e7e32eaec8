// Placeholder until the real window is part of the build: a hidden top-level
// dialog of the main window.
#pragma once

#include <QDialog>

class HDROperatorDockWidget;
class HDRPresetsDockWidget;

class HDRBatchWindow : public QDialog
{
    Q_OBJECT
public:
    HDRBatchWindow(QWidget* parent, HDROperatorDockWidget*, HDRPresetsDockWidget*)
        : QDialog(parent)
    {
    }
};
