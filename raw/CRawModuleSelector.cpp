/*
 * Builds the category selector as an exclusive group of checkable 22x22 buttons: one "all" button
 * with group id -1, plus one button for each group listed in g_UsedGroups. Pressing a button
 * passes its group id on through SigGroupSelected. EnableSelectors hides buttons whose group has
 * no active control in the container, and updateHighlights marks groups whose panel section
 * reports changed values. selectAll checks the "all" button, announces it and then refreshes which
 * buttons are visible.
 */
#include "CRawModuleSelector.h"

#include "CRawModuleControls.h"
#include "CRawModuleValueContainer.h"

#include "app/windows/WindowHelpers.h"
#include "engine/MP_State.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QTextStream>

namespace {

// Indexed by button position, which is the group id plus one; position 0 is the "all" button.
const char* const kIcons[11] = {
    "Raw_Cat00_All",          "Raw_Cat01_WhiteBalance", "Raw_Cat02_DeNoise",
    "Raw_Cat03_ColorBalance", "Raw_Cat04_Luminance",    "Raw_Cat05_Detail",
    "Raw_Cat06_Color",        "Raw_Cat07_Palette",      "Raw_Cat08_Verzeichnung",
    "Raw_Cat10_FX",           "Raw_Cat09_General"};

// A negative id gets the "all" tooltip; any other id fills %1 with that group's caption.
QString selectorToolTip(int groupId)
{
    if (groupId < 0)
        return QCoreApplication::translate("CRawModuleSelector",
                                           "tooltip Raw Adjust Window Category Selector All");
    return QCoreApplication::translate("CRawModuleSelector",
                                       "tooltip Raw Adjust Window Category Selector %1")
        .arg(rawModuleGroupCaption(groupId), 0, QLatin1Char(' '));
}

}  // namespace

CRawModuleSelector::CRawModuleSelector(QWidget* parent, const CRawModuleValueContainer* container,
                                       const CRawModuleControls* panel)
    : GUI::CSectionFrame(parent), m_pContainer(container), m_pPanel(panel)
{
    setFixedWidth(340);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(6);
    layout->addSpacing(2);
    auto* buttons = new QButtonGroup(this);
    buttons->setExclusive(true);
    connect(buttons, &QButtonGroup::idPressed, this, &CRawModuleSelector::OnSelection);
    // Position p stands for group id p-1, so the ids run from -1 to 9; a group missing from
    // g_UsedGroups gets no button at all.
    for (int position = 0; position <= 10; ++position) {
        const int groupId = position - 1;
        if (groupId >= 0 && !g_UsedGroups.contains(groupId))
            continue;
        auto* button = new CRawModuleGroupButton;
        button->setFixedSize(22, 22);
        button->setIcon(QIcon::fromTheme(kIcons[position], QIcon()));
        button->setCheckable(true);
        button->setColor(QColor::fromRgb(QRgb(uint32_t(MP_GetHighlightColor()))));
        button->setToolTip(richToolTip(selectorToolTip(groupId)));
        button->m_iGroupId = groupId;
        m_Buttons.append(button);
        // The group id doubles as the QButtonGroup id, so idPressed delivers it to OnSelection
        // directly.
        buttons->addButton(button, groupId);
        // The first group button gets stretch factor 1, which keeps the "all" button at the left
        // and pushes the group buttons to the right.
        layout->addWidget(button, position == 1 ? 1 : 0,
                          position == 0 ? Qt::AlignLeft : Qt::AlignRight);
    }
    layout->addSpacing(2);
}

void CRawModuleSelector::OnSelection(int id) { emit SigGroupSelected(id); }

void CRawModuleSelector::EnableSelectors()
{
    for (CRawModuleGroupButton* button : m_Buttons) {
        const int id = button->m_iGroupId;
        // The "all" button is always shown; any other button is shown only while the container
        // lists its group as active.
        const bool shown = id == -1 || m_pContainer->m_ActiveGroups.contains(id);
        if (!shown)
            QTextStream(stdout) << "CRawModuleSelector::EnableSelectors() -> Disable selector: "
                                << id << Qt::endl;
        button->setVisible(shown);
    }
}

void CRawModuleSelector::selectAll()
{
    // setChecked does not trigger idPressed, so the selection signal is emitted by hand.
    for (CRawModuleGroupButton* button : m_Buttons)
        if (button->m_iGroupId == -1) {
            button->setChecked(true);
            emit SigGroupSelected(-1);
            break;
        }
    EnableSelectors();
}

void CRawModuleSelector::updateHighlights()
{
    for (CRawModuleGroupButton* button : m_Buttons) {
        const int id = button->m_iGroupId;
        bool changed = false;
        // Only ids 0 to 9 map to panel groups. The "all" button, and any group the panel does not
        // find, is never highlighted.
        if (id >= 0 && id <= 9) {
            const int index = m_pPanel->groupIndex(id);
            changed = index >= 0 && m_pPanel->m_Groups[index]->isChanged();
        }
        button->setHighlighted(changed);
    }
}
