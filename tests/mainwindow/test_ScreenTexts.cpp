// The texts the main window and its dialogs show, in each shipped language:
// no translation key or internal name on screen, every text the program
// asks a translation for is in the language's file, and the EXIF dock's
// captions and the benchmark report (cores, date) are in the window's
// language.
#include "ExifPhotos.h"
#include "MainWindowFixture.h"
#include "addons/AddonTestSupport.h"

#include "GUI/Controls.h"
#include "GUI/HDRCollapsible.h"
#include "app/ProgramInfo.h"
#include "app/SessionState.h"
#include "app/windows/HDRShortcutWindow.h"
#include "batch/benchmark/HDRBenchmarkWindow.h"
#include "engine/MP_State.h"
#include "mainwindow/documents/CDocuments.h"
#include "postprocessing/CPostProcessing.h"
#include "postprocessing/OperatorPages.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"
#include "postprocessing/presets/HDRPresetGroupBox.h"
#include "postprocessing/presets/HDRPresetsDockWidget.h"
#include "views/HDRExifDockwidget.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDockWidget>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QTranslator>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>

#include <gtest/gtest.h>

namespace {

// The program's translation, noting every text it was asked for and lacks.
// Qt's own contexts (QPlatformTheme, QShortcut, ...) are Qt's business.
class CRecordingTranslator : public QTranslator {
public:
    bool load(const QString& locale)
    {
        return m_File.load(QStringLiteral(MP_PROGRAM_QM_DIR "/talvorn_") + locale);
    }
    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override
    {
        const QString text = m_File.translate(context, source, disambiguation, n);
        const QByteArray name(context ? context : "");
        const bool qtContext = name.size() > 1 && name[0] == 'Q' && QChar(name[1]).isUpper();
        // Gradient styles pass through translate() too; they are no text.
        const QByteArray from(source ? source : "");
        const bool style = from.trimmed().isEmpty() || from.startsWith("stop:");
        if (text.isEmpty() && !style && !qtContext)
            m_Missing.insert(QString::fromUtf8(name) + QStringLiteral(" | ") +
                             QString::fromUtf8(source));
        return text;
    }
    bool isEmpty() const override { return false; }
    QStringList missing() const
    {
        QStringList list(m_Missing.cbegin(), m_Missing.cend());
        list.sort();
        return list;
    }

private:
    QTranslator m_File;
    mutable QSet<QString> m_Missing;
};

// Plain text of a label or tool tip that may be rich text.
QString plainText(const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    return QTextDocumentFragment::fromHtml(text).toPlainText();
}

// The part of a text that is a translation key or an internal name: a key
// prefix, a word joined by an underscore, a lower-case word with capitals
// inside ("m_pSlider", "newProjectAct") or a class-like name
// ("HDRPresetsDockWidget"); empty for plain words. File names pass.
QString keyIn(const QString& text)
{
    static const QRegularExpression prefix(
        QStringLiteral("^(tooltip |Tooltip |Messagebox |ItemDesc_|eSpl|Batchbutton |Abkürzung |"
                       "png compress |Crop Window Title|Category \\[|KEY_)"));
    static const QRegularExpression word(QStringLiteral(
        "\\b([A-Za-z]+_[A-Za-z0-9_]+|[a-z]{2,}[A-Z][a-z]\\w*|[A-Z][a-z]+(?:[A-Z][a-z]+){2,}|"
        "[A-Z]{2,}[a-z]{2,}[A-Z]\\w*|\\w+(?:Window|Widget|Groupbox|Checkbox|Combobox|Slider))\\b"));
    static const QRegularExpression fileName(QStringLiteral("\\S+\\.[A-Za-z0-9]{2,5}\\b"));
    const QString plain = plainText(text).trimmed();
    const QRegularExpressionMatch start = prefix.match(plain);
    if (start.hasMatch())
        return plain.left(60);
    return word.match(QString(plain).remove(fileName)).captured(1);
}

bool looksLikeKey(const QString& text) { return !keyIn(text).isEmpty(); }

// Every text a widget shows or offers: its own, its items, its actions.
void collectTexts(QWidget* widget, const std::function<void(const QString&, const QString&)>& add)
{
    const QString where = QString::fromLatin1(widget->metaObject()->className()) +
                          QLatin1Char(' ') + widget->objectName();
    add(where + QStringLiteral(" tool tip"), widget->toolTip());
    if (widget->isWindow() || qobject_cast<QDockWidget*>(widget))
        add(where + QStringLiteral(" title"), widget->windowTitle());
    if (auto* label = qobject_cast<QLabel*>(widget))
        add(where, label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        add(where, button->text());
    if (auto* box = qobject_cast<QGroupBox*>(widget))
        add(where, box->title());
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        for (int i = 0; i < combo->count(); ++i)
            add(where + QStringLiteral(" item"), combo->itemText(i));
    if (auto* tabs = qobject_cast<QTabBar*>(widget))
        for (int i = 0; i < tabs->count(); ++i) {
            add(where + QStringLiteral(" tab"), tabs->tabText(i));
            add(where + QStringLiteral(" tab tip"), tabs->tabToolTip(i));
        }
    if (auto* list = qobject_cast<QListWidget*>(widget))
        for (int i = 0; i < list->count(); ++i) {
            add(where + QStringLiteral(" item"), list->item(i)->text());
            add(where + QStringLiteral(" item tip"), list->item(i)->toolTip());
        }
    if (auto* browser = qobject_cast<QTextBrowser*>(widget))
        add(where, browser->toPlainText());
    for (QAction* action : widget->actions()) {
        add(where + QStringLiteral(" action"), action->text());
        add(where + QStringLiteral(" action tip"), action->toolTip());
        if (action->menu())
            add(where + QStringLiteral(" menu"), action->menu()->title());
    }
}

// The key-like texts of a window and all widgets below it, one line each.
QStringList keysShown(QWidget* root)
{
    QStringList found;
    const auto add = [&found](const QString& where, const QString& text) {
        const QString key = text.isEmpty() ? QString() : keyIn(text);
        if (!key.isEmpty())
            found << where + QStringLiteral(": ") + key;
    };
    collectTexts(root, add);
    for (QWidget* child : root->findChildren<QWidget*>())
        collectTexts(child, add);
    return found;
}

// Runs a dialog the way its action does; while it is open, notes its keys
// and closes it.
QStringList keysOfModalDialog(const std::function<void()>& open)
{
    QStringList found;
    QTimer::singleShot(0, [&found] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            found = keysShown(dialog);
            dialog->reject();
        } else {
            found << QStringLiteral("no dialog opened");
        }
    });
    open();
    return found;
}

