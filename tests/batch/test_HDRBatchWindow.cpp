#include "BrowserTestSupport.h"

#include "batch/browser/BatchGlobals.h"
#include "batch/browser/BatchThreads.h"
#include "batch/browser/HDRBatchExposureWidget.h"
#include "batch/browser/HDRBatchWindow.h"

#include "GUI/Controls.h"
#include "GUI/GuiTestEnvironment.h"
#include "app/SessionState.h"
#include "engine/MP_State.h"
#include "model/CExposureBatch.h"
#include "model/IProject.h"

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

namespace {

using BrowserTest::writeImage;

class BatchWindowTest : public ::testing::Test
{
protected:
    void SetUp() override { m_Window.setBrowserMode(1); }
    void TearDown() override
    {
        if (m_Window.isVisible())
            m_Window.reject();
    }

    // Shows the browser on the folder and waits until listing, loading and
    // the preview pass have ended.
    void browse(const QString& folder)
    {
        m_Window.setStartFolder(folder);
        m_Window.show();
        waitUntilIdle();
    }
    void waitUntilIdle()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return !m_Window.isScanning() && !m_Window.isLoading()
                   && (!m_Window.previewsThread() || m_Window.previewsThread()->isFinished());
        }, 10000));
        QTest::qWait(20);  // the queued preview signals and the end of the pass
    }
    // Adds count series of one 300 x 300 image to the window, as loading
    // does, without waiting for them to be listed.
    void addSeries(HDRBatchWindow& window, int count)
    {
        const QString path = m_Dir.filePath("IMG.png");
        if (!QFile::exists(path))
            writeImage(path, {300, 300});
        FIBITMAP* bitmap = loadBrowserBitmap(path, &m_Host, false);
        ASSERT_NE(bitmap, nullptr);
        for (int i = 0; i < count; ++i) {
            auto* exposure = new CExposureBatch;
            ASSERT_TRUE(exposure->SetImage(m_Dir.filePath(QString("IMG_%1.png").arg(i)), bitmap));
            ASSERT_TRUE(exposure->Load(bitmap, -1.0f));
            window.addSeriesWidget(exposure);
        }
        FreeImage_Unload(bitmap);
    }
    void addListedSeries(HDRBatchWindow& window, int count)
    {
        ASSERT_NO_FATAL_FAILURE(addSeries(window, count));
        ASSERT_TRUE(runUntil([&] { return window.visibleSeriesCount() == count; }, 2000));
    }
    // Runs the event loop as the dialog's own does (it sleeps only while
    // nothing is posted) until done() holds or the time is up.
    static bool runUntil(const std::function<bool()>& done, int timeoutMs)
    {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (done())
                loop.quit();
        });
        poll.start(1);
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        if (!done())
            loop.exec();
        return done();
    }
    static bool passEnded(const HDRBatchWindow& window)
    {
        return window.m_pStatusLabel->text() == "Bildersuche abgeschlossen";
    }
    QStringList titlesTopToBottom() const
    {
        QList<HDRBatchExposureWidget*> widgets(m_Window.seriesWidgets().begin(), m_Window.seriesWidgets().end());
        std::sort(widgets.begin(), widgets.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
        QStringList titles;
        for (auto* w : widgets)
            titles << w->title();
        return titles;
    }
    QStringList titlesInLoadOrder() const
    {
        QStringList titles;
        for (auto* w : m_Window.seriesWidgets())
            titles << w->title();
        return titles;
    }

    QTemporaryDir m_Dir;
    FakeBatchHost m_Host;
    HDRBatchWindow m_Window{nullptr, nullptr, nullptr, &m_Host};
};

