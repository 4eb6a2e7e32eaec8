// Printing the current image into a PDF printer, and the help documents.
#include "mainwindow/commands/HelpDocument.h"
#include "mainwindow/commands/PrintImage.h"

#include "../MainWindowFixture.h"
#include "app/UrlOpener.h"
#include "batch/statistic/HDRStatistic.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

int pageCount(const QByteArray& pdf)
{
    // Each page object carries "/Type /Page" followed by a newline, a carriage return, a slash or
    // a space; requiring that next character keeps the page tree's "/Type /Pages" from being
    // counted.
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page/") +
               pdf.count("/Type /Page "));
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty array, so a missing PDF fails the startsWith
    // checks instead of stopping the test.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST(PrintImage, FitsThePictureWithItsAspectInsideTheMargin)
{
    struct Case {
        QRect viewport;
        QSize picture;
    };
    // The cases: a landscape picture, a portrait one, a viewport not at the origin, and a very
    // wide picture in a portrait viewport.
    const Case cases[] = {{{0, 0, 3000, 2000}, {600, 400}}, {{0, 0, 2000, 3000}, {400, 600}},
                          {{10, 20, 2000, 3000}, {500, 500}}, {{0, 0, 2000, 3000}, {3000, 100}}};
    for (const Case& c : cases) {
        const QRect r = printTargetRect(c.viewport, c.picture);
        EXPECT_TRUE(c.viewport.contains(r));
        // The margin is 15 on each side. For example, viewport 3000 x 2000 and picture 600 x 400
        // scale to 3000 x 2000, so the target is 2970 x 1970 at (15, 15).
        EXPECT_EQ(r.topLeft(), c.viewport.topLeft() + QPoint(15, 15));
        const QSize fitted = c.picture.scaled(c.viewport.size(), Qt::KeepAspectRatio);
        EXPECT_EQ(r.width(), fitted.width() - 30);
        EXPECT_EQ(r.height(), fitted.height() - 30);
        // Keeping the aspect ratio means the fitted size fills at least one full side of the
        // viewport.
        EXPECT_TRUE(fitted.width() == c.viewport.width() || fitted.height() == c.viewport.height());
    }
}

TEST(PrintImage, PrintsOnePageInTheOrientationOfThePicture)
{
    struct Case {
        int w, h;
        QPageLayout::Orientation orientation;
    };
    // A square picture prints in portrait.
    const Case cases[] = {{600, 400, QPageLayout::Landscape},
                          {400, 600, QPageLayout::Portrait},
                          {300, 300, QPageLayout::Portrait}};
    QTemporaryDir dir;
    int dialogs = 0;
    // The seam stands in for the print dialog; returning true accepts it, and the counter shows
    // how often it was asked.
    setPrintDialogSeam([&](QPrinter&) {
        ++dialogs;
        return true;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        // Three uint16 channels per pixel, each set to 40000.
        const std::vector<uint16_t> image(size_t(c.w) * c.h * 3, 40000);
        const QString path = dir.filePath(QString("p%1x%2.pdf").arg(c.w).arg(c.h));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        EXPECT_EQ(printRgb48Image(printer, image.data(), c.w, c.h), EPrintResult::ePrinted);
        EXPECT_EQ(printer.pageLayout().orientation(), c.orientation);
        const QByteArray pdf = readAll(path);
        EXPECT_TRUE(pdf.startsWith("%PDF"));
        EXPECT_EQ(pageCount(pdf), 1);
        EXPECT_TRUE(pdf.contains("/Image"));
    }
    // Each of the three printed cases asked the dialog exactly once.
    EXPECT_EQ(dialogs, 3);

    // A cancelled dialog writes nothing; no image does not ask.
    setPrintDialogSeam([&](QPrinter&) {
        ++dialogs;
        return false;
    });
    const std::vector<uint16_t> image(600 * 400 * 3, 1000);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("cancel.pdf"));
    EXPECT_EQ(printRgb48Image(printer, image.data(), 600, 400), EPrintResult::eCancelled);
    // A cancelled dialog leaves no PDF file behind.
    EXPECT_FALSE(QFile::exists(dir.filePath("cancel.pdf")));
    EXPECT_EQ(printRgb48Image(printer, nullptr, 0, 0), EPrintResult::eNoImage);
    // Only the cancelled print raised the count to 4; the call without an image returned eNoImage
    // without asking.
    EXPECT_EQ(dialogs, 4);
    setPrintDialogSeam(nullptr);
}

