// The web downloads against a loopback server with a manual clock: what is
// stored, what is announced, and what never leaves the program.
#include "FakeWebHost.h"

#include "mainwindow/web/CWebDownloads.h"
#include "mainwindow/web/WebTexts.h"

#include "GUI/GuiTestEnvironment.h"
#include "app/LoopbackServer.h"

#include "GUI/Clock.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>

namespace {

// INI text with major, minor, build and a download address under the version prefix, with extra
// appended. A stored download must equal this text plus a newline.
QByteArray versions(int major, int minor, int build, const QByteArray& extra = {})
{
    const QByteArray p = versionPrefix().toUtf8();
    return "[General]\n" + p + "_major=" + QByteArray::number(major) + "\n" + p + "_minor=" +
           QByteArray::number(minor) + "\n" + p + "_build=" + QByteArray::number(build) + "\n" + p +
           "_win_url=https://example.org/get\n" + extra;
}

// An empty array when the file cannot be opened, so a missing file compares equal to empty.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class WebDownloads : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Ends in '/' because file names are appended straight onto it.
        m_Host.m_sSettings = m_Dir.path() + "/";
        GuiTest::ManualClock::set(10000.0);
    }
    // Starts one download on the server's base with the clock at elapsed ms
    // when the answer is handled; true when the handler ran.
    bool run(LoopbackServer& server, const char* which, double elapsed, const QString& base = QString(),
             int waitMs = 3000)
    {
        // A null base selects the server's address. Any other string, even an empty one, is passed
        // as it is.
        CWebDownloads downloads(&m_Host, base.isNull() ? server.url("").toString() : base);
        downloads.setLogStream(&m_Log);
        // The start stamp and the clock differ by exactly elapsed, so the handler sees that many
        // ms. The cases show 2000 still handled, while 2000.5, 2001 and 2500 count as late.
        downloads.setStartStamp(10000.0);
        GuiTest::ManualClock::set(10000.0 + elapsed);
        QSignalSpy handled(&downloads, &CWebDownloads::handled);
        downloads.start(which);
        // True only if the handled signal arrives within waitMs.
        return handled.wait(waitMs);
    }
    QString versionFile() const { return m_Host.m_sSettings + "versiondownload.ini"; }

    GuiTest::ManualClock m_Clock;
    QTemporaryDir m_Dir;
    CFakeWebHost m_Host;
    std::ostringstream m_Log;
};

}  // namespace

TEST_F(WebDownloads, VersionsAnnounceOnlyNewerReleases)
{
    struct Case {
        int major, minor, build;
        const char* shown;  // null: no box
    };
    // A version equal to 1.21.2653 shows nothing, and 1.20.99999 shows nothing because the minor
    // number outranks the build. In the text the minor is padded to two digits and the build to
    // five: V2.00.00000.
    const Case cases[] = {{1, 21, 2653, nullptr}, {1, 21, 2654, "V1.21.02654"}, {2, 0, 0, "V2.00.00000"},
                          {22, 0, 0, "V22.00.00000"}, {1, 20, 99999, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.major * 1000000 + c.minor * 10000 + c.build);
        m_Host.m_boxes.clear();
        LoopbackServer server(response("200 OK", versions(c.major, c.minor, c.build)));
        ASSERT_TRUE(run(server, "version", 2000.0));
        // The file is stored whether or not a box is shown.
        EXPECT_EQ(readAll(versionFile()), versions(c.major, c.minor, c.build) + "\n");
        EXPECT_EQ(server.request().left(30), "GET /orvik/int/versions.ini HT");
        if (!c.shown) {
            EXPECT_TRUE(m_Host.m_boxes.isEmpty());
            continue;
        }
        ASSERT_EQ(m_Host.m_boxes.size(), 1);
        EXPECT_TRUE(m_Host.m_boxes[0].startsWith("Update-Information|<center><p>"));
        EXPECT_TRUE(m_Host.m_boxes[0].contains(c.shown));
        EXPECT_TRUE(m_Host.m_boxes[0].contains("<a href=\"https://example.org/get\">https://example.org/get</a>"));
    }
}

