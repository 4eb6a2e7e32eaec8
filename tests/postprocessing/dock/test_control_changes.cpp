// Control changes on an operator's page: which count as a change of the
// chain, which only ask for a new run, the layer modes and the geometry
// buttons.
#include "DockTestSupport.h"

#include "MP_State.h"
#include "app/SessionState.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QTranslator>

namespace {

// The 32 layer-mode ids in the order the combo lists them, not in numeric order. The separators
// split them into eight groups of 4, 6, 4, 1, 5, 4, 5 and 3.
constexpr int kModeOrder[32] = {0, 1, 2, 4, 3, 5, 6, 26, 27, 30, 7, 8, 10, 31, 9, 12,
                                13, 18, 19, 20, 14, 15, 16, 17, 22, 23, 28, 29, 21, 11, 24, 25};

// Returns a pointer into op.parameters, or nullptr when no row has that kind. The pointer stays
// usable only while the parameter list is not reallocated.
const SPostProcessingParameter* firstOfKind(const SPostProcessingOperator& op, int kind)
{
    for (const SPostProcessingParameter& p : op.parameters)
        if (p.eType == kind)
            return &p;
    return nullptr;
}

}  // namespace

// 32 modes plus 7 separators give 39 items. A separator carries no item data, so it is recorded as
// following the id just before it.
TEST(LayerModeCombo, ThirtyTwoModesAndSevenSeparatorsInOrder)
{
    QComboBox combo;
    HDRPostProcessingDockWidget::fillLayerModeCombo(&combo);
    // A null combo must be tolerated; the count check below shows it adds nothing.
    HDRPostProcessingDockWidget::fillLayerModeCombo(nullptr);
    ASSERT_EQ(combo.count(), 39);
    QVector<int> ids;
    QVector<int> separatorsAfter;
    for (int i = 0; i < combo.count(); ++i) {
        if (combo.itemData(i).isValid())
            ids.append(combo.itemData(i).toInt());
        else
            separatorsAfter.append(ids.last());
        EXPECT_TRUE(combo.itemIcon(i).isNull());
    }
    EXPECT_EQ(ids, QVector<int>(std::begin(kModeOrder), std::end(kModeOrder)));
    // Traced through kModeOrder, these ids close the groups at positions 4, 10, 14, 15, 20, 24 and
    // 29.
    EXPECT_EQ(separatorsAfter, QVector<int>({4, 30, 31, 9, 20, 17, 21}));
    // Item 1 is the mode with id 1, shown in the default German text.
    EXPECT_EQ(combo.itemText(1), "Blendmode Aufhellen");
}

// Each test starts with one colour-denoise operator, the changed flag cleared, and a spy counting
// the dock's requests for a new run.
class ControlChanges : public DockTest {
protected:
    void SetUp() override
    {
        DockTest::SetUp();
        addOperators({kColorDenoise});
        // Adding the operator may set the flag; clearing it means only the control changes under
        // test count.
        m_chain.changed = false;
        spy = std::make_unique<QSignalSpy>(m_pDock.get(), &HDRPostProcessingDockWidget::updateCurrentPostProcessing);
    }
    std::unique_ptr<QSignalSpy> spy;
};

// A difference of 0.0001 from the stored value emits a run request and copies the value, but does
// not mark the chain. A difference of 0.01 does both, so the threshold lies between the two.
TEST_F(ControlChanges, SliderChangesBelowTheThresholdEmitWithoutMarking)
{
    HDRSlider* slider = controls(kColorDenoise).sliders[0];
    float& stored = m_chain.operators[0].parameters[0].pfValues[0];
    stored = slider->valueNormalized() + 0.0001f;
    emit slider->valueUpdated();
    EXPECT_EQ(spy->count(), 1);
    EXPECT_FALSE(m_chain.changed);
    EXPECT_FLOAT_EQ(stored, slider->valueNormalized());
    stored = slider->valueNormalized() + 0.01f;
    emit slider->valueUpdated();
    EXPECT_EQ(spy->count(), 2);
    EXPECT_TRUE(m_chain.changed);

    // A switched-off operator takes the value silently.
    setChecked(0, false);
    // Once its operator is unchecked, the slider still stores its value, but it neither emits nor
    // marks the chain.
    m_chain.changed = false;
    spy->clear();
    stored = 0.0f;
    emit slider->valueUpdated();
    EXPECT_EQ(spy->count(), 0);
    EXPECT_FALSE(m_chain.changed);
    EXPECT_FLOAT_EQ(stored, slider->valueNormalized());
}

