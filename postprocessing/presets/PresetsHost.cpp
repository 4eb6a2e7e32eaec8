/*
 * Default folder, clock and fatal-exit behaviour of the host, plus the process-wide pointer that
 * presetsHost() resolves, falling back to a neutral instance.
 */
#include "PresetsHost.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>

#include <cstdlib>

QString IPresetsHost::settingsPath()
{
    return QDir::homePath() + QStringLiteral("/Mireval standard/");
}

QString IPresetsHost::systemPresetsPath() { return QDir::currentPath() + QStringLiteral("/settings/"); }

qint64 IPresetsHost::currentUtcSeconds() { return QDateTime::currentSecsSinceEpoch(); }

qint64 IPresetsHost::elapsedMs()
{
    // The function-local timer starts on the first call, so elapsedMs counts from that call, not
    // from program start.
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

void IPresetsHost::fatalNoPresets(const QString& title, const QString& text)
{
    QMessageBox::critical(nullptr, title, text, QMessageBox::Ok);
    std::exit(-1);
}

namespace {
IPresetsHost g_neutralHost;
IPresetsHost* g_pHost = nullptr;
}  // namespace

// Passing null to setPresetsHost reinstates the neutral host.
IPresetsHost& presetsHost() { return g_pHost ? *g_pHost : g_neutralHost; }
void setPresetsHost(IPresetsHost* host) { g_pHost = host; }
