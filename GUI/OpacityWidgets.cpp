/*
 * Widgets that paint themselves at the opacity held in COpacityBase, plus a slider and a check box
 * that recolour themselves while their value differs from a reference value, and a button that
 * reports context-menu requests with an id. Slider value changes arrive either through
 * setValueClamped, with signals blocked, or through QSlider::valueChanged into ValueChanged. Both
 * compare against m_iLastEmittedValue, so SigValueChanged fires once per newly reached value.
 * refreshStyle rebuilds the sheet from the groove gradient plus an optional handle highlight and
 * applies it only when it differs. The check box follows the same pattern with m_bLastEmitted.
 */
#include "OpacityWidgets.h"

#include "Helpers.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStyleOptionSlider>
#include <QStylePainter>
#include <QTimer>

#include <cstdio>

namespace GUI {

// Works on a copy, so the caller's template stays unchanged, and puts the colour's #rrggbb name in
// place of each "COLOR_TAG".
QString fillColorTag(const QString& sheet, const QColor& color)
{
    QString out = sheet;
    return out.replace(QLatin1String("COLOR_TAG"), color.name());
}

// Comparing first skips setStyleSheet, and the restyling it causes, when nothing would change; the
// result tells whether the sheet was applied.
bool applyStyleSheetIfChanged(QWidget* widget, const QString& sheet)
{
    if (widget->styleSheet() == sheet)
        return false;
    widget->setStyleSheet(sheet);
    return true;
}

// WheelFocus while focused and StrongFocus after focus is lost, so a wheel turn over an unfocused
// control cannot give it focus; wheelAllowed then ignores that wheel event.
void focusInWheelRule(QWidget* widget) { widget->setFocusPolicy(Qt::WheelFocus); }
void focusOutWheelRule(QWidget* widget) { widget->setFocusPolicy(Qt::StrongFocus); }

// An ignored wheel event propagates to the parent, so a scroll area around an unfocused control
// still scrolls.
bool wheelAllowed(QWidget* widget, QEvent* event)
{
    if (widget->hasFocus())
        return true;
    event->ignore();
    return false;
}

// Flushes at once so each trace line is visible immediately rather than when the buffer fills.
static void log(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// ---- COpacityLabel ------------------------------------------------------------

COpacityLabel::COpacityLabel(const QString& text, QWidget* parent) : COpacityBase<QLabel>(parent)
{
    setText(text);
}

// Only stored here; showEvent applies it.
void COpacityLabel::setStoredStyleSheet(const QString& sheet) { m_sStoredStyleSheet = sheet; }

// Draws just the text, with default text options, over contentsRect at the painter's opacity;
// QLabel's own painting is not used.
void COpacityLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setOpacity(opacity);
    painter.drawText(QRectF(contentsRect()), text(), QTextOption());
}

// Reapplied on every show; an empty stored sheet leaves the label's current sheet untouched.
void COpacityLabel::showEvent(QShowEvent* event)
{
    if (!m_sStoredStyleSheet.isEmpty())
        applyStyleSheetIfChanged(this, m_sStoredStyleSheet);
    QLabel::showEvent(event);
}

// ---- COpacityGroupBox / COpacityPushButton ----------------------------------

COpacityGroupBox::COpacityGroupBox(QWidget* parent) : COpacityBase<QGroupBox>(parent) {}

// Draws the whole group-box complex control through the style with the widget's own option, faded
// by opacity; child widgets paint themselves and are not affected by this painter.
void COpacityGroupBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setOpacity(opacity);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

COpacityPushButton::COpacityPushButton(QWidget* parent) : COpacityBase<QPushButton>(parent) {}

// Same as the group box: the style draws the complete button from the widget's own option, at the
// stored opacity.
void COpacityPushButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setOpacity(opacity);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButton, option);
}

// ---- COpacitySlider ---------------------------------------------------------

