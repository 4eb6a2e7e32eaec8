/*
 * Tests the usage counter store, which keeps named integer counters in statistic.ini under a given
 * folder and shows them as an HTML report and in a window. The fixture gives each test an empty
 * temporary folder and helpers that read or write single keys and the raw file bytes behind the
 * store's back. A counter either adds up, stopping at the int limits, or keeps the largest value
 * reported; the file is rewritten, with its fixed header keys restored, only when a report changes
 * a counter. Loading takes counter keys only and reads non-numbers as 0, and an unwritable folder
 * leaves the counts in memory.
 */
#include "batch/statistic/HDRStatistic.h"
#include "batch/statistic/HDRStatisticWindow.h"

#include "CapturedOutput.h"
#include "FileSizeLimit.h"
#include "GUI/GuiTestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class StatisticTest : public ::testing::Test
{
protected:
    // The store is always given the folder with a trailing slash, and file() builds the path the
    // tests expect it to write.
    QString folder() const { return m_Dir.path() + QStringLiteral("/"); }
    QString file() const { return folder() + QStringLiteral("statistic.ini"); }
    // Each helper opens its own QSettings and lets it go out of scope, so the key reaches the file
    // at once, like an outside edit the store does not know about.
    void writeKey(const QString& key, const QVariant& value)
    {
        QSettings settings(file(), QSettings::IniFormat);
        settings.setValue(key, value);
    }
    QVariant readKey(const QString& key) const
    {
        return QSettings(file(), QSettings::IniFormat).value(key);
    }
    // Returns an empty array when the file cannot be opened, so a missing file compares like an
    // empty one.
    QByteArray bytes() const
    {
        QFile in(file());
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    QTemporaryDir m_Dir;
};

// The first add on a fresh folder writes every counter plus the header keys, 81 keys in all at the
// top level with no groups; +1 then -1 leaves the reset counter at 0, and untouched counters are
// written as 0.
TEST_F(StatisticTest, FirstStartWritesEveryKeyAndCountsTheStart)
{
    HDRStatistic statistic(folder());
    statistic.add(QStringLiteral("m_iProgramStarted"), 1);
    statistic.add(QStringLiteral("m_iWindowsResetted"), 1);
    statistic.add(QStringLiteral("m_iWindowsResetted"), -1);

    QSettings settings(file(), QSettings::IniFormat);
    EXPECT_EQ(settings.allKeys().size(), 81);
    EXPECT_EQ(settings.value("m_iProgramStarted").toInt(), 1);
    EXPECT_EQ(settings.value("m_iWindowsResetted").toInt(), 0);
    EXPECT_EQ(settings.value("m_iOriginalImageCropOpened").toInt(), 0);
    EXPECT_EQ(settings.value("VERSION").toInt(), 200);
    EXPECT_EQ(settings.value("VERSION_BUILD").toInt(), 2653);
    EXPECT_EQ(settings.value("VERSION_FAMILY").toString(), "Mireval");
    EXPECT_EQ(settings.childGroups().size(), 0);
}

TEST_F(StatisticTest, SumsAddAndRecordsKeepTheLargest)
{
    HDRStatistic statistic(folder());
    // m_iLargestImageLoaded keeps the largest value: 8000000 after 10000000 leaves 10000000 and
    // 12000000 replaces it; m_iUndoSaved adds up: three +1 and one -1 give 2, and both values
    // reach the file.
    statistic.add("m_iLargestImageLoaded", 10000000);
    statistic.add("m_iLargestImageLoaded", 8000000);
    EXPECT_EQ(statistic.value("m_iLargestImageLoaded"), 10000000);
    statistic.add("m_iLargestImageLoaded", 12000000);
    EXPECT_EQ(statistic.value("m_iLargestImageLoaded"), 12000000);

    for (int i = 0; i < 3; ++i)
        statistic.add("m_iUndoSaved", 1);
    statistic.add("m_iUndoSaved", -1);
    EXPECT_EQ(statistic.value("m_iUndoSaved"), 2);
    EXPECT_EQ(readKey("m_iUndoSaved").toInt(), 2);
    EXPECT_EQ(readKey("m_iLargestImageLoaded").toInt(), 12000000);
}

TEST_F(StatisticTest, SumsStopAtTheIntegerLimits)
{
    HDRStatistic statistic(folder());
    // 2147483000 + 2147483000 would pass INT_MAX, so the sum stops at 2147483647; the negative
    // side stops at INT_MIN, written as -2147483647 - 1 because 2147483648 is not an int literal.
    statistic.add("m_iHelpOpened", 2147483000);
    statistic.add("m_iHelpOpened", 2147483000);
    EXPECT_EQ(statistic.value("m_iHelpOpened"), 2147483647);
    statistic.add("m_iAboutOpened", -2147483000);
    statistic.add("m_iAboutOpened", -2147483000);
    EXPECT_EQ(statistic.value("m_iAboutOpened"), -2147483647 - 1);
}

// The chain reports its run time after every run (thumbnails included):
// only a report that changes a counter writes the file.
TEST_F(StatisticTest, OnlyAChangedCounterRewritesTheFile)
{
    HDRStatistic statistic(folder());
    statistic.add("m_iHelpOpened", 4);
    statistic.add("m_iHighestPPCalcTime", 900);
    // The outside edits to Title and VERSION act as a marker: they survive only as long as the
    // store does not rewrite the file.
    writeKey("Title", "edited");
    writeKey("VERSION", 1);

    // Names must match exactly: a different case, an unknown name and an empty name change
    // nothing, and neither do record reports at or below 900 nor adding 0, so the edited Title is
    // still there afterwards.
    for (const char* name : {"m_ihelpopened", "M_IHELPOPENED", "m_iSequencePlayerOpened", ""})
        statistic.add(QLatin1String(name), 7);
    statistic.add("m_iHighestPPCalcTime", 120);
    statistic.add("m_iHighestPPCalcTime", 900);
    statistic.add("m_iHelpOpened", 0);

    EXPECT_EQ(statistic.value("m_iHelpOpened"), 4);
    EXPECT_EQ(statistic.value("m_iSequencePlayerOpened"), 0);
    EXPECT_EQ(statistic.value("m_iHighestPPCalcTime"), 900);
    EXPECT_EQ(readKey("Title").toString(), "edited");

    // 901 beats the record, so the whole file is rewritten: Title and VERSION get their fixed
    // values back, and the unknown name still has no key.
    statistic.add("m_iHighestPPCalcTime", 901);
    EXPECT_EQ(readKey("m_iHighestPPCalcTime").toInt(), 901);
    EXPECT_EQ(readKey("Title").toString(), "This values are generated for support and debug purposes.");
    EXPECT_EQ(readKey("VERSION").toInt(), 200);
    EXPECT_FALSE(QSettings(file(), QSettings::IniFormat).contains("m_iSequencePlayerOpened"));
}

// A write the disk cuts short keeps the previous file and is logged; the
// next report that changes a counter writes them all.
TEST_F(StatisticTest, AFailedWriteKeepsTheFileAndTheNextReportWritesAgain)
{
    HDRStatistic statistic(folder());
    statistic.add("m_iHelpOpened", 1);
    const QByteArray before = bytes();
    ASSERT_FALSE(before.isEmpty());
    std::string log;
    {
        CCapturedOutput captured;
        // While full is alive the rewrite triggered by the second add is cut short; the counter
        // changes in memory, but the file keeps the earlier bytes and the captured log names the
        // file.
        const CFileSizeLimit full(before.size() / 2);
        statistic.add("m_iHelpOpened", 1);
        log = captured.text();
    }
    EXPECT_EQ(bytes(), before);
    EXPECT_NE(log.find("statistic.ini"), std::string::npos) << log;
    // An unknown name changes no counter, so nothing is written even after the failed round; the
    // next real change writes all counters, including the 2 from that round.
    statistic.add("no counter", 1);
    EXPECT_EQ(bytes(), before);
    statistic.add("m_iAboutOpened", 1);
    EXPECT_EQ(readKey("m_iHelpOpened").toInt(), 2);
    EXPECT_EQ(readKey("m_iAboutOpened").toInt(), 1);
}

TEST_F(StatisticTest, LoadReadsCountersOnlyAndTreatsNonNumbersAsZero)
{
    // '12abc' is not a whole number and loads as 0, like 'abc'; VERSION is not a counter, so its 3
    // is ignored, and here construction alone rewrites the file with the fixed VERSION and 0 for
    // the damaged key.
    writeKey("m_iProjectsSaved", 5);
    writeKey("m_iHelpOpened", "abc");
    writeKey("m_iAboutOpened", "12abc");
    writeKey("VERSION", 3);
    HDRStatistic statistic(folder());
    EXPECT_EQ(statistic.value("m_iProjectsSaved"), 5);
    EXPECT_EQ(statistic.value("m_iHelpOpened"), 0);
    EXPECT_EQ(statistic.value("m_iAboutOpened"), 0);
    EXPECT_EQ(statistic.value("m_iProgramStarted"), 0);
    EXPECT_EQ(readKey("VERSION").toInt(), 200);
    EXPECT_EQ(readKey("m_iHelpOpened").toInt(), 0);
}

TEST_F(StatisticTest, CountersPersistAcrossRuns)
{
    {
        // The first store is scoped so it is gone before the outside edit; adding 0 counts as no
        // change.
        HDRStatistic first(folder());
        first.add("m_iProgramStarted", 1);
        first.add("m_iSCPImports", 0);
    }
    writeKey("m_iSCPImports", 9);
    // The second store loads 1 and 9 from the file, so its start count becomes 2, and the outside
    // 9 survives the rewrite.
    HDRStatistic second(folder());
    second.add("m_iProgramStarted", 1);
    EXPECT_EQ(second.value("m_iProgramStarted"), 2);
    EXPECT_EQ(second.value("m_iSCPImports"), 9);
    EXPECT_EQ(readKey("m_iSCPImports").toInt(), 9);
}

TEST_F(StatisticTest, AnUnwritableFolderKeepsCountingInMemory)
{
    // A folder below a plain file cannot be created, whoever runs the test.
    QFile blocker(m_Dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Because blocker is a plain file, blocker/settings can never be created, so the store has to
    // keep its sum (1 + 2 = 3) in memory and never creates the file.
    HDRStatistic statistic(m_Dir.filePath("blocker/settings/"));
    statistic.add("m_iHelpOpened", 1);
    statistic.add("m_iHelpOpened", 2);
    EXPECT_EQ(statistic.value("m_iHelpOpened"), 3);
    EXPECT_FALSE(QFile::exists(m_Dir.filePath("blocker/settings/statistic.ini")));
}

TEST_F(StatisticTest, ReportFormatsRecordValues)
{
    struct Case
    {
        int largest;
        int calcTime;
        const char* megapixel;
        const char* seconds;
    };
    // Record values are shown in megapixels (123456789 becomes 123.46, right-aligned to width 6
    // with two decimals) and milliseconds become seconds (1234 becomes 1.23), each followed by
    // <br/>.
    const Case cases[] = {
        {0, 0, ":   0.00<br/>", ": 0.00<br/>"},
        {24000000, 1234, ":  24.00<br/>", ": 1.23<br/>"},
        {123456789, 60000, ": 123.46<br/>", ": 60.00<br/>"},
    };
    for (const Case& c : cases) {
        // Each case gets its own folder and store because a record keeps its largest value, so a
        // smaller value from a later case would not show.
        QTemporaryDir dir;
        HDRStatistic statistic(dir.path() + "/");
        statistic.add("m_iLargestImageLoaded", c.largest);
        statistic.add("m_iHighestPPCalcTime", c.calcTime);
        const QString report = statistic.createReport();
        EXPECT_TRUE(report.contains(QStringLiteral("Größte geladene Bilddatei (in Megapixel)") + c.megapixel))
            << c.largest;
        EXPECT_TRUE(report.contains(QStringLiteral("Aufwendigste Berechnung (in Sekunden)") + c.seconds))
            << c.calcTime;
    }
}

TEST_F(StatisticTest, ReportListsTheCountsInGroups)
{
    HDRStatistic statistic(folder());
    statistic.add("m_iProgramStarted", 3);
    statistic.add("m_iWindowsResetted", -2);
    statistic.add("m_iRotateRightClicked", 11);
    // The report is one centred HTML block: the title line and the start count, then groups under
    // four bold headings with 32 'name: value' lines in all; negative sums are printed as they
    // are.
    const QString report = statistic.createReport();
    EXPECT_TRUE(report.startsWith("<center><font size=\"5\">"));
    EXPECT_TRUE(report.contains(" - V1.21.02653 - Statistik<br/><br/></font><font size=\"4\">"
                                "Programmstarts: 3<br/><br/><b>Laden & Speichern</b>"));
    EXPECT_TRUE(report.contains("Fenster zurückgesetzt: -2<br/><br/><br/><b>Zusatzfunktionen</b><br/><br/>"));
    EXPECT_TRUE(report.endsWith("Belichtungsreihe nach rechts rotiert: 11<br/></font></center>"));
    EXPECT_EQ(report.count("<b>"), 4);
    EXPECT_EQ(report.count(": "), 32);
    // Building the page writes nothing.
    EXPECT_EQ(QSettings(file(), QSettings::IniFormat).value("m_iProgramStarted").toInt(), 3);
}

TEST_F(StatisticTest, WindowShowsTheCurrentCountsAtEachShow)
{
    HDRStatistic statistic(folder());
    // The window builds its text at each show, so a counter added while it is hidden appears at
    // the next show; both the exit button and done() hide it.
    HDRStatisticWindow window(nullptr, &statistic);
    EXPECT_EQ(window.textBrowser()->size(), QSize(600, 600));
    // At least the usual button width, wider where the text needs it.
    EXPECT_EQ(window.exitButton()->height(), 34);
    EXPECT_GE(window.exitButton()->width(), 76);
    window.show();
    EXPECT_TRUE(window.textBrowser()->toPlainText().contains("Benchmark geöffnet: 0"));
    window.exitButton()->click();
    EXPECT_FALSE(window.isVisible());

    statistic.add("m_iBenchmarkOpened", 1);
    window.show();
    EXPECT_TRUE(window.textBrowser()->toPlainText().contains("Benchmark geöffnet: 1"));
    window.done(0);
    EXPECT_FALSE(window.isVisible());
}

TEST(StatisticLibrary, LinksNoNetworkModule)
{
    // Reads the Linux memory map of this process to check that the statistic code brought in Qt's
    // core library but not its network library.
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray text = maps.readAll();
    EXPECT_TRUE(text.contains("Qt6Core"));
    EXPECT_FALSE(text.contains("Qt6Network"));
}

}  // namespace
