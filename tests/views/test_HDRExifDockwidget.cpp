/*
 * Checks the Exif dock against a FakeViewsHost, which each widget test creates before the dock.
 * The dock turns an exposure's numbered captions and HTML tables into collapsible sections sized
 * by their row count, keeps its own copy of them, shows captions as plain text and offers an
 * OpenStreetMap link built from the master exposure's GPS fields. The helpers below build
 * row-counted tables and an exposure whose metadata is already loaded, and g_opened collects the
 * URLs that the open hook receives instead of opening them.
 */
#include "FakeViewsHost.h"

#include "views/HDRExifDockwidget.h"

#include "app/UrlOpener.h"
#include "model/CExposure.h"

#include "GUI/HDRCollapsible.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBrowser>

#include <gtest/gtest.h>

using ViewsTest::FakeViewsHost;

namespace {

// Global across tests, so the GPS test clears it before installing the hook.
std::vector<QUrl> g_opened;
void recordUrl(const QUrl& url) { g_opened.push_back(url); }

// In the tests below each row adds 17 pixels to a section's height on a base of 67, so 4 rows give
// 135 and 10 rows give 237.
QString table(int rows)
{
    QString html = "<table>";
    for (int i = 0; i < rows; ++i)
        html += QString("<TR><td>Key %1</td><td>Value</td></tr>").arg(i);
    return html + "</table>";
}

// An exposure whose metadata is already read: main and advanced info only.
// As the exposure reads a file, every other group (the maker note of a
// photo that names its maker included) is kept with an empty caption and
// an empty table.
CExposure* jpegExposure(int mainRows = 10, int advancedRows = 4)
{
    auto* e = new CExposure;
    e->m_sFileName = "bild.jpg";
    e->m_bExifLoaded = true;
    e->m_ExifCaptions = {{0, "Comments"}, {1, "Exif - main info"}, {2, "Exif - advanced info"}};
    e->m_ExifTables = {{0, table(1)}, {1, table(mainRows)}, {2, table(advancedRows)}};
    // Key 1 lands in section 0 and key 4 in section 3, so these empty keys must leave section 2
    // and the later sections hidden.
    for (int model : {3, 4, 5, 6, 8}) {
        e->m_ExifCaptions[model] = QString();
        e->m_ExifTables[model] = QString();
    }
    return e;
}

}  // namespace

TEST(HDRExifDockwidget, AJpegWithMainAndAdvancedInfoShowsTwoSizedSections)
{
    FakeViewsHost host;
    HDRExifDockwidget dock("Exif-Informationen");
    std::unique_ptr<CExposure> e(jpegExposure());
    dock.setExposure(e.get());
    EXPECT_EQ(dock.windowTitle(), QString("Exif-Informationen: bild.jpg"));
    for (int i = 0; i < HDRExifDockwidget::kSections; ++i)
        EXPECT_EQ(dock.section(i)->isHidden(), i >= 2) << i;
    EXPECT_EQ(dock.section(0)->titleLabel()->text(), QString("Exif - main info"));
    EXPECT_EQ(dock.section(0)->height(), 237);  // 10 rows
    EXPECT_EQ(dock.section(1)->height(), 17 * 4 + 67);
    EXPECT_EQ(dock.section(0)->width(), 580);
    // The content height adds both sections and a further 50, which stays when section 0
    // collapses; section, content and dock widths each grow by 20.
    EXPECT_EQ(dock.contentWidget()->height(), 237 + 135 + 50);
    EXPECT_EQ(dock.contentWidget()->width(), 600);
    EXPECT_EQ(dock.maximumWidth(), 620);
}

TEST(HDRExifDockwidget, CollapsingAfterTheExposureIsGoneUsesTheDocksOwnCopy)
{
    FakeViewsHost host;
    HDRExifDockwidget dock("Exif-Informationen");
    CExposure* e = jpegExposure();
    dock.setExposure(e);
    // Collapsing after the delete can only use what the dock copied in setExposure; section 0
    // drops to 50, which takes 187 off the content height.
    delete e;
    dock.section(0)->collapseClicked();
    EXPECT_FALSE(dock.section(0)->isExpanded());
    EXPECT_EQ(dock.section(0)->height(), 50);
    EXPECT_EQ(dock.contentWidget()->height(), 50 + 135 + 50);

    // Resetting the sections does not resize.
    dock.resetSections();
    // Section 0 is expanded again and section 2 stays collapsed, yet section 0 keeps its collapsed
    // height.
    EXPECT_TRUE(dock.section(0)->isExpanded());
    EXPECT_EQ(dock.section(0)->height(), 50);
    EXPECT_FALSE(dock.section(2)->isExpanded());
}

