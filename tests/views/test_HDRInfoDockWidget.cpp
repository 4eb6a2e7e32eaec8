/*
 * Checks the info dock widget through its accessors: layout of a centred page after resize and
 * show, the size limits setSizeFixed applies when docked at the bottom, floating and docked at the
 * left, and how clicked links are routed. Link routing is observed by installing recordUrl as the
 * URL-open hook, which appends every forwarded URL to g_opened.
 */
#include "views/HDRInfoDockWidget.h"

#include "app/UrlOpener.h"

#include "GUI/GuiTestEnvironment.h"

#include <QMainWindow>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace {

// Cleared at the start of the link test, so its size counts only URLs forwarded there.
std::vector<QUrl> g_opened;
void recordUrl(const QUrl& url) { g_opened.push_back(url); }

// Two hundred rows of long text make the page taller and wider than the small dock sizes used
// below.
QString longPage()
{
    QString page = "<table>";
    for (int i = 0; i < 200; ++i)
        page += QString("<tr><td>%1 a rather long line of text that does not fit</td></tr>").arg(i);
    return page + "</table>";
}

}  // namespace

TEST(HDRInfoDockWidget, CentredPageShowsNoScrollBarsAfterResizeAndShow)
{
    HDRInfoDockWidget dock("");
    dock.setCentered(true);
    dock.setHtml(longPage());
    dock.resize(300, 200);
    dock.show();
    // Pending layout and resize handling run here and again after the second resize, before
    // anything is checked.
    QCoreApplication::processEvents();
    dock.resize(320, 210);
    QCoreApplication::processEvents();
    QScrollBar* vertical = dock.browser()->verticalScrollBar();
    EXPECT_FALSE(vertical->isVisible());
    EXPECT_FALSE(dock.browser()->horizontalScrollBar()->isVisible());
    // Both bars are hidden, yet the vertical value is expected at half its maximum, so the page
    // stays vertically centred.
    EXPECT_EQ(vertical->value(), vertical->maximum() / 2);
    EXPECT_EQ(dock.browser()->size(),
              QSize(dock.contentWidget()->width(), dock.contentWidget()->height() + 2));
    EXPECT_EQ(dock.contentWidget()->width(), dock.width() - 10);
    // A 1 x 1 size hint leaves all sizing to the limits and the layout around the dock.
    EXPECT_EQ(dock.sizeHint(), QSize(1, 1));
}

TEST(HDRInfoDockWidget, SizeRulesByPlace)
{
    QMainWindow window;
    auto* dock = new HDRInfoDockWidget("Informationen", &window);
    window.addDockWidget(Qt::BottomDockWidgetArea, dock);
    window.resize(1000, 800);
    window.show();
    QCoreApplication::processEvents();
    // setSizeFixed is called again after each change of place because the limits differ by place:
    // bottom pins only the height, floating sets only a minimum, left pins only the width.
    dock->setSizeFixed(true);
    EXPECT_EQ(dock->minimumHeight(), 188);
    EXPECT_EQ(dock->maximumHeight(), 188);
    EXPECT_EQ(dock->minimumWidth(), 1);

    dock->setFloating(true);
    dock->setSizeFixed(true);
    EXPECT_EQ(dock->minimumSize(), QSize(282, 200));
    EXPECT_EQ(dock->maximumSize(), QSize(16777215, 16777215));

    dock->setFloating(false);
    window.addDockWidget(Qt::LeftDockWidgetArea, dock);
    dock->setSizeFixed(true);
    EXPECT_EQ(dock->minimumWidth(), 282);
    EXPECT_EQ(dock->maximumWidth(), 282);
    EXPECT_EQ(dock->minimumHeight(), 200);

    // Releasing restores Qt's open range: a 1 x 1 minimum and 16777215 (QWIDGETSIZE_MAX) in both
    // directions.
    dock->setSizeFixed(false);
    EXPECT_EQ(dock->minimumSize(), QSize(1, 1));
    EXPECT_EQ(dock->maximumSize(), QSize(16777215, 16777215));
}

TEST(HDRInfoDockWidget, WebLinksReachTheOpenerOthersDoNot)
{
    g_opened.clear();
    setUrlOpenHook(recordUrl);
    HDRInfoDockWidget dock("Informationen");
    dock.setHtml("<a href=\"https://example.org/hilfe\">Hilfe</a>");
    // With openLinks off the browser does not follow links itself; anchorClicked is emitted by
    // hand, and only the https link reaches the hook.
    EXPECT_FALSE(dock.browser()->openLinks());
    emit dock.browser()->anchorClicked(QUrl("https://example.org/hilfe"));
    emit dock.browser()->anchorClicked(QUrl("file:///etc/passwd"));
    // The hook is reset before the assertions so a failing ASSERT cannot leave recordUrl installed
    // for later tests.
    setUrlOpenHook(nullptr);
    ASSERT_EQ(g_opened.size(), 1u);
    EXPECT_EQ(g_opened[0], QUrl("https://example.org/hilfe"));
    EXPECT_TRUE(dock.helpHtml().contains("Hilfe"));
    EXPECT_EQ(dock.html(), QString("<a href=\"https://example.org/hilfe\">Hilfe</a>"));

    QSignalSpy closed(&dock, &HDRInfoDockWidget::closeClicked);
    dock.show();
    dock.close();
    EXPECT_EQ(closed.count(), 1);
}
