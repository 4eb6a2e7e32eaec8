/*
 * Implements a composite slider. The widget itself is a QAbstractSlider holding the value and
 * range, while a child _QSlider and a button-less spin box show and edit them. Edits from either
 * child go through setValueQuantised, which rounds to the quantisation step and writes all three
 * with signals blocked. announceIfNew then emits valueUpdated only when the value differs from the
 * last one announced. Radius sliders rescale their range while painting.
 */
#include "HDRSlider.h"

#include "Clock.h"
#include "Helpers.h"
#include "MainWindowLink.h"

#include "engine/MP_State.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace {

// Shrinks the spin box's arrows to nothing. It is repeated wherever the spin box's sheet is set,
// because a new sheet replaces the old one.
const char* const kNoButtonsSheet =
    "QSpinBox::up-button { width: 0px; height: 0px; } QSpinBox::down-button { width: 0px; height: 0px; }";

QHBoxLayout* flatRow()
{
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    return row;
}

}  // namespace

// ---- _QSlider -------------------------------------------------------------------

_QSlider::_QSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

void _QSlider::mouseReleaseEvent(QMouseEvent* event)
{
    // A release that ends no drag jumps to the clicked position, mapping the width onto minimum-1
    // .. maximum+1: range 0..100 on a 204 px slider, x = 102 gives trunc(-1 + 0.5*102) = 50.
    if (!isSliderDown() && width() > 0) {
        const double x = event->position().x();
        setValue(int(std::trunc(double(minimum()) - 1.0 +
                                x / double(width()) * double(maximum() - minimum() + 2))));
    }
    QSlider::mouseReleaseEvent(event);
}

void _QSlider::keyPressEvent(QKeyEvent* event)
{
    // Key events arriving within m_dKeyInterval of the last accepted one are dropped, which
    // throttles keyboard stepping.
    const double now = GUI::nowMs();
    if (now - m_dLastKeyTime < m_dKeyInterval)
        return;
    m_dLastKeyTime = now;
    QAbstractSlider::keyPressEvent(event);
}

void _QSlider::wheelEvent(QWheelEvent* event)
{
    if (GUI::wheelAllowed(this, event))
        QSlider::wheelEvent(event);
}

void _QSlider::focusInEvent(QFocusEvent* event)
{
    GUI::focusInWheelRule(this);
    QSlider::focusInEvent(event);
}

void _QSlider::focusOutEvent(QFocusEvent* event)
{
    GUI::focusOutWheelRule(this);
    QSlider::focusOutEvent(event);
}

// ---- HDRSlider: construction ------------------------------------------------

HDRSlider::HDRSlider(QWidget* parent, const QString& name, const QString& leftCaption,
                     const QString& rightCaption, const QString& unit, int minimum, int maximum,
                     int singleStep, int quantisation, bool tracking, const QString& gradientStops, bool centred)
    : QAbstractSlider(parent), m_bTracking(tracking), m_sName(name), m_sUnit(unit)
{
    init(leftCaption, rightCaption, minimum, maximum, singleStep, quantisation, gradientStops, centred, true);
}

HDRSlider::HDRSlider(QWidget* parent, const QString& name, const QString& leftCaption,
                     const QString& rightCaption, bool centred)
    : QAbstractSlider(parent), m_sName(name), m_sUnit(QCoreApplication::translate("HDRSlider", "%"))
{
    // Percent form: range 0..100, with the step argument 5 that init replaces by the automatic
    // step. The single-space gradient leaves the groove unstyled.
    init(leftCaption, rightCaption, 0, 100, 5, 1, QStringLiteral(" "), centred, true);
}

HDRSlider::HDRSlider(QWidget* parent, const QString& leftCaption, const QString& rightCaption)
    : QAbstractSlider(parent), m_sName(QStringLiteral("UNDEFINED")), m_sUnit(QStringLiteral("XXX"))
{
    init(leftCaption, rightCaption, 0, 100, 5, 1, QStringLiteral(" "), false, false);
}

