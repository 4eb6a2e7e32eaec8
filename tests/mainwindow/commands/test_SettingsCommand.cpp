// The settings command computes again only after applied settings with a
// series open, in the stage that is shown.
#include "mainwindow/commands/SettingsCommand.h"

#include "../MainWindowFixture.h"
#include "batch/statistic/HDRStatistic.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Each call is recorded by name, and runOptionsWindow answers whether the settings were applied.
class CRecordingSettingsHost : public ISettingsCommandHost
{
public:
    void countUse(const char* counter) override { calls << counter; }
    bool runOptionsWindow() override
    {
        calls << "options";
        return m_bApplied;
    }
    bool hasSeries() const override { return m_bSeries; }
    void pruneUndoPointsQuietly() override { calls << "prune"; }
    void recomputeSeries() override { calls << "series"; }
    bool postProcessingStage() const override { return m_bStage; }
    void refreshExposureView() override { calls << "exposures"; }
    void rerunPostProcessing() override { calls << "chain"; }

    bool m_bApplied = true, m_bSeries = true, m_bStage = false;
    QStringList calls;
};

}  // namespace

TEST(SettingsCommand, ComputesAgainOnlyAfterAppliedSettingsWithASeries)
{
    struct Case {
        bool applied, series, stage;
        QStringList calls;
    };
    // Without applied settings or without a series, only the counter and the options window run;
    // otherwise the undo points are pruned, the series is recomputed, and then the exposure view
    // is refreshed in the series stage or the chain is rerun in the post-processing stage.
    const Case cases[] = {
        {false, true, true, {"m_iOptionsOpened", "options"}},
        {true, false, true, {"m_iOptionsOpened", "options"}},
        {true, true, false, {"m_iOptionsOpened", "options", "prune", "series", "exposures"}},
        {true, true, true, {"m_iOptionsOpened", "options", "prune", "series", "chain"}},
    };
    for (const Case& c : cases) {
        CRecordingSettingsHost host;
        host.m_bApplied = c.applied;
        host.m_bSeries = c.series;
        host.m_bStage = c.stage;
        // The command returns true exactly when something beyond the two calls always made
        // happened, that is, when a recomputation ran.
        EXPECT_EQ(runSettingsCommand(host), c.calls.size() > 2);
        EXPECT_EQ(host.calls, c.calls);
    }
}

TEST(SettingsCommand, TheWindowCountsAndRunsTheOptionsWindow)
{
    CCapturedOutput out;
    CTestMainWindow window;
    const int before = window.hdrStatistic()->value("m_iOptionsOpened");
    bool shown = false;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // The options window is recognised by its object name "options_window".
        shown = modal && modal->objectName() == "options_window";
        if (modal)
            modal->close();
    });
    window.properties();
    EXPECT_TRUE(shown);
    EXPECT_EQ(window.hdrStatistic()->value("m_iOptionsOpened"), before + 1);
    // Running the options window prints no "properties:" line.
    EXPECT_EQ(out.text().find("properties:"), std::string::npos);
}
