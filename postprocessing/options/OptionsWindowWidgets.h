// Small builders the options window's pages share.
#pragma once

#include <QString>

class HDRSlider;
class QBoxLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QWidget;
namespace GUI {
class QLineEditExt;
}

namespace OptionsWidgets {

// The dialog's rich tool tip of the key translated in the window's context.
QString tip(const char* key);
QString tr(const char* text);
// A group box with a vertical layout of margins 12, 4, 12, 4.
QGroupBox* group(const char* title, QWidget* page);
QHBoxLayout* row(QGroupBox* group);
QLabel* label(const QString& text, int width, QWidget* parent);
GUI::QLineEditExt* lineEdit(int width, QWidget* parent);
// A slider of whole steps with the window's captions, unit and gradient.
HDRSlider* slider(QWidget* parent, const char* caption, const char* left, const char* right,
                  const QString& unit, int minimum, int maximum, int step, const char* gradient,
                  int defaultValue, int width, const char* toolTip);
// A page without parent: vertical layout, margins 1, fixed size.
QWidget* page(const char* objectName);

} // namespace OptionsWidgets
