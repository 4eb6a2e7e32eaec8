// The RAW import options dialog: defaults, the exclusive buttons, the group
// switches, "rawdev.ini" and the white-balance selector.
#include "RawTestSupport.h"

#include "raw/HDRRAWDevelopmentWindow.h"
#include "raw/HDRWhiteBalanceWidgets.h"

#include "GUI/Controls.h"
#include "GUI/HDRSlider.h"
#include "engine/MP_State.h"

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Each test gets its own fake host and a settings directory, into which the dialog writes and
// reads rawdev.ini.
struct ImportDialog : ::testing::Test {
    RawTest::FakeRawHost host;
    ImportDialog() { QDir().mkpath(host.settingsPath()); }

    static QStringList storedKeys()
    {
        return {"Typ1Button",
                "Typ2Button",
                "Typ3Button",
                "Typ4Button",
                "Typ5Button",
                "Typ6Button",
                "Typ7Button",
                "Typ8Button",
                "Typ9Button",
                "m_pColorspaceGroupBox",
                "m_pColorspaceComboBox",
                "m_pOrientationCheckBox",
                "m_pRAWOptimizeCheckBox",
                "m_pScaleSpinBox",
                "m_pScaleComboBox",
                "m_pWhiteBalanceGroupBox",
                "m_pDenoiseGroupBox",
                "m_pDenoiseQualityButton1",
                "m_pDenoiseQualityButton2",
                "m_pDenoiseQualityButton3",
                "m_pDenoiseSlider",
                "m_pDenoiseDarkCheckBox",
                "m_pDenoiseHotPixelCheckBox",
                "m_pOptimizeGroupBox",
                "m_pOptimizeExposureCheckBox",
                "m_pOptimizeDarkGreyCheckBox",
                "m_pOptimizeLightsCheckBox",
                "m_pOptimizeUseSensorDataCheckBox",
                "m_pAlignmentGroupBox",
                "m_pAlignmentQualityButton1",
                "m_pAlignmentQualityButton2",
                "m_pAlignmentQualityButton3",
                "m_pAlignmentQualityButton4",
                "m_pAlignmentAutoCropCheckBox",
                "m_pAlignmentReduceArtifactsComboBox",
                "m_pAlignmentDisplacementCheckBox",
                "m_pAlignmentRotateCheckBox",
                "m_pAlignmentZoomCheckBox",
                "m_pAlignmentDetailCheckBox",
                "m_pAlignmentMicroDetailsCheckBox",
                "m_pAlignmentAlignGeneticCheckBox",
                "m_pDeGhostGroupBox",
                "m_pDeGhostLocalCheckBox",
                "m_pDeGhostLocalComboBox",
                "m_pDeGhostBlendSlider",
                "m_pDeGhostSlider",
                "m_pDeGhostPanoramaCheckBox",
                "m_pShowAgainCheckBox"};
    }
};

}  // namespace

