// The program's own files in the table of every writer: the start files, the
// link page's count, the kernel speed check's file, the file-type
// registration, the web files, the welcome window's switch, the family
// program chosen, an add-on import, the language and the filter plug-in's
// hand-back picture. Each row writes as the program does. A write the
// program makes on its own counts as done when its log names no file it
// could not write; one the user asked for when no warning came.
#include "EveryWriter.h"

#include "../MainWindowFixture.h"
#include "../addons/AddonTestSupport.h"
#include "../web/FakeWebHost.h"

#include "GUI/Clock.h"
#include "GUI/Controls.h"
#include "GUI/GuiTestEnvironment.h"
#include "GUI/Helpers.h"
#include "app/FileTypeRegistration.h"
#include "app/FileWrites.h"
#include "app/LinkPage.h"
#include "app/LoopbackServer.h"
#include "app/ProgramInfo.h"
#include "app/SessionState.h"
#include "app/StartupFiles.h"
#include "app/windows/HDRWelcomeWindow.h"
#include "engine/MP_Classify.h"
#include "engine/opencl/OpenCLManager.h"
#include "mainwindow/documents/CDocuments.h"
#include "mainwindow/family/FamilyPrograms.h"
#include "mainwindow/web/WebTexts.h"
#include "platform/XdgFileType.h"
#include "postprocessing/CPostProcessing.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QSignalSpy>

#include <memory>
#include <sstream>

