/*
 * Unit tests for the GUI helpers: rounding, clamping, interpolation, wrapping, small predicates,
 * aspect fitting, the ranged value and rectangle types, middle eliding, checkerboard painting,
 * pixel conversion, directory copying and outline drawing. Each test builds its inputs itself and
 * checks the returned values, so tests share no state. The copy tests work in a QTemporaryDir,
 * which is removed with its contents when the test ends. The failed-copy test scopes a
 * CFileSizeLimit around a single copy so that the disk seems full. The drawing tests paint through
 * paintOnCanvas and read single pixels back.
 */
#include "GUI/Helpers.h"
#include "Helper/HelperBuffers.h"

#include "FileSizeLimit.h"
#include "GuiTestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>

TEST(Helpers, RoundingAndClamping)
{
    // Halves round away from zero in both directions, and -0.4 gives 0 rather than a negative
    // zero.
    EXPECT_EQ(roundToInt(2.5f), 3);
    EXPECT_EQ(roundToInt(-2.5f), -3);
    EXPECT_EQ(roundToInt(-0.4f), 0);
    // More decimals than the value has leave it unchanged, and 0 decimals gives 1.0 for 1.2345.
    EXPECT_FLOAT_EQ(roundToDecimals(1.2345f, 2), 1.23f);
    EXPECT_FLOAT_EQ(roundToDecimals(1.2345f, 9), 1.2345f);
    EXPECT_FLOAT_EQ(roundToDecimals(1.2345f, 0), 1.0f);
    EXPECT_FLOAT_EQ(roundToDecimals(-1.235f, 1), -1.2f);

    // A reversed pair (lo 10, hi 0) acts as the range 0..10: 5 passes, 15 becomes 10 and -1
    // becomes 0.
    struct Case { int v, lo, hi, expected; };
    for (const Case& c : {Case{5, 10, 0, 5}, Case{15, 10, 0, 10}, Case{-1, 10, 0, 0}, Case{7, 0, 5, 5}})
        EXPECT_EQ(clampInt(c.v, c.lo, c.hi), c.expected) << c.v << " " << c.lo << " " << c.hi;
    // Reversed float bounds are read as -1..1 as well, so 2.0 becomes 1.0.
    EXPECT_FLOAT_EQ(clampFloat(2.0f, 1.0f, -1.0f), 1.0f);

    // 10 + (0 - 10) * 0.25 = 7.5 rounds to 8, and t = 1.5 is cut to 1, which gives the end value
    // 100.
    EXPECT_EQ(lerpIntClamped(10, 0, 0.25f), 8);
    EXPECT_EQ(lerpIntClamped(0, 100, 1.5f), 100);
    // Ping-pong rises to the end value at t = 0.5 and falls back by t = 1: 0.75 lies halfway down,
    // so 50, and 1.4 is held at the start value 0.
    EXPECT_EQ(lerpIntPingPong(0, 100, 0.75f), 50);
    EXPECT_EQ(lerpIntPingPong(0, 100, 1.4f), 0);
    EXPECT_EQ(lerpIntPingPong(0, 100, 0.5f), 100);
}

