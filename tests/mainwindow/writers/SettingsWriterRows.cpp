// The options, presets, statistics, window state, view and tool settings as
// the program writes them. A write the user asks for runs through the real
// window and counts as written only when no warning names the file; a write
// the program makes on its own counts only when it says so and its log does
// not name the file.
#include "EveryWriter.h"

#include "../EditedPhoto.h"
#include "OptionsOk.h"
#include "CapturedOutput.h"

#include "GUI/ShortcutSettings.h"
#include "app/UrlOpener.h"
#include "app/windows/HDRShortcutWindow.h"
#include "batch/statistic/HDRStatistic.h"
#include "postprocessing/CPostProcessing.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"
#include "postprocessing/options/HDROptionsWindow.h"
#include "postprocessing/presets/HDRPresetGroupBox.h"
#include "postprocessing/presets/HDRPresetsDockWidget.h"
#include "raw/CRawModule.h"
#include "raw/CRawModuleProfileControls.h"
#include "raw/HDRRAWDevelopmentWindow.h"
#include "raw/HDRRawformatWindow.h"
#include "raw/RawCameraProfiles.h"
#include "views/HDRPanoramaView.h"
#include "views/HDRPositionPicker.h"

#include "GUI/HDRCollapsible.h"
#include "GUI/StyleSheet.h"
#include "app/ProgramInfo.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

#include <memory>

namespace {

// The table's one window, made when a row first needs it and closed with
// the table.
class CTableWindow {
public:
    CTestMainWindow& get()
    {
        if (!m_pWindow) {
            setUrlOpenHook([](const QUrl&) {});
            m_pWindow = std::make_unique<CTestMainWindow>();
        }
        return *m_pWindow;
    }
    ~CTableWindow()
    {
        m_pWindow.reset();
        setUrlOpenHook(nullptr);
    }

private:
    std::unique_ptr<CTestMainWindow> m_pWindow;
};

QString settingsFile(const QString& name) { return Program::settingsFolderPath() + name; }

// Keeps what every message box said while the object lives and closes it;
// the file dialog's question whether to replace a file is answered "Yes",
// as the user who chose that file does.
class CToldBoxes {
public:
    CToldBoxes()
    {
        QObject::connect(&m_Timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box == m_pLast)
                return;
            m_pLast = box;
            if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
                yes->click();
                return;
            }
            said << box->text() + box->informativeText();
            box->reject();
        });
        m_Timer.start(20);
    }
    QStringList said;

private:
    QPointer<QMessageBox> m_pLast;
    QTimer m_Timer;
};

// A write the user asked for: counted when no box named the file.
bool userNotTold(const QString& file, const std::function<void()>& write)
{
    const CToldBoxes boxes;
    write();
    const QString name = QDir::toNativeSeparators(file);
    bool told = false;
    for (const QString& text : boxes.said)
        told = told || text.contains(name) || text.contains(name.toHtmlEscaped());
    return !told;
}

// A write the program makes on its own: counted when it reported success
// and logged nothing of the file; a failure it reports is also logged.
bool notLogged(const QString& file, const std::function<bool()>& write)
{
    bool written = false;
    std::string log;
    {
        const CCapturedOutput output;
        written = write();
        log = output.text();
    }
    const bool logged = log.find(QDir::toNativeSeparators(file).toStdString()) != std::string::npos;
    EXPECT_EQ(logged, !written) << file.toStdString() << "\n" << log;
    return written && !logged;
}

SWriterRow optionsRow(const std::shared_ptr<CTableWindow>& table)
{
    return {"options.ini, the options' OK",
            [table] { return table->get().m_pOptionsWindow->optionsFilePath(); },
            [table] { confirmOptions(table->get(), true); },
            [table] {
                CTestMainWindow& window = table->get();
                return userNotTold(window.m_pOptionsWindow->optionsFilePath(),
                                   [&window] { confirmOptions(window, false); });
            }};
}

// A user preset of the presets dock, made as an import makes it.
struct SUserPreset {
    HDRPresetGroupBox* tile = nullptr;
    QString path;
};

SWriterRow presetRow(const std::shared_ptr<CTableWindow>& table, const std::shared_ptr<SUserPreset>& preset)
{
    return {"a user preset, its tile's save button", [preset] { return preset->path; },
            [table, preset] {
                HDRPresetsDockWidget* dock = table->get().m_pPresetsDockWidget;
                CPostProcessing chain(*table->get().defaultPostProcessing());
                ASSERT_FALSE(chain.operators.isEmpty());
                chain.operators[0].bActive = true;
                chain.setDisplayName("Mine");
                chain.setCategory("user");
                preset->path = dock->createNewPresetFilePath();
                ASSERT_TRUE(chain.writePresetTo(preset->path, false));
                dock->createNewPresetFromFilePath(preset->path);
                preset->tile = dock->m_lPresetGroupBoxes.last();
                ASSERT_EQ(preset->tile->m_pPostProcessing->filePath, preset->path);
            },
            [preset] {
                // The user switched the first operator off and saves.
                preset->tile->m_pPostProcessing->operators[0].bActive = false;
                preset->tile->setSaveEnabled(true);
                return userNotTold(preset->path, [preset] { preset->tile->saveButton()->click(); });
            }};
}

