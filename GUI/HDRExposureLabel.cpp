/*
 * Implements a fixed 104 by 60 framed label whose highlight is drawn through a style sheet. Clicks
 * emit a signal and toggle the highlight unless clicks are ignored; double clicks and the mouse
 * entering and leaving are only reported.
 */
#include "HDRExposureLabel.h"

#include "StyleSheet.h"

#include <QEnterEvent>

HDRExposureLabel::HDRExposureLabel(QWidget* parent, Qt::WindowFlags flags) : QLabel(parent, flags)
{
    setFixedSize(104, 60);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setAlignment(Qt::AlignCenter);
}

QString HDRExposureLabel::highlightStyle(bool on) const
{
    // The highlighted border is two pixels wider than m_iBorderWidth, so 4 px with the default of
    // 2.
    if (on)
        return expandStyleSheet(
            QString("QLabel { border-radius: STYLE_BORDERRADIUS; border-style: outset; "
                    "border-width: %1px; border-color: #STYLE_SELECTCOLOR; background: "
                    "#STYLE_BACKGROUND; }")
                .arg(m_iBorderWidth + 2));
    return expandStyleSheet(
        QString("QLabel { border-radius: STYLE_BORDERRADIUS-2; border-style: solid; border-width: "
                "%1px; border-color: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 1, stop: 0 "
                "#STYLE_BORDERCOLOR+2, stop: 1 #STYLE_BORDERCOLOR+3); background: "
                "#STYLE_BACKGROUND; }")
            .arg(1));
}

void HDRExposureLabel::updateHighlightStyle(bool on) { setStyleSheet(highlightStyle(on)); }

void HDRExposureLabel::setHighlighted(bool on)
{
    if (!m_bHighlightEnabled)
        return;
    updateHighlightStyle(on);
    m_bHighlighted = on;
}

void HDRExposureLabel::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    if (m_bIgnoreClicks)
        return;
    const bool was = m_bHighlighted;
    emit clicked();
    if (m_bHighlightEnabled)
        setHighlighted(was && m_bSticky ? true : !was);
}

void HDRExposureLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLabel::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

void HDRExposureLabel::enterEvent(QEnterEvent* event)
{
    emit entered();
    QLabel::enterEvent(event);
}

void HDRExposureLabel::leaveEvent(QEvent* event)
{
    emit left();
    QLabel::leaveEvent(event);
}
