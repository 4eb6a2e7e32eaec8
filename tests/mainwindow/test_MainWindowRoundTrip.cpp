// What a user changes in a document comes back unchanged through the real
// window: through a saved project opened again after a new project, through
// an undo point taken back and through the timeline's load button. Each row
// of the table opens the document it needs, makes one change as the user
// does and reads back the value it changed; the window's chain, tile, series
// and the shown result's bytes must equal those before.
//
// Another kind of change is one more entry in documentEdits().
#include "MainWindowFixture.h"

#include "GUI/GuiTestEnvironment.h"
#include "GUI/HDRSlider.h"
#include "app/SessionState.h"
#include "mainwindow/documents/CDocuments.h"
#include "mainwindow/documents/FolderTree.h"
#include "mainwindow/documents/HDRTimelineDockWidget.h"
#include "mainwindow/documents/ProjectPaths.h"
#include "model/CExposure.h"
#include "model/CExposureSeries.h"
#include "postprocessing/CPostProcessing.h"
#include "postprocessing/OperatorPages.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"
#include "postprocessing/dock/OperatorListWidgets.h"
#include "postprocessing/operators/HDROperatorDockWidget.h"
#include "postprocessing/options/HDROptionsWindow.h"
#include "postprocessing/presets/HDRPresetGroupBox.h"
#include "postprocessing/presets/HDRPresetsDockWidget.h"
#include "raw/CRawModule.h"
#include "raw/RawHost.h"
#include "views/CCropWindow.h"
#include "views/HDRImagePreview.h"
#include "views/HDRPositionPicker.h"
#include "views/tools/CStencilLabel.h"
#include "views/tools/CStencilPainter.h"
#include "views/tools/StencilTable.h"

#include "GUI/Controls.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QListWidget>
#include <QProcess>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class CRoundTripWindow : public CTestMainWindow {
public:
    using HDRMainWindow::editExposureLatitudeAct;
    using HDRMainWindow::imageCropAct;
    using HDRMainWindow::m_pCropWindowSeries;
    using HDRMainWindow::m_pRawModule;
    using HDRMainWindow::m_pStencilPainter;
    using HDRMainWindow::setUndoAct;
};

// The document a row starts from.
enum class EDocument { ePhoto, eTwoExposures, eDng };

// One kind of change a user makes to a document.
struct SDocumentEdit {
    const char* name;
    EDocument document;
    std::function<void(CRoundTripWindow&)> change;
    // The changed value as the window shows it.
    std::function<QString(CRoundTripWindow&)> value;
};

// How the document comes back.
enum class EWayBack { eProject, eUndoPoint, eTimeline };

// A way back and a row of the table.
using SCase = std::tuple<EWayBack, int>;

std::string caseName(const ::testing::TestParamInfo<SCase>& info);
SDocumentEdit editOf(int row);

// ---- reading the window ----

QString digest(const void* data, qsizetype bytes)
{
    if (!data || bytes <= 0)
        return QStringLiteral("none");
    const QByteArray hash = QCryptographicHash::hash(
        QByteArrayView(static_cast<const char*>(data), bytes), QCryptographicHash::Sha1);
    return QString::number(bytes) + QLatin1Char(' ') + QString::fromLatin1(hash.toHex());
}

QString pictureDigest(const uint16_t* pixels, int width, int height)
{
    return QStringLiteral("%1 x %2 ").arg(width).arg(height) +
           digest(pixels, qsizetype(width) * height * 3 * qsizetype(sizeof(uint16_t)));
}

QString resultDigest(const CRoundTripWindow& w)
{
    int width = 0, height = 0;
    const uint16_t* pixels = w.currentImage(width, height);
    return pictureDigest(pixels, width, height);
}

QString seriesImageDigest(const CRoundTripWindow& w)
{
    int width = 0, height = 0;
    const uint16_t* pixels = w.seriesImage(width, height);
    return pictureDigest(pixels, width, height);
}

QString masterDigest(const CRoundTripWindow& w)
{
    int width = 0, height = 0;
    const uint16_t* pixels = w.masterExposureImage(width, height);
    return pictureDigest(pixels, width, height);
}

// A value as a preset file keeps it (six digits).
QString presetValue(float v) { return QString::number(double(v), 'g', 6); }

