// The styles menu, the style actions and "stylecode.ini".
#include "MainWindowFixture.h"

#include "GUI/GuiTestEnvironment.h"
#include "GUI/StyleSheet.h"
#include "app/windows/HDRStyleSelectWindow.h"
#include "mainwindow/documents/CDocuments.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Every test here either writes this file or removes it first. Each test that writes it removes it
// again at its end, so the next window starts without it.
QString stylePath() { return QDir::homePath() + "/Mireval standard/stylecode.ini"; }

// The old file is removed first so that no key from an earlier test survives. QSettings writes the
// three keys to disk when `ini` is destroyed at the end of the function.
void storeStyle(int code, int color, bool border)
{
    QDir().mkpath(QDir::homePath() + "/Mireval standard");
    QFile::remove(stylePath());
    QSettings ini(stylePath(), QSettings::IniFormat);
    ini.setValue("stylecode", code);
    ini.setValue("stylecolor", color);
    ini.setValue("styleborder", border);
}

// A fresh QSettings on each call reads what the window has written to disk. A missing key gives 0.
int storedCode() { return QSettings(stylePath(), QSettings::IniFormat).value("stylecode").toInt(); }

// Runs the step while the custom-colour window answers with the action.
template <class Answer>
void answerColourWindow(CTestMainWindow& window, Answer answer)
{
    // A zero-delay timer fires only from a running event loop. The answer therefore reaches the
    // colour window only while triggering the action keeps such a loop running with that window
    // open.
    QTimer::singleShot(0, &window, [&window, answer] { answer(window.m_pStyleSelectWindow); });
    window.styleSheetActFree->trigger();
}

}  // namespace

TEST(MainWindowStyles, MenuShowsTheStoredStyle)
{
    // Each case is the stored code, the menu title, and the index of the action that should be
    // checked (0..6 for the fixed sheets, 99 for the free one, -1 for none). Code 42 matches no
    // style, so the title has no suffix and nothing is checked.
    const std::tuple<int, const char*, int> cases[] = {
        {0, "Styles... (StyleSheet 1)", 0}, {1, "Styles... (StyleSheet 2)", 1},
        {2, "Styles... (StyleSheet 3)", 2}, {3, "Styles... (StyleSheet 4)", 3},
        {4, "Styles... (StyleSheet 5)", 4}, {5, "Styles... (StyleSheet 6)", 5},
        {6, "Styles... (StyleSheet 7)", 6}, {99, "Styles... (StyleSheet free)", 99},
        {42, "Styles...", -1},
    };
    for (const auto& [code, title, checked] : cases) {
        storeStyle(code, 0x405060, false);
        // The window is built after the file is written, so its title and checks come from the
        // file as it is at construction.
        CTestMainWindow window;
        EXPECT_EQ(window.styleMenu->title(), title) << code;
        // With 99 or -1, `checked == i` is false for every fixed action, so only the free action
        // or none is checked.
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(window.styleSheetAct[i]->isChecked(), checked == i) << code << " " << i;
        EXPECT_EQ(window.styleSheetActFree->isChecked(), checked == 99) << code;
    }
    QFile::remove(stylePath());
}

TEST(MainWindowStyles, FixedStyleChangesAndTheSameStyleOnlyRewrites)
{
    storeStyle(2, 0x676767, true);
    CTestMainWindow window;
    // Style 3's background: (101, 101, 101) x 0.4 truncated.
    EXPECT_TRUE(window.styleSheet().contains("background-color: #282828;"));
    // Triggering the style that is already stored applies nothing and keeps code 2 stored and
    // checked.
    window.styleSheetAct[2]->trigger();
    EXPECT_EQ(window.styleApplications(), 0);
    EXPECT_EQ(storedCode(), 2);
    EXPECT_TRUE(window.styleSheetAct[2]->isChecked());

    // A different fixed style is applied once. It stores its code, renames the menu, moves the
    // check and writes a new colour, while the border flag stays as stored.
    window.styleSheetAct[0]->trigger();
    EXPECT_EQ(window.styleApplications(), 1);
    EXPECT_EQ(storedCode(), 0);
    EXPECT_EQ(window.styleMenu->title(), "Styles... (StyleSheet 1)");
    EXPECT_TRUE(window.styleSheetAct[0]->isChecked());
    EXPECT_FALSE(window.styleSheetAct[2]->isChecked());
    // (88, 85, 101) x 0.4 truncated.
    EXPECT_TRUE(window.styleSheet().contains("background-color: #232228;"));
    // Opened after the window's writes, so it reads the stored colour and border from disk.
    const QSettings ini(stylePath(), QSettings::IniFormat);
    EXPECT_EQ(ini.value("stylecolor").toInt(), 0x635f67);
    EXPECT_TRUE(ini.value("styleborder").toBool());
    QFile::remove(stylePath());
}