TEST_F(BatchWindowTest, ConstructionState)
{
    HDRBatchWindow window(nullptr, nullptr, nullptr, &m_Host);
    EXPECT_TRUE(window.m_pMatchModeComboBox->isHidden());
    EXPECT_TRUE(window.m_pCloseBrowserButton->isHidden());
    EXPECT_FALSE(window.m_pProgressBar->isEnabled());
    EXPECT_EQ(window.m_pProgressBar->value(), 0);
    EXPECT_EQ(window.m_pExtensionComboBox->currentText(), "alle Bilder");
    QList<int> masks;
    for (int i = 0; i < window.m_pExtensionComboBox->count(); ++i)
        masks << window.m_pExtensionComboBox->itemData(i).toInt();
    EXPECT_EQ(masks, QList<int>({63, 8, 1, 2, 16, 4}));
    ASSERT_NE(g_pHoverPreviewLabel, nullptr);
    EXPECT_TRUE(g_pHoverPreviewLabel->isWindow());
    EXPECT_TRUE(g_pHoverPreviewLabel->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(g_pHoverPreviewLabel->size(), QSize(300, 300));
}

TEST_F(BatchWindowTest, ImagesLoadLatestFirstAndShowInNameOrder)
{
    writeImage(m_Dir.filePath("IMG_1.png"), {300, 300}, 10);
    writeImage(m_Dir.filePath("IMG_2.jpg"), {300, 300}, 20);
    writeImage(m_Dir.filePath("IMG_3.tif"), {300, 300}, 30);
    writeImage(m_Dir.filePath("small.png"), {200, 150});
    QFile fake(m_Dir.filePath("notes.jpg"));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("no picture here");
    fake.close();

    browse(m_Dir.path());
    EXPECT_EQ(titlesInLoadOrder(), QStringList({"IMG_3_tif", "IMG_2_jpg", "IMG_1_png"}));
    EXPECT_EQ(titlesTopToBottom(), QStringList({"IMG_1_png", "IMG_2_jpg", "IMG_3_tif"}));
    EXPECT_EQ(m_Window.m_pSeriesGroupBox->title(), "Bilder: 3");
    EXPECT_EQ(m_Window.m_pProgressBar->value(), 100);
    EXPECT_EQ(m_Window.m_pStatusLabel->text().toStdString(),
              "Bildersuche abgeschlossen. 2 Datei(en) ausgelassen (zu klein, eine Seite unter "
              "250 Pixel: 1; kein Bild: 1).");
    for (auto* w : m_Window.seriesWidgets())
        EXPECT_TRUE(w->m_bInteractive);
    // Every preview pass asked for the balanced ISO presets.
    EXPECT_TRUE(m_Host.presetTitles.contains("Prozentual ISO 800"));

    m_Window.m_pSourcePathLineEdit->setText("relative/folder");
    EXPECT_EQ(m_Window.m_pSeriesGroupBox->title(), "Bilder");
    EXPECT_TRUE(m_Window.seriesWidgets().isEmpty());
    EXPECT_EQ(m_Window.m_pStatusLabel->text(), "Bitte gültigen Quell & Zielordner wählen...");
}

// What a scan makes of each file is what loading and converting that file
// alone makes: the series in load order, each with the same preview picture
// and the same thumbnail, pixel for pixel, however the scan schedules its
// work.
TEST_F(BatchWindowTest, EverySeriesShowsItsFileAsConvertedAlone)
{
    const QStringList names = {"IMG_1.jpg", "IMG_2.jpg", "IMG_3.JPG", "IMG_4.png"};
    const QList<QSize> sizes = {{320, 256}, {256, 320}, {401, 299}, {320, 256}};
    for (int i = 0; i < names.size(); ++i)
        writeImage(m_Dir.filePath(names[i]), sizes[i], 50 * i + 20);
    browse(m_Dir.path());
    ASSERT_EQ(m_Window.seriesWidgets().size(), 4);
    EXPECT_EQ(titlesInLoadOrder(),
              QStringList({"IMG_4_png", "IMG_3_JPG", "IMG_2_jpg", "IMG_1_jpg"}));

    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[3 - i].toStdString());
        HDRBatchExposureWidget* widget = m_Window.seriesWidgets()[i];
        ASSERT_EQ(widget->series()->m_Exposures.size(), 1u);
        const CExposure* scanned = widget->series()->m_Exposures.front();
        FIBITMAP* bitmap = loadBrowserBitmap(m_Dir.filePath(names[3 - i]), &m_Host, false);
        ASSERT_NE(bitmap, nullptr);
        CExposureBatch alone;
        ASSERT_TRUE(alone.SetImage(m_Dir.filePath(names[3 - i]), bitmap));
        ASSERT_TRUE(alone.Load(bitmap, -1.0f));
        FreeImage_Unload(bitmap);
        ASSERT_EQ(scanned->m_iPreviewWidth, alone.m_iPreviewWidth);
        ASSERT_EQ(scanned->m_iPreviewHeight, alone.m_iPreviewHeight);
        ASSERT_NE(scanned->m_pPreviewImage, nullptr);
        EXPECT_EQ(
            std::memcmp(scanned->m_pPreviewImage, alone.m_pPreviewImage,
                        size_t(rgb48Values(alone.m_iPreviewWidth, alone.m_iPreviewHeight)) * 2),
            0);
        EXPECT_FLOAT_EQ(scanned->AvgLuminance, alone.AvgLuminance);
        const QImage thumbnail = widget->labels()[0]->pixmap().toImage();
        ASSERT_FALSE(thumbnail.isNull());
        EXPECT_EQ(thumbnail, alone.Pixmap(alone.m_iPreviewWidth, alone.m_iPreviewHeight).toImage());
    }
}