// Every operator of a chain with its switch and the values its kinds use.
QString chainText(const CPostProcessing* chain)
{
    if (!chain)
        return QStringLiteral("no chain");
    QString text = chain->displayName + QLatin1Char('\n');
    for (const SPostProcessingOperator& op : chain->operators) {
        text += op.kernel + (op.bActive ? QStringLiteral(" on:") : QStringLiteral(" off:"));
        for (const SPostProcessingParameter& p : op.parameters) {
            text += QStringLiteral(" [%1]").arg(p.eType);
            for (int v = 0; v < parameterValueCount(p.eType); ++v)
                text += QLatin1Char(' ') + presetValue(p.pfValues[v]);
        }
        text += QLatin1Char('\n');
    }
    return text;
}

QString tileText(const CRoundTripWindow& w)
{
    const HDRPresetGroupBox* tile = w.m_pPresetsDockWidget->selectedPresetGroupBox();
    if (!tile)
        return QStringLiteral("no tile");
    return tile->title() + (tile->isResetEnabled() ? QStringLiteral(" (changed)") : QString());
}

QString seriesText(const CRoundTripWindow& w)
{
    const CExposureSeries* series = w.m_pExposureSeries;
    if (!series)
        return QStringLiteral("no series");
    return QStringLiteral("%1 x %2, %3 exposures, ")
               .arg(series->m_iWidth)
               .arg(series->m_iHeight)
               .arg(series->m_Exposures.size()) +
           masterDigest(w);
}

// What a chain run reads from the expert view besides the chain.
QString runInputs(CRoundTripWindow& w)
{
    const HDRPostProcessingDockWidget& dock = *w.m_pPostProcessingDockWidget;
    return QStringLiteral("noise %1, auto weights %2, view %3, difference %4, film %5 %6 %7")
        .arg(double(dock.sourceNoiseLevel()))
        .arg(dock.isAutoLuminanceWeights())
        .arg(dock.denoiseViewMode())
        .arg(double(dock.differenceAmount()))
        .arg(dock.currentFilmType())
        .arg(double(dock.filmIntensity()))
        .arg(double(dock.filmGraining()));
}

// What the window shows of the document.
struct SDocumentState {
    QString edited;
    QString chain;
    QString tile;
    QString inputs;
    QString series;
    QString merged;
    QString result;
};

void expectSameValues(const SDocumentState& back, const SDocumentState& before)
{
    EXPECT_EQ(back.edited.toStdString(), before.edited.toStdString());
    EXPECT_EQ(back.chain.toStdString(), before.chain.toStdString());
    EXPECT_EQ(back.tile.toStdString(), before.tile.toStdString());
    EXPECT_EQ(back.inputs.toStdString(), before.inputs.toStdString());
    EXPECT_EQ(back.series.toStdString(), before.series.toStdString());
}

void expectSamePictures(const SDocumentState& back, const SDocumentState& before)
{
    EXPECT_EQ(back.merged.toStdString(), before.merged.toStdString());
    EXPECT_EQ(back.result.toStdString(), before.result.toStdString());
}

// ---- acting in the window ----

// Moves the slider's bar to its far end, the one away from where it stands.
void moveSlider(HDRSlider* slider)
{
    ASSERT_NE(slider, nullptr);
    auto* bar = slider->findChild<QSlider*>();
    ASSERT_NE(bar, nullptr);
    const int middle = (bar->minimum() + bar->maximum()) / 2;
    bar->setValue(bar->value() > middle ? bar->minimum() : bar->maximum());
}

HDRPostProcessingDockWidget& expertDock(CRoundTripWindow& w) { return *w.m_pPostProcessingDockWidget; }

// The chain row running the kernel, or -1.
int operatorRow(CRoundTripWindow& w, const QString& kernel)
{
    const CPostProcessing* chain = expertDock(w).currentPostProcessing();
    for (int row = 0; chain && row < chain->operators.size(); ++row)
        if (chain->operators[row].kernel == kernel)
            return row;
    return -1;
}

// The controls of the operator selected in the expert view.
const SOperatorControls& selectedControls(CRoundTripWindow& w, const QString& kernel)
{
    HDRPostProcessingDockWidget& dock = expertDock(w);
    const int row = operatorRow(w, kernel);
    EXPECT_GE(row, 0) << kernel.toStdString() << " is not in the chain";
    dock.m_pChosenFilterList->setCurrentRow(row);
    dock.selectOperator(row);
    return *dock.pages().m_operatorControls[dock.templateIndexOfRow(row)];
}