TEST(MainWindowStyles, ColourWindowCancelledKeepsAndBorderAloneGivesCustom)
{
    storeStyle(2, 0x676767, true);
    CTestMainWindow window;
    // Discarding the colour window leaves the stored code, the applications and the free action
    // untouched.
    answerColourWindow(window, [](HDRStyleSelectWindow* colours) { colours->discardClicked(); });
    EXPECT_EQ(storedCode(), 2);
    EXPECT_EQ(window.styleApplications(), 0);
    EXPECT_FALSE(window.styleSheetActFree->isChecked());

    // Only the border box is changed before confirming. That alone stores the free code 99,
    // applies once and turns the stored border from true to false.
    answerColourWindow(window, [](HDRStyleSelectWindow* colours) {
        colours->borderCheckBox()->click();
        colours->confirmClicked();
    });
    EXPECT_EQ(storedCode(), 99);
    EXPECT_EQ(window.styleApplications(), 1);
    EXPECT_TRUE(window.styleSheetActFree->isChecked());
    EXPECT_FALSE(QSettings(stylePath(), QSettings::IniFormat).value("styleborder").toBool());
    QFile::remove(stylePath());
}

TEST(MainWindowStyles, ButtonAndMenuSheetsAreExpanded)
{
    // Without the file the window starts from its default style.
    QFile::remove(stylePath());
    CTestMainWindow window;
    EXPECT_FALSE(window.menuStyleSheet().contains("STYLE_"));
    EXPECT_TRUE(window.menuStyleSheet().startsWith("QMenu { background-color: qlineargradient"));
    QPushButton green, red;
    window.setGreenButtonStyle(&green);
    window.setRedButtonStyle(&red);
    // The null call comes after `green` was styled, so the checks below also show that it leaves
    // that sheet as it was.
    window.setGreenButtonStyle(nullptr);
    EXPECT_TRUE(green.styleSheet().contains("stop: 0 #6f8f6f, stop: 1 #5f7f5f"));
    EXPECT_TRUE(red.styleSheet().contains("stop: 0 #8f6f6f, stop: 1 #7f5f5f"));
    EXPECT_FALSE(green.styleSheet().contains("STYLE_"));
    EXPECT_FALSE(window.styleSheet().contains("STYLE_"));
    // The submenu of "send result to" carries the same expanded menu sheet as the window.
    EXPECT_EQ(window.sendResultImageToAct->menu()->styleSheet(), window.menuStyleSheet());
}

namespace {

// The using declarations make these two members public so the test can reach them.
class CMenuWindow : public CTestMainWindow {
public:
    using HDRMainWindow::extrasMenu;
    using HDRMainWindow::sequencePlayerAct;
};

// How far the entry's text stands out from the menu behind it: the largest
// colour distance right of the icon column, as the menu is drawn.
int textContrast(const QImage& menu, const QRect& entry)
{
    // The background is sampled 2 pixels inside the right edge at the entry's middle height, a
    // spot the scan below leaves out.
    const QRgb behind = menu.pixel(entry.right() - 2, entry.center().y());
    int most = 0;
    // The scan starts 30 pixels in, past the icon column, and stops 4 pixels before the right
    // edge. The result is the largest sum of channel differences, 0..765; for example, white on
    // black gives 765.
    for (int y = entry.top(); y <= entry.bottom(); ++y)
        for (int x = entry.left() + 30; x < entry.right() - 4; ++x) {
            const QRgb p = menu.pixel(x, y);
            most = std::max(most, std::abs(qRed(p) - qRed(behind)) + std::abs(qGreen(p) - qGreen(behind)) +
                                      std::abs(qBlue(p) - qBlue(behind)));
        }
    return most;
}

}  // namespace

// With one photo "Extras" > "Bildsequenz Player" is disabled: its text is
// drawn fainter than that of the enabled "Timeline", in a dark and a light
// style.
TEST(MainWindowStyles, DisabledMenuEntriesLookDisabled)
{
    QFile::remove(stylePath());
    QTemporaryDir dir;
    CMenuWindow window;
    window.show();
    // With a single photo loaded, the sequence player action is disabled while the timeline action
    // stays enabled.
    window.documents()->loadImage(writeNoisyPhoto(dir), true);
    for (int style : {2, 3}) {
        SCOPED_TRACE(style);
        // The style is applied before the menu opens, so the grab is drawn with it.
        window.styleSheetAct[style]->trigger();
        window.extrasMenu->popup(QPoint(0, 0));
        // The grab needs the menu on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.extrasMenu));
        ASSERT_FALSE(window.sequencePlayerAct->isEnabled());
        ASSERT_TRUE(window.timelineWindowAct->isEnabled());
        const QImage shot = window.extrasMenu->grab().toImage();
        const int disabled = textContrast(shot, window.extrasMenu->actionGeometry(window.sequencePlayerAct));
        const int enabled = textContrast(shot, window.extrasMenu->actionGeometry(window.timelineWindowAct));
        // The menu is hidden so the next style opens it afresh.
        window.extrasMenu->hide();
        // Above 100 shows that text was found at all. The second check needs the disabled entry
        // under three quarters of the enabled one: with an enabled value of 400, the disabled
        // value must be at most 299.
        EXPECT_GT(enabled, 100);
        EXPECT_LT(disabled * 4, enabled * 3) << "disabled " << disabled << ", enabled " << enabled;
    }
}
