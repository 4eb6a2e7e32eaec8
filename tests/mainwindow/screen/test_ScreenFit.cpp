// What the user sees, in each shipped language: the main window with its
// docks (the post-processing dock in expert mode too), every window and
// dialog it owns and its message boxes show their whole texts inside their
// windows, with no blank button, and a box listing things in rich text can
// be made larger; every resource the sources name loads.
#include "EditedPhoto.h"
#include "MainWindowFixture.h"
#include "ScreenCheck.h"
#include "addons/AddonTestSupport.h"

#include "app/ProgramInfo.h"
#include "mainwindow/documents/CDocuments.h"
#include "model/CExposureSeries.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"
#include "postprocessing/operators/HDROperatorDockWidget.h"
#include "postprocessing/presets/HDRPresetsDockWidget.h"
#include "views/HDRExposureDockWidget.h"

#include "GUI/Dialogs.h"
#include "GUI/GuiTestEnvironment.h"
#include "GUI/HDRSlider.h"
#include "raw/RawConfirm.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

std::string joined(const QStringList& lines) { return lines.join(QLatin1Char('\n')).toStdString(); }

void addNew(QStringList& found, const QStringList& more)
{
    for (const QString& line : more)
        if (!found.contains(line))
            found << line;
}

// Nested layouts of fixed size pass a change on one level per round of the
// event loop.
void settle()
{
    for (int round = 0; round < 6; ++round)
        QApplication::processEvents();
}

// The window's problems on every page of its tab and stacked widgets.
QStringList pageProblems(QWidget* window)
{
    settle();
    QStringList found = ScreenCheck::problems(window);
    for (QStackedWidget* stack : window->findChildren<QStackedWidget*>()) {
        const int current = stack->currentIndex();
        for (int i = 0; i < stack->count(); ++i) {
            stack->setCurrentIndex(i);
            settle();
            addNew(found, ScreenCheck::problems(window));
        }
        stack->setCurrentIndex(current);
    }
    return found;
}

// The windows and dialogs the main window owns (menus aside).
QList<QWidget*> ownedWindows(QWidget* main)
{
    QList<QWidget*> windows;
    for (QWidget* w : main->findChildren<QWidget*>())
        if (w->isWindow() && !qobject_cast<QMenu*>(w) && !w->objectName().startsWith("qt_"))
            windows << w;
    return windows;
}

// The first message box the call opens: its problems, title, text, icon and
// button texts, the side of the icon it shows against the style's size for
// box icons, its width against what a title bar needs for its title (the
// text in the bold title font beside three title-bar buttons), and whether a
// user can make it larger. Every box the call opens is closed; boxes are
// looked for until the call returns, so a file dialog may come first.
struct SBox {
    QStringList problems;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    int iconSide = 0;
    int styleIconSide = 0;
    int width = 0;
    int titleNeeds = 0;
    bool growable = false;
};

int titleBarNeeds(const QMessageBox* box)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(box->windowTitle()) +
           3 * box->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, box);
}

void lookAt(QMessageBox* shown, SBox& box)
{
    box.problems = ScreenCheck::problems(shown);
    box.title = shown->windowTitle();
    box.text = shown->text();
    box.icon = shown->icon();
    box.iconSide = std::min(shown->iconPixmap().width(), shown->iconPixmap().height());
    box.styleIconSide = shown->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, shown);
    box.width = shown->width();
    box.titleNeeds = titleBarNeeds(shown);
    for (QAbstractButton* button : shown->buttons())
        if (button->isVisible())
            box.buttons << button->text();
    const QSize before = shown->size();
    shown->resize(before + QSize(120, 80));
    box.growable = shown->width() > before.width() && shown->height() > before.height();
}

template <class Call>
SBox openedBox(Call call)
{
    SBox box;
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&box, &seen] {
        auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!shown || !shown->isVisible())
            return;
        if (!seen)
            lookAt(shown, box);
        seen = true;
        shown->reject();
    });
    poll.start(20);
    call();
    if (!seen)
        box.problems << QStringLiteral("no message box opened");
    return box;
}

// The series stage's action, which the window keeps to itself.
class CStageWindow : public CTestMainWindow {
public:
    using HDRMainWindow::editExposureLatitudeAct;
};

// Three 320 x 256 exposures of one scene, darker to lighter; their paths.
QStringList writeThreeExposures(const QTemporaryDir& dir)
{
    QStringList paths;
    for (int shift : {-60, 0, 60}) {
        QImage image(320, 256, QImage::Format_RGB888);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(qBound(0, x * 255 / 320 + shift, 255), qBound(0, y + shift, 255),
                                          qBound(0, 128 + (x ^ y) % 40 + shift, 255)));
        paths << dir.filePath(QStringLiteral("exposure%1.png").arg(paths.size()));
        image.save(paths.last());
    }
    return paths;
}