TEST_F(BatchWindowTest, OnlySeriesInViewAreBuiltAndEveryListedOneTakesItsPreview)
{
    writeImage(m_Dir.filePath("IMG_1.png"), {300, 300});
    m_Window.show();
    FIBITMAP* bitmap = loadBrowserBitmap(m_Dir.filePath("IMG_1.png"), &m_Host, false);
    ASSERT_NE(bitmap, nullptr);
    for (int i = 0; i < 30; ++i) {
        auto* exposure = new CExposureBatch;
        ASSERT_TRUE(exposure->SetImage(m_Dir.filePath(QString("IMG_%1.png").arg(i)), bitmap));
        ASSERT_TRUE(exposure->Load(bitmap, -1.0f));
        m_Window.addSeriesWidget(exposure);
    }
    FreeImage_Unload(bitmap);
    const auto& widgets = m_Window.seriesWidgets();
    HDRBatchExposureWidget* latest = widgets[29];
    HDRBatchExposureWidget* second = widgets[1];
    ASSERT_TRUE(QTest::qWaitFor([&] { return latest->contentsBuilt(); }, 2000));
    EXPECT_EQ(m_Window.visibleSeriesCount(), 30);
    EXPECT_EQ(m_Window.m_pSeriesGroupBox->title(), "Bilder: 30");
    EXPECT_EQ(latest->title(), "IMG_29_png");

    // The latest are on top and in view; the first ones wait below, placed
    // at the size they will have.
    int built = 0;
    for (auto* w : widgets)
        built += w->contentsBuilt() ? 1 : 0;
    EXPECT_LE(built, 6);
    EXPECT_FALSE(second->contentsBuilt());
    EXPECT_TRUE(second->isHidden());
    EXPECT_GT(second->y(), latest->y());
    const QSize placed = second->size();
    EXPECT_EQ(placed, latest->size());

    // A listed series out of view still takes its preview.
    const int queries = m_Host.isoQueries;
    m_Window.calculatePreview(1);
    EXPECT_EQ(m_Host.isoQueries, queries + 1);
    EXPECT_FALSE(second->contentsBuilt());

    // Scrolled into view, it is built at the size it was given, with its
    // thumbnail and a preview.
    QScrollBar* bar = m_Window.m_pSeriesScrollArea->verticalScrollBar();
    bar->setValue(bar->maximum());
    EXPECT_FALSE(second->isHidden());
    EXPECT_TRUE(latest->isHidden());
    ASSERT_TRUE(QTest::qWaitFor([&] { return second->contentsBuilt(); }, 2000));
    EXPECT_EQ(second->size(), placed);
    EXPECT_EQ(second->sizeHint().expandedTo(second->minimumSizeHint()), placed);
    EXPECT_FALSE(second->labels()[0]->pixmap().isNull());
    EXPECT_FALSE(second->previewLabel()->pixmap().isNull());
}

// A row painted while in view waits for its turn to be built; when the list
// has moved it out of view by then, it is built only once it is back.
TEST_F(BatchWindowTest, ARowThatLeftTheViewBeforeItsTurnIsBuiltWhenItIsBack)
{
    m_Window.show();
    ASSERT_NO_FATAL_FAILURE(addListedSeries(m_Window, 30));
    // The first series was built to measure the rows; the second is not.
    HDRBatchExposureWidget* row = m_Window.seriesWidgets()[1];
    QScrollBar* bar = m_Window.m_pSeriesScrollArea->verticalScrollBar();
    ASSERT_FALSE(row->contentsBuilt());
    bar->setValue(bar->maximum());
    ASSERT_TRUE(row->isVisible());
    row->repaint();  // queued for building
    bar->setValue(0);
    ASSERT_FALSE(row->isVisible());
    QTest::qWait(50);
    EXPECT_FALSE(row->contentsBuilt());

    bar->setValue(bar->maximum());
    ASSERT_TRUE(QTest::qWaitFor([&] { return row->contentsBuilt(); }, 2000));
    EXPECT_FALSE(row->labels()[0]->pixmap().isNull());
}

