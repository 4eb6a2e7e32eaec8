// The "Post-Processing Filter" section: the operators that can be added, the
// search field and the category filter buttons that hold which categories
// the list shows; distributing the catalogue's items over the lists.
#include "HDRPostProcessingDockWidget.h"

#include "DockToolTip.h"
#include "OperatorListWidgets.h"
#include "PostProcessingDockHost.h"
#include "postprocessing/OperatorPages.h"

#include "GUI/Controls.h"
#include "GUI/HDRCollapsible.h"
#include "model/ExposureHelpers.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

void HDRPostProcessingDockWidget::InitializeTonemappingPostprocessList()
{
    // The tone-mapping section is hidden state: neither mode shows it.
    m_pTonemappingSection = new HDRCollapsible(this);
    // The section is created and added to the layout but hidden straight after; nothing in this
    // file shows it again.
    m_pTonemappingSection->setTitle(tr("Tonemapping"));
    m_pTonemappingList = new HDRTonemappingListWidget(m_pTonemappingSection);
    m_pTonemappingSection->addWidget(m_pTonemappingList, true, true);
    m_pContentLayout->addWidget(m_pTonemappingSection);
    m_pTonemappingSection->hide();

    // The maximum width of 260 leaves room around the list's fixed width of 230 set below.
    m_pPostProcessSection = new HDRCollapsible(this);
    m_pPostProcessSection->setTitle(tr("Post-Processing Filter"));
    m_pPostProcessSection->setMaximumWidth(260);
    m_pContentLayout->addWidget(m_pPostProcessSection);
    m_pPostProcessSection->setStyleSheet(QStringLiteral("padding-top: 0px;"));
    m_pPostProcessSection->setToolTip(wrappedTip(tr("tooltip Post-Processing Filter groupBox")));

    m_pFilterButtonLayout = new QHBoxLayout;
    m_pFilterButtonLayout->setSpacing(0);
    m_pFilterButtonLayout->setContentsMargins(0, 0, 0, 0);
    // Each filter button runs filterButtonClicked and also asks the host to highlight the dock.
    // Buttons join m_pFilterButtonLayout in creation order: All-on, the seven category buttons,
    // then All-off.
    auto makeButton = [this](bool checkable) {
        auto* b = new QPushButton(this);
        b->setFixedSize(18, 18);
        b->setCheckable(checkable);
        m_pFilterButtonLayout->addWidget(b);
        connect(b, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::filterButtonClicked);
        connect(b, &QPushButton::clicked, this, [] { postProcessingDockHost().highlightDock(); });
        return b;
    };
    m_pFilterAllOnButton = makeButton(false);
    m_pFilterAllOnButton->setIcon(QIcon::fromTheme(QStringLiteral("FilterListAllActive")));
    // Button index i shows the colour of category i + 1, because operatorCategoryColour numbers
    // categories from 1. Index 6 is the panorama button: updateFilterList uses it as an extra
    // restriction, not as a colour category.
    for (int i = 0; i < 7; ++i) {
        m_pCategoryButtons[size_t(i)] = makeButton(true);
        const QColor c = operatorCategoryColour(i + 1);
        // The button's background is its category colour, with all four channels written as
        // integers.
        m_pCategoryButtons[size_t(i)]->setStyleSheet(QString::asprintf(
            "QPushButton { background: rgba(%i,%i,%i,%i); }", c.red(), c.green(), c.blue(), c.alpha()));
    }
    // All-on and All-off are not checkable, so a click only triggers an action and leaves no state
    // behind.
    m_pFilterAllOffButton = makeButton(false);
    m_pFilterAllOffButton->setIcon(QIcon::fromTheme(QStringLiteral("FilterListAllInActive")));

    m_pSearchLineEdit = new GUI::QLineEditExt(this);
    m_pSearchLineEdit->setToolTip(wrappedTip(tr("Tooltip PP Effekt Suchfilter")));
    // The left margin of 20 keeps typed text clear of the leading area of the field.
    m_pSearchLineEdit->setTextMargins(20, 1, 5, 1);
    m_pSearchLineEdit->setMaxLength(100);
    m_pSearchLineEdit->setContextMenuPolicy(Qt::NoContextMenu);
    m_pPostProcessSection->addWidget(m_pSearchLineEdit, true, true);
    // Every change to the text, including each keystroke, runs a full filter pass.
    connect(m_pSearchLineEdit, &QLineEdit::textChanged, this, &HDRPostProcessingDockWidget::updateFilterList);

    // The list asks this predicate whether a category is shown. The category must be 0 to 6,
    // because it indexes the seven-entry button array directly.
    m_pPostProcessList = new HDRPostProcessListWidget(this, [this](int category) {
        return m_pCategoryButtons[size_t(category)]->isChecked();
    });
    m_pPostProcessList->setFixedHeight(225);
    m_pPostProcessList->setFixedWidth(230);
    m_pPostProcessList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pPostProcessList->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    m_pPostProcessSection->addWidget(m_pPostProcessList, true, true);
    // The section starts collapsed; LoadProject or loadCollapsibleState can expand it later.
    m_pPostProcessSection->setExpanded(false);
}