const QString kLuminanceDenoise = QStringLiteral("MP_calcPixelDeNoiseLumHD");

QString operatorList(CRoundTripWindow& w)
{
    QStringList rows;
    const QListWidget* list = expertDock(w).m_pChosenFilterList;
    for (int r = 0; r < list->count(); ++r)
        rows << list->item(r)->text();
    return rows.join(QLatin1String(", "));
}

HDRPresetGroupBox* tileOf(CRoundTripWindow& w, const QString& category, const QString& name)
{
    for (HDRPresetGroupBox* tile : w.m_pPresetsDockWidget->m_lPresetGroupBoxes)
        if (tile->m_pPostProcessing->category == category && tile->m_pPostProcessing->displayName == name)
            return tile;
    return nullptr;
}

// The HDR preset the dock's combo shows: its place and its text.
QString presetChoice(CRoundTripWindow& w)
{
    const GUI::CComboBox* presets = w.m_pHDROperatorDock->presetComboBox();
    return QString::number(presets->currentIndex()) + QLatin1Char(' ') + presets->currentText();
}

// The operator the merge takes with its parameters, the preset shown and the
// stage the window is in.
QString mergeSettings(CRoundTripWindow& w)
{
    const SOperatorSnapshot s = w.m_pHDROperatorDock->snapshot();
    const bool mergeStage = w.m_pHDROperatorDock->isVisible();
    return s.kernel + QLatin1Char(' ') + QString::number(double(s.sigmoid), 'g', 9) + QLatin1Char(' ') +
           digest(s.block.data(), qsizetype(s.block.size() * sizeof(float))) + QStringLiteral(", preset ") +
           presetChoice(w) + (mergeStage ? QStringLiteral(", merge stage") : QStringLiteral(", chain stage"));
}

// "Bearbeiten" > "Belichtungsreihe bearbeiten", then the preset chosen in
// the HDR dock's combo, the merge control the series stage shows.
void choosePreset(CRoundTripWindow& w, const char* preset)
{
    ASSERT_TRUE(w.editExposureLatitudeAct->isEnabled());
    w.editExposureLatitudeAct->trigger();
    GUI::CComboBox* presets = w.m_pHDROperatorDock->presetComboBox();
    ASSERT_TRUE(presets->isVisible());
    const int index = presets->findText(QLatin1String(preset));
    ASSERT_GE(index, 0) << preset;
    presets->setCurrentIndex(index);
}

// "Bearbeiten" > "Bild zuschneiden..." with 6 x 6 (1:1) and the frame the
// window proposes.
void cropToSquare(CRoundTripWindow& w)
{
    CCropWindow* crop = w.m_pCropWindowSeries;
    EXPECT_TRUE(whileShown(crop, [&] { w.imageCropAct->trigger(); }, [&] {
        GUI::CComboBox* aspect = crop->aspectCombo();
        for (int i = 0; i < aspect->count(); ++i)
            if (aspect->itemData(i).isValid() && aspect->itemData(i).value<CAspectRatio::ERatios>() == 21)
                aspect->setCurrentIndex(i);
        QTest::mouseClick(crop->acceptButton(), Qt::LeftButton);
    }));
}

// The painter opened from the dock, a unit stored and the painter closed
// with "Beenden", which computes the result with the unit.
void placeStencilUnit(CRoundTripWindow& w)
{
    CStencilPainter* painter = w.m_pStencilPainter;
    EXPECT_TRUE(whileShown(painter, [&] { expertDock(w).m_pStencilOpenButton->click(); }, [&] {
        SStencilData unit;
        unit.m_bBestMatch = 0;  // a source placed by hand
        unit.m_fSize = 0.03f;
        unit.m_dTargetX = 0.3;
        unit.m_dTargetY = 0.4;
        unit.m_dSourceX = 0.7;
        unit.m_dSourceY = 0.6;
        painter->imageLabel()->table().setStencilData(0, unit);
        QTest::mouseClick(painter->finishButton(), Qt::LeftButton);
    }));
}

