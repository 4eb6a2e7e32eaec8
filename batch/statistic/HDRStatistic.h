// Usage counters of one run, kept in "statistic.ini" in the per-user settings
// folder. The counts stay on this computer: this class reads and writes that
// one file and nothing else, and its library links no network module.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

class HDRStatistic
{
public:
    static constexpr int kCounterCount = 75;

    explicit HDRStatistic(const QString& settingsPath);
    virtual ~HDRStatistic();

    // Adds delta to the counter of that name (the larger of both for the
    // three record counters), then rewrites the file when the counter
    // changed. Unknown names change nothing.
    void add(QString name, qint32 delta);
    // Writes the file whole; false when it could not be written (logged; the
    // previous file is kept).
    bool save();
    void load();
    void setSettingsPath(const QString& path);

    // The HTML page of the statistics window, rebuilt on every call.
    const QString& createReport();

    // The counter of that name; 0 for a name that is no counter.
    qint32 value(const QString& name) const;
    QString filePath() const;

    // Counter names in key order.
    static const char* counterName(int index);

private:
    QString m_sSettingsPath;
    QString m_sReport;
    std::array<qint32, kCounterCount> m_aiCounters{};
};