TEST_F(ImportDialog, DefaultsWithoutAFile)
{
    HDRRAWDevelopmentWindow d;
    // Constructing the dialog registers it in the global g_pRawDevelopmentWindow.
    EXPECT_EQ(g_pRawDevelopmentWindow, &d);
    // Image type 0 means no motif is chosen. A temperature of -1 goes with list row 0.
    EXPECT_EQ(d.getImageType(), 0);
    EXPECT_FALSE(d.isColorSpaceEnabled());
    EXPECT_EQ(d.getColorSpaceIndex(), 1);
    EXPECT_FALSE(d.isWhiteBalanceEnabled());
    EXPECT_NEAR(d.getWhiteBalanceTemperature(), -1.0f, 0.01f);
    EXPECT_EQ(d.m_pWhiteBalanceListWidget->currentRow(), 0);
    EXPECT_EQ(d.getDenoiseQuality(), 0);
    EXPECT_EQ(d.getAlignQuality(), 1);
    EXPECT_DOUBLE_EQ(d.getScalePercent(), 100.0);
    EXPECT_EQ(d.getScaleMethod(), 4);
    EXPECT_EQ(d.getAlignReduceArtifactsIndex(), 6);
    EXPECT_EQ(d.getDeGhostLocalMethod(), 2);
    EXPECT_TRUE(d.m_pOrientationCheckBox->isChecked());
    EXPECT_TRUE(d.isDenoiseDarkChecked());
    EXPECT_EQ(d.m_pDenoiseSlider->value(), 25);
    // Explicit states: an unchecked group disables its content besides.
    EXPECT_TRUE(d.m_pDeGhostLocalComboBox->testAttribute(Qt::WA_ForceDisabled));
    EXPECT_FALSE(d.m_pAlignmentAlignGeneticCheckBox->testAttribute(Qt::WA_ForceDisabled));

    // Without a file, only the colour space, white balance and RAW options groups are visible,
    // along with the buttons.
    for (QWidget* shown : std::initializer_list<QWidget*>{
             d.m_pColorspaceGroupBox, d.m_pWhiteBalanceGroupBox, d.m_pRAWOptionsGroupBox,
             d.m_pDefaultButton, d.m_pShowAgainCheckBox, d.m_pConfirmButton})
        EXPECT_FALSE(shown->isHidden()) << shown->objectName().toStdString();
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             d.m_pImageTypeGroupBox, d.m_pScaleGroupBox, d.m_pDenoiseGroupBox,
             d.m_pOptimizeGroupBox, d.m_pAlignmentGroupBox, d.m_pDeGhostGroupBox})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();

    for (const QString& key : storedKeys())
        EXPECT_NE(d.findChild<QObject*>(key), nullptr) << key.toStdString();
    // importOptions gathers the getters. alignInterpolation carries the reduce-artifacts index, 6
    // by default.
    const SImportOptions o = d.importOptions();
    EXPECT_EQ(o.scalePercent, 100);
    EXPECT_EQ(o.alignQuality, 1);
    EXPECT_EQ(o.alignInterpolation, 6);
    EXPECT_FALSE(o.whiteBalance);
}

TEST_F(ImportDialog, ExclusiveButtons)
{
    HDRRAWDevelopmentWindow d;
    // The image type is the button index plus 1, so button 3 gives type 4. Clicking the checked
    // type button again clears the type to 0.
    d.m_pTypButtons[3]->click();
    EXPECT_EQ(d.getImageType(), 4);
    d.m_pTypButtons[1]->click();
    EXPECT_EQ(d.getImageType(), 2);
    EXPECT_FALSE(d.m_pTypButtons[3]->isChecked());
    d.m_pTypButtons[1]->click();  // the chosen motif again: none
    EXPECT_EQ(d.getImageType(), 0);

    d.m_pDenoiseGroupBox->setChecked(true);
    d.m_pAlignmentGroupBox->setChecked(true);
    // Quality buttons cannot be unchecked by clicking. The quality number is the zero-based button
    // index.
    d.m_pDenoiseQualityButtons[0]->click();  // the checked one stays checked
    EXPECT_TRUE(d.m_pDenoiseQualityButtons[0]->isChecked());
    EXPECT_EQ(d.getDenoiseQuality(), 0);
    d.m_pDenoiseQualityButtons[2]->click();
    EXPECT_EQ(d.getDenoiseQuality(), 2);
    EXPECT_FALSE(d.m_pDenoiseQualityButtons[0]->isChecked());
    d.m_pAlignmentQualityButtons[3]->click();
    EXPECT_EQ(d.getAlignQuality(), 3);
    EXPECT_FALSE(d.m_pAlignmentQualityButtons[1]->isChecked());
}