TEST_F(BatchWindowTest, TheSeriesCountInTheTitleFollowsAtMostEvery40ms)
{
    GuiTest::ManualClock clock;
    m_Window.show();
    ASSERT_NO_FATAL_FAILURE(addSeries(m_Window, 1));
    EXPECT_EQ(m_Window.m_pSeriesGroupBox->title(), "Bilder: 1");
    ASSERT_NO_FATAL_FAILURE(addSeries(m_Window, 2));
    GuiTest::ManualClock::advance(39);
    ASSERT_NO_FATAL_FAILURE(addSeries(m_Window, 1));
    EXPECT_EQ(m_Window.m_pSeriesGroupBox->title(), "Bilder: 1");
    GuiTest::ManualClock::advance(1);
    ASSERT_NO_FATAL_FAILURE(addSeries(m_Window, 1));
    EXPECT_EQ(m_Window.m_pSeriesGroupBox->title(), "Bilder: 5");
    // The rows enter the list with the count that holds then.
    ASSERT_NO_FATAL_FAILURE(addSeries(m_Window, 1));
    EXPECT_EQ(m_Window.m_pSeriesGroupBox->title(), "Bilder: 5");
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_Window.visibleSeriesCount() == 6; }, 2000));
    EXPECT_EQ(m_Window.m_pSeriesGroupBox->title(), "Bilder: 6");
    // A count still waiting when the list is cleared is not shown later.
    ASSERT_NO_FATAL_FAILURE(addSeries(m_Window, 1));
    m_Window.clearSeries();
    QTest::qWait(60);
    EXPECT_EQ(m_Window.m_pSeriesGroupBox->title(), "Bilder");
}

TEST_F(BatchWindowTest, ThePreviewPassLetsTheGuiRunBetweenPreviews)
{
    m_Window.show();
    ASSERT_NO_FATAL_FAILURE(addListedSeries(m_Window, 300));
    const int before = m_Host.isoQueries;
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, longest = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        longest = std::max(longest, clock.elapsed() - last);
        last = clock.elapsed();
    });
    timer.start(10);
    last = clock.elapsed();
    m_Window.startPreviews();
    EXPECT_TRUE(runUntil([&] { return passEnded(m_Window); }, 10000));
    const qint64 pass = clock.elapsed();
    longest = std::max(longest, pass - last);
    EXPECT_EQ(m_Host.isoQueries - before, 300);
    // Handled in one go, the 300 previews stop the timer for the whole pass.
    // A busy machine may hold the GUI thread back now and then, so a longer
    // gap is accepted only while it stays a small part of the pass.
    EXPECT_TRUE(longest < 100 || longest * 3 < pass) << longest << " ms of a " << pass << " ms pass";
    EXPECT_EQ(m_Window.m_pProgressBar->value(), 100);
    EXPECT_EQ(m_Window.m_pStatusLabel->text(), "Bildersuche abgeschlossen");
}

TEST_F(BatchWindowTest, EverySeriesTakesItsPreviewOnceInSeriesOrder)
{
    m_Window.show();
    ASSERT_NO_FATAL_FAILURE(addListedSeries(m_Window, 20));
    QList<int> values;
    QObject guard;
    QObject::connect(m_Window.m_pProgressBar, &QProgressBar::valueChanged, &guard, [&](int v) { values << v; });
    const int before = m_Host.isoQueries;
    m_Window.startPreviews();
    ASSERT_TRUE(runUntil([&] { return passEnded(m_Window); }, 5000));
    // With 20 series every preview moves the bar by one: 81 for the first
    // series ... 100 for the last.
    EXPECT_EQ(m_Host.isoQueries - before, 20);
    QList<int> expected;
    for (int v = 81; v <= 100; ++v)
        expected << v;
    EXPECT_EQ(values, expected);

    // A preview that runs the event loop (progress messages) meets the next
    // signal there: it waits until this preview is done.
    values.clear();
    m_Host.duringPreview = [] {
        QElapsedTimer spin;
        spin.start();
        while (spin.elapsed() < 3)
            QCoreApplication::processEvents();
    };
    m_Window.startPreviews();
    ASSERT_TRUE(runUntil([&] { return passEnded(m_Window); }, 5000));
    m_Host.duringPreview = nullptr;
    EXPECT_EQ(m_Host.isoQueries - before, 40);
    EXPECT_EQ(values, expected);

    // A new pass over the same list, started in the middle of one, drops
    // what the stopped pass had posted: each series once more, in order.
    values.clear();
    m_Window.startPreviews();
    ASSERT_TRUE(runUntil([&] { return m_Host.isoQueries - before >= 45; }, 5000));
    const int restartAt = m_Host.isoQueries;
    m_Window.startPreviews();
    ASSERT_TRUE(runUntil([&] { return passEnded(m_Window); }, 5000));
    EXPECT_EQ(m_Host.isoQueries - restartAt, 20);
    EXPECT_EQ(values.mid(values.lastIndexOf(81)), expected);
}

