// The small windows: shortcut overview, style select, texture selector,
// welcome, about and gradient windows.
#include "AppTestEnvironment.h"

#include "app/MainWindowHost.h"
#include "app/UrlOpener.h"
#include "app/windows/CTextureSelector.h"
#include "app/windows/HDRAboutWindow.h"
#include "app/windows/HDRGradientWindow.h"
#include "app/windows/HDRShortcutWindow.h"
#include "app/windows/HDRStyleSelectWindow.h"
#include "app/windows/HDRWelcomeWindow.h"

#include "GUI/ShortcutSettings.h"
#include "engine/MP_Textures.h"
#include "engine/analysis/views/MP_Histogram.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QIcon>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <vector>

namespace {

// g_opened collects every URL passed to the open hook, so tests can see what would have been
// opened without starting a browser.
QList<QUrl> g_opened;
void recordOpen(const QUrl& url) { g_opened << url; }

// OpenHookScope clears the list and installs the hook when it is built, and removes the hook when
// it is destroyed, so the hook never outlives the test that set it.
struct OpenHookScope {
    OpenHookScope()
    {
        g_opened.clear();
        setUrlOpenHook(&recordOpen);
    }
    ~OpenHookScope() { setUrlOpenHook(nullptr); }
};

}  // namespace

// In the first two cases the page is 0.7 of the screen width and half that width in height, for
// example 1920 * 0.7 = 1344 and 1344 / 2 = 672. A 300-pixel screen height is too low for that, so
// the factor is lowered.
TEST(ShortcutWindow, PageSizeFitsTheScreen)
{
    const struct {
        QSize screen;
        QSize page;
    } cases[] = {{{1024, 600}, {716, 358}},
                 {{1920, 1080}, {1344, 672}},
                 // Two steps down; the repeated subtraction leaves f just under 0.6.
                 {{1000, 300}, {599, 299}}};
    for (const auto& c : cases)
        EXPECT_EQ(HDRShortcutWindow::pageSize(c.screen), c.page)
            << c.screen.width() << "x" << c.screen.height();
}

// Modifiers and special keys are written as KEY_ texts, joined by single spaces. A letter key is
// written as itself, so Ctrl+E gives "KEY_Ctrl E".
TEST(ShortcutWindow, KeyTexts)
{
    const struct {
        QKeySequence key;
        const char* text;
    } cases[] = {
        {QKeySequence(Qt::Key_Left), "KEY_Left"},
        {QKeySequence(Qt::SHIFT | Qt::Key_Left), "KEY_Shift KEY_Left"},
        {QKeySequence(Qt::CTRL | Qt::Key_Left), "KEY_Ctrl KEY_Left"},
        {QKeySequence(Qt::Key_PageUp), "KEY_PgU"},
        {QKeySequence(Qt::Key_PageDown), "KEY_PgD"},
        {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Delete), "KEY_Ctrl KEY_Alt KEY_Del"},
        {QKeySequence(Qt::CTRL | Qt::Key_E), "KEY_Ctrl E"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HDRShortcutWindow::keyText(c.key), QString::fromLatin1(c.text)) << c.text;
}

TEST(ShortcutWindow, PageListsRecordedKeysAndWritesTheFile)
{
    AppTest::clearHome();
    QTemporaryDir folder;
    const QString ini = folder.filePath("shortcuts.ini");
    ASSERT_TRUE(AppTest::writeFile(
        ini, "[Menu]\nnewProjectAct=Ctrl+N\n[CropWindow]\nmoveLeft=Qt::Key_Left\n"));
    // The reader records each key it is asked for. moveLeft is asked for three times, plain, with
    // Shift and with Ctrl, and the page later lists these three texts joined by commas.
    CShortcutSettings reader(ini);
    reader.setGroup("Menu");
    reader.keySequence("newProjectAct", 0);
    reader.setGroup("CropWindow");
    for (int modifiers : {0, int(Qt::SHIFT), int(Qt::CTRL)})
        reader.keySequence("moveLeft", modifiers);

    HDRShortcutWindow window;
    window.buildShortcutHtml(&reader);
    const QString page = window.page();
    EXPECT_TRUE(page.startsWith(
        "<center><p><font size=6><b>Shortcut Title</b></font></p></center>"
        "<center><p><font size=5>VERSION_NAME MIREVAL - V1.21.02653</font></p></center>"))
        << page.toStdString();
    EXPECT_EQ(page.count("<u>"), 4);
    EXPECT_TRUE(page.contains(
        "<center><p><font size=5>[Menu]newprojectact</font><br><font size=4><b>KEY_Ctrl N"
        "</b></font></p></center>"));
    EXPECT_TRUE(
        page.contains("<font size=5>[CropWindow]moveLeft</font><br><font size=4><b>KEY_Left, "
                      "KEY_Shift KEY_Left, KEY_Ctrl KEY_Left</b>"));
    // moveRight was never asked for, so it does not appear on the page.
    EXPECT_FALSE(page.contains("[CropWindow]moveRight"));
    EXPECT_TRUE(page.endsWith("<br>"));

    OpenHookScope hook;
    // Each click writes shortcuts.html into the settings folder and opens it. The file ends up
    // holding the page once, wrapped in a font tag and ending with a newline, so the second write
    // replaces the first rather than appending.
    window.browserClicked();
    window.browserClicked();
    const QString file = AppTest::settingsFolder() + "shortcuts.html";
    EXPECT_EQ(HDRShortcutWindow::htmlFilePath(), file);
    EXPECT_EQ(AppTest::readFile(file), ("<font face=Arial,Verdana>" + page + "\n").toUtf8());
    EXPECT_EQ(g_opened, QList<QUrl>({QUrl::fromLocalFile(file), QUrl::fromLocalFile(file)}));

    // Building without a reader leaves the page empty.
    window.buildShortcutHtml(nullptr);
    EXPECT_TRUE(window.page().isEmpty());
}

