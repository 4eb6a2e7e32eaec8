// Small builders of the import options dialog's controls: each gets its
// object name, its rich tool tip and its place in the group's layout.
#pragma once

#include <QString>
#include <QStringList>

class HDRSlider;
class QBoxLayout;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QWidget;
namespace GUI {
class CComboBox;
}

namespace RawDevelopmentWidgets {

QGroupBox* makeGroup(QWidget* parent, const char* name, const QString& title,
                     const QString& toolTip, bool checkable, Qt::Orientation orientation);
// Added to the layout given, else to the group's own layout.
QCheckBox* makeCheckBox(QGroupBox* group, const char* name, const QString& caption,
                        const QString& toolTip, QBoxLayout* layout = nullptr);
GUI::CComboBox* makeCombo(QWidget* parent, const char* name, const QString& toolTip,
                          const QStringList& items);
// A checkable push button; a width below 1 leaves the width free.
QPushButton* makeToggleButton(QGroupBox* group, const QString& name, const QString& caption,
                              const QString& toolTip, int width, int height);
// Slider with the automatic single step, double-click default in the middle,
// added to the group's layout.
HDRSlider* makeSlider(QGroupBox* group, const char* name, const QString& caption,
                      const QString& left, const QString& right, const QString& unit, int minimum,
                      int maximum, const QString& toolTip);
QWidget* makeTransparentSpacer(QWidget* parent);

}  // namespace RawDevelopmentWidgets