// "favourites.ini": the preset of the row above is a favourite; the change
// makes a second tile one too.
SWriterRow favouritesRow(const std::shared_ptr<CTableWindow>& table, const std::shared_ptr<SUserPreset>& preset)
{
    const auto favourite = [](HDRPresetGroupBox* tile) {
        tile->m_pFavouriteButton->setChecked(false);
        tile->m_pFavouriteButton->click();
    };
    return {"favourites.ini, a tile's favourite button", [] { return settingsFile("favourites.ini"); },
            [preset, favourite] { favourite(preset->tile); },
            [table, preset, favourite] {
                HDRPresetsDockWidget* dock = table->get().m_pPresetsDockWidget;
                HDRPresetGroupBox* other = nullptr;
                for (HDRPresetGroupBox* tile : dock->m_lPresetGroupBoxes)
                    if (tile != preset->tile && tile->m_pFavouriteButton)
                        other = tile;
                if (!other) {
                    CPostProcessing chain(*preset->tile->m_pPostProcessing);
                    const QString path = dock->createNewPresetFilePath();
                    EXPECT_TRUE(chain.writePresetTo(path, false));
                    dock->createNewPresetFromFilePath(path);
                    other = dock->m_lPresetGroupBoxes.last();
                }
                return userNotTold(settingsFile("favourites.ini"), [&] { favourite(other); });
            }};
}

SWriterRow collapsiblesRow(const std::shared_ptr<CTableWindow>& table)
{
    const auto store = [table](bool expanded) {
        HDRPostProcessingDockWidget* dock = table->get().m_pPostProcessingDockWidget;
        dock->m_pPostProcessSection->setExpanded(expanded);
        return dock->saveCollapsibleState();
    };
    return {"collapsibles.ini, the post-processing dock's sections",
            [] { return settingsFile("collapsibles.ini"); }, [store] { ASSERT_TRUE(store(true)); },
            [store] { return notLogged(settingsFile("collapsibles.ini"), [store] { return store(false); }); }};
}

SWriterRow statisticRow(const std::shared_ptr<CTableWindow>& table)
{
    // Every report of a use changes a counter and writes the file.
    const auto report = [table] {
        HDRStatistic* statistic = table->get().hdrStatistic();
        statistic->add("m_iAboutOpened", 1);
        return QSettings(statistic->filePath(), QSettings::IniFormat).value("m_iAboutOpened").toInt() ==
               statistic->value("m_iAboutOpened");
    };
    return {"statistic.ini, a usage counter", [] { return settingsFile("statistic.ini"); },
            [report] { ASSERT_TRUE(report()); },
            [report] { return notLogged(settingsFile("statistic.ini"), report); }};
}

SWriterRow windowStateRow(const std::shared_ptr<CTableWindow>& table)
{
    const auto store = [table](bool exif) {
        CTestMainWindow& window = table->get();
        window.showExifAct->setChecked(exif);
        return window.storeWindowState(true);
    };
    return {"window.ini, the window's layout", [table] { return table->get().windowStatePath(); },
            [store] { ASSERT_TRUE(store(false)); },
            [table, store] { return notLogged(table->get().windowStatePath(), [store] { return store(true); }); }};
}

// A curve picker of the post-processing dock's kind, in the window.
HDRPositionPicker* curvePicker(CTestMainWindow& window, int preset)
{
    auto* picker = window.findChild<HDRPositionPicker*>("writer table curve");
    if (!picker) {
        picker = new HDRPositionPicker(ePICKER_SPLINE, "Kurve", &window, 0);
        picker->setObjectName("writer table curve");
    }
    picker->setSplinePreset(0, preset);
    return picker;
}

SWriterRow curveFileRow(const std::shared_ptr<CTableWindow>& table)
{
    const QString path = settingsFile("my curve.ini");
    const auto save = [table, path](int preset) {
        HDRPositionPicker* picker = curvePicker(table->get(), preset);
        const CFileDialogAnswerer dialog(path);
        picker->saveButtonClicked();
        EXPECT_EQ(dialog.dialogs, 1);
    };
    return {"a curve file, the curve's save button", [path] { return path; }, [save] { save(1); },
            [save, path] { return userNotTold(path, [save] { save(2); }); }};
}

SWriterRow curveClipboardRow(const std::shared_ptr<CTableWindow>& table)
{
    const auto copy = [table](int preset) { curvePicker(table->get(), preset)->toClipboardButtonClicked(); };
    return {"spline.ini, the curve's copy button", [] { return settingsFile("spline.ini"); },
            [copy] { copy(1); },
            [copy] { return userNotTold(settingsFile("spline.ini"), [copy] { copy(2); }); }};
}

