// The filter bar: the category buttons with their counts, the import, shop
// and export buttons, the search field and the tag combo, and the rule that
// decides which tiles are shown.
#include "HDRPresetsDockWidget.h"

#include "HDRPresetGroupBox.h"
#include "PresetsHost.h"

#include "GUI/Controls.h"
#include "MP_State.h"

#include <QHBoxLayout>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// One filter button: its translatable caption, the category key it matches, its row, and a fixed
// height, or -1 to keep the default height.
struct SCategory {
    const char* caption;
    const char* key;
    int row;
    int height;
};

// Order sets each button's index: 0 is all, 1 is user, and favourites must stay last because its
// index is taken as the last button's. Entries with the same row share a line, giving five lines
// of buttons; the empty key matches every category.
const SCategory kCategories[] = {
    {QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Alle"), "", 1, 20},
    {QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Benutzer"), "user", 1, 20},
    {QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Prozentual"), "percent", 2, -1},
    {QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Schärfen"), "sharpen", 2, -1},
    {QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Jpg"), "jpg", 3, -1},
    {QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "RAW"), "raw", 3, -1},
    {QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Mobile"), "mobile", 4, -1},
    {QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Web"), "web", 4, -1},
    {QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Favouriten"), "favourites", 5, 18},
};

// The STYLE_ words are placeholders that presetsHost().expandStyleSheet fills in.
const char* const kSearchFieldStyle =
    "QLineEdit { border: 1px solid #STYLE_BORDERCOLOR; border-radius: STYLE_BORDERRADIUS-3px; "
    "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #STYLE_BACKGROUND+5, stop:1 "
    "#STYLE_BACKGROUND+4); background-image: url(:/FilterSearch.png); background-repeat: "
    "no-repeat; background-position: left center; color: #STYLE_TEXTCOLOR; font-weight: bold; }"
    "QLineEdit:hover { border: 1px solid #STYLE_BORDERCOLOR+1; background: "
    "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #STYLE_BACKGROUND+6, stop:1 "
    "#STYLE_BACKGROUND+5); background-image: url(:/FilterSearch.png); background-repeat: "
    "no-repeat; background-position: left center; color: #STYLE_TEXTCOLOR; font-weight: bold; }";

// kAll and kUser index kCategories and therefore m_lFilterButtons.
enum { kAll = 0, kUser = 1, kButtonWidth = 126 };

}  // namespace

QWidget* HDRPresetsDockWidget::createFilterButtons()
{
    auto* bar = new QWidget(this);
    auto* layout = new QVBoxLayout(bar);
    layout->setContentsMargins(2, 0, 2, 2);
    layout->setSpacing(2);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    QHBoxLayout* row = nullptr;
    int rowNumber = 0;
    // A new line starts whenever an entry's row differs from the previous one; because rowNumber
    // starts at 0, the first entry always opens a line.
    for (const SCategory& category : kCategories) {
        if (category.row != rowNumber) {
            row = new QHBoxLayout;
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(2);
            layout->addLayout(row);
            rowNumber = category.row;
        }
        row->addWidget(createFilterButton(bar, tr(category.caption),
                                          QLatin1String(category.key), category.height));
    }
    m_iFavouriteButtonIndex = int(m_lFilterButtons.size()) - 1;
    _QPushButton* favourites = m_lFilterButtons.last();
    // Favourites spans two buttons and the gap between them: 2 * (126 - 1) + 4 = 254, which equals
    // 126 + 2 + 126.
    favourites->setFixedSize(2 * (kButtonWidth - 1) + 4, 18);
    favourites->setIcon(QIcon::fromTheme(QStringLiteral("PresetFavourite"), QIcon()));
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(2);
    buttons->setAlignment(Qt::AlignLeft);
    layout->addLayout(buttons);
    // Import and export are 109 pixels wide and the shop button is 32, so with two 2-pixel gaps
    // this line is also 254 pixels wide.
    auto* import = new QPushButton(tr("Preset Import"), bar);
    import->setToolTip(presetToolTip(tr("Tooltip Preset Import")));
    import->setFixedSize(kButtonWidth - 17, 28);
    connect(import, &QPushButton::clicked, this, &HDRPresetsDockWidget::importButtonClicked);
    auto* shop = new QPushButton(bar);
    shop->setObjectName(QStringLiteral("presets_homepage_button"));
    shop->setIcon(QIcon::fromTheme(QStringLiteral("ShopPage"), QIcon()));
    // Without a home page address the button is greyed and says why, as
    // the menu's entry does.
    const QString unavailable = presetsHost().homepageUnavailableReason();
    shop->setEnabled(unavailable.isEmpty());
    shop->setToolTip(presetToolTip(unavailable.isEmpty() ? tr("Tooltip Shop") : unavailable));
    shop->setFixedSize(32, 32);
    connect(shop, &QPushButton::clicked, this, &HDRPresetsDockWidget::shopButtonClicked);
    auto* exportButton = new QPushButton(tr("Preset Export"), bar);
    exportButton->setToolTip(presetToolTip(tr("Tooltip Preset Export")));
    exportButton->setFixedSize(kButtonWidth - 17, 28);
    connect(exportButton, &QPushButton::clicked, this, &HDRPresetsDockWidget::exportButtonClicked);
    for (QPushButton* button : {import, shop, exportButton})
        buttons->addWidget(button);
    auto* search = new QHBoxLayout;
    search->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(search);
    m_pSearchLineEdit = new GUI::QLineEditExt(this);
    m_pSearchLineEdit->setToolTip(presetToolTip(tr("Tooltip PP Preset Suchfilter")));
    m_pSearchLineEdit->setTextMargins(20, 1, 5, 1);
    m_pSearchLineEdit->setMaxLength(100);
    m_pSearchLineEdit->setFixedWidth(kButtonWidth);
    m_pSearchLineEdit->setContextMenuPolicy(Qt::NoContextMenu);
    updateSearchFieldStyle();
    // Each change of the text refilters through updateSearchFilterList.
    connect(m_pSearchLineEdit, &QLineEdit::textChanged, this,
            &HDRPresetsDockWidget::updateSearchFilterList);
    m_pTagComboBox = new GUI::CComboBox(this);
    m_pTagComboBox->setToolTip(presetToolTip(tr("Tooltip PP Preset SearchTag Combobox")));
    m_pTagComboBox->setMaxVisibleItems(20);
    m_pTagComboBox->setCurrentIndex(1);
    m_pTagComboBox->setFixedWidth(kButtonWidth);
    // Choosing a tag writes it into the search field, and that refilters in turn.
    connect(m_pTagComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &HDRPresetsDockWidget::filterTagComboBoxIndexChanged);
    search->addWidget(m_pSearchLineEdit);
    search->addWidget(m_pTagComboBox);
    return bar;
}

_QPushButton* HDRPresetsDockWidget::createFilterButton(QWidget* parent, const QString& caption,
                                                       const QString& category, int height)
{
    auto* button = new _QPushButton(parent, caption, category);
    button->setFixedWidth(kButtonWidth);
    button->setCheckable(true);
    // Only the first button created, all, starts checked.
    button->setChecked(m_lFilterButtons.isEmpty());
    if (MP_GetTimingLog() == 1)
        std::printf(" Create Preset Category: %s\n", qPrintable(caption));
    if (height > 0)
        button->setFixedHeight(height);
    connect(button, &QPushButton::clicked, this, &HDRPresetsDockWidget::filterButtonClicked);
    // Captions are kept at the same index as their buttons so that counts can be added to the
    // plain caption and removed again.
    m_lFilterCaptions.append(caption);
    m_lFilterButtons.append(button);
    return button;
}

_QPushButton* HDRPresetsDockWidget::filterButton(int n) const
{
    // QList::value gives null for an index out of range; the helpers below check for it.
    return m_lFilterButtons.value(n, nullptr);
}

// Whether a readable tile belongs to the button with the key.
bool HDRPresetsDockWidget::tileMatches(const HDRPresetGroupBox* tile, const QString& key) const
{
    // Unreadable tiles match no button, not even all.
    if (tile->m_bUnreadable)
        return false;
    // The tile is asked for its favourite state, with its file path, on every call.
    if (key == QLatin1String("favourites"))
        return tile->readFavourite(tile->m_pPostProcessing->filePath);
    return key.isEmpty() || tile->m_pPostProcessing->category == key;
}

int HDRPresetsDockWidget::countForButton(int index) const
{
    // Scans every tile once; EnableFilterButtons and updateFilterButtonCounts call this once for
    // each button.
    const QString key = m_lFilterButtons[index]->m_sCategory;
    int count = 0;
    for (const HDRPresetGroupBox* tile : m_lPresetGroupBoxes)
        count += tileMatches(tile, key) ? 1 : 0;
    return count;
}

void HDRPresetsDockWidget::EnableFilterButtons()
{
    // The loop starts at 1, so the all button is never disabled here; a button with no matching
    // tile is greyed.
    for (int i = 1; i < m_lFilterButtons.size(); ++i)
        m_lFilterButtons[i]->setEnabled(countForButton(i) > 0);
    updateFilterButtonCounts();
}

void HDRPresetsDockWidget::updateFilterButtonCounts()
{
    for (int i = 0; i < m_lFilterButtons.size(); ++i) {
        const int n = countForButton(i);
        // A count is shown only when it is nonzero, for example "RAW: 3"; at zero the plain
        // caption comes back.
        m_lFilterButtons[i]->setText(n > 0 ? m_lFilterCaptions[i] + QStringLiteral(": %1").arg(n)
                                           : m_lFilterCaptions[i]);
    }
}

void HDRPresetsDockWidget::setAllVisibleStates()
{
    // Every tile is hidden first, and only m_bVisible is set below; the relayout is skipped on the
    // first call, while m_bPlacedOnce is false.
    for (HDRPresetGroupBox* tile : m_lPresetGroupBoxes)
        tile->setVisible(false);
    const bool all = isFilterButtonChecked(kAll);
    const bool favourites = isFilterButtonChecked(m_iFavouriteButtonIndex);
    QStringList keys;
    // Collects the keys of checked category buttons, leaving out all and favourites.
    for (int i = 1; i < m_lFilterButtons.size(); ++i)
        if (i != m_iFavouriteButtonIndex && m_lFilterButtons[i]->isChecked())
            keys.append(m_lFilterButtons[i]->m_sCategory);
    const QString text = m_pSearchLineEdit->text();
    for (HDRPresetGroupBox* tile : m_lPresetGroupBoxes) {
        const CPostProcessing& chain = *tile->m_pPostProcessing;
        // A readable tile passes when all is checked, or when favourites is checked and the tile
        // is a favourite, or when its category is among the checked keys; with favourites checked
        // the keys are ignored.
        bool visible = !tile->m_bUnreadable &&
                       (all || (favourites ? tileMatches(tile, QStringLiteral("favourites"))
                                           : keys.contains(chain.category)));
        // The search text then narrows the result: ignoring case, it must occur in the category
        // and name or in the translated search tag.
        if (visible && !text.isEmpty())
            visible = chain.categoryAndName().contains(text, Qt::CaseInsensitive) ||
                      chain.translatedSearchTag.contains(text, Qt::CaseInsensitive);
        tile->m_bVisible = visible;
    }
    if (m_bPlacedOnce)
        relayoutPresetGroupBoxes();
    m_bPlacedOnce = true;
}

void HDRPresetsDockWidget::filterButtonClicked()
{
    // If the sender is not one of the filter buttons, only the visible states are recomputed;
    // checks and search stay as they are.
    auto* clicked = static_cast<_QPushButton*>(qobject_cast<QPushButton*>(sender()));
    if (!m_lFilterButtons.contains(clicked))
        clicked = nullptr;
    // Any button except all empties the search field and resets the tag combo first.
    if (clicked && clicked != m_lFilterButtons.value(kAll))
        clearSearchFilter();
    if (clicked)
        for (_QPushButton* button : m_lFilterButtons)
            button->setChecked(button == clicked);
    setAllVisibleStates();
    if (!clicked)
        return;
    HDRPresetGroupBox* selected = selectedPresetGroupBox();
    // Keeps a still-shown selection in view; otherwise the first visible preset is activated.
    if (selected && selected->m_bVisible)
        scrollToSelected();
    else
        activateFirstVisiblePreset();
}

void HDRPresetsDockWidget::FillFilterTagComboBoxFromPresets()
{
    // The two empty entries line up with the two fixed combo items, so choosing item 0 or 1 sets
    // an empty search.
    m_lSearchTags = QStringList{QString(), QString()};
    // Signals stay blocked during the rebuild so that no item change rewrites the search field.
    const QSignalBlocker blocker(m_pTagComboBox);
    m_pTagComboBox->clear();
    m_pTagComboBox->addItem(tr("SearchTag Benutzer"));
    m_pTagComboBox->addItem(tr("SearchTag leer"));
    static const QRegularExpression separators(QStringLiteral("\\W+"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    for (const HDRPresetGroupBox* tile : m_lPresetGroupBoxes) {
        const QString tag = tile->m_pPostProcessing->translatedSearchTag;
        if (tag.isEmpty())
            continue;
        if (!m_lSearchTags.contains(tag)) {
            m_lSearchTags.append(tag);
            m_pTagComboBox->addItem(QIcon::fromTheme(QStringLiteral("AddonItem"), QIcon()), tag);
        }
        // Each tag is added whole and then split at runs of non-word characters, skipping
        // duplicates: "Sky Night" adds "Sky Night", "Sky" and "Night".
        for (const QString& part : tag.split(separators, Qt::SkipEmptyParts))
            if (!m_lSearchTags.contains(part)) {
                m_lSearchTags.append(part);
                m_pTagComboBox->addItem(QIcon::fromTheme(QStringLiteral("AddonItemPart"), QIcon()),
                                        part);
            }
    }
    // Ends on the empty item without a signal, so the search text stays as it was.
    m_pTagComboBox->setCurrentIndex(1);
}

void HDRPresetsDockWidget::filterTagComboBoxIndexChanged(int index)
{
    // Writing the text fires textChanged, which filters through updateSearchFilterList.
    if (index >= 0 && index < m_lSearchTags.size())
        m_pSearchLineEdit->setText(m_lSearchTags[index]);
}

void HDRPresetsDockWidget::updateSearchFilterList()
{
    const QString text = m_pSearchLineEdit->text();
    // Typing while another button is checked switches to all first, with m_bAutoActivate off
    // during the click.
    if (!isFilterButtonChecked(kAll) && !text.isEmpty()) {
        m_bAutoActivate = false;
        clickFilterButton(kAll);
        m_bAutoActivate = true;
    }
    {
        const QSignalBlocker blocker(m_pTagComboBox);
        // The combo follows the text without signalling back: item 1 for empty text, the tag's own
        // index when the text equals a tag (searched from index 2), and item 0 otherwise.
        int item = text.isEmpty() ? 1 : 0;
        for (int i = 2; !text.isEmpty() && i < m_lSearchTags.size(); ++i)
            if (m_lSearchTags[i] == text) {
                item = i;
                break;
            }
        m_pTagComboBox->setCurrentIndex(item);
    }
    setAllVisibleStates();
}

void HDRPresetsDockWidget::clearSearchFilter()
{
    {
        // Both widgets change with their signals blocked, so no refilter runs here;
        // filterButtonClicked refilters afterwards.
        const QSignalBlocker blocker(m_pSearchLineEdit);
        m_pSearchLineEdit->clear();
    }
    const QSignalBlocker blocker(m_pTagComboBox);
    m_pTagComboBox->setCurrentIndex(1);
}

QString HDRPresetsDockWidget::checkedFilterCaption() const
{
    // Gives the last checked button's caption, or an empty string when no button is checked.
    QString caption;
    for (const _QPushButton* button : m_lFilterButtons)
        if (button->isChecked())
            caption = button->m_sCaption;
    return caption;
}

QString HDRPresetsDockWidget::filterButtonCaption(int n) const
{
    const _QPushButton* button = filterButton(n);
    return button ? button->m_sCaption : QString();
}

bool HDRPresetsDockWidget::isFilterButtonChecked(int n) const
{
    const _QPushButton* button = filterButton(n);
    return button && button->isChecked();
}

void HDRPresetsDockWidget::clickFilterButton(int n)
{
    // click emits clicked, so filterButtonClicked runs with this button as sender; an index out of
    // range does nothing.
    if (_QPushButton* button = filterButton(n))
        button->click();
}

void HDRPresetsDockWidget::shopButtonClicked() { presetsHost().homepage(); }

void HDRPresetsDockWidget::updateSearchFieldStyle()
{
    // Does nothing before the search field exists.
    if (m_pSearchLineEdit)
        m_pSearchLineEdit->setStyleSheet(
            presetsHost().expandStyleSheet(QLatin1String(kSearchFieldStyle)));
}
