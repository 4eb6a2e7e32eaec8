// The shipped preset library: every file reads with the real catalogue,
// carries its header, a category of the filter bar and a stamp of its own,
// and runs; the ISO titles are found in both languages; the "percent"
// presets denoise more from step to step.
#include "postprocessing/CPostProcessing.h"
#include "postprocessing/OperatorCatalogue.h"
#include "postprocessing/presets/HDRPresetGroupBox.h"
#include "postprocessing/presets/HDRPresetsDockWidget.h"

#include "../ChainTestImages.h"
#include "../FakePostProcessingHost.h"
#include "../ShippedCatalogueTest.h"
#include "PresetsTestSupport.h"

#include "analysis/noise/MP_NoiseEstimate.h"

#include <QCoreApplication>
#include <QSet>
#include <QTranslator>

#include <gtest/gtest.h>

#include <random>

namespace {

// The shipped presets are read straight from the source tree.
const QString kLibrary = QStringLiteral(MP_SOURCE_DIR "/resources/presets/");
// The thirty ISO values of the "percent" steps. Step s is file "mirevalpp_v2_1ss_percent_iso" plus
// the value in seven digits, so step 0 is iso0000050 and step 29 is iso4000000.
const int kIsoSteps[30] = {50,    80,    100,    125,    200,    250,    400,     500,
                           800,   1000,  1250,   1600,   2000,   2500,   3200,    4000,
                           5000,  6400,  8000,   10000,  12800,  25600,  51200,   102400,
                           204800, 409600, 819200, 1000000, 2000000, 4000000};

// Runs against the real operator catalogue as shipped.
class PresetLibrary : public TShippedCatalogueTest<PresetLibrary> {
protected:
    static QStringList files()
    {
        // Only the v2 preset files, sorted by name.
        return QDir(kLibrary).entryList({"mirevalpp_v2_*.ini"}, QDir::Files, QDir::Name);
    }
    static CPostProcessing read(const QString& name, bool* ok)
    {
        // The chain is returned even when reading fails, so callers must check ok.
        CPostProcessing chain;
        chain.setFilePath(kLibrary + name);
        *ok = chain.readPreset();
        return chain;
    }
};

TEST_F(PresetLibrary, EveryFileReadsCarriesItsHeaderAndRuns)
{
    const QStringList names = files();
    // The number of shipped presets is fixed at 71, so adding or removing one means updating this.
    ASSERT_EQ(names.size(), 71);
    // The categories a shipped preset may carry.
    const QSet<QString> categories{"user", "percent", "sharpen", "jpg", "raw", "mobile", "web"};
    QSet<int> stamps;
    int w = 0, h = 0;
    const std::vector<uint16_t> photo = rgb48FromFile(MP_TEST_DATA_DIR "/coffee.png", &w, &h);
    std::vector<uint16_t> crop(64 * 48 * 3);
    // A 64 by 48 crop whose top-left corner lies a third of the way into the photo in each
    // direction. Each row copies 64 pixels of three channels.
    for (int y = 0; y < 48; ++y)
        std::copy_n(&photo[(size_t(y + h / 3) * w + w / 3) * 3], 64 * 3, &crop[size_t(y) * 64 * 3]);
    EngineScope engine(2);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QSettings ini(kLibrary + name, QSettings::IniFormat);
        // Header keys every file must carry, besides its operators.
        for (const char* key : {"TimeStamp", "DisplayName", "Category", "SearchTag", "VersionMajor",
                                "VersionMinor", "VersionBuild", "VersionFamily"})
            EXPECT_TRUE(ini.contains(key)) << key;
        EXPECT_EQ(HDRPresetsDockWidget::checkPresetFile(kLibrary + name), 0);  // no refusal
        bool ok = false;
        CPostProcessing chain = read(name, &ok);
        EXPECT_TRUE(ok);
        EXPECT_TRUE(categories.contains(chain.category)) << chain.category.toStdString();
        // No two shipped presets may share a time stamp.
        EXPECT_FALSE(stamps.contains(chain.timeStamp));
        stamps.insert(chain.timeStamp);
        ASSERT_FALSE(chain.operators.isEmpty());
        // The buffer is reloaded from the untouched crop for every preset, so no preset sees
        // another's result.
        ASSERT_TRUE(CPostProcessing::InitBuffer(crop.data(), QSize(64, 48), QSize(64, 48), false));
        EXPECT_EQ(chain.Process(64, 48, false), MP_SUCCESS);
        const uint16_t* out = CPostProcessing::buffer();
        // Each preset must change at least one value of the crop.
        EXPECT_FALSE(std::equal(crop.cbegin(), crop.cend(), out));
    }
}