QString stencilUnits(CRoundTripWindow& w)
{
    const CStencilTable& table = w.m_pStencilPainter->imageLabel()->table();
    QString text = QString::number(table.activeCount());
    for (int i = 0; i < table.activeCount(); ++i) {
        const SStencilData d = table.stencilData(i);
        text += QStringLiteral(" %1 %2 %3 %4 %5 %6")
                    .arg(d.m_bBestMatch)
                    .arg(double(d.m_fSize), 0, 'g', 9)
                    .arg(d.m_dTargetX, 0, 'g', 17)
                    .arg(d.m_dTargetY, 0, 'g', 17)
                    .arg(d.m_dSourceX, 0, 'g', 17)
                    .arg(d.m_dSourceY, 0, 'g', 17);
    }
    return text;
}

// ---- the table ----

std::vector<SDocumentEdit> documentEdits()
{
    return {
        {"ExpertViewSlider", EDocument::ePhoto,
         [](CRoundTripWindow& w) {
             moveSlider(selectedControls(w, kLuminanceDenoise).sliders.value(0));
         },
         [](CRoundTripWindow& w) {
             HDRSlider* slider = selectedControls(w, kLuminanceDenoise).sliders.value(0);
             return slider ? QString::number(double(slider->valueNormalized()), 'g', 9) : QString();
         }},
        {"AnotherPresetTile", EDocument::ePhoto,
         [](CRoundTripWindow& w) {
             HDRPresetGroupBox* tile = tileOf(w, QStringLiteral("percent"), QStringLiteral("ISO 3200"));
             ASSERT_NE(tile, nullptr);
             w.m_pPresetsDockWidget->selectPresetGroupBox(tile);
         },
         [](CRoundTripWindow& w) { return tileText(w); }},
        // A preset of the user's own, which the project names by its time
        // stamp.
        {"UserPresetTile", EDocument::ePhoto,
         [](CRoundTripWindow& w) {
             HDRPresetGroupBox* tile = tileOf(w, QStringLiteral("percent"), QStringLiteral("ISO 1600"));
             ASSERT_NE(tile, nullptr);
             w.m_pPresetsDockWidget->copyPresetClicked(tile, QStringLiteral("Meine"));
         },
         [](CRoundTripWindow& w) { return tileText(w); }},
        {"OperatorAdded", EDocument::ePhoto,
         [](CRoundTripWindow& w) {
             HDRPostProcessingDockWidget& dock = expertDock(w);
             const int t = dock.pages().m_operatorKernels.indexOf(QStringLiteral("MP_calcPixelBasicTools"));
             ASSERT_GE(t, 0);
             dock.addNewOperator(dock.pages().m_operatorItems.value(t));
         },
         operatorList},
        {"OperatorRemoved", EDocument::ePhoto,
         [](CRoundTripWindow& w) {
             HDRPostProcessingDockWidget& dock = expertDock(w);
             ASSERT_GE(dock.m_pChosenFilterList->count(), 2);
             dock.removeOperator(dock.m_pChosenFilterList->item(dock.m_pChosenFilterList->count() - 1));
         },
         operatorList},
        {"MaskCurve", EDocument::ePhoto,
         [](CRoundTripWindow& w) {
             HDRPositionPicker* mask = selectedControls(w, kLuminanceDenoise).geometries.value(0);
             ASSERT_NE(mask, nullptr);
             const float points[8] = {0.2f, 0.25f, 0.8f, 0.2f, 0.8f, 0.8f, 0.25f, 0.8f};
             mask->setGeometryPoints(points, 0);
             mask->emitValueUpdated();
         },
         [](CRoundTripWindow& w) {
             HDRPositionPicker* mask = selectedControls(w, kLuminanceDenoise).geometries.value(0);
             float values[8] = {};
             float* places[8];
             for (int k = 0; k < 8; ++k)
                 places[k] = &values[k];
             if (mask)
                 mask->getGeometryValues(places, 0);
             QString text;
             for (float v : values)
                 text += presetValue(v) + QLatin1Char(' ');
             return text;
         }},
        {"Crop", EDocument::ePhoto, cropToSquare, seriesText},
        {"Rotation", EDocument::ePhoto, [](CRoundTripWindow& w) { w.RotateRight(); }, seriesText},
        {"Mirror", EDocument::ePhoto, [](CRoundTripWindow& w) { w.Mirror(); }, seriesText},
        {"StencilUnits", EDocument::ePhoto, placeStencilUnit, stencilUnits},
        // The units a crop moved and scaled.
        {"StencilUnitsCropped", EDocument::ePhoto,
         [](CRoundTripWindow& w) {
             placeStencilUnit(w);
             cropToSquare(w);
         },
         stencilUnits},
        {"RawDevelopment", EDocument::eDng,
         [](CRoundTripWindow& w) {
             SRawModuleData values = w.m_pRawModule->m_Values;
             values.setValue(eEXPOSE_LIGHTS, 0.95f);
             values.setValue(eCOLOR_INTENSITY, 0.7f);
             rawHost().developRawSeries(values.m_Block);
         },
         masterDigest},
        // The merge settings changed in the series stage, which the window
        // is left in.
        {"MergeSettings", EDocument::eTwoExposures,
         [](CRoundTripWindow& w) { choosePreset(w, "HDR Preset LumDist normal"); }, mergeSettings},
        // A preset chosen, then back to post-processing.
        {"HDRPresetCombo", EDocument::eTwoExposures,
         [](CRoundTripWindow& w) {
             choosePreset(w, "HDR Preset Farbmix weich");
             w.postProcessingAct->trigger();
             ASSERT_TRUE(w.postProcessingAct->isChecked());
         },
         presetChoice},
    };
}

