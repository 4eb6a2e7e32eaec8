// The order of a geometry command's steps, its progress title in English,
// and the filter-mode refusal.
#include "mainwindow/commands/ImageCommands.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

class CRecordingHost : public IImageCommandHost
{
public:
    // Each query below answers from the public flags, while each action appends one text line to
    // calls, so a test checks the whole ordered sequence of host calls with a single QStringList
    // comparison.
    bool hasSeries() const override { return m_bSeries; }
    bool postProcessingStage() const override { return m_bStage; }
    bool isFilterPluginMode() const override { return m_bFilter; }
    // The refusal is recorded with its message kind, so "refuse 0" in the expected lists is kind
    // 0.
    void showPluginModeMessage(int kind) override { calls << QString("refuse %1").arg(kind); }
    void stopPreviewCreation() override { calls << "stop thumbnails"; }
    void beginProgress(int levels, int delay) override { calls << QString("begin %1 %2").arg(levels).arg(delay); }
    void progress(int level, const QString& title, float f) override
    {
        // QString::arg on the float prints 0.01, 0.5 and 1 without trailing zeros, which is what
        // the expected strings spell out.
        calls << QString("level %1 %2 %3").arg(level).arg(title).arg(f);
    }
    void endProgress() override { calls << "end"; }
    void countUse(const char* counter) override { calls << QString("count ") + counter; }
    int exposureCount() const override { return m_iExposures; }
    void runSeriesOperation(EImageCommand c) override { calls << QString("series %1").arg(int(c)); }
    void geometryClicked() override { calls << "geometry"; }

    // By default a series is open, the series stage is shown and filter mode is off, so a default
    // host lets every geometry command run.
    bool m_bSeries = true, m_bStage = false, m_bFilter = false;
    int m_iExposures = 2;
    QStringList calls;
};

}  // namespace

TEST(ImageCommands, StepsInOrder)
{
    CRecordingHost host;
    host.m_bStage = true;
    EXPECT_TRUE(runImageCommand(host, eIMAGE_ROTATE_LEFT));
    // The order checked here: thumbnails stop first, progress starts at 0.01 before the use is
    // counted, the series operation (int value 2 for a left turn) runs between the count and 0.5,
    // and the geometry update comes after 1 but before the progress ends.
    EXPECT_EQ(host.calls, QStringList({"stop thumbnails", "begin 1 0", "level 25 Bilddaten werden gedreht 0.01",
                                       "count m_iRotateLeftClicked", "series 2",
                                       "level 25 Bilddaten werden gedreht 0.5", "level 25 Bilddaten werden gedreht 1",
                                       "geometry", "end"}));
    host.calls.clear();
    host.m_bStage = false;
    // This second run turns off the stage and the exposures at once, and the expected list loses
    // both the thumbnail stop and the series operation.
    host.m_iExposures = 0;
    EXPECT_TRUE(runImageCommand(host, eIMAGE_MIRROR));
    EXPECT_EQ(host.calls, QStringList({"begin 1 0", "level 26 Bilddaten werden gespiegelt 0.01",
                                       "count m_iHMirrorClicked", "level 26 Bilddaten werden gespiegelt 0.5",
                                       "level 26 Bilddaten werden gespiegelt 1", "geometry", "end"}));
}

TEST(ImageCommands, TheEnglishProgressTitleSaysWhatIsDone)
{
    QTranslator english;
    // The ASSERT ends the test if the English catalogue cannot be loaded, so the cases below are
    // not compared against German titles.
    ASSERT_TRUE(english.load(QStringLiteral(MP_PROGRAM_QM_DIR "/talvorn_en_GB")));
    QCoreApplication::installTranslator(&english);
    const struct {
        EImageCommand command;
        const char* first;
    } cases[] = {{eIMAGE_ROTATE_LEFT, "level 25 Rotating the picture 0.01"},
                 {eIMAGE_ROTATE_RIGHT, "level 25 Rotating the picture 0.01"},
                 {eIMAGE_MIRROR, "level 26 Mirroring the picture 0.01"},
                 {eIMAGE_FLIP, "level 26 Mirroring the picture 0.01"}};
    for (const auto& c : cases) {
        CRecordingHost host;
        EXPECT_TRUE(runImageCommand(host, c.command));
        // Index 1 is the first progress level, because a default host is not in the
        // post-processing stage and "begin 1 0" is its first entry; value() yields an empty string
        // instead of failing if fewer calls were recorded.
        EXPECT_EQ(host.calls.value(1), c.first) << host.calls.value(1).toStdString();
    }
    // The translator is removed so that later tests see the German titles again.
    QCoreApplication::removeTranslator(&english);
}

TEST(ImageCommands, FilterModeRefusesQuarterTurnsOnly)
{
    struct Case {
        EImageCommand command;
        bool done;
        const char* counter;
    };
    // In filter mode both mirrors still run and are counted, while both quarter turns return
    // false.
    const Case cases[] = {{eIMAGE_MIRROR, true, "count m_iHMirrorClicked"},
                          {eIMAGE_FLIP, true, "count m_iVMirrorClicked"},
                          {eIMAGE_ROTATE_LEFT, false, nullptr},
                          {eIMAGE_ROTATE_RIGHT, false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.command));
        CRecordingHost host;
        host.m_bFilter = true;
        EXPECT_EQ(runImageCommand(host, c.command), c.done);
        if (c.done) {
            EXPECT_TRUE(host.calls.contains(c.counter));
            EXPECT_FALSE(host.calls.contains("refuse 0"));
        } else {
            // A refused quarter turn records only the refusal: no progress, no count, no series
            // operation.
            EXPECT_EQ(host.calls, QStringList{"refuse 0"});
        }
    }
    // Without a series, mirroring returns false before any host call is recorded.
    CRecordingHost none;
    none.m_bSeries = false;
    EXPECT_FALSE(runImageCommand(none, eIMAGE_MIRROR));
    EXPECT_TRUE(none.calls.isEmpty());
}
