// The shipped overlay add-on: its catalogue against the engine, and the
// round trip through the real window: import, restart, operators, textures,
// one operator run on pixels, removal and the clean-up after it.
#include "AddonTestSupport.h"

#include "../MainWindowFixture.h"
#include "postprocessing/FakePostProcessingHost.h"

#include "app/ProgramInfo.h"
#include "engine/MP_Dispatcher.h"
#include "engine/MP_KernelRows.h"
#include "engine/MP_State.h"
#include "engine/MP_Textures.h"
#include "mainwindow/documents/CDocuments.h"
#include "mainwindow/addons/AddonInformation.h"
#include "postprocessing/CPostProcessing.h"
#include "postprocessing/OperatorCatalogue.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"
#include "postprocessing/dock/PostProcessingDockHost.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Path of the sample add-on in the source tree. MP_SOURCE_DIR comes from the build.
const QString kSample = QStringLiteral(MP_SOURCE_DIR "/resources/addons/overlays/");

// The overlay kernels, each offered once by the sample add-on.
const char* const kOverlayKernels[] = {
    "MP_calcPixelSinCity", "MP_calcPixelInvSinCity", "MP_calcPixelStars", "MP_calcPixelReflection",
    "MP_calcPixelOrnament", "MP_calcPixelRain", "MP_calcPixelHatching", "MP_calcPixelSnow",
    "MP_calcPixelAirBubbles", "MP_calcPixelSoapBubbles", "MP_calcPixelMoon", "MP_calcPixelGlasStruct",
    "MP_calcPixelStructureDouble", "MP_calcPixelStructureFilmframe", "MP_calcPixelStructureProjection",
    "MP_calcPixelStructureVignette", "MP_calcPixelStructureTone", "MP_calcPixelCubify",
    "MP_calcPixelStructureDust", "MP_calcPixelStructureLight", "MP_calcPixelStructureGlow",
    "MP_calcPixelStructureSpot", "MP_calcPixelStructureFirework", "MP_calcPixelLightBorder",
    "MP_calcPixelFaultExposure", "MP_calcPixelStructureCloth", "MP_calcPixelStructureLinen",
    "MP_calcPixelStructureCrack", "MP_calcPixelStructureStone", "MP_calcPixelStructurePaper",
    "MP_calcPixelStructureMetal", "MP_calcPixelStructureWave", "MP_calcPixelStructurePuzzle",
    "MP_calcPixelFlags", "MP_calcPixelMotiv", "MP_calcPixelHWMotiv"};

// Reads one operator XML into a catalogue. Whatever addFile prints is captured and thrown away so
// the test output stays quiet.
COperatorCatalogue readCatalogue(const QString& path)
{
    COperatorCatalogue catalogue;
    testing::internal::CaptureStdout();
    catalogue.addFile(path, false);
    testing::internal::GetCapturedStdout();
    return catalogue;
}

// The texture slider of an operator: its slot range, or {-1, -1}.
std::pair<int, int> textureRange(const SCatalogueOperator& op)
{
    // Returns the min and max of the first control that has a texture, or {-1, -1} if the operator
    // has no texture control.
    for (const SCatalogueControl& c : op.controls)
        if (c.hasTexture)
            return {c.min, c.max};
    return {-1, -1};
}

}  // namespace

