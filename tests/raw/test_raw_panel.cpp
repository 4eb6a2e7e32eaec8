// The RAW module's control panel and category selector inside the dialog:
// what the controls show, which groups appear, the resets and the grid.
#include "RawModuleFixture.h"

#include "raw/CRawModuleSelector.h"
#include "raw/CRawModuleValueContainer.h"

#include <QPushButton>
#include <QSignalSpy>

using namespace RawTest;

namespace {

// Linear search by value id. Returns nullptr when no slider has that id.
CRawModuleSlider* sliderOf(CRawModuleControls* panel, int id)
{
    for (CRawModuleSlider* s : panel->m_Sliders)
        if (s->desc().iValueId == id)
            return s;
    return nullptr;
}

// Fixture that opens the dialog non-modally, so the tests can drive the panel directly.
struct Panel : RawModuleFixture {
    CRawModuleControls* panel = nullptr;

    // The dialog shown without its modal loop, for an image of the given size.
    void open(int width, int height)
    {
        // The order matters. The active values are computed before the panel resets its state,
        // then m_Values takes the defaults, then the controls get their defaults, and only after
        // the dialog is shown are the controls filled from the values.
        makeSeries(1, width, height);
        makeDialog();
        dialog->m_pValueContainer->updateActiveValues();
        panel = dialog->m_pControls;
        panel->resetState();
        dialog->m_Values = panel->m_DefaultValues;
        panel->setControlDefaults();
        // show() rather than Show(), so no modal loop is entered and open() returns at once.
        dialog->show();
        panel->updateFromValues(true);
    }
};

}  // namespace

TEST_F(Panel, ControlsShowTheStoredValues)
{
    open(600, 400);
    dialog->m_Values.setValue(eEXPOSE_CONTRAST, 0.75f);
    dialog->m_Values.setValue(eWHITEBALANCE_TEMPERATURE, 0.3481481f);
    // Only updateFromValues moves the controls to the newly set values.
    panel->updateFromValues(true);
    EXPECT_EQ(sliderOf(panel, eEXPOSE_CONTRAST)->currentValue(), 50);
    EXPECT_EQ(sliderOf(panel, eWHITEBALANCE_TEMPERATURE)->currentValue(), 5700);
    EXPECT_EQ(panel->m_SpinBoxes[0]->value(), 255);
    // The colour values use spin boxes instead of sliders, which is why they are missing from this
    // count.
    EXPECT_EQ(panel->m_Sliders.size(), 64);  // the colour values have spin boxes
    EXPECT_EQ(panel->m_Groups.size(), 9);
    EXPECT_FLOAT_EQ(panel->m_DefaultValues.getValue(eDENOISE_QUALITY),
                    normalizedIntValue(1, 10, 3));
    EXPECT_TRUE(panel->m_DefaultValues.getFlag(eDISTORTION_AUTOFIT));
}

TEST_F(Panel, InactiveControlStaysHidden)
{
    // With a smaller side of 9, the values that depend on image size are inactive.
    open(300, 9);  // smaller side 9: the size-bound values are off
    // groupIndex maps a group id to its position in m_Groups.
    CRawModuleGroup* denoise = panel->m_Groups[panel->groupIndex(1)];
    // The inactive control is only logged when its group is expanded, so capturing starts before
    // setExpanded.
    testing::internal::CaptureStdout();
    denoise->setExpanded(true);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(sliderOf(panel, eDENOISE_NOISE)->isHidden());
    EXPECT_FALSE(sliderOf(panel, eDENOISE_HOTPIXEL)->isHidden());
    EXPECT_NE(log.find("CRawModuleControl::setVisible() -> Disable control: 5"), std::string::npos);
    // The detail group has no active control: hidden with its selector button.
    EXPECT_TRUE(panel->m_Groups[panel->groupIndex(4)]->isHidden());
    // The selector buttons are only hidden once EnableSelectors has run.
    dialog->m_pSelector->EnableSelectors();
    for (CRawModuleGroupButton* b : dialog->m_pSelector->m_Buttons)
        EXPECT_EQ(b->isHidden(), b->m_iGroupId == 4) << b->m_iGroupId;
}

// Selecting one group shows only that group, expanded and not collapsible. Going back to all
// groups expands exactly the changed groups, so group 5's earlier expansion is not restored.
TEST_F(Panel, SingleGroupAndBack)
{
    open(600, 400);
    panel->m_Groups[panel->groupIndex(5)]->setExpanded(true);
    dialog->m_Values.setValue(eEXPOSE_GAMMA, 0.9f);  // group 3 differs from its defaults
    panel->OnGroupSelected(3);
    panel->updateFromValues(true);
    for (int i = 0; i < panel->m_Groups.size(); ++i) {
        CRawModuleGroup* g = panel->m_Groups[i];
        EXPECT_EQ(!g->isHidden(), g->m_iGroupId == 3) << g->m_iGroupId;
        // In single-group view, every group spacer is hidden as well.
        EXPECT_TRUE(panel->m_GroupSpacers[i]->isHidden());
    }
    EXPECT_FALSE(panel->m_Groups[panel->groupIndex(3)]->isCollapsible());
    EXPECT_TRUE(panel->m_Groups[panel->groupIndex(3)]->isExpanded());

    // -1 leaves the single-group view.
    panel->OnGroupSelected(-1);
    panel->updateFromValues(true);
    for (CRawModuleGroup* g : panel->m_Groups) {
        EXPECT_FALSE(g->isHidden()) << g->m_iGroupId;
        EXPECT_TRUE(g->isCollapsible());
        EXPECT_EQ(g->isExpanded(), g->m_iGroupId == 3)
            << g->m_iGroupId;  // exactly the changed ones
    }
    // The changed group lights its selector button and its defaults button.
    dialog->m_pSelector->updateHighlights();
    EXPECT_TRUE(panel->m_GroupDefaultButtons[panel->groupIndex(3)]->isEnabled());
    EXPECT_FALSE(panel->m_GroupDefaultButtons[panel->groupIndex(5)]->isEnabled());
    EXPECT_EQ(dialog->m_pSelector->m_Buttons.size(), 10);  // no FX button
    EXPECT_EQ(dialog->m_pSelector->m_Buttons.back()->m_iGroupId, 9);
}

