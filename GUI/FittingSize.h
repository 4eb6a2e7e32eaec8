// Fixed sizes that still fit the widget's text in the current language, and
// fixed window sizes that still hold their layout.
#pragma once

#include <QStringList>

class QLabel;
class QWidget;

namespace GUI {

// A fixed width (and height) of at least what the widget's text needs, so
// that no translation is cut off.
void setFittingFixedWidth(QWidget* widget, int width);
void setFittingFixedSize(QWidget* widget, int width, int height);
// For a label whose text changes (a readout) or that lines up with others: a
// fixed width of at least the given one that holds the widest of the texts
// at the label's font, with its margins.
void setFixedSizeForTexts(QLabel* label, const QStringList& texts, int width, int height);

// For a window of fixed size, taken from the screen before its children are
// built: grows the fixed size to what its layout needs at least, so that on
// a small screen no control runs past the window's edge.
void fitFixedSizeToLayout(QWidget* window);

}  // namespace GUI