// ---- the fixture ----

QString writePicture(const QString& path, int brightness)
{
    QImage image(160, 120, QImage::Format_RGB888);
    QRandomGenerator random(5);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int n = int(random.bounded(50)) - 25;
            image.setPixel(x, y,
                           qRgb(qBound(0, x + n + brightness, 255), qBound(0, 2 * y + n + brightness, 255),
                                qBound(0, 100 + n + brightness, 255)));
        }
    image.save(path);
    return path;
}

class MainWindowRoundTrip : public ::testing::TestWithParam<SCase> {
protected:
    void SetUp() override
    {
        m_sOld = QDir::currentPath();
        QDir::setCurrent(m_Folder.path());
        QDir().mkpath("settings");
        const QDir library(MP_SOURCE_DIR "/resources/presets");
        for (const QString& name : library.entryList({"mirevalpp_v2_*.ini"}, QDir::Files))
            QFile::copy(library.filePath(name), "settings/" + name);
        CSessionState::instance()->m_bPreviewMode = true;
        CSessionState::instance()->m_bRealTimeMode = true;
        // Every question is answered "Nein"; removing an operator asks none.
        HDRMainWindow::setQuestionSeam([](const QString&, const QString&) { return false; });
        m_pWindow = std::make_unique<CRoundTripWindow>();
        m_pWindow->m_pOptionsWindow->setSafetyPromptsEnabled(false);
        m_pWindow->show();
    }
    void TearDown() override
    {
        const QString statistic = m_pWindow->settingsPath() + "statistic.ini";
        m_pWindow.reset();
        // The usage counters start again for the window tests that follow.
        QFile::remove(statistic);
        HDRMainWindow::setQuestionSeam(nullptr);
        for (int i = 0; i < 4; ++i)
            removeDir(userUndoFolder(i));
        QDir::setCurrent(m_sOld);
    }
    // False when the document cannot be made here (no python3 for the DNG).
    bool open(EDocument document)
    {
        CDocuments& docs = *m_pWindow->documents();
        switch (document) {
        case EDocument::ePhoto:
            docs.loadImage(writePicture(m_Folder.filePath("photo.png"), 0), true);
            break;
        case EDocument::eTwoExposures:
            docs.loadExposureLatitude({writePicture(m_Folder.filePath("dark.png"), -60),
                                       writePicture(m_Folder.filePath("bright.png"), 60)},
                                      true);
            break;
        case EDocument::eDng: {
            const QString dng = m_Folder.filePath("kamera.dng");
            QProcess generator;
            generator.start("python3", {MP_SOURCE_DIR "/tools/gen/make_test_dng.py", dng, "160", "120"});
            if (!generator.waitForFinished(20000) || generator.exitCode() != 0)
                return false;
            docs.loadImage(dng, true);
            break;
        }
        }
        settle();
        return m_pWindow->m_pExposureSeries != nullptr;
    }
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QTest::qWait(20);
    }
    SDocumentState state(const SDocumentEdit& edit)
    {
        settle();
        CRoundTripWindow& w = *m_pWindow;
        return {edit.value(w),    chainText(w.m_pCurrentPostProcessing), tileText(w), runInputs(w),
                seriesText(w),    seriesImageDigest(w),                  resultDigest(w)};
    }
    // Something else the user does before going back.
    void changeSomethingElse() { m_pWindow->RotateRight(); }
    void goBack(EWayBack way)
    {
        CRoundTripWindow& w = *m_pWindow;
        CDocuments& docs = *w.documents();
        switch (way) {
        case EWayBack::eProject: {
            const QString project = m_Folder.filePath("edit.mirevalProject");
            docs.setProjectPath(project);
            w.saveProjectAct->trigger();
            ASSERT_TRUE(QFileInfo(project).isFile());
            ASSERT_FALSE(w.saveProjectAct->isEnabled()) << "the save failed";
            w.newProjectAct->trigger();
            ASSERT_EQ(w.m_pExposureSeries, nullptr);
            ASSERT_TRUE(docs.openProject(project));
            break;
        }
        case EWayBack::eUndoPoint:
            w.setUndoAct->trigger();
            changeSomethingElse();
            w.getUndoAct->trigger();
            break;
        case EWayBack::eTimeline:
            w.setUndoAct->trigger();
            changeSomethingElse();
            ASSERT_NE(w.m_pTimelineDock->loadButton(0), nullptr);
            w.m_pTimelineDock->loadButton(0)->click();
            break;
        }
    }

    std::pair<SDocumentState, SDocumentState> roundTrip();
    void startInFullSize();

    QTemporaryDir m_Folder;
    QString m_sOld;
    bool m_bSkipped = false;
    CContinueClicker m_clicker;
    CCapturedOutput m_quiet;
    std::unique_ptr<CRoundTripWindow> m_pWindow;
};