// Every listed kernel must be known to the dispatcher. The catalogue offers a kernel exactly when
// this build contains it. For each offered operator, the last control is the geometry row, which
// must match the engine's geometry row, and it is preceded by a combo. Where the engine reports a
// curve row, it must be a spline control's index.
TEST(OverlayAddon, OffersEveryBuiltOverlayKernelWithItsRows)
{
    const COperatorCatalogue catalogue = readCatalogue(kSample + "Addon/xml/PPOverlays.xml");
    int built = 0;
    for (const char* kernel : kOverlayKernels) {
        SCOPED_TRACE(kernel);
        ASSERT_TRUE(MP_IsDispatcherKernel(kernel));
        const int index = catalogue.indexOfKernel(kernel);
        ASSERT_EQ(index >= 0, MP_IsKernelBuilt(kernel));
        if (index < 0)
            continue;
        ++built;
        const SCatalogueOperator& op = catalogue.operators()[index];
        const int geometryRow = int(op.controls.size()) - 1;
        EXPECT_EQ(op.controls[geometryRow].kind, eGEO);
        EXPECT_EQ(op.controls[geometryRow - 1].kind, eCOMBO);
        EXPECT_EQ(MP_GetKernelGeometryRow(kernel), geometryRow);
        for (int k = 0; k < op.controls.size(); ++k)
            if (op.controls[k].kind == eSPLINE && MP_GetKernelCurveRow(kernel) >= 0) {
                EXPECT_EQ(MP_GetKernelCurveRow(kernel), k);
            }
    }
    // The catalogue offers nothing beyond the listed kernels. The next check then requires all 36
    // of them to be built.
    EXPECT_EQ(catalogue.operators().size(), built);
    EXPECT_EQ(built, 36);
    // The slots each "Typ" slider spans, as the kernels read them.
    const auto range = [&](const char* kernel) {
        return textureRange(catalogue.operators()[catalogue.indexOfKernel(kernel)]);
    };
    // Flags spans slots 360 to 391 (32 slots), Stone spans 200 to 227 (28 slots), and Moon has no
    // texture slider. Each check runs only when its kernel is built.
    if (MP_IsKernelBuilt("MP_calcPixelFlags"))
        EXPECT_EQ(range("MP_calcPixelFlags"), std::make_pair(360, 391));
    if (MP_IsKernelBuilt("MP_calcPixelStructureStone"))
        EXPECT_EQ(range("MP_calcPixelStructureStone"), std::make_pair(200, 227));
    if (MP_IsKernelBuilt("MP_calcPixelMoon"))
        EXPECT_EQ(range("MP_calcPixelMoon"), std::make_pair(-1, -1));
}

TEST(OverlayAddon, ThePresetReadsWithTwoOfItsOperators)
{
    // The host is installed only for the read and removed again afterwards, so it does not outlive
    // this local fake.
    FakePostProcessingHost host;
    setPostProcessingHost(&host);
    CPostProcessing chain;
    chain.filePath = kSample + "Addon/settings/mirevalpp_overlays_va_001.ini";
    EXPECT_TRUE(chain.readPreset());
    setPostProcessingHost(nullptr);
    ASSERT_EQ(chain.operators.size(), 2);
    const COperatorCatalogue catalogue = readCatalogue(kSample + "Addon/xml/PPOverlays.xml");
    for (const SPostProcessingOperator& op : chain.operators) {
        SCOPED_TRACE(op.kernel.toStdString());
        EXPECT_TRUE(op.bActive);
        const int index = catalogue.indexOfKernel(op.kernel);
        // When the kernel is in the catalogue, the preset holds one parameter per catalogue
        // control.
        if (index >= 0)
            EXPECT_EQ(op.parameters.size(), catalogue.operators()[index].controls.size());
    }
}

