// The dock's frame: construction order, the two modes, list headers and
// heights, the style sheets and the global pointer.
#include "DockTestSupport.h"

#include "GUI/HDRCollapsible.h"
#include "GUI/StyleSheet.h"

#include <QGroupBox>
#include <QPushButton>
#include <QStackedWidget>

namespace {

// Uses isHidden rather than isVisible because the dock is never shown on screen in these tests,
// and in Qt isVisible is false for every child of an unshown window even when the child itself is
// not hidden.
bool shown(QWidget* w) { return !w->isHidden(); }

}  // namespace

TEST(DockConstruction, StepsInOrderWithTimingLinesAndOneGlobalDock)
{
    FakeDockHost host;
    // The host is installed before the dock is built, so the constructor already finds it.
    setPostProcessingDockHost(&host);
    // The constructor prints its step timings to stdout, and capturing only around the
    // construction keeps other output out of the match.
    testing::internal::CaptureStdout();
    auto dock = std::make_unique<HDRPostProcessingDockWidget>(QStringLiteral("Expertenmodus"));
    const QString out = QString::fromStdString(testing::internal::GetCapturedStdout());
    const QStringList labels = {"Clear Data", "SetupOptimizerTrends", "InitializeEditingMode",
                                "InitializeExportArea", "InitializeRadarLabel", "InitializeExpertInfoArea",
                                "InitializeDeNoiseArea", "InitializeTonemappingPostprocessList",
                                "InitializeGreyConversion", "InitializeFilmtypes", "InitializeMultipleTonemapping",
                                "InitializeOptimizerArea", "InitializeStencilPainter", "InitializeFilterStack",
                                "AddEffectsToStackedWidget", "Addons AddEffectsToStackedWidget",
                                "AddEffectsToListWidgets", "RecalcExpertInfoArea", "updateListHeader",
                                "SetDynamicStyleSheets", "ResetAllFilterButtons", "SetupDockWidgetByMode"};
    QStringList found;
    // Each timing line is a space, a number, " ms - " and a step label. MultilineOption lets ^ and
    // $ match at every line, so the labels are collected in print order and compared as one list,
    // which catches missing, extra or reordered steps.
    const QRegularExpression line(QStringLiteral("^ \\d+ ms - (.+)$"), QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(out); it.hasNext();)
        found.append(it.next().captured(1));
    EXPECT_EQ(found, labels);
    // Construction registers the dock as the global instance, and the reset below checks that
    // destruction clears it again.
    EXPECT_EQ(HDRPostProcessingDockWidget::instance(), dock.get());
    // The content groups stand in the order of the steps.
    QVBoxLayout* content = dock->contentLayout();
    EXPECT_LT(content->indexOf(dock->m_pRadarSection), content->indexOf(dock->m_pDeNoiseGroup));
    EXPECT_LT(content->indexOf(dock->m_pDeNoiseGroup), content->indexOf(dock->m_pPostProcessSection));
    EXPECT_LT(content->indexOf(dock->m_pPostProcessSection), content->indexOf(dock->m_pChosenFilterGroup));
    EXPECT_LT(content->indexOf(dock->m_pChosenFilterGroup), content->indexOf(dock->m_pOperatorStack));
    EXPECT_EQ(dock->titleBarWidget()->width(), 272);
    dock.reset();
    EXPECT_EQ(HDRPostProcessingDockWidget::instance(), nullptr);
    // The host is local to this test, so the global is cleared before the host goes out of scope.
    setPostProcessingDockHost(nullptr);
}