TEST_F(BatchWindowTest, StoppingThePreviewPassIsPromptAndNothingLateArrives)
{
    enum EStop { eSTOP, eRESCAN, eINVALID_FOLDER, eCLOSE, eDESTRUCTOR };
    const struct
    {
        EStop stop;
        const char* name;
        int seriesAfter;
    } cases[] = {
        {eSTOP, "stopPreviews", 20},
        {eRESCAN, "rescan", 0},
        {eINVALID_FOLDER, "invalid folder", 0},
        {eCLOSE, "close", 0},
        {eDESTRUCTOR, "destructor", 0},
    };
    for (const auto& c : cases) {
        auto window = std::make_unique<HDRBatchWindow>(nullptr, nullptr, nullptr, &m_Host);
        window->setBrowserMode(1);
        window->show();
        {
            // The folder the series came from, as after a scan.
            const QSignalBlocker quiet(window->m_pSourcePathLineEdit);
            window->m_pSourcePathLineEdit->setText(m_Dir.path());
        }
        ASSERT_NO_FATAL_FAILURE(addListedSeries(*window, 20));
        const int before = m_Host.isoQueries;
        window->startPreviews();
        ASSERT_TRUE(runUntil([&] { return m_Host.isoQueries - before >= 5; }, 5000)) << c.name;
        QElapsedTimer clock;
        clock.start();
        switch (c.stop) {
        case eSTOP: window->stopPreviews(); break;
        case eRESCAN: window->m_pExtensionComboBox->setCurrentIndex(4); break;
        case eINVALID_FOLDER: window->m_pSourcePathLineEdit->setText("relative/folder"); break;
        case eCLOSE: window->reject(); break;
        case eDESTRUCTOR: window.reset(); break;
        }
        EXPECT_LT(clock.elapsed(), 1000) << c.name;
        const int stoppedAt = m_Host.isoQueries;
        QString status;
        int progress = -1;
        if (window) {
            EXPECT_EQ(window->previewsThread(), nullptr) << c.name;
            EXPECT_EQ(window->seriesWidgets().size(), c.seriesAfter) << c.name;
            status = window->m_pStatusLabel->text();
            progress = window->m_pProgressBar->value();
        }
        runUntil([] { return false; }, 30);
        // No preview after the stop, and the stopped pass does not report
        // its end over what the stop showed.
        EXPECT_EQ(m_Host.isoQueries, stoppedAt) << c.name;
        if (window) {
            EXPECT_EQ(window->m_pStatusLabel->text(), status) << c.name;
            EXPECT_EQ(window->m_pProgressBar->value(), progress) << c.name;
        }
    }
}