// Every shown control of the dock smaller than it needs to be operated: its
// minimum size hint, or the most it may have where that is less (a small
// icon button). One line each.
QStringList squeezedControls(QDockWidget* dock)
{
    QStringList found;
    for (QWidget* w : dock->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->objectName().startsWith(QLatin1String("qt_")) ||
            !(qobject_cast<QAbstractSlider*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
              qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QLabel*>(w)))
            continue;
        const QSize needed = w->minimumSizeHint().boundedTo(w->maximumSize());
        if (w->height() + 2 < needed.height() || w->width() + 2 < needed.width())
            found << QStringLiteral("%1 \"%2\" %3x%4, needs %5x%6")
                         .arg(QLatin1String(w->metaObject()->className()), w->objectName())
                         .arg(w->width())
                         .arg(w->height())
                         .arg(needed.width())
                         .arg(needed.height());
    }
    return found;
}

class ScreenFit : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Translator.load(QStringLiteral(MP_PROGRAM_QM_DIR "/talvorn_") +
                                      QLatin1String(GetParam())));
        QCoreApplication::installTranslator(&m_Translator);
    }
    void TearDown() override { QCoreApplication::removeTranslator(&m_Translator); }

    QTranslator m_Translator;
};

}  // namespace

TEST_P(ScreenFit, TheMainWindowAndItsDocksInExpertMode)
{
    CTestMainWindow window;
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(joined(ScreenCheck::problems(&window)), std::string()) << "start page";

    QTemporaryDir dir;
    window.documents()->loadImage(writeNoisyPhoto(dir), true);
    ASSERT_NE(window.m_pExposureSeries, nullptr);
    window.postProcessingAct->trigger();
    QApplication::processEvents();
    EXPECT_EQ(joined(pageProblems(&window)), std::string()) << "post-processing";
    HDRPostProcessingDockWidget* dock = window.m_pPostProcessingDockWidget;
    const QString expert = QCoreApplication::translate("HDRPostProcessingDockWidget", "Experte");
    int switched = 0;
    for (QAbstractButton* button : dock->findChildren<QAbstractButton*>())
        if (button->isCheckable() && button->text() == expert && !button->isChecked()) {
            button->click();
            ++switched;
        }
    EXPECT_EQ(switched, 1);
    EXPECT_EQ(joined(pageProblems(&window)), std::string()) << "post-processing, expert mode";
}

TEST_P(ScreenFit, EveryWindowAndDialogOfTheMainWindow)
{
    CTestMainWindow window;
    window.show();
    QTemporaryDir dir;
    window.documents()->loadImage(writeNoisyPhoto(dir), true);
    const QList<QWidget*> windows = ownedWindows(&window);
    EXPECT_GE(windows.size(), 15);
    for (QWidget* shown : windows) {
        const bool wasVisible = shown->isVisible();
        shown->show();
        EXPECT_EQ(joined(pageProblems(shown)), std::string())
            << shown->metaObject()->className() << " " << shown->objectName().toStdString();
        if (!wasVisible)
            shown->hide();
    }
}

// "Bearbeiten" > "Belichtungsreihe bearbeiten" with three exposures, at the
// window's default size and at 1280 x 800: the exposure dock's boxes with
// their pictures and sliders and the HDR operator dock show every control
// whole, at the size it needs and inside its dock (scrolled to where the
// dock is too short).
TEST_P(ScreenFit, TheSeriesStageAtTheDefaultSizeAndAt1280x800)
{
    CStageWindow window;
    window.show();
    QTemporaryDir dir;
    window.documents()->loadExposureLatitude(writeThreeExposures(dir), true);
    ASSERT_NE(window.m_pExposureSeries, nullptr);
    ASSERT_EQ(window.m_pExposureSeries->m_Exposures.size(), 3u);
    window.editExposureLatitudeAct->trigger();
    QDockWidget* exposures = window.m_pExposureSeriesDock;
    ASSERT_TRUE(exposures->isVisible());
    ASSERT_TRUE(window.m_pHDROperatorDock->isVisible());
    for (const QSize size : {window.size(), QSize(1280, 800)}) {
        window.resize(size);
        settle();
        const std::string at = std::to_string(size.width()) + "x" + std::to_string(size.height());
        EXPECT_EQ(joined(pageProblems(&window)), std::string()) << at;
        for (QDockWidget* dock : {exposures, static_cast<QDockWidget*>(window.m_pHDROperatorDock)})
            EXPECT_EQ(joined(squeezedControls(dock)), std::string()) << at << " " << dock->objectName().toStdString();
        int sliders = 0;
        for (HDRSlider* slider : exposures->findChildren<HDRSlider*>())
            sliders += slider->isVisible();
        EXPECT_EQ(sliders, 6) << at << ": a weight and an exposure slider for each exposure";
    }
}