TEST_F(ImportDialog, DependentControls)
{
    HDRRAWDevelopmentWindow d;
    d.m_pAlignmentGroupBox->setChecked(true);
    d.m_pAlignmentZoomCheckBox->setChecked(true);
    // The genetic check box is enabled only while zoom is checked inside a checked alignment
    // group.
    EXPECT_TRUE(d.m_pAlignmentAlignGeneticCheckBox->isEnabled());
    d.m_pAlignmentZoomCheckBox->setChecked(false);
    EXPECT_FALSE(d.m_pAlignmentAlignGeneticCheckBox->isEnabled());

    d.m_pDeGhostGroupBox->setChecked(true);
    // setChecked emits no clicked signal, so the handler is called directly to update the local
    // combo box.
    d.deGhostLocalClicked();
    EXPECT_TRUE(d.m_pDeGhostLocalComboBox->isEnabled());
    d.m_pDeGhostLocalCheckBox->setChecked(false);
    d.deGhostLocalClicked();
    EXPECT_FALSE(d.m_pDeGhostLocalComboBox->isEnabled());

    // The fields in order are enabled, local, local method, blend, strength and panorama. Blend
    // and strength are compared with tolerances because they come back from widgets.
    d.syncDeghostFromOperatorDock({true, true, 3, 0.25f, 0.75f, true});
    EXPECT_TRUE(d.isDeGhostEnabled());
    EXPECT_EQ(d.getDeGhostLocalMethod(), 3);
    EXPECT_TRUE(d.m_pDeGhostLocalComboBox->isEnabled());
    EXPECT_NEAR(d.getDeGhostBlend(), 0.25f, 0.01f);
    EXPECT_NEAR(d.getDeGhostStrength(), 0.75f, 0.02f);
    EXPECT_TRUE(d.isDeGhostPanoramaChecked());
}

TEST_F(ImportDialog, GroupStatesComeBack)
{
    HDRRAWDevelopmentWindow d;
    d.m_pColorspaceGroupBox->setChecked(true);
    d.m_pAlignmentGroupBox->setChecked(true);
    // saveGroupStates records the checked groups and restoreGroupStates applies them again. White
    // balance was unchecked and stays unchecked, and the RAW options group is not checkable, so
    // these calls leave it alone.
    d.saveGroupStates();
    d.uncheckAllGroups();
    EXPECT_FALSE(d.isColorSpaceEnabled());
    EXPECT_FALSE(d.isAlignmentEnabled());
    d.restoreGroupStates();
    EXPECT_TRUE(d.isColorSpaceEnabled());
    EXPECT_TRUE(d.isAlignmentEnabled());
    EXPECT_FALSE(d.isWhiteBalanceEnabled());
    EXPECT_FALSE(d.m_pRAWOptionsGroupBox->isCheckable());
}