TEST_F(BatchWindowTest, AFolderWithoutUsableImagesSaysSo)
{
    // No file with a picture's name, then only pictures too small.
    QFile notes(m_Dir.filePath("notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();
    browse(m_Dir.path());
    EXPECT_EQ(m_Window.m_pStatusLabel->text(), "Der Quellordner enthält keine Bilddateien.");
    m_Window.reject();

    writeImage(m_Dir.filePath("small.png"), {200, 150});
    writeImage(m_Dir.filePath("wide.png"), {320, 240});
    browse(m_Dir.path());
    EXPECT_TRUE(m_Window.seriesWidgets().isEmpty());
    EXPECT_EQ(m_Window.m_pStatusLabel->text().toStdString(),
              "Der Quellordner enthält keine verwendbaren Bilder. 2 Datei(en) ausgelassen "
              "(zu klein, eine Seite unter 250 Pixel: 2).");
    EXPECT_EQ(m_Window.m_pProgressBar->value(), 0);
}

// Switching to another folder at any moment of a scan lists that folder's
// photos alone: none of the first folder's, whether they were being listed,
// loaded or previewed, and no left-out file of the first folder is counted.
TEST_F(BatchWindowTest, SwitchingFoldersDuringAScanListsOnlyTheNewFolder)
{
    const QString first = m_Dir.filePath("first"), second = m_Dir.filePath("second");
    ASSERT_TRUE(QDir().mkpath(first) && QDir().mkpath(second));
    for (int i = 0; i < 24; ++i)
        writeImage(first + QString("/A_%1.png").arg(i, 2, 10, QChar('0')), {300, 300}, i * 10);
    writeImage(first + "/A_small.png", {200, 150});
    writeImage(second + "/B_1.png", {300, 300});
    writeImage(second + "/B_2.png", {300, 300});
    // Each moment once reached stays so (a slow machine may pass on before
    // the switch), except the listing, which the switch follows at once.
    const auto listing = [&] { return m_Window.isScanning(); };
    const auto loading = [&] { return m_Window.seriesWidgets().size() >= 2; };
    const auto previewing = [&] { return m_Host.isoQueries >= 2; };
    const struct {
        const char* moment;
        std::function<bool()> reached;
    } cases[] = {{"listing", listing}, {"loading", loading}, {"previewing", previewing}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moment);
        m_Host.isoQueries = 0;
        m_Window.setStartFolder(first);
        m_Window.show();
        ASSERT_TRUE(runUntil(c.reached, 20000));
        m_Window.m_pSourcePathLineEdit->setText(second);
        waitUntilIdle();
        runUntil([] { return false; }, 50);
        EXPECT_EQ(titlesInLoadOrder().join(' ').toStdString(), "B_2_png B_1_png");
        EXPECT_EQ(m_Window.m_pSeriesGroupBox->title().toStdString(), "Bilder: 2");
        EXPECT_EQ(m_Window.m_pStatusLabel->text().toStdString(), "Bildersuche abgeschlossen");
        m_Window.reject();
    }
}

TEST_F(BatchWindowTest, ARescanDuringLoadingStartsAfreshAndDropsStaleReports)
{
    for (int i = 0; i < 10; ++i)
        writeImage(m_Dir.filePath(QString("IMG_%1.png").arg(i)), {300, 300}, i * 20);
    QList<int> values;
    QObject guard;
    QObject::connect(m_Window.m_pProgressBar, &QProgressBar::valueChanged, &guard, [&](int v) { values << v; });
    m_Window.setStartFolder(m_Dir.path());
    m_Window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_Window.isLoading(); }, 5000));
    // The running thread is waited for; its report and the older ones are
    // then stale.
    m_Window.m_pExtensionComboBox->setCurrentIndex(4);  // "Png"
    EXPECT_EQ(m_Window.m_pProgressBar->value(), 0);
    EXPECT_TRUE(m_Window.seriesWidgets().isEmpty());
    values.clear();
    waitUntilIdle();
    EXPECT_EQ(m_Window.seriesWidgets().size(), 10);
    // 8, 16, ... 80 while loading, then up to 100 with the previews.
    QList<int> loading;
    for (int v : values)
        if (v > 0 && v <= 80 && !loading.contains(v))
            loading << v;
    EXPECT_EQ(loading, QList<int>({8, 16, 24, 32, 40, 48, 56, 64, 72, 80}));
    EXPECT_EQ(values.last(), 100);
}

