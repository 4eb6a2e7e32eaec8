/*
 * Tests that CThreadSafePixmap turns a QImage into a QPixmap on the GUI thread at once, and that
 * on worker threads it asks the installed CPixmapServer through CreatePixmapThreadSafeSignal. The
 * fixture installs one server per test and uninstalls it afterwards. Workers run while the GUI
 * thread turns its event loop, so requests served there can complete. Further tests check that
 * without a server a worker gets a null pixmap, and that a destroyed server clears the global
 * instance.
 */
#include "GUI/CThreadSafePixmap.h"

#include "GUI/RunOnWorker.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThread>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>
#include <gtest/gtest.h>

namespace {

QImage filledImage(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

QRgb pixelOf(const QPixmap& pixmap) { return pixmap.toImage().pixel(0, 0); }

// The destructor resets the global to null, so tests that run later without the fixture, such as
// CThreadSafePixmapWithoutServer, find no server.
struct CThreadSafePixmapTest : ::testing::Test
{
    CPixmapServer server;
    CThreadSafePixmapTest() { CPixmapServer::install(&server); }
    ~CThreadSafePixmapTest() override { CPixmapServer::install(nullptr); }
};

}  // namespace

TEST_F(CThreadSafePixmapTest, GuiThreadMakesThePixmapAtOnceWithoutTheSignal)
{
    // On the GUI thread the pixmap must be made directly, so the spy must see no emission.
    QSignalSpy spy(&server, &CPixmapServer::CreatePixmapThreadSafeSignal);
    QImage image = filledImage(3, 2, qRgb(10, 20, 30));
    CThreadSafePixmap made(&image);
    EXPECT_EQ(made.pixmap.size(), QSize(3, 2));
    EXPECT_EQ(pixelOf(made.pixmap), qRgb(10, 20, 30));
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(CThreadSafePixmapTest, WorkerThreadGetsThePixmapFromTheGuiThread)
{
    QImage image = filledImage(4, 4, qRgb(200, 100, 50));
    std::unique_ptr<CThreadSafePixmap> made;
    Qt::HANDLE servedOn = nullptr;
    // A direct connection runs the lambda in the emitting thread, so servedOn is set exactly when
    // the signal fires; only its non-null value is checked.
    QObject::connect(&server, &CPixmapServer::CreatePixmapThreadSafeSignal, &server,
                     [&] { servedOn = QThread::currentThreadId(); }, Qt::DirectConnection);
    runOnWorker([&] { made = std::make_unique<CThreadSafePixmap>(&image); });
    ASSERT_TRUE(made);
    EXPECT_EQ(made->pixmap.size(), QSize(4, 4));
    EXPECT_EQ(pixelOf(made->pixmap), qRgb(200, 100, 50));
    EXPECT_NE(servedOn, nullptr);  // the request went through the signal
}

TEST_F(CThreadSafePixmapTest, CreateReplacesThePixmap)
{
    QImage first = filledImage(2, 2, qRgb(1, 2, 3));
    QImage second = filledImage(5, 1, qRgb(9, 8, 7));
    CThreadSafePixmap made(&first);
    made.create(&second);
    EXPECT_EQ(made.pixmap.size(), QSize(5, 1));
    EXPECT_EQ(pixelOf(made.pixmap), qRgb(9, 8, 7));
    // A create from a worker must replace the pixmap made earlier on the GUI thread.
    runOnWorker([&] { made.create(&first); });
    EXPECT_EQ(pixelOf(made.pixmap), qRgb(1, 2, 3));
}

TEST_F(CThreadSafePixmapTest, ConcurrentWorkersEachGetTheirOwnPicture)
{
    constexpr int kWorkers = 6;
    std::vector<QImage> images;
    for (int i = 0; i < kWorkers; ++i) {
        // Each image has its own width and colour, so a worker handed another worker's result
        // fails a check; e.g. i = 2 gives width 3 and colour (80, 0, 175).
        images.push_back(filledImage(i + 1, 1, qRgb(i * 40, 0, 255 - i * 40)));
    }
    std::vector<std::unique_ptr<CThreadSafePixmap>> made(kWorkers);
    std::atomic<int> finished{0};
    std::vector<std::thread> workers;
    for (int i = 0; i < kWorkers; ++i) {
        workers.emplace_back([&, i] {
            // Five rounds per worker make requests from different threads overlap.
            for (int round = 0; round < 5; ++round) {
                made[i] = std::make_unique<CThreadSafePixmap>(&images[i]);
            }
            ++finished;
        });
    }
    QElapsedTimer timer;
    timer.start();
    // Pumps events so the server can answer, until all six workers report or 10 s pass; joining
    // afterwards never blocks on a worker that still waits for the GUI thread.
    while (finished < kWorkers && timer.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    for (int i = 0; i < kWorkers; ++i) {
        ASSERT_TRUE(made[i]);
        EXPECT_EQ(made[i]->pixmap.width(), i + 1);
        EXPECT_EQ(pixelOf(made[i]->pixmap), qRgb(i * 40, 0, 255 - i * 40));
    }
}

// Plain TEST, so no server is installed here; the assertion depends on the fixture's teardown.
TEST(CThreadSafePixmapWithoutServer, GuiThreadStillWorksWorkerGetsNullPixmap)
{
    ASSERT_EQ(CPixmapServer::instance(), nullptr);
    QImage image = filledImage(2, 3, qRgb(5, 6, 7));
    CThreadSafePixmap onGui(&image);
    EXPECT_EQ(pixelOf(onGui.pixmap), qRgb(5, 6, 7));
    std::unique_ptr<CThreadSafePixmap> onWorker;
    runOnWorker([&] { onWorker = std::make_unique<CThreadSafePixmap>(&image); });
    ASSERT_TRUE(onWorker);
    EXPECT_TRUE(onWorker->pixmap.isNull());
}

// Only the end of the scope destroys the server; no install(nullptr) is called, so the server must
// clear the instance itself.
TEST(CThreadSafePixmapServer, DestroyedServerUninstallsItself)
{
    {
        CPixmapServer server;
        CPixmapServer::install(&server);
        EXPECT_EQ(CPixmapServer::instance(), &server);
    }
    EXPECT_EQ(CPixmapServer::instance(), nullptr);
}
