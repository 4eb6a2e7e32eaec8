// The integer value controls of the widget library: the compound slider with
// captions and optional spin box, and the spin boxes with the library's focus
// and wheel rules.
#pragma once

#include "OpacityWidgets.h"

#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QWheelEvent>
#include <QWidget>

namespace GUI {

// Spin box without arrow buttons that remembers a default and a reference
// value and announces each distinct value once.
class CSpinBoxExt : public QSpinBox
{
    Q_OBJECT
public:
    // Starts at the middle of the range, with default, reference and announced values all equal to
    // it.
    CSpinBoxExt(QWidget* parent, int minimum, int maximum);

    // Clamps into the range; silent suppresses SigValueChanged but still records the value as
    // announced.
    void setValueClamped(int value, bool silent);
    void resetToDefault(bool silent);
    bool isAtDefault() const { return value() == m_iDefaultValue; }
    void setDefaultValue(int value);
    int defaultValue() const { return m_iDefaultValue; }
    void setReferenceValue(int value);
    int referenceValue() const { return m_iReferenceValue; }
    // True only while highlighting is on and the value equals the reference.
    bool isAtReference() const;
    void setHighlightChanges(bool on) { m_bHighlightChanges = on; }
    void setColor(const QColor& color) { m_Color = color; }
    // Replaces the arrow-hiding base; it takes effect at the next restyle (a value change while
    // visible, or showing the widget).
    void setBaseStyleSheet(const QString& sheet) { m_sBaseStyleSheet = sheet; }

    // The base sheet, plus a text colour rule while the value is off the reference with
    // highlighting on.
    QString wantedStyleSheet() const;

signals:
    // Sent once per distinct value, from user edits and from non-silent setValueClamped calls.
    void SigValueChanged();

public slots:
    // Connected to QSpinBox::valueChanged in the constructor.
    void ValueChanged();

protected:
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refreshStyle();

    int m_iDefaultValue = 0;
    int m_iReferenceValue = 0;
    // The last value announced or silently set; a signal is sent only when the value moves away
    // from it.
    int m_iLastEmittedValue = 0;
    bool m_bHighlightChanges = false;
    // Text colour used while the value differs from the reference.
    QColor m_Color = Qt::red;
    QString m_sBaseStyleSheet;
};

// Plain spin boxes with the library's focus and wheel rules.
template <typename Base>
class CSpinBoxBase : public Base
{
public:
    // Same input rules as CSpinBoxExt, but keeps the arrow buttons and the default style.
    explicit CSpinBoxBase(QWidget* parent = nullptr) : Base(parent)
    {
        this->setContextMenuPolicy(Qt::NoContextMenu);
        this->setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
        this->setKeyboardTracking(false);
        this->setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void wheelEvent(QWheelEvent* event) override
    {
        if (wheelAllowed(this, event))
            Base::wheelEvent(event);
    }
    void focusInEvent(QFocusEvent* event) override
    {
        focusInWheelRule(this);
        Base::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        focusOutWheelRule(this);
        Base::focusOutEvent(event);
    }
};

// Q_OBJECT sits on these concrete classes because moc cannot process a class template.
class CSpinBox : public CSpinBoxBase<QSpinBox>
{
    Q_OBJECT
public:
    explicit CSpinBox(QWidget* parent = nullptr) : CSpinBoxBase<QSpinBox>(parent) {}
};

class CDoubleSpinBox : public CSpinBoxBase<QDoubleSpinBox>
{
    Q_OBJECT
public:
    explicit CDoubleSpinBox(QWidget* parent = nullptr) : CSpinBoxBase<QDoubleSpinBox>(parent) {}
};

// Caption line above a slider over an integer range; its public value is a
// fraction 0..1 of the range.
class CSlider : public QWidget
{
    Q_OBJECT
public:
    CSlider(QWidget* parent, const QString& name, const QString& leftCaption, const QString& rightCaption);
    CSlider(QWidget* parent, const QString& name, const QString& leftCaption, const QString& rightCaption,
            const QString& unit, int minimum, int maximum, int spinBoxWidth);

    // Step size for a span of max - min; see the thresholds in the implementation.
    static int pageStepForRange(int range);

    float value() const;
    // The integer value after quantising and clamping.
    int currentValue() const { return m_iCurrentValue; }
    // fraction 0..1 is mapped onto the range; silent sets the value without any signal.
    void setValue(float fraction, bool silent);
    void setDefaultValue(float fraction);
    void setReferenceValue(float fraction);
    bool isAtReference() const;
    void setHighlightChanges(bool on);
    void setColor(const QColor& color);
    void setGrooveGradient(const QString& stops);
    void triggerAction(QAbstractSlider::SliderAction action);
    void setEnabledParts(bool enabled);
    // With tracking on, a drag sends SigValueChanged at each change; SigControlFinished still
    // waits for release.
    void setTracking(bool on) { m_bTracking = on; }
    void setOpacity(float opacity);
    // Steps below 2 turn quantising off; the current value is not re-quantised until it next
    // changes.
    void setQuantisation(int step) { m_iQuantisationStep = step; }
    int quantise(int value) const;

    COpacitySlider* slider() const { return m_pSlider; }
    CSpinBoxExt* spinBox() const { return m_pSpinBox; }
    COpacityLabel* nameLabel() const { return m_pNameLabel; }
    COpacityLabel* leftCaption() const { return m_pLeftCaption; }

signals:
    // Sent for each new integer value.
    void SigValueChanged();
    // Sent once after one or more value changes, when the interaction is complete.
    void SigControlFinished();

public slots:
    void SingleStepMinus();
    void SingleStepPlus();
    void SliderUpdated();
    void SpinBoxUpdated();

protected:
    // Consumes Return and Enter, taking focus out of the spin box.
    bool event(QEvent* event) override;

private:
    void build(const QString& name, const QString& leftCaption, const QString& rightCaption,
               const QString& unit, bool withSpinBox, int spinBoxWidth);
    void applyValue(int value);
    void emission(bool completed);

    int m_iMinimum = 0;
    int m_iMaximum = 100;
    // 1 means no quantising.
    int m_iQuantisationStep = 1;
    // Matches the middle of the default range; build overwrites both values.
    int m_iCurrentValue = 50;
    int m_iLastEmittedValue = 50;
    // Set when a spin box exists; setOpacity then forces full opacity.
    bool m_bAlwaysOpaque = false;
    bool m_bTracking = false;
    // True after SigValueChanged until the matching SigControlFinished.
    bool m_bFinishPending = false;
    COpacitySlider* m_pSlider = nullptr;
    // Null when the first constructor is used; every use checks it.
    CSpinBoxExt* m_pSpinBox = nullptr;
    COpacityLabel* m_pLeftCaption = nullptr;
    COpacityLabel* m_pNameLabel = nullptr;
    COpacityLabel* m_pRightCaption = nullptr;
    // Null without a spin box; setOpacity's lambda skips it.
    COpacityLabel* m_pUnitLabel = nullptr;
};

}  // namespace GUI
