// Placeholder until the real dock is part of the build: the object the main
// window creates, with the signals it connects.
#pragma once

#include "GUI/Dialogs.h"

class HDRPresetsDockWidget : public HDRDockWidget
{
    Q_OBJECT
public:
    HDRPresetsDockWidget(const QString& title, QWidget* parent = nullptr, Qt::WindowFlags flags = {})
        : HDRDockWidget(title, parent, flags)
    {
    }
    void helpText(QString& text) override { text.clear(); }
    void stopPreviewCreation() {}
    void updatePresetPreviews(bool) {}

signals:
    void combineClicked();
};
