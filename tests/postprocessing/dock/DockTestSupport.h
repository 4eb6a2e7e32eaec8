// A post-processing dock built against a fake host, with a chain to edit and
// helpers to reach its templates by kernel name.
#pragma once

#include "postprocessing/CPostProcessing.h"
#include "postprocessing/OperatorPages.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"
#include "postprocessing/dock/OperatorListWidgets.h"
#include "postprocessing/dock/PostProcessingDockHost.h"

#include "GUI/Controls.h"
#include "GUI/HDRCollapsible.h"
#include "GUI/HDRSlider.h"
#include "GUI/SliderControls.h"
#include "views/HDRPositionPicker.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidgetItem>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QMap>
#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The host whose answers the tests set and whose calls they read back. Its
// presets dock has one tile per title; selecting a tile runs "its chain",
// which sets the dock's result noise level from the table (unless the
// preview mode leaves it unchanged).
class FakeDockHost : public IPostProcessingDockHost {
public:
    bool askQuestion(QWidget*, const QString& title, const QString&) override
    {
        m_questions.append(title);
        return m_bAnswer;
    }
    bool safetyQuestions() override { return m_bSafety; }
    void togglePreviewModeButton() override { ++m_iPreviewToggles; }
    int showGeometryPainter(HDRPositionPicker*, const QString& name) override
    {
        m_painterNames.append(name);
        return m_iPainterResult;
    }
    void recalculateSeries() override
    {
        ++m_iSeriesRecalculations;
        m_previewCalls.append(QStringLiteral("recalculate"));
    }
    void stopPresetPreviews() override { m_previewCalls.append(QStringLiteral("stop")); }
    void updatePresetPreviews(bool onlyHighlighted) override
    {
        m_previewCalls.append(onlyHighlighted ? QStringLiteral("update highlighted") : QStringLiteral("update"));
    }
    const uint16_t* masterExposureImage(int* w, int* h) override
    {
        *w = m_masterSize.width();
        *h = m_masterSize.height();
        return m_pMaster;
    }
    const uint16_t* resultImageBuffer(int* w, int* h) override
    {
        *w = m_resultSize.width();
        *h = m_resultSize.height();
        return m_pResult;
    }
    bool isMouseOverPreviewImage() override { return m_bMouseOverPreview; }
    void exportToHostApplication() override { ++m_iExports; }
    void closeMainWindow() override { ++m_iCloses; }
    void setLuminanceWeights(float r, float g, float b) override { m_weights = {r, g, b}; }
    QString presetTitlePrefix(int n) override { return n == 2 ? "percent" : n == 3 ? "sharpen" : QString(); }
    bool findPresetTile(const QString& title, bool* highlighted) override
    {
        *highlighted = title == m_sHighlighted;
        return m_tiles.contains(title);
    }
    void holdResultDisplay(bool on) override
    {
        m_holds.append(on);
        m_bHeld = on;
    }
    void showHeldResult() override { m_heldResultsShown.append(m_selected.size()); }
    void selectPresetTile(const QString& title) override
    {
        m_iShownSelections += m_bHeld ? 0 : 1;
        m_selected.append(title);
        m_sHighlighted = title;
        if (m_pDock && !m_bPreviewMode)
            m_pDock->showResultNoise(QStringLiteral("x"), m_tiles.value(title));
    }
    void clickPresetFilterButton(int n) override { m_filterClicks.append(n); }
    bool isPresetFilterButtonChecked(int n) override { return n == m_iCheckedFilter; }
    void activateFirstVisiblePreset() override { ++m_iFirstVisible; }
    void setGreyScaleForAll(float hue, float intensity) override { m_grey = {hue, intensity}; }
    void setFilmTypeForAll(int id) override { m_filmTypes.append(id); }

    // One tile per ISO step: "percent ISO <n>" with the given result levels.
    void addIsoTiles(const QMap<int, float>& levels)
    {
        for (auto it = levels.begin(); it != levels.end(); ++it)
            m_tiles.insert(QStringLiteral("percent ISO %1").arg(it.key()), it.value());
    }

    HDRPostProcessingDockWidget* m_pDock = nullptr;
    bool m_bAnswer = true;
    bool m_bSafety = true;
    bool m_bPreviewMode = false;
    bool m_bMouseOverPreview = false;
    int m_iPainterResult = 0;
    int m_iPreviewToggles = 0;
    int m_iSeriesRecalculations = 0;
    // The thumbnail pause and the series recomputation, in call order.
    QStringList m_previewCalls;
    int m_iExports = 0;
    int m_iCloses = 0;
    int m_iFirstVisible = 0;
    int m_iCheckedFilter = -1;
    QStringList m_questions;
    QStringList m_painterNames;
    QStringList m_selected;
    QString m_sHighlighted;
    // The result display held and released, in call order; the selections
    // made while it was shown; for each held result drawn, the selections
    // made before it.
    QList<bool> m_holds;
    QList<int> m_heldResultsShown;
    bool m_bHeld = false;
    int m_iShownSelections = 0;
    QList<int> m_filterClicks;
    QList<int> m_filmTypes;
    QMap<QString, float> m_tiles;
    std::vector<float> m_weights;
    std::vector<float> m_grey;
    const uint16_t* m_pMaster = nullptr;
    const uint16_t* m_pResult = nullptr;
    QSize m_masterSize;
    QSize m_resultSize;
};

class DockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setPostProcessingDockHost(&m_host);
        m_pDock = std::make_unique<HDRPostProcessingDockWidget>(QStringLiteral("Expertenmodus"));
        m_host.m_pDock = m_pDock.get();
        m_pDock->setPostProcessing(&m_chain);
    }
    void TearDown() override
    {
        m_pDock.reset();
        setPostProcessingDockHost(nullptr);
    }

    // The template item of the kernel ("MP_calcPixel" + name).
    QListWidgetItem* templateItem(const char* kernel) const
    {
        const COperatorPages& pages = m_pDock->pages();
        const int t = int(pages.m_operatorKernels.indexOf(QString::fromLatin1(kernel)));
        EXPECT_GE(t, 0) << kernel;
        return t >= 0 ? pages.m_operatorItems[t] : nullptr;
    }
    int templateIndex(const char* kernel) const
    {
        return int(m_pDock->pages().m_operatorKernels.indexOf(QString::fromLatin1(kernel)));
    }
    const SOperatorControls& controls(const char* kernel) const
    {
        return *m_pDock->pages().m_operatorControls[templateIndex(kernel)];
    }
    // Adds operators of the kernels in order through the add slot.
    void addOperators(std::initializer_list<const char*> kernels)
    {
        for (const char* k : kernels)
            m_pDock->addNewOperator(templateItem(k));
    }
    _QListWidget* chosen() const { return m_pDock->m_pChosenFilterList; }
    void setChecked(int row, bool on)
    {
        chosen()->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }

    FakeDockHost m_host;
    CPostProcessing m_chain;
    std::unique_ptr<HDRPostProcessingDockWidget> m_pDock;
};

// Kernels the tests use: two denoise operators, a geometry-capable one with
// a layer combo and a colour one.
inline constexpr const char* kLumHD = "MP_calcPixelDeNoiseLumHD";
inline constexpr const char* kColorDenoise = "MP_calcPixelDeNoiseColor";
