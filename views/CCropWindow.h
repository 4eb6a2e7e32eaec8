// The modal dialog in which the user places a crop frame on the current
// image, optionally bound to an aspect preset, with composition helpers and
// a subtitle. Show() returns whether the user accepted and the frame as
// fractions of the image with the subtitle settings; the window itself never
// changes an image. Mode 0 crops result images, mode 1 the exposure series.
#pragma once

#include "CAspectRatio.h"
#include "ViewTypes.h"

#include "GUI/Dialogs.h"
#include "Helper/HelperBuffers.h"

class CCropLabel;
class CShortcutSettings;
class QButtonGroup;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace GUI {
class CComboBox;
}

class CCropWindow : public GUI::CDialog {
    Q_OBJECT
public:
    CCropWindow(QWidget* parent, int mode);

    SCropResult Show();
    void SetupShortcuts(CShortcutSettings* settings);
    // Paints a crop setting's subtitle onto the painter's whole device, never
    // with a box; nothing on a device narrower or lower than 1 pixel.
    void PaintSubtitle(QPainter* painter, const SCropData* data);
    void Reset();
    void Update(quint32 flags);

    // For the window's own tests.
    int mode() const { return m_iMode; }
    int handleSize() const { return m_iHandleSize; }
    const SCropData& data() const { return m_Data; }
    const CAspectRatio& aspect() const { return m_Aspect; }
    CCropLabel* label() const { return m_pLabel; }
    GUI::CComboBox* aspectCombo() const { return m_pAspectCombo; }
    QDoubleSpinBox* valueSpinBox(int which) const { return which ? m_pValueB : m_pValueA; }
    QPushButton* acceptButton() const { return m_pAcceptButton; }
    QPushButton* resetAspectButton() const { return m_pResetAspectButton; }
    QLineEdit* subtitleEdit() const { return m_pSubtitle; }
    QWidget* subtitleRow() const { return m_pSubtitleRow; }
    QButtonGroup* helperGroup() const { return m_pHelperGroup; }
    uint32_t canvasCapacity() const { return m_Canvas.Count(); }

public slots:
    void OnUpdate(quint32 flags);
    void OnAspectSelected(int index);
    void OnAspectValueChanged(int which);
    void OnAspectReset();
    void OnHelperChanged(int id);
    void OnEnableCenter(bool on);
    void OnHelperFlipX(bool on);
    void OnHelperFlipY(bool on);
    void OnBackgroundChanged(bool on);
    void OnSubTitleChanged(const QString& text);
    void OnSizeChanged(int id);
    void OnPositionChanged(int id);
    void OnResetClicked();
    void OnAccept();
    void OnReject();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    class QHBoxLayout* buildAspectRow();
    QWidget* buildSubtitleRow();
    class QHBoxLayout* buildButtonRow();
    QPushButton* iconButton(const QString& icon, const char* tip, int w, int h, bool checkable);
    QDoubleSpinBox* valueBox(const char* tip, int which);
    struct SIconButton {
        const char* icon;
        const char* tip;
    };
    QButtonGroup* iconGroup(class QHBoxLayout* row, std::initializer_list<SIconButton> buttons,
                            const QSize& size, Qt::Alignment align, void (CCropWindow::*slot)(int));
    void SetUpAspectRatios();
    void ResetAspectControls();
    void UpdateControls(bool moveFocus);
    void restartSelection();
    bool renderCanvas();
    void logResult(const SCropResult& result) const;

    int m_iMode;
    int m_iWidth = 0;
    int m_iHeight = 0;
    int m_iHandleSize = 3;
    SCropData m_Data;
    Helper::CGrowingBuffer<unsigned int> m_Canvas;
    CAspectRatio m_Aspect;
    CCropLabel* m_pLabel = nullptr;
    QLineEdit* m_pSubtitle = nullptr;
    QPushButton* m_pBackgroundButton = nullptr;
    QPushButton* m_pAcceptButton = nullptr;
    QButtonGroup* m_pPositionGroup = nullptr;
    QButtonGroup* m_pSizeGroup = nullptr;
    QWidget* m_pSubtitleRow = nullptr;
    QDoubleSpinBox* m_pValueA = nullptr;
    QDoubleSpinBox* m_pValueB = nullptr;
    QLabel* m_pColon = nullptr;
    QPushButton* m_pResetAspectButton = nullptr;
    QButtonGroup* m_pHelperGroup = nullptr;
    QPushButton* m_pCenterButton = nullptr;
    QPushButton* m_pFlipXButton = nullptr;
    QPushButton* m_pFlipYButton = nullptr;
    GUI::CComboBox* m_pAspectCombo = nullptr;
};