TEST(StyleSelectWindow, BrightFieldFollowsTheColourSum)
{
    // The three 8-bit channels are summed. 0x80 * 3 = 384 counts as bright, while 0x7F + 0x80 +
    // 0x80 = 383 does not.
    EXPECT_TRUE(HDRStyleSelectWindow::isBrightColour(0x808080));   // 384
    EXPECT_FALSE(HDRStyleSelectWindow::isBrightColour(0x7F8080));  // 383
    // setStyle checks the bright box exactly when the colour is bright. Passing false for the
    // border leaves the border box unchecked.
    for (int colour : {0x808080, 0x7F8080}) {
        HDRStyleSelectWindow window;
        window.setStyle(colour, false);
        window.show();
        EXPECT_EQ(window.brightCheckBox()->isChecked(), colour == 0x808080);
        EXPECT_FALSE(window.borderCheckBox()->isChecked());
        window.close();
    }
}

// Fractions are taken over a 350x150 field and clamped to the range 0.001 to 0.999. x = 500 lies
// past the width and gives 0.999, x = -20 gives 0.001, and the centre 175 or 75 gives 0.5.
TEST(StyleSelectWindow, DragPositionsStayInsideTheField)
{
    const struct {
        QPoint at;
        QPointF fraction;
    } cases[] = {{{500, 75}, {0.999, 0.5}}, {{-20, 75}, {0.001, 0.5}}, {{175, 300}, {0.5, 0.999}}};
    for (const auto& c : cases) {
        const QPointF f = HDRStyleColorLabel::fractionOf(c.at, 350, 150);
        EXPECT_FLOAT_EQ(float(f.x()), float(c.fraction.x()));
        EXPECT_FLOAT_EQ(float(f.y()), float(c.fraction.y()));
    }
}

// Picking a spot changes only the pending colour. Discard leaves the current colour and border as
// setStyle left them. Confirm copies the pending colour into the current one, and the border box,
// clicked from checked to unchecked, into m_bCurrentBorder.
TEST(StyleSelectWindow, PickingDiscardingAndApplying)
{
    HDRStyleSelectWindow window;
    window.setStyle(0x336699, true);
    window.show();
    window.styleColorSelected(0.2f, 0.7f);
    // The buffer, size and stride match the window's 350x150 field, so MP_UI_DrawStylePalette
    // returns the colour the window computes for the same fractions and bright flag.
    std::vector<uint32_t> field(350 * 150);
    const int expected = MP_UI_DrawStylePalette(field.data(), 350, 150, 350, 0.2f, 0.7f,
                                                window.brightCheckBox()->isChecked() ? 1 : 0);
    EXPECT_EQ(window.m_iPendingColor, expected);
    window.brightCheckBox()->click();
    // Clicking the bright box recomputes the pending colour at the same fractions in the other
    // field.
    EXPECT_NE(window.m_iPendingColor, expected);  // same place, other field
    window.discardClicked();
    EXPECT_EQ(window.m_iCurrentColor, 0x336699);
    EXPECT_TRUE(window.m_bCurrentBorder);

    window.show();
    window.styleColorSelected(0.2f, 0.7f);
    window.borderCheckBox()->click();
    const int pending = window.m_iPendingColor;
    window.confirmClicked();
    EXPECT_EQ(window.m_iCurrentColor, pending);
    EXPECT_FALSE(window.m_bCurrentBorder);
}