COpacitySlider::COpacitySlider(int minimum, int maximum, QWidget* parent)
    : COpacityBase<QSlider>(parent)
{
    // The value starts at the midpoint, e.g. a range of 0..255 gives 127 (integer division).
    // Default, reference and last-emitted values all start there, so there is no initial
    // highlight. The connects come later, so this setValue emits no SigValueChanged.
    setOrientation(Qt::Horizontal);
    setRange(minimum, maximum);
    const int middle = (minimum + maximum) / 2;
    setValue(middle);
    m_iDefaultValue = m_iReferenceValue = m_iLastEmittedValue = middle;
    setSingleStep(1);
    // With a page step of 0, a page action moves the value by nothing; a click beside the handle
    // is instead handled on release by jumpTo.
    setPageStep(0);
    // Makes Qt send the hover events that event() uses to track whether the pointer is over the
    // handle.
    setAttribute(Qt::WA_Hover);
    // Single-shot 100 ms timer that keyPressEvent uses to drop keys repeated faster than that.
    m_pKeyTimer = new QTimer(this);
    m_pKeyTimer->setSingleShot(true);
    m_pKeyTimer->setInterval(100);
    // Drags, wheel turns and plain setValue calls all end in ValueChanged.
    connect(this, &QSlider::valueChanged, this, &COpacitySlider::ValueChanged);
    connect(this, &QSlider::sliderReleased, this, &COpacitySlider::SliderReleased);
}

// Signals are blocked so ValueChanged does not also run for this change. With range 0..100, value
// 150 is clamped to 100. With silent, the new value is still recorded as emitted, so a later
// change to the same value emits nothing either.
void COpacitySlider::setValueClamped(int value, bool silent)
{
    const bool old = blockSignals(true);
    setValue(clampInt(value, minimum(), maximum()));
    blockSignals(old);
    if (this->value() != m_iLastEmittedValue) {
        if (!silent)
            emit SigValueChanged();
        m_iLastEmittedValue = this->value();
    }
    // Hidden sliders skip the restyle; showEvent catches up.
    if (isVisible())
        refreshStyle();
}

// Clamped to the current range; this is the value a double-click on the handle restores.
void COpacitySlider::setDefaultValue(int value) { m_iDefaultValue = clampInt(value, minimum(), maximum()); }

// Clamped like the default; the highlight changes only at the next style refresh.
void COpacitySlider::setReferenceValue(int value)
{
    m_iReferenceValue = clampInt(value, minimum(), maximum());
}

// False whenever highlighting is off, even if the value equals the reference.
bool COpacitySlider::isAtReference() const { return m_bHighlightChanges && value() == m_iReferenceValue; }

// Empty stops clear the groove rule. Otherwise the stops, e.g. "stop:0 #000, stop:1 #fff",
// complete a left-to-right gradient for the horizontal groove.
void COpacitySlider::setGrooveGradient(const QString& stops)
{
    if (stops.isEmpty())
        m_sBaseStyleSheet.clear();
    else
        m_sBaseStyleSheet = QStringLiteral("QSlider::groove:horizontal { background: "
                                           "qlineargradient(x1:0, y1:0, x2:1, y2:0, ") +
                            stops + QStringLiteral("); }");
    if (isVisible())
        refreshStyle();
}

QString COpacitySlider::wantedStyleSheet() const
{
    QString sheet = m_sBaseStyleSheet;
    // Adds handle rules only while highlighting is on and the value is off the reference: the
    // colour, and on hover QColor::lighter(130) of it.
    if (m_bHighlightChanges && value() != m_iReferenceValue) {
        QString colour = QStringLiteral("QSlider::handle:horizontal { background: COLOR_TAG0; }"
                                        "QSlider::handle:horizontal:hover { background: COLOR_TAG1; }");
        colour.replace(QLatin1String("COLOR_TAG0"), m_Color.name());
        colour.replace(QLatin1String("COLOR_TAG1"), m_Color.lighter(130).name());
        sheet += colour;
    }
    return sheet;
}

void COpacitySlider::refreshStyle() { applyStyleSheetIfChanged(this, wantedStyleSheet()); }

// Restyles first so the highlight follows a drag; the comparison keeps a value already reported
// from being emitted again.
void COpacitySlider::ValueChanged()
{
    refreshStyle();
    if (value() != m_iLastEmittedValue) {
        m_iLastEmittedValue = value();
        emit SigValueChanged();
    }
}

