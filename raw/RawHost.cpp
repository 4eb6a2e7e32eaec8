/*
 * Supplies rawHost(): the host the main window installed, or else a file-local neutral host that
 * answers with the home folder, develops nothing and prints a notice to standard output.
 */
#include "RawHost.h"

#include <QDir>
#include <QTextStream>

namespace {

class CNeutralRawHost : public IRawHost {
public:
    QString homeFolder() const override { return QDir::homePath(); }
    QString settingsPath() const override { return QDir::homePath() + "/Mireval standard/"; }
    void developRawSeries(SRawValueBlock) override
    {
        QTextStream(stdout) << "IRawHost::developRawSeries() -> No main window." << Qt::endl;
    }
    void takeDeghostSettingsFromRawDevelopment() override {}
};

CNeutralRawHost g_neutralHost;
IRawHost* g_pHost = nullptr;

}  // namespace

IRawHost& rawHost() { return g_pHost ? *g_pHost : g_neutralHost; }

void setRawHost(IRawHost* host) { g_pHost = host; }
