/*
 * Implements a spin box that announces each distinct value once and colours its text while it
 * differs from a reference value. It also implements a compound slider that keeps a COpacitySlider
 * and an optional CSpinBoxExt in step on one integer value. Both child controls report to the
 * slider's slots. Those slots pass the value through applyValue, which quantises it, clamps it and
 * writes it back into both children silently, and then through emission. emission sends
 * SigValueChanged for a new value and SigControlFinished once the interaction is complete. The
 * slider's public value is a fraction of its range, converted with lerpIntClamped.
 */
#include "SliderControls.h"

#include "Helpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <cstdio>

namespace GUI {

// ---- CSpinBoxExt --------------------------------------------------------------

CSpinBoxExt::CSpinBoxExt(QWidget* parent, int minimum, int maximum) : QSpinBox(parent)
{
    setRange(minimum, maximum);
    // Integer division truncates, so range 0..100 starts at 50 and -5..4 starts at 0.
    const int middle = (minimum + maximum) / 2;
    setValue(middle);
    // All three tracked values start equal to the shown value, so nothing is announced and nothing
    // is highlighted until the value moves.
    m_iDefaultValue = m_iReferenceValue = m_iLastEmittedValue = middle;
    // The zero-size arrow rules stay in every sheet wantedStyleSheet builds, so recolouring never
    // brings the arrows back.
    m_sBaseStyleSheet = QStringLiteral("QSpinBox::up-button { width: 0px; height: 0px; } "
                                       "QSpinBox::down-button { width: 0px; height: 0px; }");
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setContextMenuPolicy(Qt::NoContextMenu);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    // Without keyboard tracking, valueChanged fires only when typing is committed (Return or focus
    // loss), not at each keystroke.
    setKeyboardTracking(false);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QSpinBox::valueChanged, this, &CSpinBoxExt::ValueChanged);
}

void CSpinBoxExt::setValueClamped(int value, bool silent)
{
    // Blocking signals stops setValue from reaching ValueChanged, so that silent can suppress the
    // announcement here; the earlier blocked state is restored, not simply cleared.
    const bool old = blockSignals(true);
    setValue(clampInt(value, minimum(), maximum()));
    blockSignals(old);
    if (this->value() != m_iLastEmittedValue) {
        if (!silent)
            emit SigValueChanged();
        // The value counts as announced even when silent, so a later ValueChanged with the same
        // value stays quiet.
        m_iLastEmittedValue = this->value();
    }
    // Restyling is skipped while hidden because showEvent restyles on show.
    if (isVisible())
        refreshStyle();
}

void CSpinBoxExt::resetToDefault(bool silent)
{
    if (value() != m_iDefaultValue)
        setValueClamped(m_iDefaultValue, silent);
}

// Default and reference are clamped to the range at the time of the call; a later setRange does
// not re-clamp them.
void CSpinBoxExt::setDefaultValue(int value) { m_iDefaultValue = clampInt(value, minimum(), maximum()); }
void CSpinBoxExt::setReferenceValue(int value) { m_iReferenceValue = clampInt(value, minimum(), maximum()); }
// With highlighting off this reports false even when the value equals the reference.
bool CSpinBoxExt::isAtReference() const { return m_bHighlightChanges && value() == m_iReferenceValue; }

QString CSpinBoxExt::wantedStyleSheet() const
{
    // The colour rule is added only while highlighting is on and the value is off the reference;
    // otherwise the plain base sheet restores the normal colour.
    if (m_bHighlightChanges && value() != m_iReferenceValue)
        return m_sBaseStyleSheet + fillColorTag(QStringLiteral("QSpinBox { color: COLOR_TAG; }"), m_Color);
    return m_sBaseStyleSheet;
}

void CSpinBoxExt::refreshStyle() { applyStyleSheetIfChanged(this, wantedStyleSheet()); }

void CSpinBoxExt::ValueChanged()
{
    if (isVisible())
        refreshStyle();
    if (value() != m_iLastEmittedValue) {
        m_iLastEmittedValue = value();
        emit SigValueChanged();
    }
}

// Wheel events reach QSpinBox only when the library's wheelAllowed helper permits them for this
// widget.
void CSpinBoxExt::wheelEvent(QWheelEvent* event)
{
    if (wheelAllowed(this, event))
        QSpinBox::wheelEvent(event);
}

void CSpinBoxExt::focusInEvent(QFocusEvent* event)
{
    // The library's focus wheel rule runs before Qt's own focus handling.
    focusInWheelRule(this);
    QSpinBox::focusInEvent(event);
}

void CSpinBoxExt::focusOutEvent(QFocusEvent* event)
{
    focusOutWheelRule(this);
    QSpinBox::focusOutEvent(event);
}

void CSpinBoxExt::showEvent(QShowEvent* event)
{
    // Catches style changes skipped while hidden by setValueClamped and ValueChanged.
    refreshStyle();
    QSpinBox::showEvent(event);
}

// ---- CSlider ----------------------------------------------------------------

