// An HDR operator dock on the shipped catalogue (or a fixture one), with a
// recording host and access to its controls.
#pragma once

#include "postprocessing/operators/HDROperatorDockWidget.h"
#include "postprocessing/operators/OperatorDockHost.h"
#include "postprocessing/operators/OperatorListWidget.h"

#include "GUI/Controls.h"
#include "GUI/HDRSlider.h"
#include "GUI/StyleSheet.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Records each command as a string in calls, in call order, so tests can compare whole sequences;
// each query returns a field the test sets beforehand.
struct CFakeOperatorDockHost : IOperatorDockHost
{
    QStringList calls;
    SRawDeghostState raw;
    // Optional maker of the series image; while it is empty, seriesImage returns null with a size
    // of 0 by 0.
    std::function<const uint16_t*(int*, int*)> image;
    bool hasSeries = false;
    float ratio = 1.0f;
    bool previewButton = false;
    // Value that ask returns; questions collects the title of each question asked.
    bool answer = true;
    QStringList questions;

    void syncDeghostFromOperatorDock() override { calls << "sync"; }
    SRawDeghostState rawDeghostState() const override { return raw; }
    void recalculateDeghosting(bool merge) override { calls << QStringLiteral("recalculate %1").arg(merge); }
    void clearDeghosting(bool merge) override { calls << QStringLiteral("clear %1").arg(merge); }
    void updateOperatorWithProgress() override { calls << "update"; }
    void saveDepthMap() override { calls << "depthmap"; }
    const uint16_t* seriesImage(int* width, int* height) override
    {
        *width = *height = 0;
        return image ? image(width, height) : nullptr;
    }
    bool seriesDynamicRange(float* r) const override
    {
        *r = ratio;
        return hasSeries;
    }
    bool previewModeButtonShown() const override { return previewButton; }
    void togglePreviewMode() override { calls << "toggle"; }
    void exportToHostApplication() override { calls << "export"; }
    void closeMainWindow() override { calls << "close"; }
    void countUsage(const QString& counter) override { calls << counter; }
    // The colour is stored as a property so tests can read which style a button got, without any
    // stylesheet work.
    void setGreenButtonStyle(QPushButton* button) override { button->setProperty("style", "green"); }
    void setRedButtonStyle(QPushButton* button) override { button->setProperty("style", "red"); }
    // Delegates to the global expander, so the dock gets real expanded sheets.
    QString expandStyleSheet(const QString& sheet) const override { return ::expandStyleSheet(sheet); }
    bool ask(QWidget*, const QString& title, const QString&) override
    {
        questions << title;
        return answer;
    }
};

// One place where tests reach the dock's member controls by short names.
class COperatorDockTest
{
public:
    using D = HDROperatorDockWidget;
    static _QListWidgetWithContextMenu* list(D& d) { return d.m_pOperatorList; }
    static GUI::CComboBox* presets(D& d) { return d.m_pPresetComboBox; }
    static GUI::CComboBox* smoothing(D& d) { return d.m_pSmoothingComboBox; }
    // Returns the slider for an operator row and a parameter entry, or null where that operator
    // has no slider at that entry.
    static HDRSlider* slider(D& d, int row, int entry) { return d.tableSlider(row, entry); }
    // The parameter stack holds one page per operator row.
    static QWidget* page(D& d, int row) { return d.m_pParameterStack->widget(row); }
    static HDRSlider* sigmoid(D& d) { return d.m_pSigmoidSlider; }
    static HDRSlider* depthSmooth(D& d) { return d.m_pDepthmapSmoothSlider; }
    static QPushButton* invert(D& d) { return d.m_pDepthmapInvertButton; }
    static QPushButton* mode1(D& d) { return d.m_pFusionMode1Button; }
    static QPushButton* mode2(D& d) { return d.m_pFusionMode2Button; }
    static GUI::CComboBox* fusion(D& d) { return d.m_pFusionComboBox; }
    static GUI::CComboBox* metric(D& d) { return d.m_pFusionMetricComboBox; }
    static QLabel* metricLabel(D& d) { return d.m_pFusionMetricLabel; }
    static QGroupBox* deghost(D& d) { return d.m_pDeGhostGroupBox; }
    static QCheckBox* local(D& d) { return d.m_pDeGhostLocalCheckBox; }
    static GUI::CComboBox* localMethod(D& d) { return d.m_pDeGhostLocalComboBox; }
    static HDRSlider* blend(D& d) { return d.m_pDeGhostBlendSlider; }
    static HDRSlider* sharpness(D& d) { return d.m_pDeGhostSlider; }
    static QCheckBox* panorama(D& d) { return d.m_pDeGhostPanoramaCheckBox; }
    static QLabel* rangeLabel(D& d) { return d.m_pDynamicRangeLabel; }
    static QLabel* curve(D& d) { return d.m_pSigmoidCurveLabel; }
    static QPushButton* sigmoidOptimalButton(D& d) { return d.m_pSigmoidOptimalButton; }
    // Always in the order LR, PS, PSE, cancel.
    static QList<QPushButton*> exportButtons(D& d)
    {
        return {d.m_pExportLRButton, d.m_pExportPSButton, d.m_pExportPSEButton, d.m_pExportCancelButton};
    }
};

class OperatorDockTest : public ::testing::Test
{
protected:
    // The host is installed before any dock is built, so construction already sees it.
    void SetUp() override { setOperatorDockHost(&host); }
    void TearDown() override
    {
        // The dock is destroyed before the host pointer is cleared, and the catalogue path goes
        // back to the shipped resource because some tests point it at a temporary file.
        dock.reset();
        setOperatorDockHost(nullptr);
        setHDROperatorCataloguePath(QStringLiteral(":/operators/HDROperators.xml"));
    }
    // Each call builds a fresh dock and destroys the one before it.
    HDROperatorDockWidget& open()
    {
        dock = std::make_unique<HDROperatorDockWidget>(QStringLiteral("HDR Algorithmen"));
        return *dock;
    }

    CFakeOperatorDockHost host;
    std::unique_ptr<HDROperatorDockWidget> dock;
};