TEST(Helpers, WrapPhaseAndPredicates)
{
    // The range 0..359 spans 360 values: 370 gives 10, -10 gives 350, 720 gives 0 and -361 gives
    // 359.
    EXPECT_EQ(wrapIntoRange(370, 0, 359), 10);
    EXPECT_EQ(wrapIntoRange(-10, 0, 359), 350);
    EXPECT_EQ(wrapIntoRange(720, 0, 359), 0);
    EXPECT_EQ(wrapIntoRange(-361, 0, 359), 359);
    EXPECT_EQ(wrapIntoRange(50, 10, 0), 10);  // reversed range: clamp only

    // 5 of a period of 10 is 0.5. Past the period the fraction stays at 1 instead of wrapping, and
    // negative time gives 0.
    EXPECT_FLOAT_EQ(phaseFraction(5.0f, 10.0f, 0.0f), 0.5f);
    EXPECT_FLOAT_EQ(phaseFraction(25.0f, 10.0f, 0.0f), 1.0f);
    EXPECT_NEAR(phaseFraction(25.0f, 10.0f, 0.25f), 0.75f, 1e-6);
    EXPECT_FLOAT_EQ(phaseFraction(-1.0f, 10.0f, 0.0f), 0.0f);

    // An index is valid only for 0 <= i < n.
    EXPECT_TRUE(isValidIndex(0, 1));
    EXPECT_FALSE(isValidIndex(1, 1));
    EXPECT_FALSE(isValidIndex(-1, 3));
    // A difference of 5e-7 counts as equal and 1e-5 does not.
    EXPECT_TRUE(fuzzyEqual(1.0f, 1.0000005f));
    EXPECT_FALSE(fuzzyEqual(1.0f, 1.00001f));
    // Base 1 is expected to give 0 rather than a division by log(1) = 0.
    EXPECT_FLOAT_EQ(logBase(2.0f, 8.0f), 3.0f);
    EXPECT_FLOAT_EQ(logBase(1.0f, 8.0f), 0.0f);
    // x = 10 equals the width, so the right edge is exclusive.
    EXPECT_FALSE(isPointInsideRectSize(QRect(0, 0, 10, 10), QPoint(10, 2)));
    EXPECT_TRUE(isPointInsideRectSize(QRect(5, 5, 10, 10), QPoint(-3, 9)));
    // QRect(0, 0, 20, 20) ends at 19, so the corners (-5, 2) and (50, 80) are pulled to (0, 2) and
    // (19, 19).
    EXPECT_EQ(clampRectInto(QRect(QPoint(-5, 2), QPoint(50, 80)), QRect(0, 0, 20, 20)),
              QRect(QPoint(0, 2), QPoint(19, 19)));
    // true rounds halves away from zero, and false truncates toward zero: 2.5 gives 2 and -2.5
    // gives -2.
    EXPECT_EQ((SPointD{2.5, -2.5}.toPoint(true)), QPoint(3, -3));
    EXPECT_EQ((SPointD{2.5, -2.5}.toPoint(false)), QPoint(2, -2));
}

TEST(Helpers, AspectFitting)
{
    // The result is the largest size of the given aspect inside the box: 400 x 300 at 1:1 is
    // limited by the height, so 300 x 300.
    EXPECT_EQ(fitSizeFToAspect(QSizeF(400, 300), QSizeF(1, 1)), QSizeF(300, 300));
    EXPECT_EQ(fitSizeFToAspect(QSizeF(300, 400), QSizeF(1, 1)), QSizeF(300, 300));
    // A zero width, or an aspect with zero height, returns the input unchanged.
    EXPECT_EQ(fitSizeFToAspect(QSizeF(0, 300), QSizeF(1, 1)), QSizeF(0, 300));
    EXPECT_EQ(fitSizeFToAspect(QSizeF(400, 300), QSizeF(4, 0)), QSizeF(400, 300));
    // 16:9 in 400 x 300 is limited by the width: 400 * 9 / 16 = 225.
    EXPECT_EQ(fitSizeToAspect(QSize(400, 300), QSize(16, 9)), QSize(400, 225));
}