class ScreenTexts : public ::testing::TestWithParam<const char*> {};

}  // namespace

TEST(ScreenTextKeys, PatternsTellKeysFromWords)
{
    for (const char* key :
         {"Crop Window Title", "ItemDesc_Aspect_Free_AB_Fixed",
          "Messagebox Erfordert einen Neustart.", "tooltip Timeline-Punkt einladen",
          "Abkürzung Megapixel", "eSplEffect flat", "png compress normal", "Batchbutton Beenden",
          "m_pQualitySlider", "HDRPresetsDockWidget mireval", "newProjectAct",
          "<H4><p>tooltip TM Radius</p></H4>", "MP_calcPixelTMfattal",
          "HDRBatchWindowBrowser Infotext"})
        EXPECT_TRUE(looksLikeKey(QString::fromUtf8(key))) << key;
    for (const char* words :
         {"Crop", "Projekt öffnen...", "Tone mapping (gradient)", "OpenCL", "ISO 6400",
          "JPEG, artefacts", "Bildsequenz Player", "1:1 pixels", "Frame colour: grey card",
          "<b>Program</b>: folders", "Export to Lightroom", "Scene: blue hour",
          "<b>Dateiname_Mireval.tiff</b>", "sRGB", "SMaL", "QuickTake 150"})
        EXPECT_FALSE(looksLikeKey(QString::fromUtf8(words))) << words;
}

