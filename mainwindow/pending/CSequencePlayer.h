// Placeholder until the real window is part of the build: a hidden top-level
// dialog of the main window.
#pragma once

#include <QDialog>

class CSequencePlayer : public QDialog
{
    Q_OBJECT
public:
    explicit CSequencePlayer(QWidget* parent = nullptr)
        : QDialog(parent)
    {
    }
};