TEST_F(BatchWindowTest, ManyFilesAreListedWhileTheGuiKeepsRunning)
{
    for (int i = 0; i < 2000; ++i) {
        QFile f(m_Dir.filePath(QString("f%1.txt").arg(i)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);
    browse(m_Dir.path());
    EXPECT_EQ(m_Window.m_pStatusLabel->text(), "Der Quellordner enthält keine Bilddateien.");
    // Closed in the middle of a scan: the late result is dropped.
    m_Window.m_pSourcePathLineEdit->setText(QString());
    m_Window.m_pSourcePathLineEdit->setText(m_Dir.path());
    EXPECT_TRUE(m_Window.isScanning());
    m_Window.reject();
    QTest::qWait(200);
    EXPECT_FALSE(m_Window.isScanning());
    EXPECT_EQ(m_Window.m_pStatusLabel->text(), "Bitte gültigen Quell & Zielordner wählen...");
    EXPECT_GT(ticks, 0);
}

TEST_F(BatchWindowTest, ShowAndLeaveRestoreTheEngineOnce)
{
    MP_SetTimingLog(1);
    MP_SetPanoramaMode(1);
    MP_SetTonemappingMultipleMode(2);
    m_Host.structure = 5;
    for (int path = 0; path < 3; ++path) {
        m_Host.texturesFreed = m_Host.texturesLoaded = 0;
        m_Host.document = path == 1;
        m_Window.show();
        EXPECT_EQ(MP_GetBatchMode(), 1);
        EXPECT_EQ(MP_GetTimingLog(), 0);
        EXPECT_EQ(MP_GetPanoramaMode(), 0);
        EXPECT_EQ(MP_GetTonemappingMultipleMode(), 0);
        EXPECT_EQ(m_Host.structure, 0);
        EXPECT_TRUE(CSessionState::instance()->m_bPreviewMode);
        EXPECT_EQ(m_Host.infoHtml, "HDRBatchWindowBrowser Infotext mireval");
        if (path == 0)
            m_Window.m_pCloseBrowserButton->click();
        else if (path == 1)
            m_Window.reject();
        else
            m_Window.close();
        EXPECT_FALSE(m_Window.isVisible());
        EXPECT_EQ(MP_GetBatchMode(), 0);
        EXPECT_EQ(MP_GetTimingLog(), 1);
        EXPECT_EQ(MP_GetPanoramaMode(), 1);
        EXPECT_EQ(MP_GetTonemappingMultipleMode(), 2);
        EXPECT_EQ(m_Host.structure, 5);
        EXPECT_EQ(m_Host.texturesFreed, 1) << path;
        // With a document open the table is loaded again.
        EXPECT_EQ(m_Host.texturesPresent, path == 1) << path;
        EXPECT_FALSE(CSessionState::instance()->m_bPreviewMode);
        EXPECT_EQ(m_Host.infoHtml, "main help");
    }
    MP_SetPanoramaMode(0);
    MP_SetTonemappingMultipleMode(0);
    CSessionState::instance()->m_bPreviewMode = true;
}

TEST_F(BatchWindowTest, StartFolderRules)
{
    QTemporaryDir last, single, series, dropped;
    m_Host.lastFolder = last.path();
    const struct
    {
        bool option;
        QString seriesFolder;
        QString start;
        QString expected;
    } cases[] = {
        {false, "", "", ""},
        {true, "", "", last.path()},
        {true, series.path(), "", single.path()},
        {true, series.path(), dropped.path(), dropped.path()},
        {false, "", dropped.path(), dropped.path()},
    };
    m_Host.singleFolder = single.path();
    for (const auto& c : cases) {
        m_Host.startInLastFolder = c.option;
        m_Host.seriesFolder = c.seriesFolder;
        m_Window.setStartFolder(c.start);
        m_Window.show();
        EXPECT_EQ(m_Window.m_pSourcePathLineEdit->text(), c.expected) << c.option << " " << c.start.toStdString();
        m_Window.reject();
    }
    // A dropped folder is listed once only.
    m_Host.startInLastFolder = false;
    m_Window.show();
    EXPECT_EQ(m_Window.m_pSourcePathLineEdit->text(), QString());
    m_Window.reject();
}

TEST_F(BatchWindowTest, OpenAsProjectHandsTheFileOverAndKeepsTheDocument)
{
    writeImage(m_Dir.filePath("IMG_0815.jpg"), {300, 300});
    CExposureSeries document;
    ASSERT_EQ(CExposureSeries::current(), &document);
    browse(m_Dir.path());
    ASSERT_EQ(m_Window.seriesWidgets().size(), 1);
    EXPECT_EQ(CExposureSeries::current(), &document);
    HDRBatchExposureWidget* widget = m_Window.seriesWidgets()[0];
    widget->openAsProjectAction()->trigger();
    EXPECT_TRUE(m_Window.isVisible());
    ASSERT_EQ(m_Window.m_ProjectFiles.size(), 1u);
    EXPECT_EQ(m_Window.m_ProjectFiles[0].path, m_Dir.filePath("IMG_0815.jpg"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !m_Window.isVisible(); }, 1000));
    EXPECT_EQ(m_Window.m_ProjectFiles.size(), 1u);
    EXPECT_EQ(CExposureSeries::current(), &document);
}

TEST_F(BatchWindowTest, ListedSeriesKeepOnlyTheirPreviewResult)
{
    for (int i = 1; i <= 3; ++i)
        writeImage(m_Dir.filePath(QString("IMG_%1.png").arg(i)), {300, 300}, 40 * i);
    browse(m_Dir.path());
    ASSERT_EQ(m_Window.seriesWidgets().size(), 3);
    int64_t fullSizeBytes = 0;
    for (auto* w : m_Window.seriesWidgets()) {
        const CExposureSeries* series = w->series();
        if (series->m_pImage)
            fullSizeBytes += rgb48Values(series->m_iWidth, series->m_iHeight) * 2;
        EXPECT_NE(series->m_pPreviewImage, nullptr);
    }
    EXPECT_EQ(fullSizeBytes, 0);

    // A series whose member still holds its full image (converted outside
    // the preview mode) gets its full-size result back when asked for it.
    FIBITMAP* bitmap = loadBrowserBitmap(m_Dir.filePath("IMG_2.png"), &m_Host, false);
    ASSERT_NE(bitmap, nullptr);
    auto* exposure = new CExposureBatch;
    CSessionState::instance()->m_bPreviewMode = false;
    ASSERT_TRUE(exposure->SetImage(m_Dir.filePath("IMG_2.png"), bitmap));
    ASSERT_TRUE(exposure->Load(bitmap, -1.0f));
    exposure->MakePreviewImage();
    CSessionState::instance()->m_bPreviewMode = true;
    FreeImage_Unload(bitmap);
    HDRBatchExposureWidget* widget = m_Window.addSeriesWidget(exposure);
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget->isListed(); }, 2000));
    m_Window.calculatePreview(quint32(m_Window.seriesWidgets().indexOf(widget)));
    CExposureSeries* series = widget->series();
    EXPECT_EQ(series->m_pImage, nullptr);
    ASSERT_NE(series->m_pPreviewImage, nullptr);

    CSessionState::instance()->m_bPreviewMode = false;
    const bool prepared = series->CalcHDR(false);
    CSessionState::instance()->m_bPreviewMode = true;
    ASSERT_TRUE(prepared);
    ASSERT_NE(series->m_pImage, nullptr);
    ASSERT_NE(exposure->m_pImage, nullptr);
    EXPECT_EQ(std::memcmp(series->m_pImage, exposure->m_pImage, size_t(300) * 300 * 6), 0);
}