TEST_F(DockTest, StartsInFinishModeShowingOnlyMagnifierAndNoiseGroup)
{
    EXPECT_TRUE(m_pDock->m_pFinishModeButton->isChecked());
    EXPECT_FALSE(m_pDock->m_pExpertModeButton->isChecked());
    QStringList visible;
    QVBoxLayout* content = m_pDock->contentLayout();
    // The two expected groups get readable names and any other visible widget gets its class name,
    // so an unexpected visible widget shows up by type in the failure message.
    for (int i = 0; i < content->count(); ++i)
        if (QWidget* w = content->itemAt(i)->widget(); w && shown(w))
            visible.append(w == m_pDock->m_pRadarSection ? "Lupe" : w == m_pDock->m_pDeNoiseGroup ? "Rauschverhalten" : w->metaObject()->className());
    EXPECT_EQ(visible, QStringList({"Lupe", "Rauschverhalten"}));
    // All categories on: every offered non-tone-mapping operator is listed.
    EXPECT_GT(m_pDock->m_pPostProcessList->count(), 25);
    for (int i = 0; i < m_pDock->m_pPostProcessList->count(); ++i)
        EXPECT_FALSE(m_pDock->m_pPostProcessList->item(i)->isHidden());
    EXPECT_EQ(m_pDock->m_pTonemappingList->count(), 9);
}

TEST_F(DockTest, ExpertModeShowsTheStackOnlyWithOperatorsAndTheFirstOperatorsPage)
{
    m_pDock->m_pExpertModeButton->click();
    EXPECT_TRUE(shown(m_pDock->m_pPostProcessSection));
    EXPECT_TRUE(shown(m_pDock->m_pChosenFilterGroup));
    EXPECT_FALSE(shown(m_pDock->m_pDeNoiseGroup));
    // The operator stack stays hidden while no operator is chosen, even in expert mode. Adding one
    // shows it at that operator's template page, and removing all operators hides it again.
    EXPECT_FALSE(shown(m_pDock->m_pOperatorStack));
    addOperators({kColorDenoise});
    EXPECT_TRUE(shown(m_pDock->m_pOperatorStack));
    EXPECT_EQ(m_pDock->m_pOperatorStack->currentIndex(), templateIndex(kColorDenoise));
    m_pDock->removeAllOperators();
    EXPECT_FALSE(shown(m_pDock->m_pOperatorStack));
}

TEST_F(DockTest, ModeButtonsLeaveExactlyOneCheckedAndBothOrNeitherFollowTheRules)
{
    struct Case {
        const char* clicks;  // E expert, F finish
        bool expert;
    };
    // The cases run one after another on the same dock without a reset, so each starts from the
    // state the previous one left. Clicking a checked mode button again keeps it checked, as "EE"
    // shows, and the space in "FEF E" matches neither letter and is skipped.
    for (const Case& c : {Case{"E", true}, Case{"EE", true}, Case{"EF", false}, Case{"FF", false},
                          Case{"FEF E", true}}) {
        for (const char* p = c.clicks; *p; ++p) {
            if (*p == 'E')
                m_pDock->m_pExpertModeButton->click();
            else if (*p == 'F')
                m_pDock->m_pFinishModeButton->click();
        }
        EXPECT_EQ(m_pDock->m_pExpertModeButton->isChecked(), c.expert) << c.clicks;
        EXPECT_EQ(m_pDock->m_pFinishModeButton->isChecked(), !c.expert) << c.clicks;
        EXPECT_EQ(shown(m_pDock->m_pDeNoiseGroup), !c.expert) << c.clicks;
        EXPECT_EQ(shown(m_pDock->m_pChosenFilterGroup), c.expert) << c.clicks;
    }
    // Both checked: the finish mode's areas win.
    m_pDock->m_pExpertModeButton->setChecked(true);
    // Both buttons are set directly, bypassing the clicks that keep them exclusive, and
    // SetupDockWidgetByMode then gives finish mode precedence.
    m_pDock->m_pFinishModeButton->setChecked(true);
    m_pDock->SetupDockWidgetByMode();
    EXPECT_TRUE(shown(m_pDock->m_pDeNoiseGroup));
    EXPECT_FALSE(shown(m_pDock->m_pPostProcessSection));
    EXPECT_FALSE(shown(m_pDock->m_pChosenFilterGroup));
    // Neither checked: the areas stay as they were.
    m_pDock->m_pExpertModeButton->setChecked(false);
    // With neither button checked, SetupDockWidgetByMode changes nothing, so the finish-mode
    // layout from the step above remains.
    m_pDock->m_pFinishModeButton->setChecked(false);
    m_pDock->SetupDockWidgetByMode();
    EXPECT_TRUE(shown(m_pDock->m_pDeNoiseGroup));
    EXPECT_FALSE(shown(m_pDock->m_pChosenFilterGroup));
    EXPECT_FALSE(shown(m_pDock->m_pTonemappingSection));
}