TEST(Helpers, RangedValues)
{
    // A default SRangedValue has the range 0..1. setValue returns the stored value after clamping,
    // so 1.5 gives 1.0.
    SRangedValue v;
    EXPECT_FLOAT_EQ(v.setValue(1.5f), 1.0f);
    EXPECT_FLOAT_EQ(v.value, 1.0f);
    EXPECT_FLOAT_EQ(SRangedValue(-2.0f).value, 0.0f);

    SRangedRect r;
    // Only X gets a new range, and Y keeps 0..1. The order is x1, y1, x2, y2: 150 becomes 100, -5
    // becomes 0 and 2.0 becomes 1.0.
    r.setRangeX(0.0f, 100.0f);
    r.setValues(150.0f, 0.5f, -5.0f, 2.0f);
    EXPECT_FLOAT_EQ(r.p1.x.value, 100.0f);
    EXPECT_FLOAT_EQ(r.p2.x.value, 0.0f);
    EXPECT_FLOAT_EQ(r.p2.y.value, 1.0f);
    // reset collapses every range to 0..0, so any later value is clamped to 0.
    r.reset();
    EXPECT_FLOAT_EQ(r.p1.x.maximum, 0.0f);
    EXPECT_FLOAT_EQ(r.p1.x.setValue(3.0f), 0.0f);

    // A view is valid only with a non-empty size, and two views on the same data and size compare
    // equal.
    int data = 0;
    EXPECT_TRUE(SImageView(&data, QSize(2, 2)).isValid());
    EXPECT_FALSE(SImageView(&data, QSize(0, 2)).isValid());
    EXPECT_TRUE(SImageView(&data, QSize(2, 2)) == SImageView(&data, QSize(2, 2)));
}

TEST(Helpers, RangedIntegerClampsIntoItsRange)
{
    // A reversed range (10..5) stores the median of value, 10 and 5.
    struct Case
    {
        int lo, hi, value, expected;
    };
    const Case cases[] = {{0, 300, 500, 300}, {0, 300, -4, 0}, {0, 300, 120, 120},
                          {10, 5, 7, 7},      {10, 5, 20, 10}, {10, 5, 0, 5}};
    for (const Case& c : cases)
    {
        // Each case starts from a fresh object, so no range is left over from the case before.
        SRangedInt v;
        v.setRange(c.lo, c.hi);
        EXPECT_EQ(v.set(c.value), c.expected) << c.lo << ".." << c.hi << " <- " << c.value;
        EXPECT_EQ(v.value, c.expected);
    }
}

TEST(Helpers, RangedRectIKeepsEdgesInsideTheirRanges)
{
    SRangedRectI r;
    EXPECT_EQ(r.rect(), QRect(QPoint(0, 0), QPoint(0, 0)));
    r.setLeft(500);
    EXPECT_EQ(r.left(), 0);  // a new rectangle's ranges are 0..0

    r.setRanges(0, 300, 0, 200);
    // Edges are clamped one by one and not ordered: the left edge 500 becomes 300 and stays right
    // of the right edge 250, and the bottom 400 becomes 200.
    r.setValues(500, 20, 250, 400);
    EXPECT_EQ(r.left(), 300);
    EXPECT_EQ(r.right(), 250);
    EXPECT_EQ(r.bottom(), 200);
    r.setRangeX(0, 100);  // narrowing pulls both horizontal edges inside
    EXPECT_EQ(r.left(), 100);
    EXPECT_EQ(r.right(), 100);
    // Narrowing X leaves the vertical edges as they were.
    EXPECT_EQ(r.top(), 20);

    r.setRanges(0, 639, 0, 479);
    // maximize moves each edge to the outer end of its range.
    r.maximize();
    EXPECT_EQ(r.rect(), QRect(QPoint(0, 0), QPoint(639, 479)));

    SRangedRectI a = r;
    EXPECT_FALSE(a != r);
    a.setRangeX(-10, 10);  // ranges are not compared, values are
    // Inside -10..10 the right edge is 10, while r keeps 639.
    a.setValues(0, 0, 10, 479);
    EXPECT_TRUE(a != r);
    a.setRight(639);
    EXPECT_TRUE(a != r);  // 639 is outside -10..10
    // rangesFromValues rebuilds each range from the edge values: the right edge 10 becomes the X
    // maximum, and the Y range is 0..479.
    a.rangesFromValues();
    EXPECT_EQ(a.p2.x.maximum, 10);
    EXPECT_EQ(a.p1.y.minimum, 0);
    EXPECT_EQ(a.p2.y.maximum, 479);
}

