// Widgets that paint with an adjustable opacity, and the controls that
// colour themselves while their value differs from a reference value.
#pragma once

#include <QCheckBox>
#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStyle>

class QTimer;

namespace GUI {

// Replaces every "COLOR_TAG" (and "COLOR_TAG0"/"COLOR_TAG1") of the library's
// highlight templates by a colour name (#rrggbb).
QString fillColorTag(const QString& sheet, const QColor& color);

// Applies a style sheet only when it differs from the widget's current one.
bool applyStyleSheetIfChanged(QWidget* widget, const QString& sheet);

// Opacity of a widget that its derived class paints with.
template <typename W>
class COpacityBase : public W
{
public:
    explicit COpacityBase(QWidget* parent = nullptr) : W(parent) {}
    // Read by each derived paintEvent through QPainter::setOpacity: 1.0 is opaque, and values are
    // meant to lie in 0..1. Assigning it does not schedule a repaint.
    float opacity = 1.0f;
};

class COpacityLabel : public COpacityBase<QLabel>
{
    Q_OBJECT
public:
    explicit COpacityLabel(const QString& text, QWidget* parent = nullptr);
    // Takes effect on the next show, not at once.
    void setStoredStyleSheet(const QString& sheet);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QString m_sStoredStyleSheet;
};

class COpacityGroupBox : public COpacityBase<QGroupBox>
{
    Q_OBJECT
public:
    explicit COpacityGroupBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class COpacityPushButton : public COpacityBase<QPushButton>
{
    Q_OBJECT
public:
    explicit COpacityPushButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class COpacitySlider : public COpacityBase<QSlider>
{
    Q_OBJECT
public:
    COpacitySlider(int minimum, int maximum, QWidget* parent = nullptr);

    // With silent, SigValueChanged is suppressed, but the value still counts as reported.
    void setValueClamped(int value, bool silent);
    // Restored by a double-click on the handle.
    void setDefaultValue(int value);
    int defaultValue() const { return m_iDefaultValue; }
    // The value at which the handle loses its highlight.
    void setReferenceValue(int value);
    int referenceValue() const { return m_iReferenceValue; }
    // Neither the switch nor the colour restyles now; the change shows at the next value change,
    // release or show.
    void setHighlightChanges(bool on) { m_bHighlightChanges = on; }
    void setColor(const QColor& color) { m_Color = color; }
    bool isAtReference() const;
    void setGrooveGradient(const QString& stops);
    // Enables rounding down to a multiple of the step when SingleStepPlus leaves the minimum.
    void setQuantisedStepping(bool on) { m_bQuantisedStepping = on; }
    QStyle::SubControls hoveredPart() const { return m_HoveredPart; }

    // The style sheet a refresh would apply now.
    QString wantedStyleSheet() const;

signals:
    // Fires once for each newly reached value, from user input or a non-silent setValueClamped.
    void SigValueChanged();
    void SigSliderReleased();

public slots:
    void SingleStepMinus();
    void SingleStepPlus();
    void ValueChanged();
    void SliderReleased();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QRect handleRect() const;
    QRect grooveRect() const;
    void updateHoveredPart(const QPoint& pos);
    void refreshStyle();
    void jumpTo(int x);

    bool m_bQuantisedStepping = false;
    // Set by a double-click reset so the release that follows does not jump.
    bool m_bDoubleClickReset = false;
    // Set when a release jumped; a double-click in the same click sequence then does not reset.
    bool m_bJumped = false;
    bool m_bHighlightChanges = false;
    int m_iDefaultValue = 0;
    int m_iReferenceValue = 0;
    // Value last reported, or silently recorded; the reference for the once-per-value rule.
    int m_iLastEmittedValue = 0;
    // Child of the slider, so Qt deletes it with the slider.
    QTimer* m_pKeyTimer = nullptr;
    // Either SC_SliderHandle or SC_None.
    QStyle::SubControls m_HoveredPart = QStyle::SC_None;
    QColor m_Color = Qt::red;
    // Groove gradient rule from setGrooveGradient; the highlight rules are appended to it.
    QString m_sBaseStyleSheet;
};

class CCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit CCheckBox(QWidget* parent = nullptr);

    // Same contract as COpacitySlider::setValueClamped.
    void setCheckedSilently(bool checked, bool silent);
    void setHighlightChanges(bool on) { m_bHighlightChanges = on; }
    // Like the slider's reference, this shows only at the next refresh.
    void setReferenceChecked(bool checked) { m_bReferenceChecked = checked; }
    void setColor(const QColor& color) { m_Color = color; }
    bool isAtReference() const;

signals:
    void SigValueChanged();

public slots:
    void Toggled(bool checked);

private:
    void refreshStyle();

    bool m_bHighlightChanges = false;
    bool m_bReferenceChecked = false;
    // State last reported, so that SigValueChanged fires once per real change.
    bool m_bLastEmitted = false;
    QColor m_Color = Qt::red;
    QString m_sBaseStyleSheet;
};

class CContextMenuPushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CContextMenuPushButton(QWidget* parent = nullptr);
    // The default of -1 keeps SigContextMenu from firing.
    void setId(int id) { m_iId = id; }
    void setOnlyWhenChecked(bool on) { m_bOnlyWhenChecked = on; }

signals:
    // globalPos is in screen coordinates, as taken from the context-menu event.
    void SigContextMenu(int id, QPoint globalPos);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    int m_iId = -1;
    bool m_bOnlyWhenChecked = false;
};

// The library's focus and wheel rule, shared by every value control: the
// wheel acts only while the control has the focus.
void focusInWheelRule(QWidget* widget);
void focusOutWheelRule(QWidget* widget);
// Returns false, and marks the event ignored, while the widget lacks focus.
bool wheelAllowed(QWidget* widget, QEvent* event);

}  // namespace GUI
