// Fakes and fixtures of the add-on tests: dialogs that answer from a script
// and record what they showed, a temporary settings folder, and packages
// written into a temporary folder.
#pragma once

#include "mainwindow/addons/CAddonManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <sstream>

struct SShownBox
{
    QMessageBox::Icon icon;
    QString title;
    QString text;
    bool rich;
};

class CFakeAddonDialogs : public IAddonDialogs
{
public:
    QString openFileName(const QString& title, const QString& folder, const QString& filter) override
    {
        m_dialogs.append(title + "|" + folder + "|" + filter);
        return m_sChosen;
    }
    void message(QMessageBox::Icon icon, const QString& title, const QString& text, bool rich) override
    {
        m_boxes.push_back({icon, title, text, rich});
    }
    bool ask(const QString& title, const QString& text) override
    {
        m_questions.append(title + "|" + text);
        return m_bAnswer;
    }

    QString m_sChosen;
    bool m_bAnswer = true;
    QStringList m_dialogs;
    QStringList m_questions;
    std::vector<SShownBox> m_boxes;
};

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A small package in <root>/pkg/: descriptor "test.oraddon", operator XML,
// two presets and one texture, with the given keys overriding the defaults.
class CAddonPackage
{
public:
    explicit CAddonPackage(const QString& root) : m_sFolder(root + "/pkg/") {}

    QString folder() const { return m_sFolder; }
    QString descriptor() const { return m_sFolder + m_sName; }

    void write(const QList<QPair<QString, QVariant>>& keys = {})
    {
        writeFile(m_sFolder + "Addon/xml/Ops.xml", "<operators/>\n");
        writeFile(m_sFolder + "Addon/settings/mirevalpp_test_va_1.ini", "[General]\nDisplayName=a\n");
        writeFile(m_sFolder + "Addon/settings/mirevalpp_test_va_2.ini", "[General]\nDisplayName=bb\n");
        writeFile(m_sFolder + "Addon/textures/2d_cubes.dat", QByteArray(60, '\x11'));
        QFile::remove(descriptor());
        QSettings ini(descriptor(), QSettings::IniFormat);
        const QList<QPair<QString, QVariant>> defaults = {
            {"Addon/name", "Test"},         {"Addon/family", 5},
            {"Addon/hash", kAddonIdentifier}, {"Addon/majorversion", 1},
            {"Addon/minorversion", 21},     {"Addon/buildversion", 2653},
            {"Addon/ppxml", "Ops.xml"},     {"Addon/xml", "Addon/xml"},
            {"Addon/settings", "Addon/settings"}, {"Addon/textures", "Addon/textures"},
            {"Addon/presets", "mirevalpp_test_"}, {"Addon/textures_2d", true}};
        for (const auto& [key, value] : defaults)
            ini.setValue(key, value);
        for (const auto& [key, value] : keys)
            ini.setValue(key, value);
        ini.sync();
    }

    QString m_sName = "test.oraddon";

private:
    QString m_sFolder;
};

// A settings folder S (ending with "/") inside a temporary folder.
class CAddonFolders
{
public:
    CAddonFolders() : m_sSettings(m_Dir.path() + "/settings/") { QDir().mkpath(m_sSettings); }
    QString root() const { return m_Dir.path(); }
    QString settings() const { return m_sSettings; }
    QString addons() const { return m_sSettings + "Addons/"; }

private:
    QTemporaryDir m_Dir;
    QString m_sSettings;
};

// A manager on the folder with fake dialogs and a captured log.
struct SAddonRig
{
    explicit SAddonRig(const QString& settings) : manager(settings, nullptr)
    {
        manager.setDialogs(&dialogs);
        manager.setLogStream(&log);
    }
    // The start of a program run: clean-up and load.
    void start()
    {
        manager.removeUnusedAddonFiles();
        manager.AddonLoadAllInformation();
    }
    CFakeAddonDialogs dialogs;
    std::ostringstream log;
    CAddonManager manager;
};