TEST_F(PresetLibrary, StandardPresetIsTheDefaultChainAtCatalogueDefaults)
{
    bool ok = false;
    const CPostProcessing standard = read("mirevalpp_v2_000_standard.ini", &ok);
    CPostProcessing expected;
    expected.setFilePath(MP_TEST_DATA_DIR "/default_chain.ini");
    ASSERT_TRUE(expected.readPreset());
    // The standard preset holds exactly two operators, matched with the reference in order.
    ASSERT_EQ(standard.operators.size(), 2);
    for (int j = 0; j < 2; ++j) {
        EXPECT_EQ(standard.operators[j].kernel, expected.operators[j].kernel);
        // Whole pfValues arrays are compared byte for byte, unused slots included, for as many
        // parameters as the standard operator has.
        for (int k = 0; k < standard.operators[j].parameters.size(); ++k)
            EXPECT_EQ(0, std::memcmp(standard.operators[j].parameters[k].pfValues,
                                     expected.operators[j].parameters[k].pfValues,
                                     sizeof(float) * MP_MAX_PARAMETERSETS));
    }
}

TEST_F(PresetLibrary, PercentPresetsNeverLeaveMoreNoiseAtAHigherStep)
{
    int w = 0, h = 0;
    const std::vector<uint16_t> photo = rgb48FromFile(MP_TEST_DATA_DIR "/coffee.png", &w, &h);
    // A 160 by 120 crop that starts a quarter of the way into the photo.
    const int cw = 160, ch = 120;
    std::vector<uint16_t> noisy(size_t(cw) * ch * 3);
    // The fixed seed makes the noise, and so the estimates, the same on every run.
    std::mt19937 random(7);
    for (int y = 0; y < ch; ++y)
        for (int i = 0; i < cw * 3; ++i) {
            // Uniform noise from -2000 to +2000: random() % 4001 gives 0 to 4000, less 2000. The
            // sum is clamped to 0..65535.
            const int v = photo[(size_t(y + h / 4) * w + w / 4) * 3 + i] + int(random() % 4001u) - 2000;
            noisy[size_t(y) * cw * 3 + i] = uint16_t(std::clamp(v, 0, 65535));
        }
    EngineScope engine(2);
    // Step 0 is measured against the noise of the unprocessed input.
    float previous = MP_EstimateNoiseAll(cw, ch, noisy.data(), 1);
    for (int step = 0; step < 30; ++step) {
        bool ok = false;
        CPostProcessing chain = read(QString::asprintf("mirevalpp_v2_1%02d_percent_iso%07d.ini", step,
                                                       kIsoSteps[step]),
                                     &ok);
        ASSERT_TRUE(ok) << step;
        // The title is "ISO " and the number, for example "ISO 50".
        EXPECT_EQ(chain.displayName, QString::asprintf("ISO %d", kIsoSteps[step]));
        ASSERT_TRUE(CPostProcessing::InitBuffer(noisy.data(), QSize(cw, ch), QSize(cw, ch), false));
        ASSERT_EQ(chain.Process(cw, ch, false), MP_SUCCESS);
        const float noise = MP_EstimateNoiseAll(cw, ch, CPostProcessing::buffer(), 1);
        // A step may exceed the one before by 2%: after 100, the limit is 102.
        EXPECT_LE(noise, previous * 1.02f) << "step " << step;
        previous = noise;
    }
}

// Every ISO title the automatic denoise builds from the button captions
// names a tile, in German and in English.
TEST_F(PresetLibrary, AllIsoTitlesAreFoundInBothLanguages)
{
    FakePresetsHost host;
    for (const QString& name : files())
        QFile::copy(kLibrary + name, host.system() + name);
    for (const char* locale : {"de_DE", "en_GB"}) {
        SCOPED_TRACE(locale);
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral(MP_PRESETS_QM_DIR "/talvorn_") + locale));
        QCoreApplication::installTranslator(&translator);
        // The dock's output while it is built is captured and dropped.
        testing::internal::CaptureStdout();
        HDRPresetsDockWidget dock(QStringLiteral("Voreinstellungen"));
        testing::internal::GetCapturedStdout();
        int found = 0;
        for (int button : {2, 3})
            for (int iso : kIsoSteps) {
                // The title is the translated button caption followed by " ISO " and the value.
                const QString title = dock.filterButtonCaption(button) + QStringLiteral(" ISO %1").arg(iso);
                HDRPresetGroupBox* tile = dock.findPresetGroupBoxByTitle(title);
                EXPECT_NE(tile, nullptr) << title.toStdString();
                // A tile counts only if its category matches the button: percent for button 2,
                // sharpen for button 3.
                found += tile && tile->m_pPostProcessing->category ==
                                     (button == 2 ? QLatin1String("percent") : QLatin1String("sharpen"));
            }
        // Two buttons times thirty steps.
        EXPECT_EQ(found, 60);
        // Removed, so the next language is looked up through its own translator alone.
        QCoreApplication::removeTranslator(&translator);
    }
}

}  // namespace
