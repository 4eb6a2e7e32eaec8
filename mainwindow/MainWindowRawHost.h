// The RAW development windows' view of the main window: its folders, the
// development of the current series and the operator dock's copy of the
// de-ghosting settings. Installed while the window lives.
#pragma once

#include "raw/RawHost.h"

class HDRMainWindow;

class CMainWindowRawHost : public IRawHost {
public:
    explicit CMainWindowRawHost(HDRMainWindow* window);
    ~CMainWindowRawHost() override;

    QString homeFolder() const override;
    QString settingsPath() const override;
    void developRawSeries(SRawValueBlock values) override;
    void takeDeghostSettingsFromRawDevelopment() override;

private:
    HDRMainWindow* m_pWindow;
};