// A user change is announced once with SigUpdate. A group reset skips the question when prompts
// are off, touches only its own group, and does nothing when the question is declined.
TEST_F(Panel, UserChangesAndGroupReset)
{
    open(600, 400);
    QSignalSpy updates(panel, &CRawModuleControls::SigUpdate);
    CRawModuleSlider* gamma = sliderOf(panel, eEXPOSE_GAMMA);
    gamma->setValue(0.8f, true);
    // OnControlUpdated copies the slider into m_Values and announces it. A second call with no new
    // value emits nothing.
    panel->OnControlUpdated();
    ASSERT_EQ(updates.count(), 1);
    EXPECT_EQ(updates.at(0).at(0).toUInt(), 7u);
    EXPECT_FLOAT_EQ(dialog->m_Values.getValue(eEXPOSE_GAMMA), 0.8f);
    panel->OnControlUpdated();  // nothing new: nothing announced
    EXPECT_EQ(updates.count(), 1);

    // This value belongs to another group, to show that the group reset leaves it alone.
    dialog->m_Values.setValue(eCOLOR_DYNAMIC, 0.9f);
    testing::internal::CaptureStdout();
    panel->OnGroupDefaults(3);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("CRawModuleControls::OnGroupDefaults() -> Security query suppressed."),
              std::string::npos);
    EXPECT_FLOAT_EQ(dialog->m_Values.getValue(eEXPOSE_GAMMA), 0.5f);
    EXPECT_FLOAT_EQ(dialog->m_Values.getValue(eCOLOR_DYNAMIC), 0.9f);  // another group
    // Every double-click default now equals the module value, in every group.
    panel->updateFromValues(true);
    EXPECT_EQ(sliderOf(panel, eEXPOSE_GAMMA)->slider()->defaultValue(), 0);
    EXPECT_EQ(sliderOf(panel, eCOLOR_DYNAMIC)->slider()->defaultValue(), 80);

    // A declined question changes nothing.
    views.prompts = true;
    views.answer = false;
    dialog->m_Values.setValue(eEXPOSE_GAMMA, 0.7f);
    panel->OnGroupDefaults(3);
    EXPECT_FLOAT_EQ(dialog->m_Values.getValue(eEXPOSE_GAMMA), 0.7f);
}

// A picked colour goes into the three spin boxes and enables the colour reset, which restores
// green and blue to 1.0.
TEST_F(Panel, PipetteColourAndColourReset)
{
    open(600, 400);
    QSignalSpy updates(panel, &CRawModuleControls::SigUpdate);
    panel->OnSetColor(QColor(255, 128, 0));
    EXPECT_EQ(updates.at(0).at(0).toUInt(), 7u);
    panel->updateFromValues(true);
    EXPECT_EQ(panel->m_SpinBoxes[0]->value(), 255);
    EXPECT_EQ(panel->m_SpinBoxes[1]->value(), 128);
    EXPECT_EQ(panel->m_SpinBoxes[2]->value(), 0);
    EXPECT_TRUE(panel->m_pResetColorButton->isEnabled());
    // The reset goes back to the defaults last given by setControlDefaults in open(), not to a
    // picked colour.
    panel->OnResetColor();  // back to the defaults last given
    EXPECT_FLOAT_EQ(dialog->m_Values.getValue(eWHITEBALANCE_GREEN), 1.0f);
    EXPECT_FLOAT_EQ(dialog->m_Values.getValue(eWHITEBALANCE_BLUE), 1.0f);
}

// Collapsing the distortion group while the grid is shown hides the grid and sends one SigUpdate
// with 0. Collapsing or expanding other groups sends nothing.
TEST_F(Panel, CollapsingTheDistortionGroupRedrawsTheGrid)
{
    open(600, 400);
    bool drawn = true;
    // The panel asks this callback whether the grid is drawn. Here it always answers true.
    panel->setGridDrawnQuery([&] { return drawn; });
    panel->m_Groups[panel->groupIndex(7)]->setExpanded(true);
    panel->OnGridEnable(true);
    EXPECT_TRUE(panel->isGridVisible());
    QSignalSpy updates(panel, &CRawModuleControls::SigUpdate);
    // Expanding an unrelated group must not emit anything, even with the grid on.
    panel->m_Groups[panel->groupIndex(5)]->setExpanded(true);
    EXPECT_EQ(updates.count(), 0);
    testing::internal::CaptureStdout();
    panel->m_Groups[panel->groupIndex(7)]->setExpanded(false);
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_EQ(updates.count(), 1);
    EXPECT_EQ(updates.at(0).at(0).toUInt(), 0u);
    EXPECT_NE(log.find("CRawModuleControls::OnCollapseGroup -> Redraw grid."), std::string::npos);
    EXPECT_FALSE(panel->isGridVisible());
}
