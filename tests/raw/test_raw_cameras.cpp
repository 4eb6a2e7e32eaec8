// The supported-camera table, its producers and the HTML list.
#include "RawTestSupport.h"

#include "raw/HDRRawformatWindow.h"
#include "raw/RawCameraList.h"

#include "GUI/Controls.h"
#include "app/UrlOpener.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

const SRawformatTexts kTexts{"Rawformat Title", "Mireval V1", "Suchfilter"};

// The int cast lets results compare directly with int literals in EXPECT_EQ, whatever integer type
// QString::count returns.
int occurrences(const QString& text, const QString& part) { return int(text.count(part)); }

QList<QUrl> g_opened;
void recordUrl(const QUrl& url) { g_opened << url; }

}  // namespace

// The table has kRawCameraCount entries with fixed first and last entries. Its producer list is
// checked by size and by sample positions.
TEST(RawCameras, TableAndProducers)
{
    const QStringList cameras = loadRawCameraTable();
    ASSERT_EQ(cameras.size(), kRawCameraCount);
    EXPECT_EQ(cameras.first(), "AgfaPhoto DC-833m");
    EXPECT_EQ(cameras.last(), "YUNEEC CGO4");
    const QStringList producers = rawCameraProducers(cameras);
    ASSERT_EQ(producers.size(), kRawProducerCount);
    EXPECT_EQ(producers.first(), "AgfaPhoto");
    EXPECT_EQ(producers.indexOf("Digital"), 10);
    // Producers are found case-insensitively and kept in order of first appearance, spelled as
    // first seen. "Sony A7" adds Sony, "sony A9" is a duplicate, and "Canon M" adds Canon.
    EXPECT_EQ(rawCameraProducers({"Sony A7", "sony A9", "Canon M"}),
              (QStringList{"Sony", "Canon"}));
}

TEST(RawCameras, HtmlSections)
{
    const QStringList cameras = loadRawCameraTable();
    const QStringList producers = rawCameraProducers(cameras);

    // Row 0 selects every producer and adds no filter line. There is one underlined heading per
    // producer section, 58 here, each with its model count.
    const QString all = buildRawformatHtml(cameras, producers, 0, kTexts);
    EXPECT_TRUE(
        all.startsWith("<center><p><font size=6><b>Rawformat Title (890)</b></font></p></center>"));
    EXPECT_EQ(occurrences(all, "<u>"), 58);
    EXPECT_EQ(occurrences(all, "Suchfilter"), 0);
    EXPECT_TRUE(all.contains("<u>Canon (116)</u>"));
    // Model lines carry the entry without its producer word.
    EXPECT_TRUE(all.contains("<p>EOS 300D / Digital Rebel / Kiss Digital</p>"));
    EXPECT_EQ(occurrences(all, "<p>") - 2 - 58, 890);  // title, program and section lines
    EXPECT_FALSE(all.contains("KEY_MODEL_"));

    struct Case {
        QString producer;
        int count;
        QStringList models;
    };
    const Case cases[] = {
        {"Sony", 72, {"<p>A7</p>"}},
        {"Digital", 2, {"<p>Bolex D16</p>", "<p>Bolex D16M</p>"}},
        {"Ricoh", 14, {"<p>GXR, S10 24-72mm F2.5-4.4 VC</p>"}},
    };
    for (const Case& c : cases) {
        // The two rows before the producers are not producer rows, so a producer's combo row is
        // its index plus 2. Each filtered page holds exactly one section.
        const int row = int(producers.indexOf(c.producer)) + 2;
        const QString one = buildRawformatHtml(cameras, producers, row, kTexts);
        EXPECT_TRUE(one.contains("<i>Suchfilter: " + c.producer + "</i>"))
            << c.producer.toStdString();
        EXPECT_EQ(occurrences(one, "<u>"), 1) << c.producer.toStdString();
        EXPECT_TRUE(one.contains("<u>" + c.producer + " (" + QString::number(c.count) + ")</u>"))
            << c.producer.toStdString();
        for (const QString& m : c.models)
            EXPECT_TRUE(one.contains(m)) << m.toStdString();
    }
}

TEST(RawCameras, HtmlFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("rawformat.html");
    QFile(path).open(QIODevice::WriteOnly);  // an older list is replaced
    // A null error pointer is accepted when the caller wants no message. The output is a UTF-8
    // meta line, a font wrapper, the body unchanged byte for byte, and a trailing newline.
    ASSERT_TRUE(writeRawformatHtml(path, QString::fromUtf8("<p>K\xc3\xb6nigsblau</p>"), nullptr));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(),
              QByteArray(
                  "<meta charset=\"utf-8\">\n<font face=Arial,Verdana><p>K\xc3\xb6nigsblau</p>\n"));

    QString error;
    // Writing into a directory that does not exist returns false and fills in the error text.
    EXPECT_FALSE(writeRawformatHtml(dir.filePath("missing/rawformat.html"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(RawCameras, WindowFiltersWritesAndOpens)
{
    RawTest::FakeRawHost host;
    // The window writes rawformat.html into the settings directory, so that directory must exist
    // first.
    QDir().mkpath(host.settingsPath());
    setUrlOpenHook(&recordUrl);
    g_opened.clear();
    HDRRawformatWindow window;
    // The 60 combo entries are the two leading rows plus the producers.
    EXPECT_EQ(window.producerCombo()->count(), 60);
    window.show();
    EXPECT_TRUE(window.html().contains("(890)"));
    window.producerCombo()->setCurrentIndex(int(window.producers().indexOf("Sony")) + 2);
    EXPECT_TRUE(window.html().contains("Suchfilter: Sony"));
    // The button writes the currently filtered HTML to the settings directory and opens that file
    // exactly once.
    window.browserButton()->click();
    ASSERT_EQ(g_opened.size(), 1);
    EXPECT_EQ(g_opened[0], QUrl::fromLocalFile(host.settingsPath() + "rawformat.html"));
    QFile file(host.settingsPath() + "rawformat.html");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(written.contains("<u>Sony (72)</u>"));
    EXPECT_FALSE(written.contains("<u>Canon"));
    window.closeButton()->click();
    // The close button hides the window.
    EXPECT_FALSE(window.isVisible());
    setUrlOpenHook(nullptr);
}

TEST(RawCameras, BrowserSize)
{
    // For 1920x1080, 1344 is 70% of 1920 and 672 is half of 1344. A wide but short screen must
    // still get a height below its own.
    EXPECT_EQ(HDRRawformatWindow::browserSizeForScreen(QSize(1920, 1080)), QSize(1344, 672));
    const QSize tall = HDRRawformatWindow::browserSizeForScreen(QSize(2000, 500));
    EXPECT_LT(tall.height(), 500);
}

TEST(RawCameras, RawWindowIconsAreInTheTheme)
{
    // The icons come from the ":/icons" resources, which must be registered before a lookup.
    initRawResources();
    // The global theme paths and name are saved here and restored at the end, so later tests see
    // the theme unchanged.
    const QStringList paths = QIcon::themeSearchPaths();
    const QString theme = QIcon::themeName();
    QIcon::setThemeSearchPaths({":/icons"});
    QIcon::setThemeName("silk");
    for (const char* name :
         {"Reset", "Save", "AutoProfile", "RAWadjust_grid", "RAWToDefault", "Raw_Cat00_All",
          "Raw_Cat10_FX", "ImageType_09_Makroaufnahme", "Continue"})
        EXPECT_FALSE(QIcon::fromTheme(name).isNull()) << name;
    QIcon::setThemeName(theme);
    QIcon::setThemeSearchPaths(paths);
}