// The style is refreshed before SigSliderReleased reaches listeners.
void COpacitySlider::SliderReleased()
{
    refreshStyle();
    emit SigSliderReleased();
}

// Disabled sliders ignore steps, whether from keys or connected buttons; a step below the minimum
// clamps to it.
void COpacitySlider::SingleStepMinus()
{
    if (!isEnabled())
        return;
    log("GUI::COpacitySlider::SingleStepMinus()");
    setValueClamped(value() - singleStep(), false);
}

void COpacitySlider::SingleStepPlus()
{
    if (!isEnabled())
        return;
    std::printf("GUI::COpacitySlider::SingleStepPlus() -> Quantisation: %s\n",
                m_bQuantisedStepping ? "Enabled" : "Disabled");
    std::fflush(stdout);
    const int step = singleStep();
    int next = value() + step;
    // Quantisation applies only when stepping up from the minimum. With minimum 1 and step 5, next
    // is 6, and 6 % 5 != 0 gives 5 * (6 / 5) = 5. The step != 0 test keeps the modulo and division
    // away from zero.
    if (m_bQuantisedStepping && step != 0 && value() == minimum() && next % step != 0) {
        next = step * (next / step);
        log("GUI::COpacitySlider::SingleStepPlus() -> New value has been quantised.");
    }
    setValueClamped(next, false);
}

// Both rectangles come from the current style and option, so they follow the style sheet and the
// widget size.
QRect COpacitySlider::handleRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

QRect COpacitySlider::grooveRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
}

// Only the handle counts as hovered; repainting happens only on a change, and paintEvent hands the
// part to the style as active.
void COpacitySlider::updateHoveredPart(const QPoint& pos)
{
    const QStyle::SubControls part = handleRect().contains(pos) ? QStyle::SC_SliderHandle : QStyle::SC_None;
    if (part != m_HoveredPart) {
        m_HoveredPart = part;
        update();
    }
}

bool COpacitySlider::event(QEvent* event)
{
    switch (event->type()) {
    // Left and Right go to the step slots, with their quantisation and checks, and are consumed
    // here so keyPressEvent never sees them; other keys continue to QSlider::event.
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            if (key == Qt::Key_Left)
                SingleStepMinus();
            else
                SingleStepPlus();
            event->accept();
            return true;
        }
        break;
    }
    // The hovered part is recorded, and the event still goes on to QSlider.
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
        updateHoveredPart(static_cast<QHoverEvent*>(event)->position().toPoint());
        break;
    default:
        break;
    }
    return QSlider::event(event);
}

// Remaining keys, such as Up/Down or Home/End, act at most once per 100 ms; presses while the
// timer runs are dropped. QSlider's own key handler is skipped in favour of QAbstractSlider's.
void COpacitySlider::keyPressEvent(QKeyEvent* event)
{
    if (m_pKeyTimer->isActive())
        return;
    QAbstractSlider::keyPressEvent(event);
    m_pKeyTimer->start();
}

void COpacitySlider::mousePressEvent(QMouseEvent* event)
{
    // Each press starts without a jump, so only a jump made by the click just before a
    // double-click blocks the reset.
    m_bJumped = false;
    QSlider::mousePressEvent(event);
}

// Places the handle's centre under x and maps its left edge linearly onto the range. With groove
// 0..109, a handle 9 wide (centre offset 4) and range 0..100, end is 100 and span is 100; x = 54
// gives p = 50 and value 50.
void COpacitySlider::jumpTo(int x)
{
    const QRect g = grooveRect();
    const QRect h = handleRect();
    const int end = std::max(g.right() - h.width(), g.left());
    const int span = end - g.left();
    const int p = clampInt(x - ((h.left() + h.right()) / 2 - h.left()), g.left(), end);
    // A groove no wider than the handle leaves nothing to choose: minimum.
    const int value = span > 0 ? minimum() + roundToInt(float(double(maximum() - minimum()) *
                                                                double(p - g.left()) / double(span)))
                               : minimum();
    setValueClamped(value, false);
}

