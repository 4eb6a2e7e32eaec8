// The dock's keys in project files: what is written, what a load restores,
// and the areas a load resets whatever the file holds.
#include "DockTestSupport.h"

#include "MP_State.h"

#include <QSettings>
#include <QTemporaryDir>

namespace {

// Builds a full key inside the dock's group, so key("RadarActualX") gives
// "PostProcessingDock/RadarActualX".
QString key(const char* name) { return QStringLiteral("PostProcessingDock/") + QLatin1String(name); }

}  // namespace

class ProjectState : public DockTest {
protected:
    // The project file lives in the fixture's temporary directory, which is removed together with
    // the fixture.
    QString path() const { return m_dir.filePath("p.mirevalProject"); }
    // A second dock, as a freshly started program has it.
    std::unique_ptr<HDRPostProcessingDockWidget> freshDock()
    {
        auto dock = std::make_unique<HDRPostProcessingDockWidget>(QStringLiteral("Expertenmodus"));
        // The host is pointed at the new dock, so the values that dock passes on while loading are
        // recorded in m_host.
        m_host.m_pDock = dock.get();
        return dock;
    }
    QTemporaryDir m_dir;
};

TEST_F(ProjectState, SaveThenLoadRestoresTheReadKeysAndResetsTheRest)
{
    m_pDock->m_pTonemappingSection->setExpanded(true);
    m_pDock->m_pPostProcessSection->setExpanded(true);
    m_pDock->m_pCategoryButtons[1]->setChecked(false);
    m_pDock->m_pCategoryButtons[4]->setChecked(false);
    m_pDock->m_pCategoryButtons[6]->setChecked(true);
    m_pDock->m_pPanoramaModeCheckBox->setChecked(true);
    m_pDock->m_pRadiusDisplayButton->setChecked(true);
    m_pDock->m_fGreyHue = 0.25f;
    m_pDock->m_fGreyIntensity = 0.75f;
    m_pDock->m_pDeNoiseRGBButtons[2]->click();
    m_pDock->m_pDeNoiseLevelButtons[1]->setChecked(false);
    m_pDock->m_pDeNoiseLevelButtons[2]->setChecked(true);
    m_pDock->m_pDeNoiseAutoButton->setChecked(true);
    m_pDock->m_fDeNoiseBeforeIso = 1600.0f;
    m_pDock->m_fStructureSmooth = 0.9f;
    m_pDock->updateRadar(0.2f, 0.3f);
    // Film type pre/post is a global, set to 0 here so that the save writes 0.
    MP_SetFilmTypPrePost(0);
    {
        QSettings s(path(), QSettings::IniFormat);
        m_pDock->SaveProject(&s);
        s.sync();
    }
    QSettings s(path(), QSettings::IniFormat);
    s.beginGroup("PostProcessingDock");
    // The group holds 105 keys in total, counting nested ones such as
    // StructureDetectionRecoverTyp10/Value4.
    EXPECT_EQ(s.allKeys().size(), 105);
    s.endGroup();
    EXPECT_FLOAT_EQ(s.value(key("GreyScaleColor")).toFloat(), 0.25f);
    EXPECT_FLOAT_EQ(s.value(key("RadarActualX")).toFloat(), 0.2f);
    EXPECT_FLOAT_EQ(s.value(key("StructureDetectionValueSmooth")).toFloat(), 0.9f);
    EXPECT_FLOAT_EQ(s.value(key("StructureDetectionRecoverTyp10/Value4")).toFloat(), 1.0f);
    EXPECT_FLOAT_EQ(s.value(key("OptimizerSharpenTrend")).toFloat(), 0.0f);
    EXPECT_EQ(s.value(key("FilmTypPrePost")).toInt(), 0);
    EXPECT_FLOAT_EQ(s.value(key("DeNoiseBeforeIso")).toFloat(), 1600.0f);

    // These globals are set to other values before loading. The load resets the
    // multiple-tonemapping mode to 0 regardless of the file, while panorama mode follows the saved
    // check box back to 1.
    MP_SetTonemappingMultipleMode(2);
    MP_SetPanoramaMode(0);
    auto dock = freshDock();
    // This differs from both the saved 0.9 and the load's result, which shows that the load sets
    // 0.25 instead of reading the saved value.
    dock->m_fStructureSmooth = 0.5f;
    dock->LoadProject(&s);
    EXPECT_TRUE(dock->m_pTonemappingSection->isExpanded());
    EXPECT_TRUE(dock->m_pPostProcessSection->isExpanded());
    // Buttons 1 and 4 were unchecked and button 6 checked before saving, while the rest kept their
    // checked state from the fixture.
    const bool categories[7] = {true, false, true, true, false, true, true};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(dock->m_pCategoryButtons[size_t(i)]->isChecked(), categories[i]) << i;
    EXPECT_TRUE(dock->m_pPanoramaModeCheckBox->isChecked());
    EXPECT_EQ(MP_GetPanoramaMode(), 1);
    EXPECT_TRUE(dock->m_pRadiusDisplayButton->isChecked());
    EXPECT_FLOAT_EQ(dock->m_fGreyHue, 0.25f);
    EXPECT_EQ(m_host.m_grey, std::vector<float>({0.25f, 0.75f}));
    EXPECT_EQ(m_host.m_filmTypes, QList<int>({0}));
    EXPECT_EQ(MP_GetFilmTypPrePost(), 0);
    EXPECT_EQ(MP_GetTonemappingMultipleMode(), 0);
    EXPECT_FLOAT_EQ(dock->m_fStructureSmooth, 0.25f);
    EXPECT_TRUE(dock->m_pDeNoiseRGBButtons[2]->isChecked());
    EXPECT_FALSE(dock->m_pDeNoiseRGBButtons[9]->isChecked());
    // RGB button 2 is restored, and its weights 0.7, 0.15 and 0.15 are passed on to the host.
    EXPECT_EQ(m_host.m_weights, std::vector<float>({0.7f, 0.15f, 0.15f}));
    EXPECT_TRUE(dock->m_pDeNoiseLevelButtons[2]->isChecked());
    EXPECT_FALSE(dock->m_pDeNoiseLevelButtons[1]->isChecked());
    EXPECT_TRUE(dock->m_pDeNoiseAutoButton->isChecked());
    EXPECT_FALSE(dock->m_pDeNoiseLevelButtons[0]->isHidden());
    EXPECT_FLOAT_EQ(dock->m_fDeNoiseBeforeIso, 1600.0f);
    // The magnifier is written, never read back.
    EXPECT_FLOAT_EQ(dock->m_fRadarActualX, 0.5f);
    // The globals go back to panorama off and film type pre/post 1 so that later tests do not
    // inherit this test's values.
    MP_SetPanoramaMode(0);
    MP_SetFilmTypPrePost(1);
}