int HDRSlider::automaticSingleStep(int minimum, int maximum)
{
    // Picks a rounded step near a twentieth of the range. For 0..100, n = trunc(5.1) = 5, giving
    // 5; for 0..1000, n = 50, giving 50.
    const int n = int(std::trunc(double(maximum - minimum) / 20.0 + 0.1));
    if (n <= 1) return 1;
    if (n == 2) return 2;
    if (n <= 7) return 5;
    if (n <= 15) return 10;
    if (n <= 36) return 25;
    if (n <= 74) return 50;
    if (n <= 174) return 100;
    if (n <= 374) return 250;
    if (n <= 749) return 500;
    return 1000;
}

void HDRSlider::init(const QString& leftCaption, const QString& rightCaption, int minimum, int maximum,
                     int step, int quantisation, const QString& stops, bool centred, bool withSpinBox)
{
    setRange(minimum, maximum);
    m_iBaseMinimum = minimum;
    m_iBaseMaximum = maximum;
    // A step of exactly 5 is treated as a request for the automatic step.
    setSingleStep(step == 5 ? automaticSingleStep(minimum, maximum) : step);
    setPageStep(0);
    setDefaultValueNormalized(0.5f);
    // A quantisation of 0 becomes 1, so setValueQuantised never takes a remainder by zero.
    m_uQuantisation = quantisation == 0 ? 1u : unsigned(quantisation);

    auto* main = new QVBoxLayout(this);
    main->setAlignment(Qt::AlignTop);
    main->setSpacing(0);
    main->setContentsMargins(0, 0, 0, 0);
    QHBoxLayout* captionRow = flatRow();
    QHBoxLayout* sliderRow = flatRow();
    main->addLayout(captionRow);
    main->addLayout(sliderRow);

    m_pLeftCaption = new QLabel(leftCaption, this);
    m_pRightCaption = new QLabel(rightCaption, this);
    m_pNameLabel = new QLabel(m_sName, this);
    m_pUnitLabel = new QLabel(m_sUnit, this);
    m_pSpinBox = new GUI::CSpinBox(this);
    m_pSpinBox->setFixedWidth(40);
    m_pSpinBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_pSpinBox->setRange(minimum, maximum);
    m_pSpinBox->setValue(value());
    connect(m_pSpinBox, &QSpinBox::valueChanged, this, &HDRSlider::spinboxUpdated);

    captionRow->addWidget(m_pLeftCaption, 0, Qt::AlignLeft | Qt::AlignBottom);
    // Centred form: the name, spin box and unit sit between equal stretches, with 4 px spacers
    // that setSpinBoxVisible shrinks to 0 when the spin box is hidden.
    if (centred) {
        QHBoxLayout* group = flatRow();
        group->addStretch(8);
        group->addWidget(m_pNameLabel, 0, Qt::AlignVCenter);
        m_pSpacerLeft = new QSpacerItem(4, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
        group->addSpacerItem(m_pSpacerLeft);
        m_pSpinBox->setAlignment(Qt::AlignVCenter);
        group->addWidget(m_pSpinBox, 0, Qt::AlignVCenter);
        m_pSpacerRight = new QSpacerItem(4, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
        group->addSpacerItem(m_pSpacerRight);
        group->addWidget(m_pUnitLabel, 0, Qt::AlignVCenter);
        group->addStretch(8);
        captionRow->addLayout(group);
    } else {
        // The name stands by its spin box, apart from the left caption (a
        // caption as long as "kleine Datei" ran into it).
        m_pNameLabel->setMinimumWidth(90);
        m_pNameLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (!leftCaption.isEmpty())
            m_pLeftCaption->setContentsMargins(0, 0, 4, 0);
        captionRow->addWidget(m_pNameLabel, 0, Qt::AlignRight | Qt::AlignVCenter);
        captionRow->addSpacing(2);
        captionRow->addWidget(m_pSpinBox);
        captionRow->addSpacing(2);
        captionRow->addWidget(m_pUnitLabel, 0, Qt::AlignLeft | Qt::AlignVCenter);
    }
    captionRow->addWidget(m_pRightCaption, 0, Qt::AlignRight | Qt::AlignBottom);
    if (!withSpinBox) {
        m_pNameLabel->hide();
        setSpinBoxVisible(false);
    }

    m_pSlider = new _QSlider(this);
    m_pSlider->setFixedHeight(14);
    m_pSlider->setRange(minimum, maximum);
    m_pSlider->setSingleStep(singleStep());
    m_pSlider->setPageStep(pageStep());
    m_pSlider->setTracking(true);
    m_pSlider->setValue(value());
    sliderRow->addWidget(m_pSlider);
    setGrooveGradient(stops);

    // Every change of the child refreshes the spin box at once. sliderUpdated decides whether to
    // store and announce the value, and the release gives it a final call.
    connect(m_pSlider, &QSlider::valueChanged, this, &HDRSlider::updateSpinBoxValue);
    connect(m_pSlider, &QSlider::valueChanged, this, &HDRSlider::sliderUpdated);
    connect(m_pSlider, &QSlider::sliderReleased, this, &HDRSlider::sliderUpdated);
    connect(m_pSlider, &QSlider::sliderPressed, this, &HDRSlider::sliderClicked);
}

// ---- values -----------------------------------------------------------------

void HDRSlider::setValueQuantised(int v)
{
    // Rounds to the nearest multiple of the step, halves up: with step 5, v = 12 gives 14 - 4 = 10
    // and v = 13 gives 15.
    const int step = int(m_uQuantisation);
    int q = v + step / 2;
    q -= q % step;
    // All three values are set with signals blocked, so neither child's valueChanged loops back
    // here; announcing is left to the callers.
    const bool a = blockSignals(true);
    QAbstractSlider::setValue(q);
    blockSignals(a);
    const bool b = m_pSpinBox->blockSignals(true);
    m_pSpinBox->setValue(q);
    m_pSpinBox->blockSignals(b);
    const bool c = m_pSlider->blockSignals(true);
    m_pSlider->setValue(q);
    m_pSlider->blockSignals(c);
}

void HDRSlider::setValueNormalized(float t)
{
    if (std::isnan(t))  // a fraction of an empty range
        t = 0.0f;
    t = clampFloat(t, 0.0f, 1.0f);
    // The span is widened by one so each value gets an equal share of 0..1. For 0..100, t = 0.5
    // gives 50, and t = 1 gives 101, which the setters clamp to 100.
    setValueQuantised(minimum() + int(std::trunc(double(maximum() - minimum() + 1) * double(t))));
}

void HDRSlider::setValueNormalizedSilently(float t)
{
    setValueNormalized(t);
    // Recording the value as already emitted keeps the next announceIfNew quiet for this value.
    m_iLastEmittedValue = m_pSlider->value();
}

void HDRSlider::setValueNormalizedRounded(float t)
{
    // Rounds instead of truncating, over the plain span: for 0..100, t = 0.504 gives 50 and t =
    // 0.506 gives 51.
    const int v = minimum() + roundToInt(float(double(maximum() - minimum()) * double(t)));
    setValueQuantised(clampInt(v, minimum(), maximum()));
}

float HDRSlider::valueNormalized() const
{
    return float(value() - minimum()) / float(maximum() - minimum());
}

float HDRSlider::valueNormalizedClamped() const
{
    if (maximum() - minimum() <= 0)
        return 0.0f;
    return clampFloat(float(value() - minimum()) / float(maximum() - minimum()), 0.0f, 1.0f);
}

void HDRSlider::setDefaultValue(int d) { m_iDefaultValue = clampInt(d, minimum(), maximum()); }

void HDRSlider::setDefaultValueNormalized(float t)
{
    t = clampFloat(t, 0.0f, 1.0f);
    setDefaultValue(minimum() + int(std::trunc(double(maximum() - minimum()) * double(t))));
}

void HDRSlider::setDefaultValueNormalizedRounded(float t)
{
    setDefaultValue(minimum() + roundToInt(float(double(maximum() - minimum()) * double(t))));
}

float HDRSlider::defaultValueNormalized() const
{
    return float(m_iDefaultValue - minimum()) / float(maximum() - minimum());
}

void HDRSlider::resetToDefault()
{
    setValueQuantised(m_iDefaultValue);
    // Storing INT_MAX as the last emitted value makes the next announceIfNew emit, even if the
    // value is unchanged.
    m_iLastEmittedValue = INT_MAX;
}

// ---- appearance ---------------------------------------------------------------

void HDRSlider::setName(const QString& name)
{
    m_sName = name;
    m_pNameLabel->setText(name);
}

void HDRSlider::setGrooveGradient(const QString& stops)
{
    // Stops of one character or fewer, such as the constructors' single space, leave the groove
    // unstyled.
    if (stops.length() > 1)
        m_pSlider->setStyleSheet(QStringLiteral("QSlider::groove:horizontal { background: "
                                                "qlineargradient(x1:0, y1:0, x2:1, y2:0, ") +
                                 stops + QStringLiteral("); }"));
}

void HDRSlider::setSpinBoxWidth(int width) { m_pSpinBox->setFixedWidth(width); }

void HDRSlider::setSpinBoxVisible(bool visible)
{
    m_pSpinBox->setVisible(visible);
    m_pUnitLabel->setVisible(visible);
    const int w = visible ? 4 : 0;
    for (QSpacerItem* spacer : {m_pSpacerLeft, m_pSpacerRight}) {
        if (spacer)
            spacer->changeSize(w, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    if (layout())
        layout()->invalidate();
}

void HDRSlider::setEnabledSilently(bool enabled)
{
    const bool old = blockSignals(true);
    QWidget::setEnabled(enabled);
    blockSignals(old);
    // When disabled, the spin box text is drawn in its own background colour, which hides the
    // number. The sheet is rebuilt from the no-buttons rule because setStyleSheet replaces the
    // whole sheet.
    QString sheet = QString::fromLatin1(kNoButtonsSheet);
    if (!enabled) {
        const QColor c = m_pSpinBox->palette().color(m_pSpinBox->backgroundRole());
        sheet += QStringLiteral(" QSpinBox { color : rgba( %1, %2, %3, %4 ); }")
                     .arg(c.red())
                     .arg(c.green())
                     .arg(c.blue())
                     .arg(c.alpha());
    }
    m_pSpinBox->setStyleSheet(sheet);
}

// ---- interaction --------------------------------------------------------------

void HDRSlider::announceIfNew()
{
    if (m_pSlider->value() != m_iLastEmittedValue) {
        m_iLastEmittedValue = m_pSlider->value();
        emit valueUpdated();
    }
}

void HDRSlider::sliderUpdated()
{
    const bool down = m_pSlider->isSliderDown();
    // During a drag the value is stored and announced only with tracking on. Any change with the
    // slider not down is always stored and announced, then followed by controlFinished.
    if (!down || m_bTracking) {
        setValueQuantised(m_pSlider->value());
        announceIfNew();
    }
    if (!down)
        emit controlFinished();
    else if (m_bTracking)
        emit controlUpdated();
}

void HDRSlider::spinboxUpdated()
{
    setValueQuantised(m_pSpinBox->value());
    // The spin box stays quiet while announcing, so changes that slots make to it do not call back
    // here.
    const bool old = m_pSpinBox->blockSignals(true);
    announceIfNew();
    emit controlFinished();
    m_pSpinBox->blockSignals(old);
}

void HDRSlider::sliderClicked()
{
    if (!m_bDoubleClickReset)
        return;
    const double now = GUI::nowMs();
    // Two presses within 200 ms reset the value to the default and force the next announcement;
    // the press time is stored either way.
    if (now - m_dLastPressTime <= 200.0) {
        setValueQuantised(m_iDefaultValue);
        m_iLastEmittedValue = INT_MAX;
    }
    m_dLastPressTime = now;
}

void HDRSlider::updateSpinBoxValue(int value)
{
    const bool old = m_pSpinBox->blockSignals(true);
    m_pSpinBox->setValue(value);
    m_pSpinBox->blockSignals(old);
}

void HDRSlider::wheelEvent(QWheelEvent* event)
{
    if (GUI::wheelAllowed(this, event))
        QAbstractSlider::wheelEvent(event);
}

void HDRSlider::showEvent(QShowEvent* event)
{
    // Fonts are applied once, on the first show, before yieldNameRoom measures with them.
    if (!m_bFontsApplied) {
        m_bFontsApplied = true;
        m_pNameLabel->setStyleSheet(QStringLiteral("font: 10px;"));
        m_pSpinBox->setStyleSheet(QString::fromLatin1(kNoButtonsSheet));
        m_pUnitLabel->setStyleSheet(QStringLiteral("font: 11px;"));
        m_pLeftCaption->setStyleSheet(QStringLiteral("font: 9px;"));
        m_pRightCaption->setStyleSheet(QStringLiteral("font: 9px;"));
        yieldNameRoom();
    }
    QAbstractSlider::showEvent(event);
}

// In the left-aligned form the name label keeps its 90 px unless the captions
// of a narrow control need that room: then it gives up what its own text does
// not need, so that name, captions and spin box do not overlap; a name that
// still does not fit wraps.
void HDRSlider::yieldNameRoom()
{
    if (m_pSpacerLeft || m_pNameLabel->isHidden())
        return;
    for (QLabel* label : {m_pNameLabel, m_pUnitLabel, m_pLeftCaption, m_pRightCaption})
        label->ensurePolished();
    layout()->invalidate();
    layout()->activate();
    // excess is how far the layout's minimum width exceeds the current width; room is what the
    // name keeps after giving it all up. A minimum of 300 at width 260 with a 90 px name leaves
    // 50.
    const int excess = layout()->minimumSize().width() - width();
    const int text = m_pNameLabel->fontMetrics().horizontalAdvance(m_pNameLabel->text());
    const int room = m_pNameLabel->minimumWidth() - excess;
    // A name longer than the room left goes onto two lines rather than
    // being cut.
    if (text > room && m_pNameLabel->text().contains(QLatin1Char(' '))) {
        m_pNameLabel->setWordWrap(true);
        m_pNameLabel->setMinimumWidth(std::min(room, m_pNameLabel->minimumWidth()));
        return;
    }
    // Without wrapping, the label shrinks only when the layout overflows, and never below its own
    // text.
    if (excess > 0)
        m_pNameLabel->setMinimumWidth(std::max(text, room));
}

void HDRSlider::rescaleRadius()
{
    // The new maximum is twice the base maximum times the engine's unit kernel multiplier,
    // rounded: base 50 and multiplier 1.5 give trunc(150.5) = 150.
    const int wanted = int(std::trunc(2.0 * double(m_iBaseMaximum) * double(MP_GetUnitKernelMultiplier()) + 0.5));
    const int oldMax = maximum();
    if (wanted == oldMax)
        return;
    std::printf("SliderMax from %d to %d\n", oldMax, wanted);
    std::fflush(stdout);
    const bool a = blockSignals(true);
    const bool b = m_pSlider->blockSignals(true);
    const bool c = m_pSpinBox->blockSignals(true);
    // The position is read as a fraction before the range changes and set again afterwards, so the
    // handle keeps its relative place.
    const float fraction = valueNormalized();
    const int oldDefault = m_iDefaultValue;
    setRange(m_iBaseMinimum, wanted);
    // The default keeps its proportion: with base minimum 0, an old default of 25 of a maximum of
    // 50 becomes trunc(25*150/50 + 0.5) = 75.
    if (oldMax > 0)
        setDefaultValue(int(std::trunc(double(oldDefault - m_iBaseMinimum) * double(wanted) / double(oldMax) +
                                       double(m_iBaseMinimum) + 0.5)));
    m_pSlider->setRange(m_iBaseMinimum, wanted);
    m_pSpinBox->setRange(m_iBaseMinimum, wanted);
    setValueNormalized(fraction);
    m_pSpinBox->blockSignals(c);
    m_pSlider->blockSignals(b);
    blockSignals(a);
}

void HDRSlider::paintEvent(QPaintEvent* event)
{
    // Radius sliders recompute their range on every paint, set the preview sub caption to their
    // name, and pass the current value to the engine as a float.
    if (m_bRadius) {
        rescaleRadius();
        if (IMainWindowLink* link = mainWindowLink())
            link->setPreviewSubCaption(m_sName);
        MP_SetSliderPixelValue(float(double(minimum()) +
                                     double(valueNormalized()) * double(maximum() - minimum())));
    }
    QWidget::paintEvent(event);
}