// The main window with its docks, menus, tool bars and the dialogs it owns,
// then the options, about, shortcut, RAW format and statistic windows as
// their actions open them.
TEST_P(ScreenTexts, NoKeyOnScreenAndEveryTextTranslated)
{
    CRecordingTranslator translator;
    ASSERT_TRUE(translator.load(QString::fromLatin1(GetParam())));
    QCoreApplication::installTranslator(&translator);
    {
        CTestMainWindow window;
        window.show();
        QCoreApplication::processEvents();
        QStringList keys = keysShown(&window);
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != &window && top->parent() == nullptr && top->isVisible())
                keys << keysShown(top);
        keys << keysOfModalDialog([&window] { window.properties(); });
        keys << keysOfModalDialog([&window] { window.about(); });
        keys << keysOfModalDialog([&window] { window.shortcut(); });
        keys << keysOfModalDialog([&window] { window.rawformat(); });
        keys << keysOfModalDialog([&window] { window.statistic(); });
        keys.removeDuplicates();
        EXPECT_TRUE(keys.isEmpty()) << keys.join(QLatin1Char('\n')).toStdString();
    }
    QCoreApplication::removeTranslator(&translator);
    const QStringList missing = translator.missing();
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();
}

// The EXIF dock of a camera photo opened in each window language: the
// captions of its main and advanced sections in the window's language.
TEST_P(ScreenTexts, TheExifDockCaptionsInTheWindowsLanguage)
{
    const QString language = QString::fromLatin1(GetParam());
    QTranslator translation;
    ASSERT_TRUE(translation.load(QStringLiteral(MP_PROGRAM_QM_DIR "/talvorn_") + language));
    QCoreApplication::installTranslator(&translation);
    const QStringList expected = language == QLatin1String("de_DE")
                                     ? QStringList{"Exif - Hauptinformationen", "Exif - erweiterte Informationen"}
                                     : QStringList{"Exif - main info", "Exif - advanced info"};
    QTemporaryDir dir;
    const QString camera = dir.filePath("kamera.jpg");
    ASSERT_TRUE(ExifPhotos::writeMarkedJpeg(camera, 1));
    QStringList captions;
    {
        CTestMainWindow window;
        window.show();
        window.documents()->loadImage(camera, true);
        window.showExifAct->trigger();
        for (int i = 0; i < HDRExifDockwidget::kSections; ++i)
            if (!window.m_pExifDock->section(i)->isHidden())
                captions << window.m_pExifDock->section(i)->titleLabel()->text();
    }
    QCoreApplication::removeTranslator(&translation);
    EXPECT_EQ(captions.join(" | ").toStdString(), expected.join(" | ").toStdString());
}

namespace {

// The window's language for dates and numbers, for the object's life.
class CWindowLocale {
public:
    explicit CWindowLocale(const QString& locale) { CSessionState::instance()->m_sLocale = locale; }
    ~CWindowLocale() { CSessionState::instance()->m_sLocale = m_sKept; }

private:
    QString m_sKept = CSessionState::instance()->m_sLocale;
};

// The report's line under the title: the system, the cores (without an
// OpenCL graphics device) and the date, as the window's language writes them.
struct SReportLine {
    const char* locale;
    const char* oneCore;
    const char* cores;
    const char* date;  // day, month, year
};

}  // namespace