CSlider::CSlider(QWidget* parent, const QString& name, const QString& leftCaption,
                 const QString& rightCaption)
    : QWidget(parent)
{
    // This constructor keeps the member range 0..100 and builds no spin box or unit label.
    build(name, leftCaption, rightCaption, QString(), false, 0);
}

CSlider::CSlider(QWidget* parent, const QString& name, const QString& leftCaption, const QString& rightCaption,
                 const QString& unit, int minimum, int maximum, int spinBoxWidth)
    : QWidget(parent), m_iMinimum(minimum), m_iMaximum(maximum)
{
    build(name, leftCaption, rightCaption, unit, true, spinBoxWidth);
}

// Maps the span max - min to a step size. For example, 100 gives 5, 1000 gives 50, 20000 gives
// 1000 and 29 gives 1; build uses the result as the slider's single step.
int CSlider::pageStepForRange(int d)
{
    if (d > 14999) return 1000;
    if (d > 7499) return 500;
    if (d > 2999) return 250;
    if (d > 1499) return 100;
    if (d > 749) return 50;
    if (d > 299) return 25;
    if (d > 149) return 10;
    if (d >= 60) return 5;
    if (d >= 30) return 2;
    return 1;
}

// Helper for rows with no margins or spacing, so the caption line packs tightly above the slider.
static QHBoxLayout* flatRow()
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    return row;
}

void CSlider::build(const QString& name, const QString& leftCaption, const QString& rightCaption,
                    const QString& unit, bool withSpinBox, int spinBoxWidth)
{
    const int middle = (m_iMinimum + m_iMaximum) / 2;
    m_iCurrentValue = m_iLastEmittedValue = middle;
    m_bAlwaysOpaque = withSpinBox;

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    main->addSpacing(4);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    // Three cells in one grid row. The left cell holds the left caption, plus the name label when
    // there is a spin box. The middle cell holds either the name or a small spacing. The right
    // cell holds the spin box and unit (when present), a stretch and the right caption.
    QHBoxLayout* cells[3] = {flatRow(), flatRow(), flatRow()};
    for (int i = 0; i < 3; ++i)
        grid->addLayout(cells[i], 0, i);
    main->addLayout(grid);
    QHBoxLayout* sliderRow = flatRow();
    main->addLayout(sliderRow);

    m_pLeftCaption = new COpacityLabel(leftCaption, this);
    m_pRightCaption = new COpacityLabel(rightCaption, this);
    m_pNameLabel = new COpacityLabel(name, this);
    m_pLeftCaption->setStoredStyleSheet(QStringLiteral("font: 9px;"));
    m_pRightCaption->setStoredStyleSheet(QStringLiteral("font: 9px;"));
    m_pNameLabel->setStoredStyleSheet(QStringLiteral("font: 10px;"));

    cells[0]->addWidget(m_pLeftCaption, 0, Qt::AlignLeft | Qt::AlignBottom);
    cells[0]->addStretch();
    if (withSpinBox) {
        cells[0]->addWidget(m_pNameLabel, 0, Qt::AlignRight | Qt::AlignVCenter);
        cells[1]->addSpacing(2);
        m_pSpinBox = new CSpinBoxExt(this, m_iMinimum, m_iMaximum);
        if (spinBoxWidth > 0)
            m_pSpinBox->setFixedWidth(spinBoxWidth);
        // Set silently so that building emits nothing; the spin box's announced value also becomes
        // the middle.
        m_pSpinBox->setValueClamped(middle, true);
        connect(m_pSpinBox, &CSpinBoxExt::SigValueChanged, this, &CSlider::SpinBoxUpdated);
        m_pUnitLabel = new COpacityLabel(unit, this);
        m_pUnitLabel->setStoredStyleSheet(QStringLiteral("font: 10px;"));
        cells[2]->addWidget(m_pSpinBox, 0, Qt::AlignLeft | Qt::AlignVCenter);
        cells[2]->addSpacing(2);
        cells[2]->addWidget(m_pUnitLabel, 0, Qt::AlignLeft | Qt::AlignVCenter);
    } else {
        cells[1]->addWidget(m_pNameLabel, 0, Qt::AlignCenter);
    }
    cells[2]->addStretch();
    cells[2]->addWidget(m_pRightCaption, 0, Qt::AlignRight | Qt::AlignBottom);

    m_pSlider = new COpacitySlider(m_iMinimum, m_iMaximum, this);
    m_pSlider->setValueClamped(middle, true);
    sliderRow->addWidget(m_pSlider);
    connect(m_pSlider, &COpacitySlider::SigValueChanged, this, &CSlider::SliderUpdated);
    // Release is routed here too, so a drag with tracking off, or a pending finish, is completed
    // when the handle is let go, even if the value did not change then.
    connect(m_pSlider, &COpacitySlider::SigSliderReleased, this, &CSlider::SliderUpdated);
    // The clamp only bounds pageStepForRange's result, which already lies within 1..1000.
    m_pSlider->setSingleStep(clampInt(pageStepForRange(m_iMaximum - m_iMinimum), 1, 1000));

    // Pushes the initial opacity to every part; with a spin box the parts stay fully opaque.
    setOpacity(1.0f);
}