TEST_F(DockTest, ChosenListHeightGrowsPerItemAndStopsAt200Rows)
{
    struct Case {
        int items;
        int height;
    };
    // The height rises by 18 pixels per item from 19 for an empty list: 1 item gives 19 + 18 = 37
    // and 5 items give 19 + 90 = 109. From 199 items on it stays at 3582, so 230 items give the
    // same height.
    for (const Case& c : {Case{0, 19}, Case{1, 37}, Case{5, 109}, Case{199, 3582}, Case{230, 3582}}) {
        chosen()->clear();
        for (int i = 0; i < c.items; ++i)
            chosen()->addItem(QStringLiteral("op"));
        // Only updateListHeader sets the height, so it is called after the list is filled.
        m_pDock->updateListHeader();
        EXPECT_EQ(chosen()->height(), c.height) << c.items;
    }
}

TEST_F(DockTest, HeadersCountCheckedOperatorsAndListedTemplates)
{
    addOperators({kLumHD, kColorDenoise, kLumHD, kColorDenoise, kLumHD});
    // Unchecking rows 1 and 3 leaves three of five checked, hence "(3/5)" in the group title.
    setChecked(1, false);
    setChecked(3, false);
    EXPECT_EQ(m_pDock->m_pChosenFilterGroup->title(), "gewählte Filter (3/5)");
    const int all = m_pDock->m_pPostProcessList->count();
    // The section header counts listed templates against all templates. With everything shown it
    // reads (n/n), and the all-off button hides every template, giving (0/n).
    EXPECT_EQ(m_pDock->m_pPostProcessSection->titleLabel()->text(),
              QStringLiteral("Post-Processing Filter (%1/%1)").arg(all));
    m_pDock->m_pFilterAllOffButton->click();
    EXPECT_EQ(m_pDock->m_pPostProcessSection->titleLabel()->text(),
              QStringLiteral("Post-Processing Filter (0/%1)").arg(all));
}

TEST_F(DockTest, SearchFieldStyleFollowsTheStyleAndHelpText)
{
    const QString sheet = m_pDock->m_pSearchLineEdit->styleSheet();
    EXPECT_TRUE(sheet.startsWith("QLineEdit { border: 1px solid #")) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains("QLineEdit::hover {"));
    // No "STYLE_" text may remain, so every placeholder in the style template must have been
    // replaced.
    EXPECT_FALSE(sheet.contains("STYLE_"));
    // Another style: the rules follow its colours.
    const SStyleSettings before = currentStyleSettings();
    SStyleSettings other = before;
    // This picks a style code that differs from the current one: 0 becomes 3, and anything else
    // becomes 0.
    other.code = before.code == 0 ? 3 : 0;
    setCurrentStyleSettings(other);
    m_pDock->SetDynamicStyleSheets();
    // The settings are restored straight after applying, so later tests see the original style
    // while the line edit keeps the sheet built from the other one.
    setCurrentStyleSettings(before);
    const QString changed = m_pDock->m_pSearchLineEdit->styleSheet();
    EXPECT_NE(changed, sheet);
    // Comparing from the hover rule onward checks that the hover rule itself takes the other
    // style's colours, not only the border rule.
    EXPECT_NE(changed.mid(changed.indexOf("QLineEdit::hover")), sheet.mid(sheet.indexOf("QLineEdit::hover")));
    QString text;
    m_pDock->helpText(text);
    EXPECT_EQ(text, "HDRPostProcessingDockWidget mireval VERSION_NORMAL</br>");
}
