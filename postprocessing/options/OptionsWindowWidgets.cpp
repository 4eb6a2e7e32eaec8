/*
 * Builders shared by the options window's pages. Each one creates a widget, translates its text in
 * the HDROptionsWindow context and, when given a group or page, adds itself to that parent's
 * layout. page() makes the fixed-size vertical container, group() appends a box to a page, and
 * row() appends a horizontal layout to a box. Widgets therefore appear in the order the calls are
 * made. group() and row() rely on their parent's layout being the QVBoxLayout that page() and
 * group() create.
 */
#include "OptionsWindowWidgets.h"

#include "GUI/Controls.h"
#include "GUI/FittingSize.h"
#include "GUI/HDRSlider.h"
#include "app/windows/WindowHelpers.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace OptionsWidgets {

// The fixed context matches the keys marked with QT_TRANSLATE_NOOP("HDROptionsWindow", ...) on the
// pages, so those keys are found in the translation.
QString tr(const char* text) { return QCoreApplication::translate("HDROptionsWindow", text); }

QString tip(const char* key) { return richToolTip(tr(key)); }

QGroupBox* group(const char* title, QWidget* page)
{
    auto* box = new QGroupBox(tr(title), page);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(12, 4, 12, 4);
    page->layout()->addWidget(box);
    return box;
}

QHBoxLayout* row(QGroupBox* group)
{
    auto* layout = new QHBoxLayout;
    // The cast assumes the box got its QVBoxLayout from group(). A box built any other way would
    // not have that layout.
    static_cast<QVBoxLayout*>(group->layout())->addLayout(layout);
    return layout;
}

QLabel* label(const QString& text, int width, QWidget* parent)
{
    auto* result = new QLabel(text, parent);
    // The column width, or more where the language's text needs it.
    if (width > 0)
        GUI::setFittingFixedWidth(result, width);
    return result;
}

GUI::QLineEditExt* lineEdit(int width, QWidget* parent)
{
    auto* edit = new GUI::QLineEditExt(parent);
    edit->setFixedSize(width, 24);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    return edit;
}

HDRSlider* slider(QWidget* parent, const char* caption, const char* left, const char* right,
                  const QString& unit, int minimum, int maximum, int step, const char* gradient,
                  int defaultValue, int width, const char* toolTip)
{
    // The slider is built with a fixed set of options and the caller's range, step, unit and
    // gradient.
    auto* result = new HDRSlider(parent, tr(caption), tr(left), tr(right), unit, minimum, maximum, step, 1,
                                 true, QLatin1String(gradient), false);
    // The default is set first and then applied, so the slider starts at its default value.
    result->setDefaultValue(defaultValue);
    result->setValueQuantised(defaultValue);
    if (width > 0)
        result->setFixedWidth(std::max(width, result->minimumSizeHint().width()));
    result->setToolTip(tip(toolTip));
    return result;
}

QWidget* page(const char* objectName)
{
    auto* result = new QWidget;
    result->setObjectName(QLatin1String(objectName));
    auto* layout = new QVBoxLayout(result);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return result;
}

} // namespace OptionsWidgets