TEST_F(BatchWindowTest, SeriesWidgetOfOneExposure)
{
    writeImage(m_Dir.filePath("scan"), {300, 300});
    m_Window.show();
    QFile::rename(m_Dir.filePath("scan"), m_Dir.filePath("scan.png"));
    FIBITMAP* bitmap = loadBrowserBitmap(m_Dir.filePath("scan.png"), &m_Host, false);
    ASSERT_NE(bitmap, nullptr);
    auto* exposure = new CExposureBatch;
    ASSERT_TRUE(exposure->SetImage(m_Dir.filePath("scan.png"), bitmap));
    ASSERT_TRUE(exposure->Load(bitmap, -1.0f));
    FreeImage_Unload(bitmap);
    HDRBatchExposureWidget* widget = m_Window.addSeriesWidget(exposure);
    QTest::qWait(1);
    const auto& labels = widget->labels();
    ASSERT_EQ(labels.size(), 15);
    EXPECT_FALSE(labels[0]->pixmap().isNull());
    EXPECT_TRUE(labels[1]->pixmap().isNull());
    EXPECT_FALSE(labels[1]->isHidden());
    EXPECT_TRUE(labels[2]->isHidden());
    EXPECT_EQ(widget->title(), "scan_png");
    EXPECT_EQ(widget->findLabel(labels[1]), nullptr);
    EXPECT_EQ(widget->findLabel(labels[0]), labels[0]);

    // Before loading has ended: no enlarged copy, no hand-over.
    QSignalSpy open(widget, &HDRBatchExposureWidget::openSeriesAsProject);
    emit labels[0]->entered();
    EXPECT_EQ(g_pHoverLabel, nullptr);
    emit widget->previewLabel()->SigDoubleClicked();
    EXPECT_EQ(open.count(), 0);
    widget->m_bInteractive = true;
    emit labels[0]->entered();
    EXPECT_EQ(g_pHoverLabel, labels[0]);
    EXPECT_TRUE(g_pHoverPreviewLabel->isVisible());
    g_bBatchMenuOpen = true;
    emit labels[0]->left();
    EXPECT_EQ(g_pHoverLabel, labels[0]);
    g_bBatchMenuOpen = false;
    emit labels[0]->left();
    EXPECT_EQ(g_pHoverLabel, nullptr);
    emit widget->previewLabel()->SigDoubleClicked();
    EXPECT_EQ(open.count(), 1);
}

TEST_F(BatchWindowTest, ListedSeriesStayOutOfProjects)
{
    // Ten listed series, more than a project has slots: a project written
    // now holds no series of the browser, and the document's own parts made
    // afterwards still take part.
    ASSERT_NO_FATAL_FAILURE(addSeries(m_Window, 10));
    struct Document : IProject
    {
        int saved = 0;
        bool Save(QSettings*, const QString&, QString*) override { return ++saved > 0; }
        void Load(QSettings*, const QString&) override {}
    } document;
    QSettings project(m_Dir.filePath("p.mirevalProject"), QSettings::IniFormat);
    IProject::SaveAll(&project, m_Dir.filePath("p.mirevaldata"), nullptr);
    EXPECT_EQ(document.saved, 1);
    EXPECT_FALSE(project.contains("ExposureSeries/Size"));
}

}  // namespace
