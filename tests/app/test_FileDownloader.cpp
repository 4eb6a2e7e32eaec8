// The downloader against a loopback HTTP server.
#include "AppTestEnvironment.h"

#include "app/FileDownloader.h"
#include "LoopbackServer.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>


// Runs the downloader against a local server that gives one fixed HTTP answer, and checks that
// every download ends in exactly one downloaded signal. This holds whether the download succeeds,
// fails or is never sent. Only a 200 answer keeps its body. Error codes, redirects, refused
// connections and addresses that are not HTTP all leave the data empty. Deleting the downloader
// while the server holds back its answer must suppress the signal entirely.
TEST(FileDownloader, AnswersEndInOneSignal)
{
    // One raw server answer, and the body downloadedData() must hold afterwards; an empty expected
    // value means the answer counted as a failure.
    struct Case {
        QByteArray answer;
        QByteArray expected;
    };
    const Case cases[] = {
        {response("200 OK", "<p>Willkommen</p>"), "<p>Willkommen</p>"},
        {response("404 Not Found", "missing"), ""},
        {response("302 Found", "moved", "Location: /elsewhere\r\n"), ""},
    };
    for (const Case& c : cases) {
        LoopbackServer server(c.answer);
        FileDownloader downloader(server.url());
        QSignalSpy done(&downloader, &FileDownloader::downloaded);
        ASSERT_TRUE(done.wait(5000));
        EXPECT_EQ(done.count(), 1);
        EXPECT_EQ(downloader.downloadedData(), c.expected);
        // A redirect is not followed: one request only.
        EXPECT_EQ(server.requests(), 1);
        EXPECT_TRUE(server.request().startsWith("GET /welcome.html HTTP/1.1\r\n"));
    }
}

TEST(FileDownloader, RefusedPortSignalsWithEmptyData)
{
    // The inner scope closes the listener, so the port is free again and a connection to it is
    // refused rather than answered.
    quint16 port = 0;
    {
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost);
        port = closed.serverPort();
    }
    FileDownloader downloader(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)));
    QSignalSpy done(&downloader, &FileDownloader::downloaded);
    ASSERT_TRUE(done.wait(5000));
    EXPECT_TRUE(downloader.downloadedData().isEmpty());
}

TEST(FileDownloader, EmptyOrForeignAddressSendsNothingButSignals)
{
    for (const QUrl& url : {QUrl(), QUrl(QStringLiteral("file:///etc/passwd")),
                            QUrl(QStringLiteral("ftp://127.0.0.1/x"))}) {
        FileDownloader downloader(url);
        QSignalSpy done(&downloader, &FileDownloader::downloaded);
        ASSERT_TRUE(done.wait(2000)) << url.toString().toStdString();
        EXPECT_EQ(done.count(), 1);
        EXPECT_TRUE(downloader.downloadedData().isEmpty());
    }
}

TEST(FileDownloader, DeletedBeforeTheAnswerSignalsNothing)
{
    LoopbackServer server(response("200 OK", "late"));
    server.hold();
    auto downloader = std::make_unique<FileDownloader>(server.url());
    int signals_ = 0;
    QObject::connect(downloader.get(), &FileDownloader::downloaded, [&signals_] { ++signals_; });
    // Waits up to 20 rounds for the request to reach the server, so that the deletion below
    // happens while the answer is still held back.
    for (int i = 0; i < 20 && server.request().isEmpty(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The deletion comes after the request was sent but before any answer; the rounds that follow
    // give a stray late signal the chance to fire.
    downloader.reset();
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(signals_, 0);
}