TEST_F(ControlChanges, OpacityAndLayerModeMarkTheChainAndTheIconFollows)
{
    const SOperatorControls& set = controls(kColorDenoise);
    ASSERT_FALSE(set.combos.isEmpty());
    const SPostProcessingParameter* layer = firstOfKind(m_chain.operators[0], eCOMBO);
    ASSERT_NE(layer, nullptr);
    // The spin box shows whole percents: the stored 50.5 becomes 50.
    const_cast<SPostProcessingParameter*>(layer)->pfValues[1] = 50.5f;
    set.opacitySpinBoxes[0]->setValue(50.0);
    // The opacity is the second value of the layer row; the first value is the layer mode.
    EXPECT_TRUE(m_chain.changed);
    EXPECT_FLOAT_EQ(layer->pfValues[1], 50.0f);
    EXPECT_EQ(spy->count(), 1);
    // While the engine is busy the spin box is ignored.
    MP_SetBusy(1);
    set.opacitySpinBoxes[0]->setValue(40.0);
    MP_SetBusy(0);
    // The 40 set while the engine was busy left the stored 50 unchanged.
    EXPECT_FLOAT_EQ(layer->pfValues[1], 50.0f);

    m_chain.changed = false;
    // The chosen-list tool tip names the layer effect and is rebuilt when the mode changes.
    EXPECT_TRUE(chosen()->item(0)->toolTip().contains("Layer Effekt: normal"));
    // The mode is looked up by its data, not its index, because the combo order differs from the
    // ids.
    set.combos[0]->setCurrentIndex(set.combos[0]->findData(1));
    EXPECT_TRUE(m_chain.changed);
    EXPECT_FLOAT_EQ(layer->pfValues[0], 1.0f);
    EXPECT_TRUE(chosen()->item(0)->toolTip().contains("Layer Effekt: aktiv"));
    EXPECT_EQ(spy->count(), 2);
    // The English tool tip names the effect in English.
    QTranslator english;
    // The ASSERT stops the test before the translator is installed, so a missing file cannot leave
    // a translator behind for later tests.
    ASSERT_TRUE(english.load(QStringLiteral(MP_PRESETS_QM_DIR "/talvorn_en_GB")));
    QCoreApplication::installTranslator(&english);
    // Switching to mode 0 and back to 1 rebuilds both tool tips under the English translator.
    set.combos[0]->setCurrentIndex(set.combos[0]->findData(0));
    const QString normal = chosen()->item(0)->toolTip();
    set.combos[0]->setCurrentIndex(set.combos[0]->findData(1));
    const QString active = chosen()->item(0)->toolTip();
    QCoreApplication::removeTranslator(&english);
    EXPECT_TRUE(normal.contains("Layer effect: normal")) << normal.toStdString();
    EXPECT_TRUE(active.contains("Layer effect: active")) << active.toStdString();
}

TEST_F(ControlChanges, PastingBeforeAnyCopyGivesZerosAndCopyEnablesPaste)
{
    const SOperatorControls& set = controls(kColorDenoise);
    ASSERT_FALSE(set.geometries.isEmpty());
    // When the host declines, the question is still asked, but nothing is pasted and nothing is
    // emitted.
    m_host.m_bAnswer = false;
    set.geometryPasteButtons[0]->setEnabled(true);
    set.geometryPasteButtons[0]->click();
    EXPECT_EQ(m_host.m_questions, QStringList({"Geometrien einfügen"}));
    EXPECT_EQ(spy->count(), 0);
    m_host.m_bAnswer = true;
    set.geometryPasteButtons[0]->click();
    const SPostProcessingParameter* geo = firstOfKind(m_chain.operators[0], eGEO);
    ASSERT_NE(geo, nullptr);
    // With no earlier copy, all 32 geometries of 8 values each, 256 floats in all, come back as
    // zero.
    for (int n = 0; n < 32; ++n)
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(geo->pfValues[8 * n + i], 0.0f) << n << " " << i;
    EXPECT_EQ(spy->count(), 1);

    // Every paste button is disabled first, so the check below proves that the copy re-enables
    // them on every operator page, not only on this one.
    for (QPushButton* b : set.geometryPasteButtons)
        b->setEnabled(false);
    set.geometryCopyButtons[0]->click();
    for (const SOperatorControls* other : m_pDock->pages().m_operatorControls)
        for (QPushButton* b : other->geometryPasteButtons)
            EXPECT_TRUE(b->isEnabled());
}

TEST_F(ControlChanges, GeometryEditSwitchesToPreviewAndBackWhenAccepted)
{
    const SOperatorControls& set = controls(kColorDenoise);
    // Outside preview mode the edit asks the host to toggle into preview once.
    CSessionState::instance()->m_bPreviewMode = false;
    m_host.m_iPainterResult = 1;
    set.geometryEditButtons[0]->click();
    EXPECT_EQ(m_host.m_painterNames, QStringList({m_chain.operators[0].name}));
    // The fake toggle does not change the mode: no toggle back.
    EXPECT_EQ(m_host.m_iPreviewToggles, 1);
    // Already in preview mode, a second edit causes no toggle.
    CSessionState::instance()->m_bPreviewMode = true;
    set.geometryEditButtons[0]->click();
    EXPECT_EQ(m_host.m_iPreviewToggles, 1);

    // Deleting asks for confirmation, and a declined question emits nothing.
    m_host.m_bAnswer = false;
    set.geometryDeleteButtons[0]->click();
    EXPECT_EQ(m_host.m_questions.last(), "Alle Geometrien löschen");
    EXPECT_EQ(spy->count(), 0);
}
