/*
 * Extended Qt controls. Label helpers turn a margin and the contents rectangle into inner
 * rectangles and positions clamped to 0..1. A button group keeps at most one button checked and
 * lets a second click deselect it. A combo box scrolls only when focused and elides its text. A
 * line edit reports edits finished while focused or cancelled with Escape. A push button can show
 * a coloured border, and a frame is styled as a section. Colours come from style-sheet
 * placeholders that expandStyleSheet turns into hexadecimal text.
 */
#include "Controls.h"

#include "Helpers.h"
#include "OpacityWidgets.h"
#include "StyleSheet.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QStylePainter>
#include <QWheelEvent>

#include <cstdio>

namespace GUI {

static void log(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// Reads an expanded colour placeholder as a hexadecimal number.
static bool expandedStyleColor(const char* placeholder, QColor* color)
{
    bool ok = false;
    // The placeholder's expansion is parsed as hex and made opaque; for example "1a2b3c" gives
    // 0xff1a2b3c. Unparsable text leaves the colour untouched.
    const uint rgb = expandStyleSheet(QString::fromLatin1(placeholder)).toUInt(&ok, 16);
    if (ok)
        *color = QColor::fromRgb(QRgb(0xff000000u | rgb));
    return ok;
}

// ---- CBaseLabel -----------------------------------------------------------------

CBaseLabel::CBaseLabel(QWidget* parent) : QLabel(parent) {}

// Negative margins are stored as zero.
void CBaseLabel::setMargin(float margin) { m_fMargin = margin > 0.0f ? margin : 0.0f; }

QRectF CBaseLabel::innerRectF() const
{
    const QRectF r(contentsRect());
    // The margin must fit twice into both sides; for a width of 10 and margin 5 the test 10 < 10
    // fails and an empty rectangle is returned.
    if (2.0 * m_fMargin < r.width() && 2.0 * m_fMargin < r.height())
        return r.adjusted(m_fMargin, m_fMargin, -m_fMargin, -m_fMargin);
    return QRectF(0, 0, 0, 0);
}

static QPair<double, double> relativeTo(const QPoint& p, double w, double h)
{
    // A zero or negative size returns (0, 0) instead of dividing by it.
    if (w <= 0.0 || h <= 0.0)
        return qMakePair(0.0, 0.0);
    // Each coordinate is clamped to [0, 1]; x = 150 in a width of 100 gives 1.0.
    return qMakePair(double(clampFloat(float(p.x() / w), 0.0f, 1.0f)),
                     double(clampFloat(float(p.y() / h), 0.0f, 1.0f)));
}

QPair<double, double> CBaseLabel::relativePos(const QPoint& point) const
{
    const QRect r = contentsRect();
    return relativeTo(point, r.width(), r.height());
}

QRect CBaseLabel::innerRect() const
{
    const QRect r = contentsRect();
    // The margin is truncated, so 2.7 becomes 2.
    const int m = int(m_fMargin);
    if (isPointInsideRectSize(r, QPoint(2 * m, 2 * m)))
        return r.adjusted(m, m, -m, -m);
    // Too small an area gives an invalid rectangle (width -1), unlike the empty one innerRectF
    // returns.
    return QRect(0, 0, -1, -1);
}

QPair<double, double> CBaseLabel::relativePosInt(const QPoint& point) const
{
    const QRect r = contentsRect();
    if (!r.isValid())
        return qMakePair(0.0, 0.0);
    // The inclusive right - left + 1 equals the rectangle's width for the valid rectangle checked
    // above.
    return relativeTo(point, r.right() - r.left() + 1, r.bottom() - r.top() + 1);
}

void CBaseLabel::paintBorder(QWidget* widget, QPainter& painter)
{
    painter.save();
    const QRect r = widget->contentsRect();
    QColor color;
    // The border is drawn only for a non-empty contents rectangle and a parsable colour; save and
    // restore stay paired either way.
    if (r.right() >= r.left() && r.bottom() >= r.top() && expandedStyleColor("STYLE_BORDERCOLOR", &color)) {
        painter.setPen(QPen(color, 1, Qt::SolidLine));
        painter.drawLine(r.left(), r.top(), r.right(), r.top());
        painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
        painter.drawLine(r.right(), r.bottom(), r.left(), r.bottom());
        painter.drawLine(r.left(), r.bottom(), r.left(), r.top());
    }
    painter.restore();
}

QRectF pixmapRectF(const QLabel* label)
{
    const QPixmap pixmap = label->pixmap();
    if (!isValidPixmap(&pixmap))
        return QRectF();
    return QRectF(QPointF(0, 0), QSizeF(pixmap.size()));
}

QColor styleBackgroundColor()
{
    QColor color(Qt::black);
    expandedStyleColor("STYLE_BACKGROUND", &color);
    return color;
}

// ---- CButtonGroup ---------------------------------------------------------------

CButtonGroup::CButtonGroup(QObject* parent) : QObject(parent) {}

void CButtonGroup::addButton(QAbstractButton* button, int id)
{
    button->setCheckable(true);
    m_Buttons.append(button);
    m_Ids.append(id);
    connect(button, &QAbstractButton::clicked, this, &CButtonGroup::OnButtonClicked);
}

void CButtonGroup::setButtonsEnabled(bool enabled)
{
    for (QAbstractButton* button : m_Buttons)
        button->setEnabled(enabled);
}

void CButtonGroup::setCheckedIndex(int index)
{
    // Every button is unchecked first, so an out-of-range index such as -1 leaves none checked.
    for (QAbstractButton* button : m_Buttons)
        setCheckedSilently(button, false, true);
    if (isValidIndex(index, int(m_Buttons.size())))
        setCheckedSilently(m_Buttons[index], true, true);
}

void CButtonGroup::OnButtonClicked()
{
    // Buttons and ids are appended in pairs; a mismatch stops the handler before it indexes m_Ids.
    if (m_Buttons.size() != m_Ids.size())
        return;
    int index = int(m_Buttons.indexOf(qobject_cast<QAbstractButton*>(sender())));
    if (index < 0)
        return;
    int id = -1;
    // The click has already toggled a checkable button, so an unchecked one means the user
    // deselected it: the group clears and reports -1.
    if (m_Buttons[index]->isChecked())
        id = m_Ids[index];
    else
        index = -1;
    setCheckedIndex(index);
    emit SigButtonPressed(id);
}

void CButtonGroup::clearSelection(bool silent)
{
    setCheckedIndex(-1);
    if (!silent)
        emit SigButtonPressed(-1);
}

// ---- CComboBox --------------------------------------------------------------------

CComboBox::CComboBox(QWidget* parent) : QComboBox(parent) { setFocusPolicy(Qt::StrongFocus); }

void CComboBox::setCurrentIndexSilently(int index, bool silent)
{
    // blockSignals returns the previous state, which is restored afterwards rather than forcing
    // signals back on.
    const bool old = silent ? blockSignals(true) : signalsBlocked();
    setCurrentIndex(index);
    if (silent)
        blockSignals(old);
}

void CComboBox::wheelEvent(QWheelEvent* event)
{
    // With StrongFocus, the wheel doesn't focus the box, so scrolling a page over it leaves the
    // selection alone.
    if (hasFocus()) {
        log("GUI::CComboBox::wheelEvent -> Proceed.");
        QComboBox::wheelEvent(event);
    } else {
        log("GUI::CComboBox::wheelEvent -> Ignored.");
        event->ignore();
    }
}

// A text longer than the field ends in an ellipsis instead of being cut.
void CComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    int room = field.width();
    // The label is drawn beside the icon, so its width and a 4 px gap are taken off the room for
    // the text.
    if (!option.currentIcon.isNull())
        room -= option.iconSize.width() + 4;
    option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideRight, room);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

// ---- QLineEditExt -----------------------------------------------------------------

QLineEditExt::QLineEditExt(QWidget* parent) : QLineEdit(parent)
{
    // focusOutEvent sets the flag before QLineEdit emits editingFinished on focus loss, so a
    // direct connection sees the flag and drops those ends.
    connect(this, &QLineEdit::editingFinished, this, &QLineEditExt::OnEditingFinished, Qt::DirectConnection);
}

void QLineEditExt::focusInEvent(QFocusEvent* event)
{
    m_bSuppress = false;
    QLineEdit::focusInEvent(event);
}

void QLineEditExt::focusOutEvent(QFocusEvent* event)
{
    m_bSuppress = true;
    QLineEdit::focusOutEvent(event);
}

void QLineEditExt::OnEditingFinished()
{
    if (!m_bSuppress)
        emit SigEditingFinished();
    else
        log("GUI::QLineEditExt::OnEditingFinished() -> Signal 'SigEditingFinished' suppressed...");
}

bool QLineEditExt::event(QEvent* event)
{
    // The base handles the key first; Escape then reports an end even while suppressed, and Return
    // or Enter is accepted so it doesn't pass on to the parent.
    const bool result = QLineEdit::event(event);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            log("GUI::QLineEditExt::OnEditingFinished() -> Signal 'SigEditingFinished' bypassed...");
            emit SigEditingFinished();
        } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            event->accept();
        }
    }
    return result;
}

// ---- CPushButton ------------------------------------------------------------------

CPushButton::CPushButton(QWidget* parent) : QPushButton(parent) {}

void CPushButton::setHighlighted(bool on)
{
    // The sheet's COLOR_TAG is filled with the button's colour; an empty sheet removes the
    // highlight.
    const QString sheet = on ? fillColorTag(QStringLiteral("QPushButton { border: 2px solid COLOR_TAG; }"), m_Color)
                             : QString();
    applyStyleSheetIfChanged(this, sheet);
}

// ---- CSectionFrame ----------------------------------------------------------------

CSectionFrame::CSectionFrame(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFrameRect(QStyle::visualRect(layoutDirection(), rect(), rect()));
    setObjectName(QStringLiteral("Frame"));
}

void CSectionFrame::showEvent(QShowEvent* event)
{
    // The placeholder is expanded at every show, so a style change made while the frame was hidden
    // takes effect.
    applyStyleSheetIfChanged(
        this, expandStyleSheet(QStringLiteral("#Frame { border: 1px solid; border-color: #STYLE_BORDERCOLOR; }")));
    QFrame::showEvent(event);
}

}  // namespace GUI
