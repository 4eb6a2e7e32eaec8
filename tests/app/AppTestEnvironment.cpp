/*
 * Sets up, once for the whole test program, a temporary home with HOME and the XDG variables
 * pointing into it, and an HDRApplication on the offscreen platform unless QT_QPA_PLATFORM is
 * already set; the helpers below read and write inside that home. gtest calls SetUp before the
 * first test and TearDown after the last, so homeFolder() is empty outside that span and
 * settingsFolder() then gives just "/Mireval standard/". clearHome empties the home between tests
 * but keeps the runtime folder that XDG_RUNTIME_DIR still names.
 */
#include "AppTestEnvironment.h"

#include "app/HDRApplication.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace AppTest {
namespace {

// Made in SetUp and deleted in TearDown; null before and after, which homeFolder() checks.
QTemporaryDir* g_home = nullptr;

class AppEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        g_home = new QTemporaryDir;
        const QByteArray home = g_home->path().toUtf8();
        qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", home + "/.config");
        qputenv("XDG_DATA_HOME", home + "/.local/share");
        // The cache lies in the system temp folder, outside the home, so clearHome never touches
        // it.
        qputenv("XDG_CACHE_HOME", QDir::tempPath().toUtf8() + "/mireval-test-cache");
        qputenv("XDG_RUNTIME_DIR", home + "/runtime");
        qputenv("XDG_DATA_DIRS", home + "/system-share");
        QDir().mkpath(g_home->filePath("runtime"));
        // The XDG base directory rules want the runtime folder owner-only (0700).
        QFile::setPermissions(g_home->filePath("runtime"), QFileDevice::ReadOwner |
                                                               QFileDevice::WriteOwner |
                                                               QFileDevice::ExeOwner);
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Static because the application object keeps using argc and argv for its whole life, so
        // they must outlive SetUp.
        static int argc = 1;
        static char name[] = "test_app";
        static char* argv[] = {name, nullptr};
        // The process id makes the string differ between test programs running at the same time.
        m_pApp = new HDRApplication(
            argc, argv, QStringLiteral("MIREVAL_TEST_%1").arg(QCoreApplication::applicationPid()));
    }

    void TearDown() override
    {
        // Torn down in the reverse order of SetUp: the application first, then the folder its
        // environment points at.
        delete m_pApp;
        delete g_home;
    }

private:
    HDRApplication* m_pApp = nullptr;
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

}  // namespace

QString homeFolder() { return g_home ? g_home->path() : QString(); }
QString settingsFolder() { return homeFolder() + QStringLiteral("/Mireval standard/"); }

void clearHome()
{
    QDir home(homeFolder());
    // Hidden is needed for .config and .local; NoDotAndDotDot keeps "." and ".." out of the list.
    for (const QFileInfo& entry :
         home.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        // The runtime folder stays: its owner-only permissions are set only once, in SetUp.
        if (entry.fileName() == QStringLiteral("runtime"))
            continue;
        if (entry.isDir())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
    }
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // True only when the file opens and every byte is written; empty bytes give true and an empty
    // file, and Truncate drops any longer old content.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives the same empty array as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace AppTest