// For each operator type, the item texts are sorted with lessCaseInsensitive and the items are
// added in that order. Each text is matched to the first item with that text that is not yet
// added, so duplicates all land in the list. For example, two items both named "Blur" are added
// one after the other, in catalogue order. The work is quadratic in the number of items per type.
void HDRPostProcessingDockWidget::AddEffectsToListWidgets()
{
    for (const QString& type : m_pPages->m_operatorTypes) {
        const QList<QListWidgetItem*>& items = m_pPages->m_itemsByType[type];
        QStringList texts;
        for (QListWidgetItem* item : items)
            texts.append(item->text());
        std::stable_sort(texts.begin(), texts.end(), lessCaseInsensitive);
        // Only the "tonemapping" type goes to the hidden tone-mapping list; every other type goes
        // to the post-process list.
        QListWidget* list = type == QLatin1String("tonemapping")
                                ? static_cast<QListWidget*>(m_pTonemappingList)
                                : static_cast<QListWidget*>(m_pPostProcessList);
        QList<QListWidgetItem*> added;
        for (const QString& text : texts) {
            for (QListWidgetItem* item : items) {
                if (item->text() == text && !added.contains(item)) {
                    list->addItem(item);
                    added.append(item);
                    break;
                }
            }
        }
    }
}

// Items in other lists, such as the tone-mapping list, are skipped. The steps run in a fixed
// order: the search test hides an item and stops; the colour test then sets visibility from the
// matching category button; the panorama test can only hide, never show.
void HDRPostProcessingDockWidget::updateFilterList()
{
    const QString search = m_pSearchLineEdit->text();
    const bool panoramaOnly = m_pCategoryButtons[6]->isChecked();
    for (int t = 0; t < m_pPages->m_operatorItems.size(); ++t) {
        QListWidgetItem* item = m_pPages->m_operatorItems[t];
        if (item->listWidget() != m_pPostProcessList)
            continue;
        // The search text is compared against the template name, case-insensitively, not against
        // the item's display text.
        if (!m_pPages->m_operatorTemplates[t].name.contains(search, Qt::CaseInsensitive)) {
            item->setHidden(true);
            continue;
        }
        // Only the first six colours are tested. An item whose background matches none of them
        // keeps the hidden state it already had.
        const QColor colour = item->background().color();
        for (int c = 0; c < 6; ++c)
            if (colour == operatorCategoryColour(c + 1))
                item->setHidden(!m_pCategoryButtons[size_t(c)]->isChecked());
        // With the panorama button checked, an item that passed the category test is still hidden
        // unless its template has bPano set.
        if (panoramaOnly && !m_pPages->m_operatorTemplates[t].bPano)
            item->setHidden(true);
    }
    // The list header is refreshed after every pass.
    updateListHeader();
}

// All-on and All-off set only the first six category buttons; the panorama button keeps its state.
// A click on a category button has already toggled it, so only the refilter is left to do.
void HDRPostProcessingDockWidget::filterButtonClicked()
{
    const bool on = sender() == m_pFilterAllOnButton;
    if (on || sender() == m_pFilterAllOffButton)
        for (int c = 0; c < 6; ++c)
            m_pCategoryButtons[size_t(c)]->setChecked(on);
    updateFilterList();
}

void HDRPostProcessingDockWidget::listItemEntered(QListWidgetItem* item)
{
    auto* list = qobject_cast<QListWidget*>(sender());
    if (!list || !item)
        return;
    // The item stores a hash in Qt::UserRole. It is turned into a template index, and that
    // template's kernel name is used to build the "tooltip " lookup key.
    const int t = templateIndexByHash(item->data(Qt::UserRole).toUInt());
    list->setToolTip(operatorToolTip(QStringLiteral("tooltip ") + m_pPages->m_operatorKernels.value(t)));
}
