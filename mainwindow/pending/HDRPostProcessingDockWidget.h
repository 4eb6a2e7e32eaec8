// Placeholder until the real dock is part of the build: the object the main
// window creates, with the signals it connects.
#pragma once

#include "GUI/Dialogs.h"

class HDRPostProcessingDockWidget : public HDRDockWidget
{
    Q_OBJECT
public:
    HDRPostProcessingDockWidget(const QString& title, QWidget* parent = nullptr, Qt::WindowFlags flags = {})
        : HDRDockWidget(title, parent, flags)
    {
    }
    void helpText(QString& text) override { text.clear(); }
    void setSettingsFolder(const QString& folder) { m_sSettingsFolder = folder; }
    void loadCollapsibleState() {}
    void setRadarToolTip(const QString& keys) { m_sRadarKeys = keys; }
    QString radarToolTipKeys() const { return m_sRadarKeys; }

public slots:
    void OnRadarLock() {}

signals:
    void updateCurrentPostProcessing();

private:
    QString m_sSettingsFolder;
    QString m_sRadarKeys;
};