namespace {

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

// A file's keys changed by hand, as an earlier program version left it.
void setKeys(const QString& path, const QList<QPair<QString, QVariant>>& keys)
{
    QSettings ini(path, QSettings::IniFormat);
    for (const auto& [key, value] : keys)
        ini.setValue(key, value);
}

// The log of a write the program makes on its own: the write counts as done
// when the log names no file it could not write; a failure names this file.
bool loggedNothing(const QString& path, const std::string& log)
{
    const QString text = QString::fromStdString(log);
    EXPECT_EQ(text.contains("File not written"), text.contains("File not written: " + native(path)))
        << log;
    return !text.contains("File not written");
}

// A writer that answers and logs: false exactly when it logged.
bool ownWrite(const QString& path, const std::function<bool(std::ostream&)>& write)
{
    std::ostringstream log;
    const bool ok = write(log);
    EXPECT_EQ(ok, loggedNothing(path, log.str())) << log.str();
    return ok && loggedNothing(path, log.str());
}

// The same for a writer that logs on standard output.
bool ownWriteToOutput(const QString& path, const std::function<bool()>& write)
{
    return ownWrite(path, [&write](std::ostream& log) {
        const CCapturedOutput output;
        const bool ok = write();
        log << output.text();
        return ok;
    });
}

// A write the user asked for through the window: done when no warning came;
// a warning names the file.
bool userWrite(const QString& path, const std::function<void()>& write)
{
    const CCapturedOutput output;
    write();
    const QString shown = QString::fromStdString(output.text());
    EXPECT_EQ(shown.contains("Warnung: "), shown.contains("Warnung: " + fileNotWrittenText(path)))
        << shown.toStdString();
    return !shown.contains("Warnung: ");
}

std::vector<SWriterRow> startFileRows()
{
    std::vector<SWriterRow> rows;
    rows.push_back(
        {"family descriptor, written at every start", familyIniPath,
         [] {
             std::ostringstream log;
             ASSERT_TRUE(writeFamilyIni(log));
             setKeys(familyIniPath(), {{"Path", "/opt/earlier"}, {"Version_Build", 1000}});
         },
         [] { return ownWrite(familyIniPath(), writeFamilyIni); }});
    rows.push_back({"plugin.ini, written at every start", pluginIniPath,
                    [] {
                        std::ostringstream log;
                        ASSERT_TRUE(writePluginIni(log));
                        setKeys(pluginIniPath(), {{"ApplicationPath", "/opt/earlier"}});
                    },
                    [] { return ownWrite(pluginIniPath(), writePluginIni); }});
    const auto installerStart = [](const char* language) {
        return ownWrite(CSessionState::languageFilePath(), [language](std::ostream& log) {
            return writeInstallerLocale({"mireval", "-InitializeAndExit", language}, log);
        });
    };
    rows.push_back({"language.ini of an installer start", CSessionState::languageFilePath,
                    [installerStart] { ASSERT_TRUE(installerStart("-Lang_DE")); },
                    [installerStart] { return installerStart("-Lang_FR"); }});
    return rows;
}

// The photo-manager module in the program folder, copied into the user's
// photo manager at a start; a newer program ships a changed module (the
// source is written before the disk fills up).
struct SPhotoManagerModule {
    SPhotoManagerModule() { QDir().mkpath(appDataFolderPath() + "/Adobe/Lightroom"); }
    ~SPhotoManagerModule() { QDir(module()).removeRecursively(); }
    static QString module() { return Program::programFolderPath() + "/LightroomPlugin"; }
    static QString copied()
    {
        return appDataFolderPath() + "/Adobe/Lightroom/Modules/Mireval.lrplugin/Info.lua";
    }
    static void ship(const QByteArray& script)
    {
        writeFile(module() + "/Mireval.lrplugin/Info.lua", script);
    }
    static bool copy() { return ownWrite(copied(), copyPhotoManagerModule); }
};

SWriterRow photoManagerModuleRow()
{
    auto module = std::make_shared<SPhotoManagerModule>();
    return {"photo-manager module copied at a start", SPhotoManagerModule::copied,
            [module] {
                module->ship("return { VERSION = 1 }\n");
                ASSERT_TRUE(module->copy());
                module->ship("return { VERSION = 2, LrSdkVersion = 6.0 }\n");
            },
            [module] { return module->copy(); }};
}

// The speed check's file; the engine's kernel flags go back to their start.
struct SKernelFile {
    ~SKernelFile() { MP_ResetKernelCPUFlags(); }
    static QString path() { return OpenCLManager::kernelSettingsPath(); }
    OpenCLManager manager;  // no OpenCL library needed for the file
};

std::vector<SWriterRow> engineFileRows()
{
    std::vector<SWriterRow> rows;
    const auto oemIni = [] { return Program::settingsFolderPath() + "oem.ini"; };
    rows.push_back({"oem.ini, the link page's start count", oemIni, [] { countLinkPageStart(); },
                    [oemIni] {
                        const CCapturedOutput output;
                        countLinkPageStart();
                        return loggedNothing(oemIni(), output.text());
                    }});
    auto kernel = std::make_shared<SKernelFile>();
    rows.push_back({"kernel.ini after a speed check", SKernelFile::path,
                    [kernel] {
                        MP_ResetKernelCPUFlags();
                        ASSERT_TRUE(kernel->manager.writeKernelSettings());
                    },
                    [kernel] {
                        MP_SetKernelCPUFlag(MP_CPUFLAG_SHARPEN, 1);
                        return ownWriteToOutput(SKernelFile::path(), [&] {
                            return kernel->manager.writeKernelSettings();
                        });
                    }});
    // Reading the file counts the start in it.
    rows.push_back({"kernel.ini's start count", SKernelFile::path,
                    [kernel] {
                        ASSERT_TRUE(kernel->manager.writeKernelSettings());
                        ASSERT_TRUE(kernel->manager.readKernelSettings());
                    },
                    [kernel] {
                        const CCapturedOutput output;
                        EXPECT_TRUE(kernel->manager.readKernelSettings());
                        return loggedNothing(SKernelFile::path(), output.text());
                    }});
    return rows;
}

// The registration's warning, instead of a box.
QString g_registrationWarning;
void recordRegistrationWarning(const QString&, const QString& text)
{
    g_registrationWarning = text;
}

SWriterRow fileTypeRow()
{
    const auto entry = [] { return Platform::desktopEntryPath(projectFileType()); };
    const auto registerType = [] {
        g_registrationWarning.clear();
        setRegistrationWarningHook(recordRegistrationWarning);
        const bool ok = registerProjectFileType();
        setRegistrationWarningHook(nullptr);
        return ok;
    };
    return {"file-type registration at a start", entry,
            [entry, registerType] {
                ASSERT_TRUE(registerType());
                // The entry of an earlier install in another folder.
                QByteArray text = readFile(entry());
                text.replace(QFile::encodeName(QCoreApplication::applicationFilePath()),
                             "/opt/earlier/mireval");
                writeFile(entry(), text);
            },
            [entry, registerType] {
                const bool ok = registerType();
                EXPECT_EQ(ok, !g_registrationWarning.contains(entry()))
                    << g_registrationWarning.toStdString();
                return ok && g_registrationWarning.isEmpty();
            }};
}

// The downloads' answers from a loopback server, in time; true when the log
// names no file that could not be written. The clock stands still at the
// download's start only while it runs: the other rows of the group, and the
// progress windows of their main window, keep the real clock.
struct SWebAnswers {
    SWebAnswers() { m_Host.m_sSettings = Program::settingsFolderPath(); }
    bool answer(const char* which, const QByteArray& body, const QString& path)
    {
        const GuiTest::ManualClock inTime;
        LoopbackServer server(response("200 OK", body));
        CWebDownloads downloads(&m_Host, server.url("").toString());
        std::ostringstream log;
        downloads.setLogStream(&log);
        downloads.setStartStamp(GUI::nowMs());
        QSignalSpy handled(&downloads, &CWebDownloads::handled);
        downloads.start(which);
        EXPECT_TRUE(handled.wait(3000));
        return loggedNothing(path, log.str());
    }