TEST(TextureSelector, LayoutChoice)
{
    // The candidate grids are built for a 716x537 area. From the cases, 10 textures take 5x2, 11
    // take 4x3 and 1 takes 3x1, while 50 and 60 both land on 10x5.
    const auto table = CTextureSelector::layoutTable(716, 537);
    const struct {
        int count;
        int columns;
        int rows;
    } cases[] = {{10, 5, 2}, {11, 4, 3}, {60, 10, 5}, {1, 3, 1}, {50, 10, 5}};
    for (const auto& c : cases) {
        const STextureLayout& layout =
            table[size_t(CTextureSelector::chooseLayout(table, c.count))];
        EXPECT_EQ(layout.columns, c.columns) << c.count;
        EXPECT_EQ(layout.rows, c.rows) << c.count;
    }
    // Entry 16 is the 10x5 grid. Its cell size is the smaller of 716 / 10 - 10 = 61 and 537 / 5 -
    // 10 = 97, which is 61.
    EXPECT_EQ(table[16].size, std::min(716 / 10 - 10, 537 / 5 - 10));
    EXPECT_EQ(table[16].padding, 5);

    // Too narrow for six columns: that layout is skipped for 4 x 2.
    const auto narrow = CTextureSelector::layoutTable(50, 200);
    // In a 50-wide area, entry 2 (six columns) has zero columns. Five textures therefore skip it
    // and take layout 3.
    EXPECT_EQ(narrow[2].columns, 0);
    EXPECT_EQ(CTextureSelector::chooseLayout(narrow, 5), 3);
}

TEST(TextureSelector, OffersTheRangeAndReturnsThePressedTexture)
{
    constexpr int kSlot = 1003;
    // Only slot 1003 holds a texture within the offered range 1000 to 1010.
    MP_AllocTexture(kSlot, 8, 8, 6, 0);
    CTextureSelector selector;
    int enabled = 0;
    int visible = 0;
    // selectTexture runs its own event loop until the dialog ends, so this zero-delay callback
    // runs while the dialog is open. It counts the buttons and then clicks one.
    QTimer::singleShot(0, &selector, [&] {
        for (int row = 0; row < CTextureSelector::kButtonRows; ++row)
            for (int col = 0; col < CTextureSelector::kButtonColumns; ++col) {
                enabled += selector.button(row, col)->isEnabled();
                visible += !selector.button(row, col)->isHidden();
            }
        selector.button(0, 3)->click();  // the texture 1000 + 3
    });
    // The click returns the pressed texture, not the default 1001. Only the one allocated texture
    // has an enabled button.
    EXPECT_EQ(selector.selectTexture(1000, 1010, 1001), kSlot);
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(visible, 12);  // 4 x 3: the last cell stays visible and empty

    // A rejected dialog returns the default. An empty range such as 5 to 2, or a negative start,
    // also returns the default.
    QTimer::singleShot(0, &selector, [&] { selector.reject(); });
    EXPECT_EQ(selector.selectTexture(1000, 1010, 1001), 1001);
    EXPECT_EQ(selector.selectTexture(5, 2, 3), 3);  // empty range: nothing shown
    EXPECT_EQ(selector.selectTexture(-1, 4, 2), 2);
    MP_FreeTexture(kSlot);
}

TEST(TextureSelector, SixtyTexturesOfferTheFirstFifty)
{
    // The sixty textures 900 to 959 exceed the fifty buttons, so only the first fifty are offered.
    // Button (4, 9) is the fiftieth, 900 + 49, and the last layout is chosen.
    constexpr int kFirst = 900;
    for (int slot = kFirst; slot < kFirst + 60; ++slot)
        MP_AllocTexture(uint32_t(slot), 4, 4, 6, 0);
    CTextureSelector selector;
    int enabled = 0;
    QTimer::singleShot(0, &selector, [&] {
        for (int row = 0; row < CTextureSelector::kButtonRows; ++row)
            for (int col = 0; col < CTextureSelector::kButtonColumns; ++col)
                enabled += selector.button(row, col)->isEnabled();
        selector.button(4, 9)->click();
    });
    EXPECT_EQ(selector.selectTexture(kFirst, kFirst + 59, kFirst + 55), kFirst + 49);
    EXPECT_EQ(enabled, 50);
    EXPECT_EQ(selector.chosenLayout(), CTextureSelector::kLayouts - 1);
    for (int slot = kFirst; slot < kFirst + 60; ++slot)
        MP_FreeTexture(uint32_t(slot));
}

