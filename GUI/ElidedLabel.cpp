/*
 * Paints its plain text elided in the middle to the current contents width. The ignored horizontal
 * policy and the 20 px minimum hint let layouts squeeze it, while setFullText keeps the whole text
 * in the tool tip.
 */
#include "ElidedLabel.h"

#include <QPainter>

namespace GUI {

CElidedLabel::CElidedLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void CElidedLabel::setFullText(const QString& text)
{
    setText(text);
    setToolTip(text);
}

QSize CElidedLabel::minimumSizeHint() const
{
    return QSize(20, QLabel::minimumSizeHint().height());
}

void CElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = contentsRect();
    painter.drawText(area, int(alignment()),
                     fontMetrics().elidedText(text(), Qt::ElideMiddle, area.width()));
}

}  // namespace GUI