#ifdef MP_PROGRAM_DIR
namespace {
QList<QUrl> g_opened;
// The hook records each URL instead of opening it, so the test can check what would have been
// shown.
void recordUrl(const QUrl& url) { g_opened.append(url); }
}  // namespace

TEST(HelpDocument, GeneratedPerLocaleAndOpenedWithFallback)
{
    for (const char* locale : {"de_DE", "en_GB"}) {
        const QString path = QString(MP_PROGRAM_DIR) + "/help/mirevalhelp2_" + locale + ".pdf";
        EXPECT_TRUE(readAll(path).startsWith("%PDF")) << locale;
        EXPECT_EQ(helpDocumentPath(MP_PROGRAM_DIR, locale), path);
    }
    // A locale without its own help document falls back to the English one.
    EXPECT_EQ(helpDocumentPath(MP_PROGRAM_DIR, "fr_FR"), QString(MP_PROGRAM_DIR) + "/help/mirevalhelp2_en_GB.pdf");
    g_opened.clear();
    setUrlOpenHook(&recordUrl);
    // Opening the document prints an "Öffne:" line on stdout, which is captured and compared
    // below.
    testing::internal::CaptureStdout();
    openHelpDocument(MP_PROGRAM_DIR, "de_DE");
    const std::string out = testing::internal::GetCapturedStdout();
    setUrlOpenHook(nullptr);
    ASSERT_EQ(g_opened.size(), 1);
    EXPECT_EQ(g_opened[0], QUrl::fromLocalFile(QString(MP_PROGRAM_DIR) + "/help/mirevalhelp2_de_DE.pdf"));
    EXPECT_EQ(out, "Öffne: " + std::string(MP_PROGRAM_DIR) + "/help/mirevalhelp2_de_DE.pdf\n");
}
#endif

TEST(PrintImage, NoImageSaysSoWithoutADialog)
{
    int dialogs = 0;
    // If the seam were called it would count and accept, so dialogs staying 0 proves no print
    // dialog was opened.
    setPrintDialogSeam([&](QPrinter&) { return ++dialogs > 0; });
    QString text;
    // The zero-delay timer fires once the message box's modal loop runs; rejecting the box lets
    // printImageCommand return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        text = box->text();
        box->reject();
    });
    printImageCommand(nullptr, nullptr, 0, 0);
    setPrintDialogSeam(nullptr);
    EXPECT_EQ(text, "Es ist kein Bild zum Drucken vorhanden.");
    EXPECT_EQ(dialogs, 0);
}

TEST(Benchmark, CountsAndSaysWhichStageRuns)
{
    CCapturedOutput out;
    CTestMainWindow window;
    const int before = window.hdrStatistic()->value("m_iBenchmarkOpened");
    for (bool stage : {false, true}) {
        window.postProcessingAct->setChecked(stage);
        // This closes whichever modal dialog the benchmark opens, so benchmark() returns for each
        // stage.
        QTimer::singleShot(0, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        window.benchmark();
    }
    EXPECT_EQ(window.hdrStatistic()->value("m_iBenchmarkOpened"), before + 2);
    const std::string text = out.text();
    // Each stage prints its own line, so both values 0 and 1 must appear in the output.
    EXPECT_NE(text.find("IsPostProcessingModeActive(): 0\n"), std::string::npos);
    EXPECT_NE(text.find("IsPostProcessingModeActive(): 1\n"), std::string::npos);
}
