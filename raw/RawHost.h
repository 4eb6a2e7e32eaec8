// What the RAW development windows need of the main window: its folders, the
// development of the whole series and the operator dock's share of the
// de-ghosting settings (questions and the confirmation switch come through
// the views' host). The main window installs a host; without one the windows
// use the user's home folder and develop nothing.
#pragma once

#include "model/RawModuleValues.h"

#include <QString>

class IRawHost {
public:
    virtual ~IRawHost() = default;

    // The home folder the main window recorded at start.
    virtual QString homeFolder() const = 0;
    // The per-user program folder, ending with "/".
    virtual QString settingsPath() const = 0;
    // Develops every exposure of the current series with the values.
    virtual void developRawSeries(SRawValueBlock values) = 0;
    // The HDR operator dock copies the import dialog's de-ghosting controls.
    virtual void takeDeghostSettingsFromRawDevelopment() = 0;
};

IRawHost& rawHost();
// Installs the host (null: the neutral one).
void setRawHost(IRawHost* host);