SDocumentEdit editOf(int row) { return documentEdits()[size_t(row)]; }

std::string caseName(const ::testing::TestParamInfo<SCase>& info)
{
    static const char* const ways[] = {"Project", "UndoPoint", "Timeline"};
    return std::string(editOf(std::get<1>(info.param)).name) + "Through" + ways[int(std::get<0>(info.param))];
}

}  // namespace

// Changes the document as the row says and takes the way back: the state
// before and after.
std::pair<SDocumentState, SDocumentState> MainWindowRoundTrip::roundTrip()
{
    const auto [way, row] = GetParam();
    const SDocumentEdit edit = editOf(row);
    if (!open(edit.document)) {
        m_bSkipped = true;
        return {};
    }
    const SDocumentState untouched = state(edit);
    edit.change(*m_pWindow);
    if (HasFatalFailure())
        return {};
    const SDocumentState changed = state(edit);
    EXPECT_NE(changed.edited.toStdString(), untouched.edited.toStdString()) << "the change did not take";
    goBack(way);
    if (HasFatalFailure() || !m_pWindow->m_pExposureSeries) {
        ADD_FAILURE() << "no document came back";
        return {};
    }
    return {changed, state(edit)};
}

TEST_P(MainWindowRoundTrip, EveryValueComesBack)
{
    const auto [before, back] = roundTrip();
    if (m_bSkipped)
        GTEST_SKIP() << "python3 is needed to write the test DNG";
    expectSameValues(back, before);
}

// The window without a document switches to full size as the program's
// commands do: the preview-mode button toggled, which takes only the flag.
void MainWindowRoundTrip::startInFullSize()
{
    if (CSessionState::instance()->m_bPreviewMode)
        m_pWindow->m_pImagePreview->previewModeButton()->toggle();
    ASSERT_FALSE(CSessionState::instance()->m_bPreviewMode);
}

// The series image and the result shown, to the byte, in the size the
// document is shown in before and after. Taking back an undo point keeps the
// view modes. "Neues Projekt" starts them afresh, at full size as the program
// starts, and the user has no button to change that, so a project's document
// is made at full size from the start; at preview size the series image is
// sharpened, at full size it is not.
TEST_P(MainWindowRoundTrip, TheShownPicturesComeBack)
{
    if (std::get<0>(GetParam()) == EWayBack::eProject)
        startInFullSize();
    const auto [before, back] = roundTrip();
    if (m_bSkipped)
        GTEST_SKIP() << "python3 is needed to write the test DNG";
    expectSamePictures(back, before);
}

INSTANTIATE_TEST_SUITE_P(
    EveryChange, MainWindowRoundTrip,
    ::testing::Combine(::testing::Values(EWayBack::eProject, EWayBack::eUndoPoint, EWayBack::eTimeline),
                       ::testing::Range(0, int(documentEdits().size()))),
    caseName);