TEST_F(ImportDialog, StatesRoundTripThroughTheFile)
{
    {
        HDRRAWDevelopmentWindow d;
        // Button 4 stores image type 5. Button 0 is unchecked by hand because setChecked is used
        // here instead of clicks.
        d.m_pTypButtons[4]->setChecked(true);
        d.m_pColorspaceGroupBox->setChecked(true);
        d.m_pColorspaceComboBox->setCurrentIndex(7);
        d.m_pOrientationCheckBox->setChecked(false);
        d.m_pScaleSpinBox->setValue(250);
        d.m_pScaleComboBox->setCurrentIndex(2);
        d.m_pWhiteBalanceGroupBox->setChecked(true);
        d.m_pDenoiseQualityButtons[0]->setChecked(false);
        d.m_pDenoiseQualityButtons[2]->setChecked(true);
        d.m_pDenoiseSlider->setValue(80);
        d.m_pAlignmentRotateCheckBox->setChecked(true);
        d.m_pAlignmentReduceArtifactsComboBox->setCurrentIndex(3);
        d.m_pDeGhostGroupBox->setChecked(true);
        d.m_pDeGhostLocalComboBox->setCurrentIndex(0);
        d.m_pDeGhostBlendSlider->setValue(150);
        d.m_pShowAgainCheckBox->setChecked(true);
        d.whiteBalanceSelected(9);
        d.saveWidgetStates("rawdev");
    }
    QSettings file(HDRRAWDevelopmentWindow::widgetStatesPath("rawdev"), QSettings::IniFormat);
    QStringList keys = file.allKeys();
    keys.sort();
    QStringList expected = storedKeys();
    expected.sort();
    EXPECT_EQ(keys, expected);

    // A new dialog reads the stored file when it is constructed.
    HDRRAWDevelopmentWindow d;
    EXPECT_EQ(d.getImageType(), 5);
    EXPECT_TRUE(d.isColorSpaceEnabled());
    EXPECT_EQ(d.getColorSpaceIndex(), 7);
    EXPECT_FALSE(d.m_pOrientationCheckBox->isChecked());
    EXPECT_DOUBLE_EQ(d.getScalePercent(), 250.0);
    EXPECT_EQ(d.getScaleMethod(), 2);
    EXPECT_TRUE(d.isWhiteBalanceEnabled());
    EXPECT_NEAR(d.getWhiteBalanceTemperature(), -1.0f, 0.01f);  // the choice itself is not kept
    EXPECT_EQ(d.getDenoiseQuality(), 2);
    EXPECT_EQ(d.m_pDenoiseSlider->value(), 80);
    EXPECT_TRUE(d.isAlignRotateChecked());
    EXPECT_EQ(d.getAlignReduceArtifactsIndex(), 3);
    EXPECT_TRUE(d.isDeGhostEnabled());
    EXPECT_EQ(d.getDeGhostLocalMethod(), 0);
    EXPECT_TRUE(d.m_pDeGhostLocalComboBox->isEnabled());
    EXPECT_EQ(d.m_pDeGhostBlendSlider->value(), 150);
    EXPECT_TRUE(d.isShowAlwaysChecked());
}

TEST_F(ImportDialog, BadStoredValuesKeepTheDefaults)
{
    struct Case {
        const char* key;
        QVariant value;
    };
    // Each stored value is out of range, not a number or fractional. Each must be ignored, leaving
    // the defaults in place.
    const Case cases[] = {
        {"m_pColorspaceComboBox", 16}, {"m_pColorspaceComboBox", -1}, {"m_pScaleComboBox", "abc"},
        {"m_pDenoiseSlider", 1.5},     {"m_pDenoiseSlider", -0.5},    {"m_pDenoiseSlider", "abc"},
        {"m_pScaleSpinBox", "abc"},
    };
    for (const Case& c : cases) {
        {
            // The inner scope destroys the QSettings object, which writes the file before the
            // dialog reads it.
            QSettings file(HDRRAWDevelopmentWindow::widgetStatesPath("rawdev"),
                           QSettings::IniFormat);
            file.clear();
            file.setValue(c.key, c.value);
        }
        HDRRAWDevelopmentWindow d;
        EXPECT_EQ(d.getColorSpaceIndex(), 1) << c.key;
        EXPECT_EQ(d.getScaleMethod(), 4) << c.key;
        EXPECT_EQ(d.m_pDenoiseSlider->value(), 25) << c.key;
        EXPECT_DOUBLE_EQ(d.getScalePercent(), 100.0) << c.key;
    }
}

