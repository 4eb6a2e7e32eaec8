// The slider control of operator parameters and numeric settings: a caption
// line (captions, name, spin box, unit) above a thin slider. The control is a
// QAbstractSlider holding the authoritative value and range; the inner
// slider and the spin box are views it keeps in step.
#pragma once

#include "SliderControls.h"

#include <QAbstractSlider>
#include <QLabel>
#include <QSlider>

class QSpacerItem;

// The inner slider: groove clicks jump to the clicked place, keys are rate
// limited, the wheel acts only while focused.
class _QSlider : public QSlider
{
public:
    explicit _QSlider(QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    double m_dKeyInterval = 100.0;
    double m_dLastKeyTime = 0.0;
};

class HDRSlider : public QAbstractSlider
{
    Q_OBJECT
public:
    // Full form.
    HDRSlider(QWidget* parent, const QString& name, const QString& leftCaption, const QString& rightCaption,
              const QString& unit, int minimum, int maximum, int singleStep, int quantisation, bool tracking,
              const QString& gradientStops, bool centred);
    // Percent form: 0..100 with "%" as unit.
    HDRSlider(QWidget* parent, const QString& name, const QString& leftCaption, const QString& rightCaption,
              bool centred);
    // Captions only: no name, spin box or unit.
    HDRSlider(QWidget* parent, const QString& leftCaption, const QString& rightCaption);

    static int automaticSingleStep(int minimum, int maximum);

    void setValueQuantised(int v);
    void setValueNormalized(float t);
    void setValueNormalizedSilently(float t);
    void setValueNormalizedRounded(float t);
    float valueNormalized() const;
    float valueNormalizedClamped() const;
    void setDefaultValue(int d);
    void setDefaultValueNormalized(float t);
    void setDefaultValueNormalizedRounded(float t);
    float defaultValueNormalized() const;
    int defaultValue() const { return m_iDefaultValue; }
    void resetToDefault();

    void setName(const QString& name);
    QString name() const { return m_sName; }
    QString unitText() const { return m_sUnit; }
    void setGrooveGradient(const QString& stops);
    void setSpinBoxWidth(int width);
    void setSpinBoxVisible(bool visible);
    void setEnabledSilently(bool enabled);
    void setRadius(bool on) { m_bRadius = on; }
    void setDoubleClickReset(bool on) { m_bDoubleClickReset = on; }
    void setControlTracking(bool on) { m_bTracking = on; }
    unsigned quantisationStep() const { return m_uQuantisation; }

    GUI::CSpinBox* spinBox() const { return m_pSpinBox; }
    _QSlider* innerSlider() const { return m_pSlider; }
    QLabel* nameLabel() const { return m_pNameLabel; }

signals:
    void valueUpdated();
    void controlUpdated();
    void controlFinished();

public slots:
    void spinboxUpdated();
    void sliderUpdated();
    void sliderClicked();
    void setValue(int value) { QAbstractSlider::setValue(value); }
    void setEnabled(bool enabled) { QWidget::setEnabled(enabled); }
    void updateSpinBoxValue(int value);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void init(const QString& leftCaption, const QString& rightCaption, int minimum, int maximum,
              int singleStep, int quantisation, const QString& stops, bool centred, bool withSpinBox);
    void announceIfNew();
    void rescaleRadius();
    void yieldNameRoom();

    GUI::CSpinBox* m_pSpinBox = nullptr;
    _QSlider* m_pSlider = nullptr;
    QLabel* m_pLeftCaption = nullptr;
    QLabel* m_pRightCaption = nullptr;
    QLabel* m_pNameLabel = nullptr;
    QLabel* m_pUnitLabel = nullptr;
    QSpacerItem* m_pSpacerLeft = nullptr;
    QSpacerItem* m_pSpacerRight = nullptr;
    bool m_bFontsApplied = false;
    double m_dLastPressTime = 0.0;
    int m_iDefaultValue = 0;
    unsigned m_uQuantisation = 1;
    bool m_bTracking = false;
    bool m_bDoubleClickReset = true;
    QString m_sName;
    QString m_sUnit;
    int m_iBaseMinimum = 0;
    int m_iBaseMaximum = 0;
    int m_iLastEmittedValue = 2147483647;
    bool m_bRadius = false;
};
