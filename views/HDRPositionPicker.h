// The control of an operator's non-scalar values: a position, a line, three
// points, a curve of six points, a colour or the geometry sets. It keeps a
// current and a default block of 128 points, draws them over a small picture,
// lets the mouse drag them, shows spin boxes for positions and colours, can
// pick a position or colour from the main preview, and for curves offers the
// presets of its family and curve files. valueUpdated() follows every change
// the user makes.
#pragma once

#include "ViewTypes.h"

#include "GUI/GlobalState.h"

#include <QWidget>

#include <vector>

class HDRPositionPickerLabel;
class QLabel;
class QPushButton;
class QSpinBox;
class QStackedWidget;
namespace GUI {
class CComboBox;
}

class HDRPositionPicker : public QWidget, public IGlobalStateReceiver {
    Q_OBJECT
public:
    HDRPositionPicker(int kind, const QString& title, QWidget* parent = nullptr,
                      int splineFamily = 0);

    void setMode(int kind);
    void updateImageLimits();
    void setPositionType(int type) { m_iPositionType = type; }
    void setSplineColor(int colour) { m_iSplineColor = colour; }

    void setDefaultPoint(float x, float y, int n);
    void setDefaultColor(float r, float g, float b);
    void setColor(float r, float g, float b);
    void setDefaultColorValues(int r, int g, int b);
    void setColorValues(int r, int g, int b);
    void setPoint(float x, float y, int n);
    void setPointConstrained(float x, float y, int n);
    QPointF constrainPoint(float x, float y, int n) const;

    // One geometry record (eight values) as points 4n .. 4n + 3; records
    // outside 0..31 are neither written nor read.
    void setGeometryPoints(const float values[8], int n);
    void getGeometryValues(float* const places[8], int n) const;

    void copyValues(void* destination) const;
    void copyDefaultValues(void* destination) const;
    void resetToDefaults(bool redraw);
    void updatePicture();
    void emitValueUpdated() { emit valueUpdated(); }

    // Curves.
    void setSplinePreset(int family, int index);
    int matchSplinePreset();
    bool saveSpline(const QString& path) const;
    bool loadSpline(const QString& path);

    int kind() const { return m_iKind; }
    int activePoint() const { return m_iActivePoint; }
    const SPickerBlock& values() const { return m_Current; }
    const SPickerBlock& defaultValues() const { return m_Default; }
    QSpinBox* spinBox(int i) const { return m_pSpinBoxes[i]; }
    QPushButton* pipetteButton() const { return m_pPipetteButton; }
    QPushButton* positionButton() const { return m_pPositionButton; }
    GUI::CComboBox* presetCombo() const { return m_pPresetCombo; }
    HDRPositionPickerLabel* picture() const { return m_pPicture; }

    // Pick capture (IGlobalStateReceiver).
    void begin() override;
    void end() override;
    bool handleEvent(QObject* watched, QEvent* event) override;

signals:
    void valueUpdated();

public slots:
    void spinboxEditingFinished();
    void comboBoxIndexChanged(int index);
    void mouseMove(float x, float y);
    void mouseDrag(float x, float y);
    void mousePress(float x, float y);
    void mouseRelease(float x, float y);
    void pipetteButtonClicked();
    void OnPositionButtonClicked();
    void toClipboardButtonClicked();
    void fromClipboardButtonClicked();
    void saveButtonClicked();
    void loadButtonClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildValuePage();
    void buildSplineButtons();
    void showColorInSpinBoxes();
    void setSpinBoxSilently(int i, int value);
    void setPresetComboSilently(int index);
    void loadSplinePresetPoints(int index);
    bool pickAt(QObject* watched, const QPointF& position);
    void pickColor(const QLabel* label, const QPointF& position);
    void pickPosition(const QLabel* label, const QPointF& position);
    void startCapture(QPushButton* button, bool& endedHere);
    void curveLoaded();

    bool m_bAdjusted = false;
    int m_iKind = ePICKER_POSITION;
    SPickerBlock m_Current;
    SPickerBlock m_Default;
    int m_iSplineFamily = 0;
    int m_iSplinePreset = 1;
    int m_iSplineColor = 0;
    int m_iPositionType = 0;
    int m_iActivePoint = -1;

    QLabel* m_pTitle = nullptr;
    QStackedWidget* m_pStack = nullptr;
    QWidget* m_pValuePage = nullptr;
    QPushButton* m_pPipetteButton = nullptr;
    QPushButton* m_pPositionButton = nullptr;
    QLabel* m_pValueLabels[3] = {};
    QSpinBox* m_pSpinBoxes[3] = {};
    GUI::CComboBox* m_pPresetCombo = nullptr;
    HDRPositionPickerLabel* m_pPicture = nullptr;
    std::vector<uint32_t> m_Diagram;  // grows only

    bool m_bPressHandled = false;
    bool m_bPipetteEndedHere = false;
    bool m_bPositionEndedHere = false;
};