// The box starts checked and no welcome.ini is written until it is clicked. Clicking it stores
// ShowAlways false, which the next window reads back as unchecked. setShowAlways stores true
// again.
TEST(WelcomeWindow, ShowAlwaysIsKeptInWelcomeIni)
{
    AppTest::clearHome();
    const QString folder = AppTest::settingsFolder();
    {
        HDRWelcomeWindow window("<p>Hallo</p>", folder);
        EXPECT_TRUE(window.showAlwaysBox()->isChecked());
        EXPECT_FALSE(QFile::exists(folder + "welcome.ini"));
        window.showAlwaysBox()->click();
        EXPECT_FALSE(
            QSettings(folder + "welcome.ini", QSettings::IniFormat).value("ShowAlways").toBool());
    }
    {
        HDRWelcomeWindow window("<p>Hallo</p>", folder);
        EXPECT_FALSE(window.showAlwaysBox()->isChecked());
        window.setShowAlways();
        EXPECT_TRUE(
            QSettings(folder + "welcome.ini", QSettings::IniFormat).value("ShowAlways").toBool());
    }
}

// loadResource answers the remote image with an invalid value, so the page loads nothing. Of the
// four clicked links only the https one reaches the open hook.
TEST(WelcomeWindow, OpensOnlyHttpsLinksAndLoadsNothing)
{
    OpenHookScope hook;
    HDRWelcomeWindow window("<p><img src=\"https://example.org/track.png\"></p>",
                            AppTest::settingsFolder());
    EXPECT_FALSE(
        window.browser()
            ->loadResource(QTextDocument::ImageResource, QUrl("https://example.org/track.png"))
            .isValid());
    for (const char* link :
         {"https://example.org/a", "http://example.org/b", "file:///etc/passwd", "javascript:x"})
        emit window.browser()->anchorClicked(QUrl(link));
    EXPECT_EQ(g_opened, QList<QUrl>({QUrl("https://example.org/a")}));
}

namespace {
// HomepageWindow is a minimal main window that supplies only a settings folder and a homepage URL.
// Its other calls do nothing, or fail in the case of saveProjectTo.
struct HomepageWindow : IMainWindow {
    QWidget* widget() override { return nullptr; }
    void receiveMessage(const QString&) override {}
    QString settingsPath() const override { return AppTest::settingsFolder(); }
    bool saveProjectTo(const QString&) override { return false; }
    QString homepageUrl() const override { return "https://mireval.example"; }
};
}  // namespace

// The about.qm fixture supplies the version text with a homepage placeholder. versionText puts the
// URL into both the href and the link text, and a window built while this main window is current
// shows it as well.
TEST(AboutWindow, HomepagePlaceholderInAnyCase)
{
    QTranslator translator;
    ASSERT_TRUE(translator.load(QStringLiteral(MP_TEST_QM_DIR "/about.qm")));
    QCoreApplication::installTranslator(&translator);
    HomepageWindow main;
    setCurrentMainWindow(&main);
    const QString text = HDRAboutWindow::versionText(main.homepageUrl());
    EXPECT_EQ(text,
              "<H4>Mireval - V1.21.02653 - <a "
              "href=\"https://mireval.example\">https://mireval.example</a>");
    HDRAboutWindow window;
    EXPECT_TRUE(window.browser(0)->toHtml().contains("https://mireval.example"));
    // The main window and the translator are removed so that later tests see neither.
    setCurrentMainWindow(nullptr);
    QCoreApplication::removeTranslator(&translator);
}

TEST(GradientWindow, ChosenIndex)
{
    // With the silk icon theme, the first and last preset buttons, 0 and 55, are checked for
    // icons.
    QIcon::setThemeName("silk");
    HDRGradientWindow window;
    EXPECT_FALSE(window.presetButton(0)->icon().isNull());
    EXPECT_FALSE(window.presetButton(55)->icon().isNull());
    const struct {
        int button;
        int expected;
    } cases[] = {{0, 0}, {55, 55}, {-1, -1}};
    // Clicking a preset stores its index and hides the window, while the close button stores -1.
    // callReject also hides the window and leaves -1.
    for (const auto& c : cases) {
        window.show();
        if (c.button >= 0)
            window.presetButton(c.button)->click();
        else
            window.closeButton()->click();
        EXPECT_EQ(window.m_iChosenIndex, c.expected);
        EXPECT_FALSE(window.isVisible());
    }
    window.show();
    callReject(&window);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.m_iChosenIndex, -1);
}