TEST(HDRExifDockwidget, CaptionsAreShownAsPlainText)
{
    FakeViewsHost host;
    HDRExifDockwidget dock("Exif");
    std::unique_ptr<CExposure> e(jpegExposure());
    e->m_ExifCaptions[4] = "<b>Maker</b> Makernote";
    e->m_ExifTables[4] = table(2);
    dock.setExposure(e.get());
    EXPECT_FALSE(dock.section(3)->isHidden());
    // With plain text the tags stay literal instead of making the text bold.
    EXPECT_EQ(dock.section(3)->titleLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(dock.section(3)->titleLabel()->text(), QString("<b>Maker</b> Makernote"));
}

TEST(HDRExifDockwidget, MapLinkOnlyForValidCoordinates)
{
    struct Case {
        const char* latitude;
        const char* longitude;
        const char* url;  // empty: no link, the button stays hidden
    };
    // Both strings go into the link unchanged, digits and all; 91 and 180.5 are out of range while
    // -180 passes, and an empty, path-like or nan value gives an empty URL.
    const Case cases[] = {
        {"48.13958359", "11.57500000",
         "https://www.openstreetmap.org/#map=17/48.13958359/11.57500000"},
        {"-33.5", "-180", "https://www.openstreetmap.org/#map=17/-33.5/-180"},
        {"", "11.5", ""},
        {"48.1", "", ""},
        {"91", "11", ""},
        {"48", "180.5", ""},
        {"48/../x", "11", ""},
        {"nan", "11", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HDRExifDockwidget::mapUrl(c.latitude, c.longitude).toString(), QString(c.url))
            << c.latitude << " " << c.longitude;
}

TEST(HDRExifDockwidget, GpsButtonOpensTheMastersPositionOverHttps)
{
    FakeViewsHost host;
    CExposure master;
    host.seriesLoaded = true;
    host.master = &master;
    g_opened.clear();
    // Each URL the dock asks to open goes to recordUrl instead.
    setUrlOpenHook(recordUrl);
    {
        // This dock sees a master with no GPS fields, so its button stays hidden and a direct
        // click opens nothing.
        HDRExifDockwidget dock("Exif");
        dock.show();
        EXPECT_FALSE(dock.gpsButton()->isVisible());  // no GPS data
        dock.gpsButtonClicked();
        EXPECT_TRUE(g_opened.empty());
    }
    master.m_sGpsLatitude = "48:8:22.50";
    master.m_sGpsLatitudeRef = "N";
    master.m_sGpsLongitude = "11:34:30.00";
    // The W reference makes the longitude negative: 11:34:30 is 11 + 34/60 + 30/3600 = 11.575, so
    // the decimal reads -11.575.
    master.m_sGpsLongitudeRef = "W";
    HDRExifDockwidget dock("Exif");
    dock.show();
    EXPECT_TRUE(dock.gpsButton()->isVisible());
    dock.gpsButton()->click();
    // The hook is unset before the assertions, because a failing ASSERT returns early and would
    // leave it installed.
    setUrlOpenHook(nullptr);
    ASSERT_EQ(g_opened.size(), 1u);
    EXPECT_EQ(g_opened[0].scheme(), QString("https"));
    EXPECT_EQ(g_opened[0].toString(), "https://www.openstreetmap.org/#map=17/" +
                                          master.GpsLatitudeDecimal() + "/" +
                                          master.GpsLongitudeDecimal());
    EXPECT_TRUE(master.GpsLongitudeDecimal().startsWith("-11.57"));

    // Closing the dock emits closeClicked exactly once.
    QSignalSpy closed(&dock, &HDRExifDockwidget::closeClicked);
    dock.close();
    EXPECT_EQ(closed.count(), 1);
}