TEST(Helpers, RangedRectIFromFractions)
{
    SRangedRectI r;
    r.setRanges(10, 110, 20, 220);
    r.setValues(10, 20, 110, 220);
    SRangedRect f;
    f.setValues(0.25f, 0.5f, 0.75f, 1.0f);
    // Fractions map onto r's edges: 10 + 0.25 * 100 = 35, 20 + 0.5 * 200 = 120, 10 + 0.75 * 100 =
    // 85 and 20 + 1.0 * 200 = 220. The ranges are taken over from r.
    const SRangedRectI q(r, f);
    EXPECT_EQ(q.rect(), QRect(QPoint(35, 120), QPoint(85, 220)));
    EXPECT_EQ(q.p2.x.minimum, 10);
    EXPECT_EQ(q.p2.y.maximum, 220);

    // A span below 1 maps every fraction onto the first edge.
    SRangedRectI flat;
    flat.setRanges(0, 50, 0, 50);
    flat.setValues(30, 30, 30, 10);
    // Here the X span is 30 - 30 = 0 and the Y span is 10 - 30 = -20, so every fraction lands on
    // (30, 30).
    const SRangedRectI z(flat, f);
    EXPECT_EQ(z.rect(), QRect(QPoint(30, 30), QPoint(30, 30)));
}

TEST(Helpers, ElideMiddle)
{
    // The count is the number of kept characters. 4 keeps two at each end, an odd 5 gives the
    // extra one to the end, 1 gives an empty string, and a count at or above the length returns
    // the text unchanged.
    EXPECT_EQ(elideMiddle("abcdefgh", "...", 4), QString("ab...gh"));
    EXPECT_EQ(elideMiddle("abcdefgh", "...", 5), QString("ab...fgh"));
    EXPECT_EQ(elideMiddle("abcdefgh", "...", 1), QString());
    EXPECT_EQ(elideMiddle("abcdefgh", "...", 8), QString("abcdefgh"));
    // Width 0 gives an empty string, and a width that fits the text returns it whole.
    EXPECT_EQ(elideMiddleToWidth("abcdefgh", "...", QFont(), 0), QString());
    const QString wide = elideMiddleToWidth("a long title of a RAW section", "...", QFont(), 10000);
    EXPECT_EQ(wide, QString("a long title of a RAW section"));
}

TEST(Helpers, CheckerboardAndConversion)
{
    // A cell count of 0 or an invalid colour fails without painting. A count of 3 over 48 px makes
    // 16 px cells.
    QImage image(48, 48, QImage::Format_ARGB32);
    EXPECT_FALSE(paintCheckerboard(image, 0, Qt::black, Qt::white));
    EXPECT_FALSE(paintCheckerboard(image, 3, QColor(), Qt::white));
    ASSERT_TRUE(paintCheckerboard(image, 3, QColor(0x58, 0x58, 0x58), QColor(0xa8, 0xa8, 0xa8)));
    // Cells are 16 px: row 0 has b in column 1, row 1 in columns 0 and 2.
    EXPECT_EQ(image.pixelColor(8, 8), QColor(0x58, 0x58, 0x58));
    EXPECT_EQ(image.pixelColor(24, 8), QColor(0xa8, 0xa8, 0xa8));
    EXPECT_EQ(image.pixelColor(8, 24), QColor(0xa8, 0xa8, 0xa8));

    // Per pixel, the third byte becomes red and the first becomes blue, and alpha is dropped. The
    // second pixel has alpha 0 but keeps red 0xff. Multiplying by 257 maps 0xff to 0xffff.
    const unsigned char argb[8] = {0x10, 0x20, 0x30, 0xff, 0x00, 0x01, 0xff, 0x00};
    unsigned short rgb[6] = {};
    convertArgb32ToRgb48(QSize(2, 1), rgb, argb);
    EXPECT_EQ(rgb[0], 0x30 * 257);
    EXPECT_EQ(rgb[1], 0x20 * 257);
    EXPECT_EQ(rgb[2], 0x10 * 257);
    EXPECT_EQ(rgb[3], 0xff * 257);
    EXPECT_EQ(rgb[5], 0);
}

