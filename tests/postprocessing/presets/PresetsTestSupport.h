// A presets host over temporary folders whose answers the tests set and
// whose calls they read back, and small preset files to load.
#pragma once

#include "FileContents.h"

#include "postprocessing/presets/PresetsHost.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <ostream>
#include <vector>

// Answers from the public fields below and records each call into the lists, so tests set up a
// situation and then read back what the code asked for.
class FakePresetsHost : public IPresetsHost {
public:
    FakePresetsHost()
    {
        // Both folders are made before registering, so code that scans them finds them present and
        // empty.
        QDir().mkpath(system());
        QDir().mkpath(user());
        setPresetsHost(this);
    }
    // Unregisters, so no later test reaches a host that has been destroyed.
    ~FakePresetsHost() override { setPresetsHost(nullptr); }

    // Paths end in a slash, so callers can append a file name directly.
    QString system() const { return m_Dir.filePath(QStringLiteral("program/settings")) + "/"; }
    QString user() const { return m_Dir.filePath(QStringLiteral("home")) + "/"; }
    QString path(const QString& name) const { return m_Dir.filePath(name); }

    // m_sUserOverride, when set, replaces the user folder.
    QString settingsPath() override { return m_sUserOverride.isEmpty() ? user() : m_sUserOverride; }
    QString systemPresetsPath() override { return system(); }
    bool safetyPrompts() override { return m_bSafety; }
    bool isAddonLoaded(int index) override { return m_addons.contains(index); }
    QString addonPresetFolder(int index) override { return m_addons.value(index); }
    void countUsage(const char* counter) override { m_counters.append(QLatin1String(counter)); }
    SPresetImage seriesPreviewImage() override
    {
        // An empty image until a test fills m_preview. The current and master exposure images give
        // the same answer.
        return m_preview.empty() ? SPresetImage() : SPresetImage{m_preview.data(), m_iWidth, m_iHeight};
    }
    int seriesFullWidth() override { return m_iWidth; }
    int seriesFullHeight() override { return m_iHeight; }
    SPresetImage currentImage() override { return seriesPreviewImage(); }
    SPresetImage masterExposureImage() override { return seriesPreviewImage(); }
    bool previewMode() override { return m_bPreview; }
    void togglePreviewMode() override
    {
        m_bPreview = !m_bPreview;
        ++m_iToggles;
    }
    bool writeResultImage(const QString& path, const SPresetImage&, int) override
    {
        m_written.append(path);
        // QString::contains with an empty string is true, so the empty check is what makes every
        // write succeed when no failing part is set.
        return !path.contains(m_sFailWrite) || m_sFailWrite.isEmpty();
    }
    int runVariantBrowser(const QVector<const uint8_t*>& pictures, int width, int height,
                          const QStringList& names) override
    {
        m_iBrowserWidth = width;
        m_iBrowserHeight = height;
        m_browserNames = names;
        return m_iBrowserChoice;
    }
    // Reports an abort once more than m_iAbortAfter writes are recorded. -1 never aborts, and
    // clearing sets -1 back.
    bool userAbort() override { return m_iAbortAfter >= 0 && m_written.size() > m_iAbortAfter; }
    void clearUserAbort() override { m_iAbortAfter = -1; }
    bool askQuestion(QWidget*, const QString& title, const QString&, const QString&, const QString&,
                     const QString&) override
    {
        m_questions.append(title);
        // Adds the time a user is pretended to spend on the question to the elapsed clock.
        m_iElapsed += m_iQuestionMs;
        return m_bAnswer;
    }
    void showInformation(QWidget*, const QString& title, const QString& text, const QString&,
                         const QString&) override
    {
        m_messages.append(title + "|" + text);
    }
    bool askText(QWidget*, const QString&, const QString&, QString* text, const QString&,
                 const QString&, const QString&) override
    {
        // The proposed name is recorded. A refusal leaves the text unchanged, and a yes replaces
        // it with m_sText.
        m_proposals.append(*text);
        if (!m_bAnswer)
            return false;
        *text = m_sText;
        return true;
    }
    QStringList openFileNames(QWidget*, const QString&, const QString&, const QString&) override
    {
        return m_openFiles;
    }
    QString saveFileName(QWidget*, const QString&, const QString& proposal, const QString&) override
    {
        m_proposals.append(proposal);
        return m_sSaveFile;
    }
    QString existingFolder(QWidget*, const QString&, const QString&) override { return m_sFolder; }
    qint64 currentUtcSeconds() override { return m_iNow; }
    // Each call advances the clock by 10 ms, so two readings are never equal.
    qint64 elapsedMs() override { return m_iElapsed += 10; }
    void setThumbnailTime(int ms) override { m_times.append(ms); }
    void openUrl(const QUrl& url) override { m_opened.append(url); }
    void fatalNoPresets(const QString& title, const QString&) override { m_fatal.append(title); }

    QTemporaryDir m_Dir;
    QMap<int, QString> m_addons;
    bool m_bSafety = true;
    bool m_bAnswer = true;
    bool m_bPreview = true;
    int m_iToggles = 0;
    QString m_sText;
    QString m_sUserOverride;
    QString m_sSaveFile;
    QString m_sFolder;
    QString m_sFailWrite;
    QStringList m_openFiles;
    QStringList m_counters, m_questions, m_messages, m_proposals, m_fatal, m_written;
    QStringList m_browserNames;
    QList<QUrl> m_opened;
    QList<int> m_times;
    int m_iBrowserChoice = -1, m_iBrowserWidth = 0, m_iBrowserHeight = 0;
    int m_iAbortAfter = -1;
    // The current time that the host reports. The combine tests give preset a the same stamp.
    qint64 m_iNow = 1800000000;
    qint64 m_iElapsed = 0;
    qint64 m_iQuestionMs = 0;
    std::vector<uint16_t> m_preview;
    int m_iWidth = 0, m_iHeight = 0;
};

// A preset file with one brightness operator (or none) and the header.
inline void writePreset(const QString& path, const QString& category, const QString& name,
                        int stamp, const QString& tag = QString(), bool withOperator = true)
{
    // Writes through QSettings in INI form: the header keys, then at most one active operator with
    // a single parameter value of 600.
    QSettings ini(path, QSettings::IniFormat);
    ini.setValue("TimeStamp", stamp);
    ini.setValue("DisplayName", name);
    ini.setValue("Category", category);
    ini.setValue("SearchTag", tag);
    ini.setValue("VersionMajor", 1);
    ini.setValue("VersionMinor", 21);
    ini.setValue("VersionBuild", 2653);
    ini.setValue("VersionFamily", 5);
    if (withOperator) {
        ini.setValue("Operator_000000/Kernel", "MP_calcPixelBasicTools");
        ini.setValue("Operator_000000/bActive", true);
        ini.setValue("Operator_000000/Parameter_0/eType", 0);
        ini.setValue("Operator_000000/Parameter_0/pfValues/size", 1);
        ini.setValue("Operator_000000/Parameter_0/pfValues/1/uiValue", 600);
    }
    // Flushed here, so the file is complete before the caller or the dock reads it.
    ini.sync();
}

// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