// A release off the handle jumps there, unless this release follows a double-click reset. The
// second press of a double-click arrives as a double-click event, so m_bJumped from the first
// release is still set then.
void COpacitySlider::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (!handleRect().contains(pos) && !m_bDoubleClickReset) {
        jumpTo(pos.x());
        updateHoveredPart(pos);
        m_bJumped = true;
    }
    // Cleared on every release, so the flag affects only the release right after the reset.
    m_bDoubleClickReset = false;
    QSlider::mouseReleaseEvent(event);
}

// Resets to the default only on the handle and only if the first click did not jump; setValue
// emits through ValueChanged. QWidget's default handler then passes the event to mousePressEvent.
void COpacitySlider::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (handleRect().contains(pos) && !m_bJumped) {
        setValue(m_iDefaultValue);
        updateHoveredPart(pos);
        m_bDoubleClickReset = true;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void COpacitySlider::wheelEvent(QWheelEvent* event)
{
    if (wheelAllowed(this, event))
        QSlider::wheelEvent(event);
}

void COpacitySlider::focusInEvent(QFocusEvent* event)
{
    focusInWheelRule(this);
    QSlider::focusInEvent(event);
}

void COpacitySlider::focusOutEvent(QFocusEvent* event)
{
    focusOutWheelRule(this);
    QSlider::focusOutEvent(event);
}

// Only the groove and the handle are drawn, with the hovered part marked active so the style draws
// its hover look.
void COpacitySlider::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setOpacity(opacity);
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    option.activeSubControls = m_HoveredPart;
    painter.drawComplexControl(QStyle::CC_Slider, option);
}

// Catches up on restyles that setValueClamped and setGrooveGradient skipped while hidden.
void COpacitySlider::showEvent(QShowEvent* event)
{
    refreshStyle();
    QSlider::showEvent(event);
}

// ---- CCheckBox --------------------------------------------------------------

CCheckBox::CCheckBox(QWidget* parent) : QCheckBox(parent)
{
    // Toggled covers user clicks and setChecked calls alike; the initial refresh applies the base
    // sheet.
    connect(this, &QCheckBox::toggled, this, &CCheckBox::Toggled);
    refreshStyle();
}

bool CCheckBox::isAtReference() const { return m_bHighlightChanges && isChecked() == m_bReferenceChecked; }

// Same scheme as COpacitySlider::setValueClamped: blocked signals, one emit per new state, and
// silent still records the state.
void CCheckBox::setCheckedSilently(bool checked, bool silent)
{
    const bool old = blockSignals(true);
    setChecked(checked);
    blockSignals(old);
    if (isChecked() != m_bLastEmitted) {
        if (!silent)
            emit SigValueChanged();
        m_bLastEmitted = isChecked();
    }
    refreshStyle();
}

void CCheckBox::Toggled(bool)
{
    refreshStyle();
    if (isChecked() != m_bLastEmitted) {
        m_bLastEmitted = isChecked();
        emit SigValueChanged();
    }
}

void CCheckBox::refreshStyle()
{
    QString sheet = m_sBaseStyleSheet;
    // Both indicator states get the colour, so the box is marked whether it differs by being
    // checked or by being unchecked.
    if (m_bHighlightChanges && isChecked() != m_bReferenceChecked)
        sheet += fillColorTag(QStringLiteral("QCheckBox::indicator:checked { background: COLOR_TAG; }"
                                             "QCheckBox::indicator:unchecked { background: COLOR_TAG; }"),
                              m_Color);
    applyStyleSheetIfChanged(this, sheet);
}

// ---- CContextMenuPushButton -----------------------------------------------

CContextMenuPushButton::CContextMenuPushButton(QWidget* parent) : QPushButton(parent) {}

void CContextMenuPushButton::contextMenuEvent(QContextMenuEvent* event)
{
    // Emits only when enabled, when an id other than -1 is set, and, if restricted to checked,
    // when the button is checked; the event is passed on in every case.
    if (isEnabled() && m_iId != -1 && (!m_bOnlyWhenChecked || isChecked()))
        emit SigContextMenu(m_iId, event->globalPos());
    QWidget::contextMenuEvent(event);
}

}  // namespace GUI
