// The window's start page and web page commands.
#include "mainwindow/web/CWebDownloads.h"
#include "mainwindow/web/WebTexts.h"

#include "../MainWindowFixture.h"
#include "app/UrlOpener.h"
#include "engine/MP_State.h"
#include "views/HDRInfoDockWidget.h"

#include <gtest/gtest.h>

namespace {
int g_opened = 0;
void countOpen(const QUrl&) { ++g_opened; }
}  // namespace

TEST(WebWindow, StartPageAndPagesWithoutAddresses)
{
    CCapturedOutput out;
    CTestMainWindow window;
    EXPECT_EQ(window.startPageHtml(), startPageHtml(uint32_t(MP_GetBackgroundColor())));
    EXPECT_TRUE(window.startPageHtml().contains("images/mirevalback.png"));
    // Our translations hold no maker address: nothing is opened.
    g_opened = 0;
    setUrlOpenHook(&countOpen);
    window.homepage();
    window.orderpage();
    window.updatePage();
    window.varnholtLogo();
    setUrlOpenHook(nullptr);
    EXPECT_EQ(g_opened, 0);
    EXPECT_NE(out.text().find("No web page address for Homepage URL"), std::string::npos);
    EXPECT_TRUE(window.webDownloads()->newsText().isEmpty());
}

TEST(WebWindow, WelcomeWindowShownOnce)
{
    CCapturedOutput out;
    CTestMainWindow window;
    QWidget* welcome = window.findChild<QWidget*>("m_pWelcomeWindow");
    ASSERT_NE(welcome, nullptr);
    window.showWelcomeWindow();
    EXPECT_TRUE(welcome->isVisible());
    EXPECT_FALSE(welcome->isModal());
    welcome->hide();
    window.showWelcomeWindow();
    EXPECT_FALSE(welcome->isVisible());

    CTestMainWindow second;
    second.markWelcomeShown();
    second.showWelcomeWindow();
    EXPECT_FALSE(second.findChild<QWidget*>("m_pWelcomeWindow")->isVisible());
}

TEST(WebWindow, AStyleChangeRebuildsTheStartPageOnTheNewBackground)
{
    CCapturedOutput out;
    CTestMainWindow window;
    // A dark fixed style, then the light one: each expansion hands the engine
    // another view background.
    window.styleSheetAct[0]->trigger();
    const QString dark = window.startPageHtml();
    window.styleSheetAct[3]->trigger();
    const uint32_t light = uint32_t(MP_GetBackgroundColor());
    EXPECT_EQ(light, 0x989898u);  // 0xbf x 0.8, truncated
    EXPECT_NE(window.startPageHtml(), dark);
    EXPECT_EQ(window.startPageHtml(), startPageHtml(light));
    EXPECT_EQ(window.m_pInfoDockWidgetStart->html(), window.startPageHtml());
}