// An ASSERT in a void helper returns only from the helper, and the calling test goes on.
static void writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// A file that can't be opened reads as empty, so a missing target fails the content check.
static QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The copy is expected to include hidden files and empty subfolders.
TEST(Helpers, CopyDirectory)
{
    QTemporaryDir tmp;
    const QString src = tmp.filePath("src");
    QDir().mkpath(src + "/sub/empty");
    writeFile(src + "/a.txt", "A");
    writeFile(src + "/.hidden", "H");
    writeFile(src + "/sub/b.txt", "B");

    ASSERT_TRUE(copyDirectory(src, tmp.filePath("dst"), false));
    EXPECT_EQ(readFile(tmp.filePath("dst/a.txt")), QByteArray("A"));
    EXPECT_EQ(readFile(tmp.filePath("dst/.hidden")), QByteArray("H"));
    EXPECT_EQ(readFile(tmp.filePath("dst/sub/b.txt")), QByteArray("B"));
    EXPECT_TRUE(QDir(tmp.filePath("dst/sub/empty")).exists());

    // Existing target without overwrite: kept, success.
    writeFile(tmp.filePath("other.txt"), "OLD");
    // A single file is accepted as the source as well. Without overwrite, an existing target keeps
    // its content and the call still succeeds.
    EXPECT_TRUE(copyDirectory(src + "/a.txt", tmp.filePath("other.txt"), false));
    EXPECT_EQ(readFile(tmp.filePath("other.txt")), QByteArray("OLD"));
    EXPECT_TRUE(copyDirectory(src + "/a.txt", tmp.filePath("other.txt"), true));
    EXPECT_EQ(readFile(tmp.filePath("other.txt")), QByteArray("A"));

    // A missing parent folder cannot be created in one level.
    EXPECT_FALSE(copyDirectory(src, tmp.filePath("no/such/dst"), false));
}

// A copy the disk cuts short: the file that was there stays byte for byte, a
// new one is not left half written, and the failed file is named. With room
// the copy replaces it whole.
TEST(Helpers, CopyDirectoryKeepsTheTargetWhenTheCopyFails)
{
    QTemporaryDir tmp;
    const QString src = tmp.filePath("src");
    const QByteArray small(100, 's');
    const QByteArray large(5000, 'L');
    QDir().mkpath(src);
    writeFile(src + "/1small.dat", small);
    writeFile(src + "/2large.dat", large);
    const QString dst = tmp.filePath("dst");
    const QByteArray old = "previous module file";
    // limit is a file size limit in bytes, in force only while the CFileSizeLimit lives. With
    // large.size() - 1 = 4999, the 100-byte file fits and the 5000-byte file does not.
    struct Case {
        const char* name;
        rlim_t limit;
        bool targetThere;
    };
    const Case cases[] = {
        {"one byte short, over a file", rlim_t(large.size() - 1), true},
        {"nothing fits, over a file", 0, true},
        {"one byte short, a new file", rlim_t(large.size() - 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty target folder, holding only the old file when targetThere
        // is set.
        QDir(dst).removeRecursively();
        QDir().mkpath(dst);
        if (c.targetThere)
            writeFile(dst + "/2large.dat", old);
        QString failed;
        bool copied = true;
        {
            // The inner block ends the limit before the checks and before the final unlimited
            // copy.
            const CFileSizeLimit full(c.limit);
            copied = copyDirectory(src, dst, true, &failed);
        }
        EXPECT_FALSE(copied);
        // The folder is read unsorted: with no room the first file fails,
        // whichever it is.
        if (c.limit == 0)
            EXPECT_TRUE(failed == dst + "/1small.dat" || failed == dst + "/2large.dat")
                << failed.toStdString();
        else
            EXPECT_EQ(failed, dst + "/2large.dat");
        // Over an existing file the old content has to survive, and a new file must not exist at
        // all.
        if (c.targetThere)
            EXPECT_EQ(readFile(dst + "/2large.dat"), old);
        else
            EXPECT_FALSE(QFileInfo::exists(dst + "/2large.dat"));
        // Nothing written half is left beside the targets.
        for (const QString& name : QDir(dst).entryList(QDir::Files | QDir::Hidden))
            EXPECT_TRUE(name == "1small.dat" || name == "2large.dat") << name.toStdString();
    }
    // Without a limit, the same copy over the remains of the failed cases gives both files in
    // full.
    ASSERT_TRUE(copyDirectory(src, dst, true));
    EXPECT_EQ(readFile(dst + "/1small.dat"), small);
    EXPECT_EQ(readFile(dst + "/2large.dat"), large);
}

namespace {

// A 20 x 20 white canvas painted once by the given function with a red pen.
QImage paintOnCanvas(const std::function<void(QPainter&)>& draw)
{
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::red, 1));
    draw(painter);
    return image;
}

}  // namespace