TEST_F(WebDownloads, LateOrFailedAnswersKeepTheStoredFile)
{
    QFile::remove(versionFile());
    {
        QFile file(versionFile());
        file.open(QIODevice::WriteOnly);
        file.write(versions(1, 21, 2654));
    }
    const QByteArray kept = readAll(versionFile());
    struct Case {
        const char* what;
        QByteArray answer;
        double elapsed;
    };
    // A late answer at 2001 ms, a 404 and an empty 200 must each leave the file as it was. Each
    // still shows exactly one box.
    const Case cases[] = {{"late", response("200 OK", versions(1, 21, 2653)), 2001.0},
                          {"404", response("404 Not Found", versions(1, 21, 2653)), 10.0},
                          {"empty 200", response("200 OK", ""), 10.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_Host.m_boxes.clear();
        LoopbackServer server(c.answer);
        ASSERT_TRUE(run(server, "version", c.elapsed));
        EXPECT_EQ(readAll(versionFile()), kept);
        EXPECT_EQ(m_Host.m_boxes.size(), 1);
    }
    // A refused port: the answer is a network error.
    quint16 port = 0;
    {
        // Takes a free port, then closes it when the scope ends, so that a connection to it is
        // refused.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        port = probe.serverPort();
    }
    // Only fills run's server argument; the explicit base points at the closed port.
    LoopbackServer unused(response("200 OK", ""));
    m_Host.m_boxes.clear();
    ASSERT_TRUE(run(unused, "version", 10.0, QString("http://127.0.0.1:%1").arg(port)));
    EXPECT_EQ(readAll(versionFile()), kept);
    EXPECT_EQ(m_Host.m_boxes.size(), 1);
    EXPECT_NE(m_Log.str().find("VersionText skipped (2000ms elapsed)"), std::string::npos);
}

TEST_F(WebDownloads, NoBaseNoRequest)
{
    // An empty base, non-http schemes and a bare host all make no request and write no file. The
    // handler must not run within 100 ms.
    for (const char* base : {"", "ftp://127.0.0.1/", "file:///tmp/", "javascript:alert(1)", "127.0.0.1"}) {
        SCOPED_TRACE(base);
        LoopbackServer server(response("200 OK", versions(9, 0, 0)));
        EXPECT_FALSE(run(server, "version", 10.0, QString::fromLatin1(base), 100));
        EXPECT_EQ(server.requests(), 0);
        EXPECT_FALSE(QFile::exists(versionFile()));
    }
    EXPECT_FALSE(downloadUrl("", "/orvik/int/versions.ini").isValid());
    // Spaces in the statistics path are sent encoded as %20.
    EXPECT_EQ(downloadUrl("https://host.example/base/", statDownloadPath("Mireval", "standard")).toString(
                  QUrl::FullyEncoded),
              "https://host.example/base/orvik/int/stat/Mireval%20standard_Windows%2032-Bit.txt");
}

TEST_F(WebDownloads, NewsByLanguageAndHostileTextsStayText)
{
    const QByteArray p = versionPrefix().toUtf8();
    const QByteArray news = p + "_de_DE=Hallo\n" + p + "_en_GB=<a href=file:///>x</a>\n";
    struct Case {
        const char* locale;
        const char* expected;
    };
    // de_DE gets its own entry, it_IT is expected to get the en_GB text, and fr_FR gets nothing.
    // The news icon is set once, on only when there is text.
    for (const Case& c : {Case{"de_DE", "Hallo"}, Case{"it_IT", "<a href=file:///>x</a>"},
                          Case{"fr_FR", ""}}) {
        SCOPED_TRACE(c.locale);
        m_Host.m_sLocale = c.locale;
        m_Host.m_icons.clear();
        LoopbackServer server(response("200 OK", versions(1, 0, 0, news)));
        CWebDownloads downloads(&m_Host, server.url("").toString());
        downloads.setLogStream(&m_Log);
        downloads.setStartStamp(GUI::nowMs());
        QSignalSpy handled(&downloads, &CWebDownloads::handled);
        downloads.start("version");
        ASSERT_TRUE(handled.wait(3000));
        EXPECT_EQ(downloads.newsText(), c.expected);
        EXPECT_EQ(m_Host.m_icons, QList<bool>{*c.expected != 0});
    }
    // Addresses: a link only for https with a host, escaped.
    SVersionNotice notice;
    notice.major = 2;
    // None of these addresses is an https address with a host, so none becomes a link. The program
    // name is HTML-escaped in all of them.
    for (const char* address : {"http://example.org/x", "javascript:alert(1)", "file:///etc/passwd", ""}) {
        notice.address = address;
        const QString html = updateInformationHtml(notice, "P <b>");
        EXPECT_FALSE(html.contains("<a ")) << address;
        EXPECT_TRUE(html.contains("P &lt;b&gt; V2.00.00000"));
    }
    // A quote in the address must not let markup out into the HTML.
    notice.address = "https://example.org/a\"><script>";
    EXPECT_FALSE(updateInformationHtml(notice, "P").contains("<script>"));
}

TEST_F(WebDownloads, WelcomeFingerprintOnlyFromGoodAnswers)
{
    // Only a 200 answer stores a fingerprint of 32 characters. At 2500 ms a new page is not
    // stored, unless the host always shows the welcome page; then its fingerprint replaces the old
    // one.
    const QString ini = m_Host.m_sSettings + "welcome.ini";
    const auto stored = [&] { return QSettings(ini, QSettings::IniFormat).value("Hash").toString(); };
    {
        LoopbackServer server(response("404 Not Found", "page"));
        ASSERT_TRUE(run(server, "welcome", 10.0));
        EXPECT_TRUE(stored().isEmpty());
    }
    {
        LoopbackServer server(response("200 OK", "<p>Willkommen</p>"));
        ASSERT_TRUE(run(server, "welcome", 10.0));
        EXPECT_EQ(stored(), welcomeHash("<p>Willkommen</p>"));
        EXPECT_EQ(stored().size(), 32);
        EXPECT_TRUE(server.request().startsWith("GET /orvik/int/welcome_mireval_de_DE.html "));
    }
    {
        LoopbackServer server(response("200 OK", "<p>Neu</p>"));
        ASSERT_TRUE(run(server, "welcome", 2500.0));
        EXPECT_EQ(stored(), welcomeHash("<p>Willkommen</p>"));
        m_Host.m_bAlways = true;
    }
    {
        LoopbackServer server(response("200 OK", "<p>Neu</p>"));
        ASSERT_TRUE(run(server, "welcome", 2500.0));
        EXPECT_EQ(stored(), welcomeHash("<p>Neu</p>"));
    }
}

TEST(WebTexts, StartPageAndLinkFile)
{
    // The colour is written as six lower-case hex digits.
    EXPECT_EQ(startPageHtml(0x0a0b0c),
              "<html><body bgcolor=\"#0a0b0c\"><center> <p><img src=\"images/mirevalback.png\" ></p></center>");
    EXPECT_TRUE(startPageHtml(0xff8000).contains("#ff8000"));
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + "/settings");
    EXPECT_TRUE(readLinkSettings(dir.path()).caption.isEmpty());
    {
        QSettings ini(dir.path() + "/settings/link_mireval.ini", QSettings::IniFormat);
        ini.setValue("captiontext", "Beta");
        ini.setValue("downloadbase", " https://x.example ");
    }
    // The link file's caption gets a " - " prefix and the base is trimmed.
    const SLinkSettings link = readLinkSettings(dir.path());
    EXPECT_EQ(link.caption, " - Beta");
    EXPECT_EQ(link.downloadBase, "https://x.example");
    EXPECT_EQ(readLinkSettings(MP_SOURCE_DIR).downloadBase, "");
    // The code is replaced in either case of letters. A text that is not an address, and an http
    // address, both give an empty result.
    EXPECT_EQ(webPageAddress("https://a.example/?c=code_homepageurl&d=CODE_HOMEPAGEURL", "CODE_HOMEPAGEURL", "x"),
              "https://a.example/?c=x&d=x");
    EXPECT_TRUE(webPageAddress("Homepage URL", "CODE_HOMEPAGEURL", "x").isEmpty());
    EXPECT_TRUE(webPageAddress("http://a.example/CODE_X", "CODE_X", "x").isEmpty());
}

// A statistics answer in time is logged between the marker lines. One at 2000.5 ms is skipped and
// its text never reaches the log.
TEST_F(WebDownloads, StatisticsTextIsOnlyLogged)
{
    {
        LoopbackServer server(response("200 OK", "42 users"));
        ASSERT_TRUE(run(server, "statistic", 100.0));
        EXPECT_TRUE(server.request().startsWith("GET /orvik/int/stat/"));
        EXPECT_TRUE(server.request().contains("_Windows%2032-Bit.txt HTTP/1.1"));
    }
    {
        LoopbackServer server(response("200 OK", "late users"));
        ASSERT_TRUE(run(server, "statistic", 2000.5));
    }
    const std::string log = m_Log.str();
    EXPECT_NE(log.find("Starting Download: http://127.0.0.1:"), std::string::npos);
    EXPECT_NE(log.find("---------- downloaded stat/*.txt ------------\n42 users\n"
                       "------ end downloaded stat/*.txt ------------\n"),
              std::string::npos);
    EXPECT_NE(log.find("StatText skipped (2000ms elapsed)"), std::string::npos);
    EXPECT_EQ(log.find("late users"), std::string::npos);
}