    CFakeWebHost m_Host;
};

QByteArray versionsFile(int build)
{
    return "[General]\n" + versionPrefix().toUtf8() + "_build=" + QByteArray::number(build) + "\n";
}

std::vector<SWriterRow> webRows()
{
    auto web = std::make_shared<SWebAnswers>();
    const auto versions = [] { return Program::settingsFolderPath() + "versiondownload.ini"; };
    const auto welcome = [] { return Program::settingsFolderPath() + "welcome.ini"; };
    return {
        {"versiondownload.ini from the versions download", versions,
         [web, versions] { ASSERT_TRUE(web->answer("version", versionsFile(100), versions())); },
         [web, versions] { return web->answer("version", versionsFile(2000), versions()); }},
        {"welcome.ini's fingerprint of the welcome page", welcome,
         [web, welcome] {
             ASSERT_TRUE(web->answer("welcome", "<html>first page</html>", welcome()));
         },
         [web, welcome] {
             return web->answer("welcome", "<html>the page of another day</html>", welcome());
         }}};
}

// One real window for the rows the user reaches through it, with two
// family programs installed and the add-on dialogs answered by the test.
class CUserWindow {
public:
    CUserWindow()
    {
        const QString folder = QDir::homePath() + "/Orvik Series/";
        for (const QString name : {"One", "Two"}) {
            writeFile(folder + "bin/" + name, "#!/bin/sh\n");
            QFile::setPermissions(folder + "bin/" + name,
                                  QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            setKeys(folder + name + ".ini", {{"Display_Name", name},
                                             {"Path", folder + "bin"},
                                             {"Application", folder + "bin/" + name},
                                             {"Version_Family", 4},
                                             {"Version_Version", 1}});
        }
        HDRMainWindow::setQuestionSeam([](const QString&, const QString&) { return false; });
        const CCapturedOutput quiet;
        m_pWindow = std::make_unique<CTestMainWindow>();
        m_pWindow->addonManager().setDialogs(&m_Dialogs);
    }
    ~CUserWindow()
    {
        m_pWindow.reset();
        HDRMainWindow::setQuestionSeam(nullptr);
    }
    CTestMainWindow& window() { return *m_pWindow; }
    CFakeAddonDialogs& dialogs() { return m_Dialogs; }

private:
    CFakeAddonDialogs m_Dialogs;
    std::unique_ptr<CTestMainWindow> m_pWindow;
};

// The window is made when a row first needs it and goes before the rows
// that make windows of their own.
struct SUserWindowSlot {
    CUserWindow& get()
    {
        if (!window)
            window = std::make_unique<CUserWindow>();
        return *window;
    }
    std::unique_ptr<CUserWindow> window;
};

// The welcome window's "Fenster immer anzeigen" clicked to the state given.
void clickShowAlways(CUserWindow& user, bool show)
{
    QCheckBox* box =
        user.window().findChild<HDRWelcomeWindow*>("m_pWelcomeWindow")->showAlwaysBox();
    box->setChecked(!show);
    box->click();
}

// The family program chosen in the combo box beside the send-to action.
void chooseFamilyProgram(CUserWindow& user, int index)
{
    auto* box = user.window().orvikComboBox;
    {
        const QSignalBlocker silent(box);
        box->setCurrentIndex(1 - index);
    }
    box->setCurrentIndex(index);
}

// The add-on package of the add-on tests, its texture the largest file (the
// package is written before the disk fills up). An import that fails warns
// with the add-on file it could not write.
struct SAddonImport {
    void pack(char texture)
    {
        package.write();
        writeFile(package.folder() + "Addon/textures/2d_cubes.dat", QByteArray(3000, texture));
    }
    bool import(CUserWindow& user)
    {
        const size_t before = user.dialogs().m_boxes.size();
        user.window().importAddon(package.descriptor());
        EXPECT_EQ(user.dialogs().m_boxes.size(), before + 1);
        const SShownBox& box = user.dialogs().m_boxes.back();
        if (box.icon != QMessageBox::Warning)
            return true;
        EXPECT_TRUE(box.text.contains("Die Datei " + native(addons())) &&
                    box.text.endsWith(" konnte nicht geschrieben werden."))
            << box.text.toStdString();
        return false;
    }
    static QString addons() { return Program::settingsFolderPath() + "Addons/"; }