namespace {

// The per-user add-on folder of the tests' home, emptied before and after.
class OverlayAddonWindow : public ::testing::Test
{
protected:
    // Each test starts and ends with no per-user add-on folder. TearDown also resets the texture
    // table, because these tests fill texture slots.
    void SetUp() override { QDir(addons()).removeRecursively(); }
    void TearDown() override
    {
        QDir(addons()).removeRecursively();
        MP_ResetTextureTable();
    }
    static QString addons() { return Program::settingsFolderPath() + "Addons/"; }
    // Builds a window with its output captured, then hands it the fake dialogs. Assigning a new
    // window to the same pointer destroys the old one, which is how the tests simulate a restart.
    static std::unique_ptr<CTestMainWindow> start(CFakeAddonDialogs* dialogs)
    {
        CCapturedOutput quiet;
        auto window = std::make_unique<CTestMainWindow>();
        window->addonManager().setDialogs(dialogs);
        return window;
    }
};

// "Flaggen" on a grey picture with a red and blue synthetic flag in slot 360.
bool flagChangesAPicture(const COperatorCatalogue& catalogue)
{
    // If the Flags kernel is not built, false is returned and nothing is run.
    const int index = catalogue.indexOfKernel("MP_calcPixelFlags");
    if (index < 0)
        return false;
    uint8_t* texel = nullptr;
    // Slot 360 is the first slot of the Flags range. Its 8x8 RGB texture alternates between a
    // reddish pixel (250, 20, 10) at odd indices and a bluish one (10, 20, 250) at even indices.
    MP_AllocTexture(360, 8, 8, 3, 1);
    texel = MP_GetTextureData(360);
    for (int i = 0; i < 64; ++i) {
        texel[i * 3] = i % 2 ? 250 : 10;
        texel[i * 3 + 1] = 20;
        texel[i * 3 + 2] = i % 2 ? 10 : 250;
    }
    FakePostProcessingHost host;
    setPostProcessingHost(&host);
    MP_BuildGlobalTables();
    // 32x32 RGB, 16 bits per channel, every value 30000, so any change in the output comes from
    // the operator.
    const std::vector<uint16_t> grey(size_t(32) * 32 * 3, 30000);
    CPostProcessing::InitBuffer(grey.data(), QSize(32, 32), QSize(32, 32), false);
    CPostProcessing chain;
    chain.operators.append(makeChainOperator(catalogue.operators()[index], builtInSplinePreset));
    chain.operators.back().bActive = true;
    const int32_t result = chain.Process(32, 32, false);
    // The buffer is copied out before FreeBuffers releases it.
    const std::vector<uint16_t> out(CPostProcessing::buffer(), CPostProcessing::buffer() + grey.size());
    CPostProcessing::FreeBuffers();
    setPostProcessingHost(nullptr);
    EXPECT_EQ(result, MP_SUCCESS);
    // Beyond any change at all, the red channels of the first two pixels (out[0] and out[3]) must
    // differ. A uniform shift would not produce that, so the texture's pattern must have reached
    // the output.
    return out != grey && out[0] != out[3];
}

}  // namespace

TEST_F(OverlayAddonWindow, ImportRestartUseAndRemove)
{
    CFakeAddonDialogs dialogs;
    auto window = start(&dialogs);
    EXPECT_FALSE(window->isAddonLoaded(0));
    window->importAddon(kSample + "overlays.oraddon");
    ASSERT_EQ(dialogs.m_boxes.size(), 1u);
    EXPECT_EQ(dialogs.m_boxes[0].title, "Addon importiert");
    const QString a = addons();
    QSettings list(a + "overlays.ini", QSettings::IniFormat);
    // The sample installs three files (descriptor, XML and one preset), each non-empty and
    // recorded with its real size. Only the descriptor and the XML are flagged for removal.
    ASSERT_EQ(list.value("Amount").toInt(), 3);
    const QStringList names = {a + "overlays.oraddon", a + "xml/PPOverlays.xml",
                               a + "settings/mirevalpp_overlays_va_001.ini"};
    for (int d = 0; d < 3; ++d) {
        EXPECT_EQ(list.value(QString("name%1").arg(d)).toString(), names[d]);
        EXPECT_EQ(list.value(QString("size%1").arg(d)).toLongLong(), QFileInfo(names[d]).size());
        EXPECT_GT(QFileInfo(names[d]).size(), 0);
        EXPECT_EQ(list.value(QString("remove%1").arg(d)).toBool(), d < 2);
    }
    // Before a restart the add-on is only pending: the information shows the restart notice and
    // its activation line, and it is not loaded.
    window->infoAddonClicked();
    EXPECT_EQ(dialogs.m_boxes.back().text, "<br/><font color=\"#bfbf5f\">NEUSTART erforderlich</font><br/><br/>"
                                           "<font color=\"#5fbf5f\">overlays.oraddon - Aktivierung</font><br/><br/>");
    EXPECT_FALSE(window->isAddonLoaded(0));

    // Replacing the window is the restart. Only now is the add-on loaded, with its XML name and
    // preset prefix.
    window = start(&dialogs);
    ASSERT_TRUE(window->isAddonLoaded(0));
    EXPECT_EQ(window->addonOperatorXml(0), "PPOverlays.xml");
    EXPECT_EQ(window->addonPresetFolder(0), "mirevalpp_overlays_");
    const STextureGroups groups = window->requestedTextureGroups();
    EXPECT_EQ(std::count(groups.begin(), groups.end(), true), 6);
    // The loader is asked for them: the fixed slots of textures_2d and
    // textures_nat become needed.
    MP_ResetTextureTable();
    {
        CCapturedOutput quiet;
        window->LoadAllTextures();
    }
    for (uint32_t slot : {1u, 2u, 3u, 32u, 40u, 45u})
        EXPECT_EQ(MP_GetTextureNeeded(slot), 1) << slot;
    window->infoAddonClicked();
    EXPECT_EQ(dialogs.m_boxes.back().text, "<font color=\"#5fbf5f\">Addon -> Texturen -  aktiv</font><br/><br/>");
    const COperatorCatalogue catalogue = readCatalogue(a + "xml/" + window->addonOperatorXml(0));
    for (const char* kernel : kOverlayKernels)
        EXPECT_EQ(catalogue.hasKernel(kernel), MP_IsKernelBuilt(kernel)) << kernel;
    // The post-processing dock read the catalogue from the per-user folder
    // when the window was built: it offers the overlays beside its own.
    EXPECT_EQ(postProcessingDockHost().addonOperatorXml(0), a + "xml/" + window->addonOperatorXml(0));
    EXPECT_TRUE(postProcessingDockHost().addonOperatorXml(1).isEmpty());
    for (const char* kernel : kOverlayKernels)
        EXPECT_EQ(window->m_pPostProcessingDockWidget->hasKernel(kernel), MP_IsKernelBuilt(kernel)) << kernel;
    EXPECT_TRUE(flagChangesAPicture(catalogue));

    // Removal deletes the descriptor and the XML at once. The preset stays until the next start's
    // clean-up deletes it.
    dialogs.m_sChosen = a + "overlays.oraddon";
    window->removeAddonClicked();
    EXPECT_FALSE(QFileInfo::exists(a + "overlays.oraddon"));
    EXPECT_FALSE(QFileInfo::exists(a + "xml/PPOverlays.xml"));
    EXPECT_TRUE(QFileInfo::exists(a + "settings/mirevalpp_overlays_va_001.ini"));
    window = start(&dialogs);
    EXPECT_FALSE(window->isAddonLoaded(0));
    EXPECT_FALSE(QFileInfo::exists(a + "settings/mirevalpp_overlays_va_001.ini"));
}

