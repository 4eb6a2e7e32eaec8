// The window's start page and web page commands.
#include "mainwindow/web/CWebDownloads.h"
#include "mainwindow/web/WebTexts.h"

#include "../MainWindowFixture.h"
#include "app/UrlOpener.h"
#include "engine/MP_State.h"
#include "views/HDRInfoDockWidget.h"

#include <QHelpEvent>
#include <QMenu>
#include <QPushButton>
#include <QToolTip>
#include <QTranslator>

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

namespace {

QList<QUrl> g_openedUrls;

// A translation that holds a home page address, as a shipped one may.
class CAddressTranslator : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (QByteArray(context) != "HDRMainWindow")
            return QString();
        if (QByteArray(source) == "Homepage URL")
            return QStringLiteral("https://mireval.example/?from=CODE_HOMEPAGEURL");
        if (QByteArray(source) == "HomepageURL MIREVAL NORMAL")
            return QStringLiteral("menu");
        return QString();
    }
    bool isEmpty() const override { return false; }
};

class CInfoWindow : public CTestMainWindow {
public:
    using HDRMainWindow::homepageAct;
    using HDRMainWindow::infoMenu;
};

// The tool tip the menu shows over the entry, as the mouse rests on it.
QString menuToolTip(QMenu* menu, QAction* action)
{
    menu->popup(QPoint(0, 0));
    QToolTip::hideText();
    const QPoint at = menu->actionGeometry(action).center();
    QHelpEvent event(QEvent::ToolTip, at, menu->mapToGlobal(at));
    QCoreApplication::sendEvent(menu, &event);
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    menu->hide();
    return shown;
}

}  // namespace

// "Information" > "Mireval Homepage" and the presets dock's round button
// between import and export open the page when the language's translation
// holds an address; without one both stay, greyed, and resting the mouse on
// them says why.
TEST(WebWindow, TheHomePageEntryIsOfferedOnlyWithAnAddress)
{
    struct SCase {
        const char* name;
        bool address;
    };
    for (const SCase c : {SCase{"no address", false}, SCase{"an address", true}}) {
        SCOPED_TRACE(c.name);
        CAddressTranslator translator;
        if (c.address)
            QCoreApplication::installTranslator(&translator);
        CCapturedOutput out;
        CInfoWindow window;
        window.show();
        ASSERT_TRUE(window.infoMenu->actions().contains(window.homepageAct));
        EXPECT_EQ(window.homepageAct->isEnabled(), c.address);
        const QString reason = menuToolTip(window.infoMenu, window.homepageAct);
        if (c.address)
            EXPECT_TRUE(reason.isEmpty()) << reason.toStdString();
        else
            EXPECT_EQ(reason, "Für diese Programmversion ist keine Adresse der Homepage hinterlegt.");
        auto* button = window.findChild<QPushButton*>("presets_homepage_button");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->isEnabled(), c.address);
        EXPECT_EQ(button->toolTip().contains(
                      "Für diese Programmversion ist keine Adresse der Homepage hinterlegt."),
                  !c.address)
            << button->toolTip().toStdString();
        g_openedUrls.clear();
        setUrlOpenHook([](const QUrl& url) { g_openedUrls << url; });
        window.homepageAct->trigger();
        button->click();  // a greyed button takes no click
        setUrlOpenHook(nullptr);
        const QUrl page("https://mireval.example/?from=menu");
        const QList<QUrl> opened = c.address ? QList<QUrl>({page, page}) : QList<QUrl>();
        EXPECT_EQ(g_openedUrls, opened);
        QCoreApplication::removeTranslator(&translator);
    }
}
