/*
 * Builders for the import options dialog's controls. Each one sets the object name, which the
 * dialog uses as the control's settings key, and a rich tool tip, and parents the control so that
 * Qt owns it. makeCheckBox and makeSlider add to group->layout(), so their group needs a layout,
 * as makeGroup creates.
 */
#include "RawDevelopmentWidgets.h"

#include "GUI/Controls.h"
#include "GUI/HDRSlider.h"
#include "app/windows/WindowHelpers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace RawDevelopmentWidgets {

QGroupBox* makeGroup(QWidget* parent, const char* name, const QString& title,
                     const QString& toolTip, bool checkable, Qt::Orientation orientation)
{
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(name);
    group->setToolTip(richToolTip(toolTip));
    group->setCheckable(checkable);
    // All groups share one fixed width, so the columns line up.
    group->setFixedWidth(300);
    // Constructing the layout with the group as parent installs it as the group's layout; the
    // pointer is not kept.
    if (orientation == Qt::Horizontal)
        new QHBoxLayout(group);
    else
        new QVBoxLayout(group);
    return group;
}

QCheckBox* makeCheckBox(QGroupBox* group, const char* name, const QString& caption,
                        const QString& toolTip, QBoxLayout* layout)
{
    auto* box = new QCheckBox(caption, group);
    box->setObjectName(name);
    box->setToolTip(richToolTip(toolTip));
    // A given layout takes precedence, which lets check boxes sit in rows nested inside the group.
    if (layout)
        layout->addWidget(box);
    else
        group->layout()->addWidget(box);
    return box;
}

GUI::CComboBox* makeCombo(QWidget* parent, const char* name, const QString& toolTip,
                          const QStringList& items)
{
    auto* combo = new GUI::CComboBox(parent);
    combo->setObjectName(name);
    combo->setToolTip(richToolTip(toolTip));
    // Items keep their list order, so a combo row equals the list index.
    combo->addItems(items);
    return combo;
}

QPushButton* makeToggleButton(QGroupBox* group, const QString& name, const QString& caption,
                              const QString& toolTip, int width, int height)
{
    auto* button = new QPushButton(caption, group);
    button->setObjectName(name);
    button->setToolTip(richToolTip(toolTip));
    button->setCheckable(true);
    // A width of 0 or less fixes only the height.
    if (width > 0)
        button->setFixedSize(width, height);
    else
        button->setFixedHeight(height);
    return button;
}

HDRSlider* makeSlider(QGroupBox* group, const char* name, const QString& caption,
                      const QString& left, const QString& right, const QString& unit, int minimum,
                      int maximum, const QString& toolTip)
{
    // The single step comes from the range; the remaining options are the same for every slider
    // built here.
    auto* slider =
        new HDRSlider(group, caption, left, right, unit, minimum, maximum,
                      HDRSlider::automaticSingleStep(minimum, maximum), 1, false, QString(), false);
    slider->setObjectName(name);
    slider->setToolTip(richToolTip(toolTip));
    // A double click returns the slider to the middle of its range.
    slider->setDefaultValueNormalized(0.5f);
    group->layout()->addWidget(slider);
    return slider;
}

QWidget* makeTransparentSpacer(QWidget* parent)
{
    auto* spacer = new QWidget(parent);
    spacer->setFixedSize(5, 5);
    // The ".QWidget" selector matches only plain QWidget objects, so child widgets of other
    // classes keep their own backgrounds.
    spacer->setStyleSheet(".QWidget { background-color: transparent; }");
    return spacer;
}

}  // namespace RawDevelopmentWidgets