SWriterRow panoramaRow(const std::shared_ptr<CTableWindow>& table)
{
    const auto invert = [table](bool on) {
        auto* view = table->get().findChild<HDRPanoramaView*>();
        EXPECT_NE(view, nullptr);
        view->verticalInvertButton()->setChecked(!on);
        view->verticalInvertButton()->click();
    };
    return {"panorama.ini, the panorama viewer's mouse inversion", [] { return settingsFile("panorama.ini"); },
            [invert] { invert(false); },
            [invert] {
                const QString file = settingsFile("panorama.ini");
                return notLogged(file, [invert, file] {
                    invert(true);
                    return QSettings(file, QSettings::IniFormat).value("mousevertikalinvert").toBool();
                });
            }};
}

SWriterRow styleRow(const std::shared_ptr<CTableWindow>& table)
{
    const QString file = settingsFile("stylecode.ini");
    return {"stylecode.ini, a style of the style menu", [file] { return file; },
            [table] { table->get().styleSheetAct[0]->trigger(); },
            [table, file] {
                return notLogged(file, [table, file] {
                    table->get().styleSheetAct[2]->trigger();
                    return styleCodeFromFile(file) == 2;
                });
            }};
}

SWriterRow shortcutPageRow(const std::shared_ptr<CTableWindow>& table)
{
    const auto write = [table](bool withExit) {
        auto* shortcuts = table->get().findChild<HDRShortcutWindow*>();
        EXPECT_NE(shortcuts, nullptr);
        const QString ini = settingsFile("writer table shortcuts.ini");
        {
            QSettings keys(ini, QSettings::IniFormat);
            keys.setValue("Menu/exitAct", "Ctrl+Q");
        }
        CShortcutSettings reader(ini);
        reader.setGroup("Menu");
        if (withExit)
            reader.keySequence("exitAct", 0);
        shortcuts->buildShortcutHtml(&reader);
        shortcuts->browserClicked();
    };
    return {"shortcuts.html, the shortcut overview's browser button",
            [] { return HDRShortcutWindow::htmlFilePath(); }, [write] { write(false); },
            [write] { return userNotTold(HDRShortcutWindow::htmlFilePath(), [write] { write(true); }); }};
}

SWriterRow rawformatRow(const std::shared_ptr<CTableWindow>& table)
{
    const auto write = [table](int row) {
        auto* formats = table->get().findChild<HDRRawformatWindow*>();
        EXPECT_NE(formats, nullptr);
        formats->producerCombo()->setCurrentIndex(row);
        formats->producerSelected(row);
        formats->browserClicked();
    };
    return {"rawformat.html, the RAW format list's browser button", [] { return settingsFile("rawformat.html"); },
            [write] { write(0); },
            [write] { return userNotTold(settingsFile("rawformat.html"), [write] { write(2); }); }};
}

SWriterRow rawDevelopmentRow(const std::shared_ptr<CTableWindow>& table)
{
    const auto store = [table](bool on) {
        table->get();
        HDRRAWDevelopmentWindow* raw = g_pRawDevelopmentWindow;
        auto* button = raw->findChild<QAbstractButton*>("Typ1Button");
        EXPECT_NE(button, nullptr);
        button->setChecked(on);
        return raw->saveWidgetStates("rawdev");
    };
    return {"rawdev.ini, the RAW import options", [] { return settingsFile("rawdev.ini"); },
            [store] { ASSERT_TRUE(store(false)); },
            [store] { return notLogged(settingsFile("rawdev.ini"), [store] { return store(true); }); }};
}

SWriterRow rawProfileRow(const std::shared_ptr<CTableWindow>& table)
{
    // Without a RAW picture open no value is in use: the profile's header
    // is what changes.
    const auto save = [table](const QString& name) {
        CTestMainWindow& window = table->get();
        auto* controls = window.m_pRawModule->findChild<CRawModuleProfileControls*>();
        EXPECT_NE(controls, nullptr);
        SRawModuleProfile profile;
        profile.strFileName = "Writer Camera.prf";
        profile.data.strName = name;
        profile.data.strHash = rawProfileNameHash(profile.strFileName);
        controls->saveProfile(profile);
    };
    const auto file = [] { return cameraProfileFolder() + "Writer Camera.prf"; };
    return {"a RAW camera profile, the profile's save", file, [save] { save("Writer Camera"); },
            [save, file] { return userNotTold(file(), [save] { save("Writer Camera, second body"); }); }};
}

}  // namespace

std::vector<SWriterRow> settingsWriterRows()
{
    const auto table = std::make_shared<CTableWindow>();
    const auto preset = std::make_shared<SUserPreset>();
    return {optionsRow(table),       presetRow(table, preset), favouritesRow(table, preset),
            collapsiblesRow(table),  statisticRow(table),      windowStateRow(table),
            curveFileRow(table),     curveClipboardRow(table), panoramaRow(table),
            styleRow(table),         shortcutPageRow(table),   rawformatRow(table),
            rawDevelopmentRow(table), rawProfileRow(table)};
}