    QTemporaryDir folder;
    CAddonPackage package{folder.path()};
};

// The session's language goes back to what it was at the table's end.
struct SKeptLocale {
    ~SKeptLocale() { CSessionState::instance()->m_sLocale = m_sLocale; }
    QString m_sLocale = CSessionState::instance()->m_sLocale;
};

std::vector<SWriterRow> userRows(const std::shared_ptr<SUserWindowSlot>& slot)
{
    const auto welcome = [] { return Program::settingsFolderPath() + "welcome.ini"; };
    const auto selected = [] { return selectedExternalPath(Program::settingsFolderPath()); };
    const auto texture = [] { return SAddonImport::addons() + "textures/2d_cubes.dat"; };
    auto addon = std::make_shared<SAddonImport>();
    auto locale = std::make_shared<SKeptLocale>();
    std::vector<SWriterRow> rows;
    rows.push_back({"welcome.ini, the welcome window's switch clicked", welcome,
                    [slot] { clickShowAlways(slot->get(), false); },
                    [slot, welcome] {
                        return userWrite(welcome(), [&] { clickShowAlways(slot->get(), true); });
                    }});
    rows.push_back({"selectedexternal.ini, a family program chosen", selected,
                    [slot] {
                        ASSERT_EQ(slot->get().window().m_slOrvikNames, QStringList({"One", "Two"}));
                        chooseFamilyProgram(slot->get(), 0);
                    },
                    [slot, selected] {
                        return userWrite(selected(), [&] { chooseFamilyProgram(slot->get(), 1); });
                    }});
    rows.push_back({"an add-on imported", texture,
                    [slot, addon] {
                        addon->pack('a');
                        ASSERT_TRUE(addon->import(slot->get()));
                        addon->pack('b');
                    },
                    [slot, addon] { return addon->import(slot->get()); }});
    // The options' apply hands the language to the session state, which
    // answers whether "language.ini" holds it.
    rows.push_back({"language.ini, a language chosen in the options",
                    CSessionState::languageFilePath,
                    [locale] { ASSERT_TRUE(CSessionState::instance()->saveLocale("de_DE")); },
                    [locale] { return CSessionState::instance()->saveLocale("fr_FR"); }});
    return rows;
}

// The filter plug-in's job through a real window each: a picture opened from
// the job, handed back through an empty chain with the export button. A
// window whose hand-back failed stays open for the next try; a new one is
// made (with room on the disk) only after a hand-back that closed its window.
class CHandBack {
public:
    CHandBack() : m_sFolder(QDir(m_Dir.path()).canonicalPath()) {}
    ~CHandBack()
    {
        m_pWindow.reset();
        HDRMainWindow::setQuestionSeam(nullptr);
    }
    QString file() const { return m_sFolder + "/Unknown_Processed.ppm"; }
    // Opens a job of a picture in the colour; the next hand-back sends it.
    void prepare(const QColor& colour)
    {
        QImage picture(120, 90, QImage::Format_RGB888);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(m_sFolder + "/Unknown.ppm"));
        writeFilterJob(m_sFolder, "Unknown.ppm", "Unknown_Processed.ppm");
        HDRMainWindow::setQuestionSeam([](const QString&, const QString&) { return false; });
        const CCapturedOutput quiet;
        m_pWindow = std::make_unique<CTestMainWindow>();
        m_pWindow->show();
        m_pWindow->documents()->interpretReceivedMessage(m_sFolder + "/Data.lif", true);
        ASSERT_TRUE(m_pWindow->isFilterPluginMode());
        m_pWindow->previewModeToggled(false);
    }
    // True when the picture went back: the window closed and warned of
    // nothing. A failed one is told, with the file, and the window stays.
    bool handBack()
    {
        const CCapturedOutput output;
        const CContinueClicker clicker;
        CPostProcessing empty;
        m_pWindow->updatePostProcessing(&empty, nullptr);
        m_pWindow->m_pPostProcessingDockWidget->m_pExportPSButton->click();
        const QString shown = QString::fromStdString(output.text());
        const bool told =
            shown.contains("Warnung: Dateifehler: " + file() + " konnte nicht erstellt werden");
        const bool closed = !m_pWindow->isVisible();
        EXPECT_NE(told, closed) << shown.toStdString();
        return closed && !told;
    }
    bool handBackAndPrepare()
    {
        const bool sent = handBack();
        if (sent)
            prepare(Qt::darkCyan);
        return sent;
    }

private:
    QTemporaryDir m_Dir;
    QString m_sFolder;
    std::unique_ptr<CTestMainWindow> m_pWindow;
};

SWriterRow handBackRow(const std::shared_ptr<SUserWindowSlot>& slot)
{
    auto job = std::make_shared<CHandBack>();
    return {"the filter plug-in's hand-back picture", [job] { return job->file(); },
            [slot, job] {
                slot->window.reset();
                job->prepare(Qt::darkYellow);
                ASSERT_TRUE(job->handBack());
                job->prepare(Qt::darkCyan);
            },
            [job] { return job->handBackAndPrepare(); }};
}

}  // namespace

std::vector<SWriterRow> programWriterRows()
{
    auto slot = std::make_shared<SUserWindowSlot>();
    std::vector<SWriterRow> rows = userRows(slot);
    rows.push_back(handBackRow(slot));
    for (std::vector<SWriterRow> more : {startFileRows(), engineFileRows(), webRows()})
        for (SWriterRow& row : more)
            rows.push_back(std::move(row));
    rows.push_back(photoManagerModuleRow());
    rows.push_back(fileTypeRow());
    return rows;
}