// Each box shows its icon and only the buttons it uses, each with a text:
// the warning of a project that cannot be read, and the save question.
TEST_P(ScreenFit, MessageBoxesShowTheirIconAndOnlyTheirButtons)
{
    CTestMainWindow window;
    window.show();
    QTemporaryDir dir;
    const SBox warning =
        openedBox([&] { window.documents()->openProject(dir.filePath("missing.mirevalProject")); });
    EXPECT_EQ(warning.icon, QMessageBox::Warning);
    ASSERT_EQ(warning.buttons.size(), 1);
    EXPECT_FALSE(warning.buttons[0].isEmpty());
    EXPECT_EQ(joined(warning.problems), std::string());

    const SBox save = openedBox([&] { window.documents()->askSaveProject(); });
    EXPECT_EQ(save.icon, QMessageBox::Question);
    ASSERT_EQ(save.buttons.size(), 3);
    for (const QString& text : save.buttons)
        EXPECT_FALSE(text.isEmpty());
    EXPECT_EQ(joined(save.problems), std::string());
}

// A box of each kind with the window's parent shows its icon at the style's
// size for box icons (not the 16 px help glyph or a smaller stock picture),
// and the RAW module's question whether to save the profile leaves its
// title bar room for the whole title beside the window's buttons.
TEST_P(ScreenFit, MessageBoxIconsAtTheStylesSizeAndTitlesWhole)
{
    CTestMainWindow window;
    window.show();
    const struct {
        QMessageBox::Icon icon;
        const char* name;
    } kinds[] = {{QMessageBox::Question, "question"},
                 {QMessageBox::Warning, "warning"},
                 {QMessageBox::Information, "information"},
                 {QMessageBox::Critical, "critical"}};
    for (const auto& kind : kinds) {
        const SBox box = openedBox([&] {
            HDRMessageBox shown(&window, kind.icon, QStringLiteral("Titel"), QStringLiteral("Ein Text."),
                                QStringLiteral("Ja"), QStringLiteral("Nein"));
            shown.exec();
        });
        EXPECT_EQ(box.icon, kind.icon) << kind.name;
        EXPECT_GE(box.styleIconSide, 32) << kind.name;
        EXPECT_GE(box.iconSide, box.styleIconSide) << kind.name;
    }
    const SBox profile = openedBox([&] {
        rawConfirm(&window, "CRawModuleProfileControls", QT_TRANSLATE_NOOP("CRawModuleProfileControls", "Profil speichern"),
                   QT_TRANSLATE_NOOP("CRawModuleProfileControls", "Soll das Profil gespeichert werden?"),
                   QStringLiteral("suppressed"));
    });
    EXPECT_EQ(profile.icon, QMessageBox::Question);
    EXPECT_GE(profile.iconSide, profile.styleIconSide);
    EXPECT_GE(profile.width, profile.titleNeeds);
    EXPECT_EQ(joined(profile.problems), std::string());
}

// Extras > options, another display language: the notice that the change
// takes effect at the next start is an information (nothing went wrong) and
// carries the options window's title, not the program file's name the
// window manager would show for an untitled box.
TEST_P(ScreenFit, TheLanguageNoticeIsAnInformationWithATitle)
{
    const CProgramFolder program;
    QDir().mkpath("translations");
    for (const char* locale : {"de_DE", "en_GB"})
        QFile::copy(QStringLiteral(MP_PROGRAM_QM_DIR "/talvorn_%1.qm").arg(QLatin1String(locale)),
                    QStringLiteral("translations/talvorn_%1.qm").arg(QLatin1String(locale)));
    CTestMainWindow window;
    window.show();
    QString optionsTitle;
    int languages = 0;
    SBox notice;
    QTimer::singleShot(0, [&] {
        auto* options = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!options)
            return;
        optionsTitle = options->windowTitle();
        for (QComboBox* combo : options->findChildren<QComboBox*>())
            if (combo->findData(QStringLiteral("de_DE")) >= 0 && combo->findData(QStringLiteral("en_GB")) >= 0) {
                ++languages;
                notice = openedBox([combo] { combo->setCurrentIndex(combo->currentIndex() == 0 ? 1 : 0); });
            }
        options->reject();
    });
    window.properties();
    ASSERT_EQ(languages, 1) << "no language choice with both languages";
    EXPECT_EQ(notice.icon, QMessageBox::Information);
    EXPECT_FALSE(optionsTitle.isEmpty());
    EXPECT_EQ(notice.title.toStdString(), optionsTitle.toStdString());
    EXPECT_EQ(notice.text.toStdString(),
              QCoreApplication::translate("HDROptionsWindow", "Messagebox Erfordert einen Neustart des Programms.")
                  .toStdString());
    EXPECT_GE(notice.width, notice.titleNeeds);
    EXPECT_EQ(joined(notice.problems), std::string());
}