// Extras > Benchmark in each window language: the report counts the cores
// and writes today's date (with the space between day and month) in the
// window's language, not the system's.
TEST_P(ScreenTexts, TheBenchmarkReportInTheWindowsLanguage)
{
    const SReportLine lines[] = {
        {"de_DE", "1 logischer Kern", "%1 logische Kerne", "%1. %2 %3"},
        {"en_GB", "1 logical core", "%1 logical cores", "%1 %2 %3"},
    };
    const QString language = QString::fromLatin1(GetParam());
    const auto* line = std::find_if(std::begin(lines), std::end(lines),
                                    [&](const SReportLine& l) { return language == QLatin1String(l.locale); });
    ASSERT_NE(line, std::end(lines));
    QTranslator translation;
    ASSERT_TRUE(translation.load(QStringLiteral(MP_PROGRAM_QM_DIR "/talvorn_") + language));
    QCoreApplication::installTranslator(&translation);
    // The system's language is another.
    const QLocale system = QLocale();
    QLocale::setDefault(QLocale(language == QLatin1String("de_DE") ? QLocale::French : QLocale::German));
    QString report;
    const QDate before = QDate::currentDate();
    {
        CTestMainWindow window;
        window.show();
        // The language chosen for the window (this test's home names none).
        const CWindowLocale locale(language);
        QTimer::singleShot(0, [&report] {
            if (auto* shown = qobject_cast<HDRBenchmarkWindow*>(QApplication::activeModalWidget())) {
                report = QTextDocumentFragment::fromHtml(shown->reportText()).toPlainText();
                shown->reject();
            }
        });
        window.benchmark();
    }
    const QDate after = QDate::currentDate();
    QLocale::setDefault(system);
    QCoreApplication::removeTranslator(&translation);
    ASSERT_FALSE(report.isEmpty()) << "no benchmark window opened";
    const QLocale words{language};
    const auto dateText = [&](const QDate& d) {
        return QString::fromUtf8(line->date).arg(d.day()).arg(words.monthName(d.month())).arg(d.year());
    };
    EXPECT_TRUE(report.contains(dateText(before)) || report.contains(dateText(after)))
        << dateText(before).toStdString() << " in " << report.toStdString();
    const int threads = MP_GetThreadCount();
    const QString cores = threads == 1 ? QString::fromUtf8(line->oneCore) : QString::fromUtf8(line->cores).arg(threads);
    if (MP_UI_GetCalcMode() != 3) {
        const QStringList shown = report.split(QLatin1Char('\n'));
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                                [&](const QString& l) { return l.endsWith(QLatin1String(" - ") + cores); }))
            << cores.toStdString() << " in " << report.toStdString();
    }
}