TEST_F(ImportDialog, WhiteBalanceChoices)
{
    HDRRAWDevelopmentWindow d;
    d.m_pWhiteBalanceGroupBox->setChecked(true);
    d.show();
    // The clicks rely on a 260 pixel label. Its middle, x = 130, maps to 8750, halfway between
    // 1000 and 16500, and selects the last list row.
    ASSERT_EQ(d.m_pWhiteBalanceLabel->width(), 260);
    QTest::mouseClick(d.m_pWhiteBalanceLabel, Qt::LeftButton, {}, QPoint(130, 10));
    EXPECT_FLOAT_EQ(d.getWhiteBalanceTemperature(), 8750.0f);
    EXPECT_EQ(d.m_pWhiteBalanceSpinBox->value(), 8750);
    EXPECT_EQ(d.m_pWhiteBalanceListWidget->currentRow(), d.m_pWhiteBalanceListWidget->count() - 1);

    struct Case {
        float kelvin;
        float expected;
    };
    // Positions outside the label clamp to the ends of the range: -40 gives 1000 and 400 gives
    // 16500.
    for (const Case& c : {Case{whiteBalanceKelvinAt(-40, 260), 1000.0f},
                          Case{whiteBalanceKelvinAt(400, 260), 16500.0f}}) {
        d.whiteBalanceSelected(c.kelvin);
        EXPECT_FLOAT_EQ(d.getWhiteBalanceTemperature(), c.expected);
    }

    // List row 9 sets 5700 and copies it into the spin box.
    d.m_pWhiteBalanceListWidget->setCurrentRow(9);
    EXPECT_FLOAT_EQ(d.getWhiteBalanceTemperature(), 5700.0f);
    EXPECT_EQ(d.m_pWhiteBalanceSpinBox->value(), 5700);
    d.whiteBalanceSelected(d.m_pWhiteBalanceListWidget->count() -
                           1);  // the hidden row changes nothing
    EXPECT_FLOAT_EQ(d.getWhiteBalanceTemperature(), 5700.0f);

    // "automatisch": the spin box holds 1000 but passing through it keeps the choice.
    d.m_pWhiteBalanceListWidget->setCurrentRow(0);
    EXPECT_EQ(d.m_pWhiteBalanceSpinBox->value(), 1000);
    emit d.m_pWhiteBalanceSpinBox->editingFinished();
    EXPECT_NEAR(d.getWhiteBalanceTemperature(), -1.0f, 0.01f);
    EXPECT_EQ(d.m_pWhiteBalanceListWidget->currentRow(), 0);

    // A typed temperature is taken over and selects the last row, which stays hidden in the list.
    d.m_pWhiteBalanceSpinBox->setValue(4200);  // typed
    emit d.m_pWhiteBalanceSpinBox->editingFinished();
    EXPECT_FLOAT_EQ(d.getWhiteBalanceTemperature(), 4200.0f);
    EXPECT_EQ(d.m_pWhiteBalanceListWidget->currentRow(), d.m_pWhiteBalanceListWidget->count() - 1);
    EXPECT_TRUE(
        d.m_pWhiteBalanceListWidget->item(d.m_pWhiteBalanceListWidget->count() - 1)->isHidden());
    d.hide();
}

TEST_F(ImportDialog, LeavingStoresAndHandsOverTheDeghosting)
{
    // The engine's panorama switch is global, so it starts at 0 here and is reset at the end.
    MP_SetPanoramaImage(0);
    HDRRAWDevelopmentWindow d;
    QSignalSpy closed(&d, &HDRRAWDevelopmentWindow::closed);
    d.show();
    d.m_pDeGhostPanoramaCheckBox->setChecked(true);
    // Escape closes without confirming. The checked panorama box is not passed to the engine, but
    // the deghosting is taken once and the widget states are written.
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(d.isConfirmed());
    EXPECT_EQ(MP_GetPanoramaImage(), 0);
    EXPECT_EQ(host.deghostTakes, 1);
    EXPECT_TRUE(QFile::exists(HDRRAWDevelopmentWindow::widgetStatesPath("rawdev")));

    d.show();
    d.m_pDeGhostPanoramaCheckBox->setChecked(true);
    // Confirming passes the panorama choice to the engine and adds two deghost takes, where Escape
    // added one.
    d.m_pConfirmButton->click();
    EXPECT_EQ(closed.count(), 2);
    EXPECT_TRUE(d.isConfirmed());
    EXPECT_EQ(MP_GetPanoramaImage(), 1);
    EXPECT_EQ(host.deghostTakes, 3);
    d.show();  // every showing clears the confirmation and mirrors the engine switch
    EXPECT_FALSE(d.isConfirmed());
    EXPECT_TRUE(d.isDeGhostPanoramaChecked());
    d.hide();
    MP_SetPanoramaImage(0);
}