float CSlider::value() const
{
    const int range = m_iMaximum - m_iMinimum;
    if (range <= 0)
        return 0.0f;
    // For example, range 0..200 at current value 50 gives 0.25; an empty or inverted range gives
    // 0.
    return clampFloat(float(m_iCurrentValue - m_iMinimum) / float(range), 0.0f, 1.0f);
}

int CSlider::quantise(int value) const
{
    const int step = m_iQuantisationStep;
    if (step < 2)
        return value;
    // o is the grid point nearest zero that is in line with the minimum, so the quantised grid
    // always passes through m_iMinimum.
    const int o = m_iMinimum - step * roundToInt(float(m_iMinimum) / float(step));
    // For example, minimum 3 and step 5: o = 3 - 5*1 = -2, and 14 maps to -2 + 5*round(3.2) = 13,
    // on the grid -2, 3, 8, 13, 18.
    return o + step * roundToInt(float(value - o) / float(step));
}

void CSlider::applyValue(int value)
{
    // Quantising comes first and clamping second, because rounding can land one step beyond the
    // range.
    const int v = clampInt(quantise(value), m_iMinimum, m_iMaximum);
    m_pSlider->setValueClamped(v, true);
    if (m_pSpinBox)
        m_pSpinBox->setValueClamped(v, true);
    m_iCurrentValue = v;
}

void CSlider::emission(bool completed)
{
    if (m_iCurrentValue != m_iLastEmittedValue) {
        m_iLastEmittedValue = m_iCurrentValue;
        // A new value opens a pending finish, so SigControlFinished follows once, at the next
        // completed call.
        m_bFinishPending = true;
        emit SigValueChanged();
    }
    if (completed && m_bFinishPending) {
        m_bFinishPending = false;
        emit SigControlFinished();
    }
}

void CSlider::SliderUpdated()
{
    applyValue(m_pSlider->value());
    // While the handle is held with tracking off, the value is applied but nothing is emitted; on
    // release, emission(true) announces the final value and the finish together.
    if (!m_pSlider->isSliderDown())
        emission(true);
    else if (m_bTracking)
        emission(false);
}

void CSlider::SpinBoxUpdated()
{
    applyValue(m_pSpinBox->value());
    // A committed spin box value is always a completed interaction.
    emission(true);
}

void CSlider::setValue(float fraction, bool silent)
{
    applyValue(lerpIntClamped(m_iMinimum, m_iMaximum, fraction));
    if (silent) {
        // A silent set marks the value as already announced and drops any pending finish, so the
        // next interaction compares against it.
        m_iLastEmittedValue = m_iCurrentValue;
        m_bFinishPending = false;
        return;
    }
    emission(true);
}

void CSlider::setDefaultValue(float fraction)
{
    // Default and reference go to the slider only; the spin box keeps its own.
    m_pSlider->setDefaultValue(lerpIntClamped(m_iMinimum, m_iMaximum, fraction));
}

void CSlider::setReferenceValue(float fraction)
{
    m_pSlider->setReferenceValue(lerpIntClamped(m_iMinimum, m_iMaximum, fraction));
}

bool CSlider::isAtReference() const { return m_pSlider->isAtReference(); }
void CSlider::setHighlightChanges(bool on) { m_pSlider->setHighlightChanges(on); }
void CSlider::setColor(const QColor& color) { m_pSlider->setColor(color); }
void CSlider::setGrooveGradient(const QString& stops) { m_pSlider->setGrooveGradient(stops); }
void CSlider::triggerAction(QAbstractSlider::SliderAction action) { m_pSlider->triggerAction(action); }
void CSlider::SingleStepMinus() { m_pSlider->SingleStepMinus(); }
void CSlider::SingleStepPlus() { m_pSlider->SingleStepPlus(); }

void CSlider::setEnabledParts(bool enabled)
{
    m_pSlider->setEnabled(enabled);
    if (m_pSpinBox)
        m_pSpinBox->setEnabled(enabled);
}

void CSlider::setOpacity(float opacity)
{
    if (m_bAlwaysOpaque)
        opacity = 1.0f;
    // Generic so that one lambda serves both labels and the slider; it skips null parts (the unit
    // label without a spin box) and repaints only on a real change.
    auto give = [opacity](auto* widget) {
        if (widget && widget->opacity != opacity) {
            widget->opacity = opacity;
            widget->repaint();
        }
    };
    give(m_pLeftCaption);
    give(m_pRightCaption);
    give(m_pNameLabel);
    give(m_pUnitLabel);
    give(m_pSlider);
}

bool CSlider::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return and Enter are consumed here; when the spin box holds focus, moving focus to the
        // slider takes it out of editing.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (m_pSpinBox && m_pSpinBox->hasFocus()) {
                m_pSlider->setFocus(Qt::OtherFocusReason);
                std::printf("GUI::CSlider::event() -> Focus of spinbox removed.\n");
                std::fflush(stdout);
            }
            event->accept();
            return true;
        }
        // Other key presses are reported unhandled without passing through QWidget::event, so this
        // widget's keyPressEvent never sees them.
        return false;
    }
    return QWidget::event(event);
}

}  // namespace GUI