// Help > Shortcuts in each window language lists every key of the keys file
// by its whole name: a shown name is not read again as another key's
// ("Umschalt" holds "Alt"), nor a name inside a longer one ("Backspace").
TEST_P(ScreenTexts, TheShortcutListNamesEachKeyWhole)
{
    const struct {
        const char* action;
        const char* key;
        const char* de_DE;
        const char* en_GB;
    } rows[] = {
        {"newProjectAct", "Ctrl+Shift+R", "Strg Umschalt R", "Ctrl Shift R"},
        {"openProjectAct", "Alt+Shift+Left", "Alt Umschalt Pfeil links", "Alt Shift Arrow left"},
        {"saveProjectAct", "Shift+End", "Umschalt Ende", "Shift End"},
        {"saveProjectAsAct", "Ctrl+Backspace", "Strg Backspace", "Ctrl Backspace"},
        {"loadImageAct", "PgUp", "Bild auf", "Page Up"},
        {"exitAct", "Ctrl+Alt+Del", "Strg Alt Entf", "Ctrl Alt Delete"},
        {"aboutAct", "Shift+Space", "Umschalt Leertaste", "Shift Space"},
    };
    const bool german = QLatin1String(GetParam()) == QLatin1String("de_DE");
    QTemporaryDir folder;
    // The keys file is read from the current folder; it is set back however
    // the test ends.
    const auto back = qScopeGuard([kept = QDir::currentPath()] { QDir::setCurrent(kept); });
    QDir::setCurrent(folder.path());
    QDir().mkpath(QStringLiteral("settings"));
    QByteArray keys("[Menu]\n");
    for (const auto& row : rows)
        keys += QByteArray(row.action) + '=' + row.key + '\n';
    QFile file(QStringLiteral("settings/shortcuts.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(keys) == keys.size() && file.flush());
    file.close();
    QTranslator translation;
    ASSERT_TRUE(translation.load(QStringLiteral(MP_PROGRAM_QM_DIR "/talvorn_") + GetParam()));
    QCoreApplication::installTranslator(&translation);
    QString page;
    {
        CTestMainWindow window;
        window.show();
        QTimer::singleShot(0, [&page] {
            if (auto* shown = qobject_cast<HDRShortcutWindow*>(QApplication::activeModalWidget())) {
                page = shown->findChild<QTextBrowser*>()->toPlainText();
                shown->reject();
            }
        });
        window.shortcut();
    }
    QCoreApplication::removeTranslator(&translation);
    ASSERT_FALSE(page.isEmpty()) << "no shortcut window opened";
    const QStringList lines = page.split(QLatin1Char('\n'));
    for (const auto& row : rows) {
        const QString expected = QString::fromUtf8(german ? row.de_DE : row.en_GB);
        EXPECT_TRUE(lines.contains(expected)) << row.key << " as " << expected.toStdString() << " in\n"
                                              << page.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenTexts, ::testing::Values("de_DE", "en_GB"));

namespace {

// The German a shown text still holds: an umlaut or "ß", a common word, or
// an ending German nouns and verbs have; empty for an English text.
QString germanIn(const QString& text)
{
    static const QRegularExpression german(
        QStringLiteral("[äöüÄÖÜß]|\\b(?:und|oder|Sie|bitte|das|die|der|nicht|wurde|ist|NEUSTART|"
                       "erforderlich)\\b|\\b\\w+(?:ung|ieren|iert)\\b"));
    return german.match(text).captured(0);
}

// The titles and texts the add-on steps showed; of a file dialog its title
// (its folder and filter are no words).
QStringList shownTexts(const CFakeAddonDialogs& dialogs)
{
    QStringList texts;
    for (const SShownBox& box : dialogs.m_boxes)
        texts << box.title << plainText(box.text);
    texts << dialogs.m_questions;
    for (const QString& dialog : dialogs.m_dialogs)
        texts << dialog.section(QLatin1Char('|'), 0, 0);
    return texts;
}

// The window as the program starts it, with the add-on dialogs answered by
// the fake.
std::unique_ptr<CTestMainWindow> startWindow(CFakeAddonDialogs* dialogs)
{
    CCapturedOutput quiet;
    auto window = std::make_unique<CTestMainWindow>();
    window->addonManager().setDialogs(dialogs);
    return window;
}

// The shipped overlay add-on, as a user imports it.
const QString kOverlays = QStringLiteral(MP_SOURCE_DIR "/resources/addons/overlays/");

// The kernels of the add-on's operator catalogue.
QStringList addonKernels()
{
    QFile file(kOverlays + QStringLiteral("Addon/xml/PPOverlays.xml"));
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return {};
    QStringList kernels;
    const QDomNodeList operators = document.elementsByTagName(QStringLiteral("operator"));
    for (int i = 0; i < operators.size(); ++i)
        kernels << operators.at(i).toElement().attribute(QStringLiteral("kernel"));
    return kernels;
}

// What the window shows of the add-on in use, one line per text: each of its
// operators in the post-processing dock (list entry with its tool tip,
// control page) and its presets' tiles. The names of the
// operators it offers go to *offered.
QStringList addonTextsShown(CTestMainWindow& window, QStringList* offered)
{
    QStringList texts;
    const auto add = [&texts](const QString& where, const QString& text) {
        if (!plainText(text).trimmed().isEmpty())
            texts << where + QStringLiteral(": ") + plainText(text);
    };
    HDRPostProcessingDockWidget* dock = window.m_pPostProcessingDockWidget;
    const COperatorPages& pages = dock->pages();
    for (const QString& kernel : addonKernels()) {
        const int t = pages.m_operatorKernels.indexOf(kernel);
        if (t < 0)
            continue;
        QListWidgetItem* item = pages.m_operatorItems[t];
        *offered << item->text();
        add(kernel + QStringLiteral(" list entry"), item->text());
        QWidget* page = pages.m_operatorControls[t]->combos.value(0)->parentWidget();
        collectTexts(page, add);
        for (QWidget* child : page->findChildren<QWidget*>())
            collectTexts(child, add);
        // The tool tip the list shows while the pointer rests on the entry.
        if (QListWidget* list = item->listWidget()) {
            emit list->itemEntered(item);
            add(kernel + QStringLiteral(" list entry tip"), list->toolTip());
        }
    }
    for (HDRPresetGroupBox* tile : window.m_pPresetsDockWidget->m_lPresetGroupBoxes)
        if (tile->m_pPostProcessing &&
            QFileInfo(tile->m_pPostProcessing->filePath).fileName().startsWith(QLatin1String("mirevalpp_overlays_"))) {
            *offered << tile->title();
            collectTexts(tile, add);
        }
    return texts;
}

}  // namespace

// The add-on steps of the English window from its menu with the add-on that
// ships with the program: import, the information, the add-on in use after a
// restart (its operators, their controls and its preset), removal and the
// information again. Every text they show is found in the translation and
// none is left in German; the restart notes say in English what to do.
TEST(AddonScreenTexts, TheEnglishWindowTellsTheAddonStepsInEnglish)
{
    CRecordingTranslator translator;
    ASSERT_TRUE(translator.load(QStringLiteral("en_GB")));
    QCoreApplication::installTranslator(&translator);
    // The presets dock fills as the program's does.
    const CProgramFolder program;
    installPresetLibrary();
    CFakeAddonDialogs dialogs;
    QStringList inUse;
    QStringList offered;
    {
        auto window = startWindow(&dialogs);
        dialogs.m_sChosen = kOverlays + QStringLiteral("overlays.oraddon");
        window->importAddonAct->trigger();
        window->infoAddonAct->trigger();
        window = startWindow(&dialogs);
        inUse = addonTextsShown(*window, &offered);
        window->infoAddonAct->trigger();
        dialogs.m_sChosen = Program::settingsFolderPath() + QStringLiteral("Addons/overlays.oraddon");
        window->removeAddonAct->trigger();
        window->infoAddonAct->trigger();
    }
    QCoreApplication::removeTranslator(&translator);
    // Each box's text, whole or its end (the information's list of add-ons).
    const struct {
        const char* text;
        bool whole;
    } expected[] = {
        {"The add-on was imported successfully.\r\n\r\n\r\nRESTART required:\r\n\r\n"
         "To use the add-on, please close the program and start it again.",
         true},
        {"<font color=\"#5fbf5f\">overlays.oraddon - activation</font><br/><br/>", false},
        {"<font color=\"#5fbf5f\">Add-on -> Textures -  active</font><br/><br/>", true},
        {"The add-on was removed successfully.\r\n\r\n\r\nRESTART required:\r\n\r\n"
         "The removal takes effect when the program is started again.",
         true},
        {"<font color=\"#bf5f5f\">overlays.oraddon - deactivation</font><br/><br/>", false},
    };
    ASSERT_EQ(dialogs.m_boxes.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const QString& shown = dialogs.m_boxes[i].text;
        const QString text = QString::fromUtf8(expected[i].text);
        EXPECT_TRUE(expected[i].whole ? shown == text : shown.endsWith(text)) << shown.toStdString();
    }
    for (const QString& text : shownTexts(dialogs) + inUse)
        EXPECT_TRUE(germanIn(text).isEmpty())
            << germanIn(text).toStdString() << " in " << text.toStdString();
    // The names a user met in German, now in English.
    for (const char* name : {"Texture (vignette)", "Texture (fabrics)", "Vignette on fabric"})
        EXPECT_TRUE(offered.contains(QLatin1String(name))) << name;
    EXPECT_TRUE(inUse.filter(QStringLiteral(": Roundness")).size() == 1) << inUse.join('\n').toStdString();
    const QStringList missing = translator.missing();
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();
}