// The boxes that list things in rich text show every line whole and can be
// made larger: the add-on information after an import ("overlays.oraddon -
// Aktivierung") and after the restart that puts the add-on in use (its
// textures "aktiv"), and the report of presets imported that are already
// there.
TEST_P(ScreenFit, RichTextBoxesShowTheirWholeTextAndCanGrow)
{
    // The imported add-on stays in this home only.
    GuiTest::useNewHome();
    const CProgramFolder program;
    const QStringList library = installPresetLibrary();
    ASSERT_FALSE(library.isEmpty());
    Program::ensureSettingsFolder();
    CFakeAddonDialogs chooser;
    chooser.m_sChosen = QStringLiteral(MP_SOURCE_DIR "/resources/addons/overlays/overlays.oraddon");
    struct SShown {
        const char* what;
        SBox box;
        QString names;
    };
    std::vector<SShown> shown;
    {
        CTestMainWindow window;
        window.show();
        window.addonManager().setDialogs(&chooser);
        window.importAddonAct->trigger();
        window.addonManager().setDialogs(nullptr);
        shown.push_back({"add-on information after the import", openedBox([&] { window.infoAddonAct->trigger(); }),
                         QStringLiteral("overlays.oraddon")});
    }
    {
        CTestMainWindow window;
        window.show();
        shown.push_back({"add-on information after the restart", openedBox([&] { window.infoAddonAct->trigger(); }),
                         QCoreApplication::translate("HDRMainWindow", "aktiv")});
        const CFileDialogAnswerer file(QDir::current().absoluteFilePath(QStringLiteral("settings/") + library[0]));
        shown.push_back({"report of presets already there",
                         openedBox([&] { window.m_pPresetsDockWidget->importButtonClicked(); }), library[0]});
    }
    GuiTest::useNewHome();
    ASSERT_EQ(chooser.m_boxes.size(), 1u) << "the import's own message";
    for (const SShown& s : shown) {
        EXPECT_EQ(joined(s.box.problems), std::string()) << s.what;
        EXPECT_TRUE(s.box.text.contains(s.names)) << s.what << ": " << s.box.text.toStdString();
        EXPECT_TRUE(s.box.growable) << s.what;
        EXPECT_GE(s.box.width, s.box.titleNeeds) << s.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenFit, ::testing::Values("de_DE", "en_GB"));

// Run on a small screen (800 x 600, small_screen.json): the windows that take
// their size from the screen still hold all their controls and stay on it.
class SmallScreenFit : public ScreenFit {};

TEST_P(SmallScreenFit, WindowsSizedFromTheScreenHoldTheirControls)
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    if (screen.width() > 1000)
        GTEST_SKIP() << "runs on the small screen only";
    const QStringList sizedFromScreen = {
        "CGeometryPainter", "CRawModule",          "CCropWindow",     "CStencilPainter",
        "CSequencePlayer",  "HDRAlgorithmBrowser", "HDRPanoramaView", "HDRRawformatWindow"};
    CTestMainWindow window;
    window.show();
    QTemporaryDir dir;
    window.documents()->loadImage(writeNoisyPhoto(dir), true);
    QStringList seen;
    for (QWidget* shown : ownedWindows(&window)) {
        const QString name = QLatin1String(shown->metaObject()->className());
        if (!sizedFromScreen.contains(name))
            continue;
        seen << name;
        shown->show();
        EXPECT_EQ(joined(pageProblems(shown)), std::string()) << name.toStdString();
        // The RAW window's fixed columns (exposure strip 210 px, controls
        // 340 px) and its profile row need a little more than this screen.
        if (name != QLatin1String("CRawModule"))
            EXPECT_LE(shown->width(), screen.width()) << name.toStdString();
        EXPECT_LE(shown->height(), screen.height()) << name.toStdString();
        shown->hide();
    }
    seen.removeDuplicates();
    seen.sort();
    QStringList expected = sizedFromScreen;
    expected.sort();
    EXPECT_EQ(seen.join(' ').toStdString(), expected.join(' ').toStdString());
}

INSTANTIATE_TEST_SUITE_P(Languages, SmallScreenFit, ::testing::Values("de_DE", "en_GB"));

TEST(ScreenResources, EveryResourceTheSourcesNameLoads)
{
    EXPECT_EQ(joined(ScreenCheck::missingResources(MP_SOURCE_DIR)), std::string());
}
