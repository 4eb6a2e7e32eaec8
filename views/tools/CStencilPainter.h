// The stencil painter: removes scratches and sensor dust from the current
// post-processing result with circular clone corrections, on a zoomable view
// with an overview and a column of controls. The corrections are shown on the
// painter's own copy of the image; the image it was given is only read. The
// units stay with the document (project file and undo points); a chain run
// draws them over its result while the engine's stencil switch is on.
#pragma once

#include "StencilTable.h"

#include "GUI/CThreadSafePixmap.h"
#include "GUI/Dialogs.h"
#include "GUI/Helpers.h"
#include "Helper/HelperBuffers.h"

#include <functional>
#include <memory>

class CStencilLabel;
class CStencilProject;
class CStencilPainterRadarLabel;
class HDRSlider;
class QPushButton;

namespace GUI {
class COpacityGroupBox;
class COpacityLabel;
class COpacityPushButton;
class CSlider;
}  // namespace GUI

class CStencilPainter : public GUI::CDialog
{
    Q_OBJECT
public:
    explicit CStencilPainter(QWidget* parent = nullptr);
    ~CStencilPainter() override;

    // Runs the painter for an RGB48 image; true when the user closed it,
    // false when it was closed from outside or did not open.
    bool Show(unsigned short* data, int width, int height);
    // Defaults for a new project (no units, "Stencil an/aus" on); a visible
    // painter is closed first.
    void reset();
    bool allocateBuffers(int width, int height);
    void freeBuffers();
    QPixmap pixmap(int index);
    SStencilData newStencilData() const { return m_NewStencil; }
    const SImageView& sourceView() const { return m_Source; }
    void refresh();
    void updateControls();
    void applySelectedSize(bool finished);
    void applyBestMatch(bool toggle);
    // Whether destructive actions ask first (the options' security queries).
    void setSafetyPrompts(std::function<bool()> enabled) { m_SafetyPrompts = std::move(enabled); }

    bool m_bNewStencilMode = false;
    bool m_bPointerInside = false;
    bool m_bShowSources = false;

    CStencilLabel* imageLabel() const { return m_pImageLabel; }
    CStencilProject& project() const { return *m_pProject; }
    CStencilPainterRadarLabel* overview() const { return m_pRadarLabel; }
    QPushButton* recalcAllButton() const { return m_pRecalcAllButton; }
    QPushButton* deleteAllButton() const { return m_pDeleteAllButton; }
    QPushButton* finishButton() const { return m_pFinishButton; }
    GUI::COpacityPushButton* newStencilButton() const { return m_pNewStencilButton; }
    GUI::COpacityPushButton* bestMatchButton() const { return m_pBestMatchButton; }
    GUI::COpacityPushButton* deleteButton() const { return m_pDeleteButton; }
    GUI::CSlider* zoomSlider() const { return m_pZoomSlider; }
    GUI::CSlider* selectedSizeSlider() const { return m_pSizeSlider; }
    GUI::COpacityGroupBox* unitsGroup() const { return m_pUnitsGroup; }

public slots:
    void OnUpdate();
    void OnSetNewStencil(bool on);
    void OnCreatePixmap();
    void OnZoomUpdated();
    void OnEnableVariation(bool on);
    void OnVariationIntensityUpdated();
    void OnEnableStencils(bool on);
    void OnShowSources(bool on);
    void OnRecalcAll();
    void OnDeleteAll();
    void OnNewStencil(bool on);
    void OnNewSizeUpdated();
    void OnSizeUpdated();
    void OnSizeUpdateFinished();
    void OnBestMatch();
    void OnToggleBestMatch();
    void OnDeleteSelected();
    void OnFinish();
    void OnSelectOther(int forward);
    void OnMoveStencil(int index);
    void OnSizePlus();
    void OnSizeMinus();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildViewGroup(class QVBoxLayout* column);
    void buildUnitsGroup(class QVBoxLayout* column);
    bool confirm(const char* title, const char* text, const char* suppressedLine);
    QPushButton* button(const char* icon, QSize size, const char* tip, bool checkable);

    float m_fVariationIntensity = 0.5f;
    bool m_bPixmapDirty = true;
    bool m_bVariation = false;
    bool m_bStencilsOn = true;
    SImageView m_Source;
    SStencilData m_NewStencil;
    Helper::CGrowingBuffer<unsigned int> m_Display;
    Helper::CGrowingBuffer<unsigned short> m_Work;
    std::unique_ptr<CThreadSafePixmap> m_apPixmap[2];
    std::function<bool()> m_SafetyPrompts;
    std::unique_ptr<CStencilProject> m_pProject;

    CStencilLabel* m_pImageLabel = nullptr;
    CStencilPainterRadarLabel* m_pRadarLabel = nullptr;
    GUI::CSlider* m_pZoomSlider = nullptr;
    QPushButton* m_pVariationButton = nullptr;
    HDRSlider* m_pIntensitySlider = nullptr;
    QPushButton* m_pStencilsButton = nullptr;
    QPushButton* m_pSourcesButton = nullptr;
    QPushButton* m_pRecalcAllButton = nullptr;
    QPushButton* m_pDeleteAllButton = nullptr;
    GUI::COpacityGroupBox* m_pUnitsGroup = nullptr;
    GUI::COpacityPushButton* m_pNewStencilButton = nullptr;
    GUI::CSlider* m_pNewSizeSlider = nullptr;
    GUI::COpacityLabel* m_pSelectedCaption = nullptr;
    GUI::CSlider* m_pSizeSlider = nullptr;
    GUI::COpacityPushButton* m_pBestMatchButton = nullptr;
    GUI::COpacityPushButton* m_pDeleteButton = nullptr;
    QPushButton* m_pFinishButton = nullptr;
};