TEST_F(ProjectState, AFileWithoutKeysGivesTheStatedDefaults)
{
    // These states differ from the defaults, which shows which ones an empty file resets and which
    // it leaves alone.
    m_pDock->m_pPostProcessSection->setExpanded(true);
    m_pDock->m_pDeNoiseRGBButtons[3]->click();
    m_pDock->m_fDeNoiseBeforeIso = 400.0f;
    MP_SetFilmTypPrePost(0);
    QSettings empty(path(), QSettings::IniFormat);
    m_pDock->LoadProject(&empty);
    EXPECT_FALSE(m_pDock->m_pPostProcessSection->isExpanded());
    EXPECT_FALSE(m_pDock->m_pTonemappingSection->isExpanded());
    for (int i = 0; i < 7; ++i)
        EXPECT_FALSE(m_pDock->m_pCategoryButtons[size_t(i)]->isChecked()) << i;
    EXPECT_TRUE(templateItem(kLumHD)->isHidden());
    EXPECT_FALSE(m_pDock->m_pPanoramaModeCheckBox->isChecked());
    EXPECT_FALSE(m_pDock->m_pRadiusDisplayButton->isChecked());
    // Without keys, grey falls back to hue 0.5 and intensity 0, film type pre/post to 1 and the
    // current film type to 0. The RGB button and the ISO value are left untouched.
    EXPECT_EQ(m_host.m_grey, std::vector<float>({0.5f, 0.0f}));
    EXPECT_EQ(MP_GetFilmTypPrePost(), 1);
    EXPECT_EQ(m_pDock->currentFilmType(), 0);
    EXPECT_TRUE(m_pDock->m_pDeNoiseRGBButtons[3]->isChecked());
    EXPECT_FLOAT_EQ(m_pDock->m_fDeNoiseBeforeIso, 400.0f);
    EXPECT_TRUE(m_pDock->m_pFinishModeButton->isChecked());
}

TEST_F(ProjectState, GreyNeedsBothKeysAndTheModeKeysAreHonoured)
{
    QSettings s(path(), QSettings::IniFormat);
    // Only the hue key is written, so both grey values fall back to 0.5 and 0 rather than taking
    // 0.9.
    s.setValue(key("GreyScaleColor"), 0.9f);
    s.setValue(key("SplittedModeExpertChecked"), true);
    s.setValue(key("SplittedModeFinishChecked"), false);
    m_pDock->m_fGreyHue = 0.1f;
    m_pDock->m_fGreyIntensity = 0.2f;
    m_pDock->LoadProject(&s);
    EXPECT_FLOAT_EQ(m_pDock->m_fGreyHue, 0.5f);
    EXPECT_FLOAT_EQ(m_pDock->m_fGreyIntensity, 0.0f);
    // The mode keys are read: expert checked and finish unchecked show the chosen filter group and
    // hide the denoise group.
    EXPECT_TRUE(m_pDock->m_pExpertModeButton->isChecked());
    EXPECT_FALSE(m_pDock->m_pFinishModeButton->isChecked());
    EXPECT_FALSE(m_pDock->m_pChosenFilterGroup->isHidden());
    EXPECT_TRUE(m_pDock->m_pDeNoiseGroup->isHidden());
    // A chain loaded afterwards takes the grey values.
    CPostProcessing chain;
    // Assigning a chain copies the dock's grey hue into the chain's greyScaleColor.
    m_pDock->setPostProcessing(&chain);
    EXPECT_FLOAT_EQ(chain.greyScaleColor, 0.5f);
}
