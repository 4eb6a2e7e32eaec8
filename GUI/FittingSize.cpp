#include "FittingSize.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace GUI {
namespace {

// A push button's text plus the style's margins at the given size; other
// widgets tell their need through their size hint (a push button's hint
// has a minimum width of its own).
int neededWidth(QWidget* widget, int width, int height)
{
    auto* button = qobject_cast<QPushButton*>(widget);
    if (!button)
        return widget->sizeHint().width();
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = QRect(0, 0, width, height);
    option.text = button->text();
    const QRect contents =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    static const QRegularExpression mnemonic(QStringLiteral("&(?=[^&])"));
    int text = button->fontMetrics().horizontalAdvance(QString(button->text()).remove(mnemonic));
    if (!button->icon().isNull())
        text += button->iconSize().width() + 4;
    // Two pixels for the glyphs' anti-aliased edges.
    return text + (width - contents.width()) + 2;
}

}  // namespace

void setFittingFixedWidth(QWidget* widget, int width)
{
    widget->setFixedWidth(std::max(width, neededWidth(widget, width, widget->height())));
}

void setFittingFixedSize(QWidget* widget, int width, int height)
{
    widget->setFixedSize(std::max(width, neededWidth(widget, width, height)), height);
}

void setFixedSizeForTexts(QLabel* label, const QStringList& texts, int width, int height)
{
    int text = 0;
    for (const QString& candidate : texts)
        text = std::max(text, label->fontMetrics().horizontalAdvance(candidate));
    const QMargins margins = label->contentsMargins();
    // Two pixels for the glyphs' anti-aliased edges, as for buttons.
    const int needed = text + margins.left() + margins.right() + 2 * label->margin() + 2;
    label->setFixedSize(std::max(width, needed), height);
}

void fitFixedSizeToLayout(QWidget* window)
{
    QLayout* layout = window->layout();
    if (!layout)
        return;
    // Activation re-reads the sizes of the items of every nested layout; a
    // nested layout keeps its own until then.
    layout->invalidate();
    layout->activate();
    window->setFixedSize(window->minimumSize().expandedTo(layout->totalMinimumSize()));
}

}  // namespace GUI
