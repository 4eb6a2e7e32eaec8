// Placeholder until the real dock is part of the build: the object the main
// window creates, with the signals it connects.
#pragma once

#include "GUI/Dialogs.h"

class CCompareDockWidget : public HDRDockWidget
{
    Q_OBJECT
public:
    explicit CCompareDockWidget(QWidget* parent = nullptr)
        : HDRDockWidget(QString(), parent)
    {
    }
    void helpText(QString& text) override { text.clear(); }
    void updateDockSize(bool) {}

signals:
    void SigClosed();
};
