// The common part of the RAW module's pictures (the main preview and the
// exposure thumbnails): preparing a work buffer from an exposure, starting
// one calculation at a time, showing its result and the busy spinner timing.
#pragma once

#include "CRawModuleCalcThread.h"

#include "GUI/Controls.h"
#include "GUI/Helpers.h"
#include "Helper/HelperBuffers.h"

#include <QTimer>

#include <cstdint>

class CRawModuleLabel : public GUI::CBaseLabel {
    Q_OBJECT
public:
    CRawModuleLabel(QWidget* parent, bool thumbnail);
    ~CRawModuleLabel() override;

    // The grow-only buffer this label's calculations write into.
    virtual Helper::CGrowingBuffer<uint16_t>& resultBuffer() = 0;
    // Called after a buffer was shown.
    virtual void resultShown(const SImageView& view) { Q_UNUSED(view); }
    // The main preview develops the full-size image while this is false.
    virtual bool usesPreviewImage() const { return true; }

    void startCalculation(const SRawModuleCalcJob& job);
    // Prepares the buffer from an exposure of the current series and starts
    // its calculation; nothing while one runs or for an index outside the
    // series.
    void calculatePreview(int exposureIndex, const SRawModuleData& values);
    // A request: with changed a new result is wanted now; otherwise a
    // pending one is retried.
    void requestPreview(bool changed, int exposureIndex, const SRawModuleData& values);
    void showBuffer(const SImageView& view);
    void clearPixmap() { setPixmap(QPixmap()); }
    // Back to no calculation state and nothing shown.
    void resetCalculationState();

    bool isPending() const { return m_bPending; }
    bool isCalculating() const { return m_bCalculating; }
    bool isSpinnerVisible() const { return m_bSpinnerVisible; }
    int spinnerStep() const { return m_iSpinnerStep; }
    int exposureIndex() const { return m_iExposureIndex; }
    int shownBuffer() const { return m_iShownBuffer; }
    const SImageView& resultView() const { return m_Result; }

signals:
    void SigUpdate(quint32 mask);

public slots:
    void OnProgressTimeout();
    void OnCalcFinished();

protected:
    void paintEvent(QPaintEvent* event) override;
    // The busy spinner and, for the main picture, the progress ring.
    void paintLabel(QPainter& painter);
    void paintProgressRing(QPainter& painter, int radius);
    // May the label start a calculation now (thumbnails: only when seen).
    virtual bool mayCalculate() const { return true; }

    bool m_bThumbnail = false;
    bool m_bPending = false;
    bool m_bCalculating = false;
    bool m_bSpinnerVisible = false;
    int m_iSpinnerStep = 0;
    int m_iExposureIndex = -1;
    int m_iShownBuffer = 0;
    SImageView m_Source;
    SImageView m_Result;
    QTimer* m_pDelayTimer = nullptr;
    QTimer* m_pTickTimer = nullptr;
};
