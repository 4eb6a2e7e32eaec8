// Placeholder until the usage statistics are part of the build: named
// counters in memory, created with the settings folder.
#pragma once

#include <QHash>
#include <QString>

class HDRStatistic
{
public:
    explicit HDRStatistic(const QString& settingsFolder)
        : m_sSettingsFolder(settingsFolder)
    {
    }

    void add(const QString& counter, int delta) { m_Counters[counter] += delta; }
    int value(const QString& counter) const { return m_Counters.value(counter); }

private:
    QString m_sSettingsFolder;
    QHash<QString, int> m_Counters;
};
