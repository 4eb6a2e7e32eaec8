// Fixed widths that still fit the widget's text in the current language.
#pragma once

class QWidget;

namespace GUI {

// A fixed width (and height) of at least what the widget's text needs, so
// that no translation is cut off.
void setFittingFixedWidth(QWidget* widget, int width);
void setFittingFixedSize(QWidget* widget, int width, int height);

}  // namespace GUI