#ifdef MP_TEXGEN
// A texture the add-on asks for reaches its slot when the first photo of the
// session is loaded, without the batch window ever opening.
TEST_F(OverlayAddonWindow, AnOpenedPhotoFillsTheTextureSlotsTheAddonAsksFor)
{
    CFakeAddonDialogs dialogs;
    auto window = start(&dialogs);
    window->importAddon(kSample + "overlays.oraddon");
    window = start(&dialogs);
    ASSERT_TRUE(window->isAddonLoaded(0));
    // The MP_TEXGEN tool writes just "2d_cubes.dat" into the installed textures folder. The table
    // is then reset so that only loading the photo can fill the slots.
    ASSERT_EQ(QProcess::execute(MP_TEXGEN, {"--out", addons() + "textures", "--only", "2d_cubes.dat"}), 0);
    MP_ResetTextureTable();
    QTemporaryDir dir;
    CContinueClicker clicker;
    {
        CCapturedOutput quiet;
        window->documents()->loadImage(writeNoisyPhoto(dir), true);
    }
    ASSERT_NE(window->m_pExposureSeries, nullptr);
    EXPECT_EQ(MP_GetTextureNeeded(3), 1);
    EXPECT_NE(MP_GetTextureData(3), nullptr);  // "2d_cubes.dat"
    EXPECT_EQ(MP_GetTextureData(2), nullptr);  // no file for "2d_structure.dat"
}
#endif

// The recorded dialog is title, start folder and filter joined by '|'. The start folder must not
// be empty.
TEST_F(OverlayAddonWindow, ImportDialogStartsInTheProgramsAddonFolderWithoutOtherFolders)
{
    CFakeAddonDialogs dialogs;
    auto window = start(&dialogs);
    window->importAddonClicked();
    ASSERT_EQ(dialogs.m_dialogs.size(), 1);
    const QStringList parts = dialogs.m_dialogs[0].split('|');
    EXPECT_EQ(parts[0], "Addon importieren");
    EXPECT_EQ(parts[2], "orvik Addon (*.oraddon)");
    EXPECT_FALSE(parts[1].isEmpty());
}