// The 1 px outline covers 2..11, the rectangle's own right and bottom, and leaves 12 and the
// inside white.
TEST(Helpers, OutlinesStayInsideTheirRectangle)
{
    const QImage image = paintOnCanvas([](QPainter& p) { drawRectOutline(p, QRect(2, 2, 10, 10)); });
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(11, 11), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(12, 12), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(6, 6), QColor(Qt::white));
    // A zero width draws nothing at all.
    const QImage none = paintOnCanvas([](QPainter& p) { drawRectOutline(p, QRect(2, 2, 0, 5)); });
    EXPECT_EQ(none.pixelColor(2, 2), QColor(Qt::white));
}

TEST(Helpers, ShadowedLineDrawsShadowThenLine)
{
    // The shadow lies one pixel below the line in (46, 46, 46), the red line is on top, and the
    // row above stays white.
    const QImage image = paintOnCanvas([](QPainter& p) { drawShadowedLine(p, QLine(2, 5, 15, 5), 0); });
    EXPECT_EQ(image.pixelColor(8, 5), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(8, 6), QColor(46, 46, 46));
    EXPECT_EQ(image.pixelColor(8, 4), QColor(Qt::white));
    // The circle call with these arguments leaves its centre untouched.
    const QImage nothing = paintOnCanvas([](QPainter& p) { drawShadowedCircle(p, QPoint(10, 10), 0, 1); });
    EXPECT_EQ(nothing.pixelColor(10, 10), QColor(Qt::white));
}

TEST(Helpers, RGB48CheckerboardUsesBothGreys)
{
    // Three 16-bit values per pixel: index 16 * 3 is pixel (16, 0), and (16 * 96) * 3 is pixel (0,
    // 16), both in the second grey.
    Helper::CRGB48Buffer buffer;
    buffer.Create(QSize(96, 48));
    ASSERT_TRUE(buffer.SetCheckerboard());
    // 24 cells over 96 px, at least 16 px each: row 0 starts with #585858,
    // the next cell is #A8A8A8 (0xA8 x 257 in every channel).
    EXPECT_EQ(buffer.Data()[0], 0x58 * 257);
    EXPECT_EQ(buffer.Data()[16 * 3], 0xA8 * 257);
    EXPECT_EQ(buffer.Data()[(16 * 96) * 3], 0xA8 * 257);

    // A buffer that was never created has no image, and the call fails.
    Helper::CRGB48Buffer empty;
    EXPECT_FALSE(empty.SetCheckerboard());  // no image to paint
}
