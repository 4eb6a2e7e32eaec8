// The category buttons, their counts, the search field and the tag combo.
#include "DockFixture.h"

#include "GUI/Controls.h"

namespace {

// The fixture has seven presets: two percent, one sharpen, two web, one raw and one user. The raw
// preset is made unreadable through an unknown kernel. The tags are "Rauschen", "Schärfen,
// Rauschen" and "Web".
class PresetsFilter : public DockFixture {
protected:
    void SetUp() override
    {
        DockFixture::SetUp();
        writePreset(system("mirevalpp_v2_1.ini"), "percent", "ISO 100", 1);
        writePreset(system("mirevalpp_v2_2.ini"), "percent", "ISO 200", 2, "Rauschen");
        writePreset(system("mirevalpp_v2_3.ini"), "sharpen", "ISO 100", 3, "Schärfen, Rauschen");
        writePreset(system("mirevalpp_v2_4.ini"), "web", "Klar", 4, "Web");
        writePreset(system("mirevalpp_v2_5.ini"), "web", "Weich", 5);
        writePreset(system("mirevalpp_v2_6.ini"), "raw", "Kaputt", 6);
        // After the file is written, its operator's kernel is replaced by a name no operator has.
        // The tile becomes unreadable and is left out of every count: "Alle" shows 6, not 7, and
        // "RAW" is disabled.
        QSettings broken(system("mirevalpp_v2_6.ini"), QSettings::IniFormat);
        broken.setValue("Operator_000000/Kernel", "MP_calcPixelNoSuchKernel");
        broken.sync();
        writePreset(user("mirevalpp_vu_000000.ini"), "user", "Meins", 7);
        makeDock();
    }
    HDRPresetsDockWidget& dock() { return *m_pDock; }
    QStringList comboItems() const
    {
        QStringList items;
        for (int i = 0; i < m_pDock->tagComboBox()->count(); ++i)
            items.append(m_pDock->tagComboBox()->itemText(i));
        return items;
    }
};

// A count is added to a button's caption only when its category has readable presets; empty
// categories keep the bare caption and are disabled.
TEST_F(PresetsFilter, ButtonsCountReadablePresetsAndDisableEmptyCategories)
{
    struct SButton {
        int index;
        const char* text;
        bool enabled;
    };
    const SButton buttons[] = {{0, "Alle: 6", true},     {1, "Benutzer: 1", true}, {2, "Prozentual: 2", true},
                               {3, "Schärfen: 1", true}, {4, "Jpg", false},      {5, "RAW", false},
                               {6, "Mobile", false},     {7, "Web: 2", true},    {8, "Favouriten", false}};
    for (const SButton& b : buttons) {
        EXPECT_EQ(dock().filterButton(b.index)->text(), QString::fromUtf8(b.text)) << b.index;
        EXPECT_EQ(dock().filterButton(b.index)->isEnabled(), b.enabled) << b.index;
    }
    EXPECT_TRUE(tile(5)->m_bUnreadable);
    EXPECT_EQ(dock().filterButtonCaption(2), "Prozentual");
    // An index past the last button gives an empty caption.
    EXPECT_EQ(dock().filterButtonCaption(9), QString());
    // Index -1 reads as unchecked.
    EXPECT_FALSE(dock().isFilterButtonChecked(-1));
    // Clicking an index with no button changes nothing, so "Alle" stays checked.
    dock().clickFilterButton(42);  // ignored
    EXPECT_TRUE(dock().isFilterButtonChecked(0));
    EXPECT_EQ(dock().findPresetGroupBoxByTitle("sharpen ISO 100"), tile(2));
    // Titles are found only by an exact match, so a prefix finds nothing.
    EXPECT_EQ(dock().findPresetGroupBoxByTitle("sharpen ISO 10"), nullptr);
}

TEST_F(PresetsFilter, TagsAndTheirWordsFillTheComboOnce)
{
    // Two fixed items come first. Then comes each tag string and each of its comma-separated
    // words, each only once: "Schärfen, Rauschen" adds "Schärfen", but not "Rauschen" a second
    // time.
    EXPECT_EQ(comboItems(), QStringList({"SearchTag Benutzer", "SearchTag leer", "Rauschen",
                                         "Schärfen, Rauschen", "Schärfen", "Web"}));
    // With no search text the combo starts on its second fixed item.
    EXPECT_EQ(dock().tagComboBox()->currentIndex(), 1);
}

TEST_F(PresetsFilter, CategoriesSearchAndCombo)
{
    struct SStep {
        const char* action;  // "click N", "type TEXT", "combo N"
        const char* visible;
        int checked;
        const char* searchText;
        int comboIndex;
        const char* applied;  // the preset applied by the step, "" for none
    };
    // Steps run in order on one dock, so each row starts from the state the previous row left.
    const SStep steps[] = {
        {"click 7", "web Klar|web Weich", 7, "", 1, "web Klar"},
        // Typing switches to "Alle" without applying; the tag combo shows the
        // typed-text item unless a tag equals the text.
        {"type iso 1", "percent ISO 100|sharpen ISO 100", 0, "iso 1", 0, ""},
        {"type Rauschen", "percent ISO 200|sharpen ISO 100", 0, "Rauschen", 2, ""},
        // "Alle" keeps the text; the highlighted preset is hidden now, so the
        // first shown one is applied.
        {"click 0", "percent ISO 200|sharpen ISO 100", 0, "Rauschen", 2, "percent ISO 200"},
        {"click 1", "user Meins", 1, "", 1, "user Meins"},
        {"combo 5", "web Klar|web Weich", 0, "Web", 5, ""},
        {"combo 1", "percent ISO 100|percent ISO 200|sharpen ISO 100|web Klar|web Weich|user Meins", 0,
         "", 1, ""},
        {"click 2", "percent ISO 100|percent ISO 200", 2, "", 1, "percent ISO 100"},
    };
    for (const SStep& step : steps) {
        SCOPED_TRACE(step.action);
        m_applied.clear();
        const QString action = QString::fromUtf8(step.action);
        // With no end field, section keeps everything after the first space, so "type iso 1"
        // yields "iso 1".
        const QString argument = action.section(' ', 1);
        if (action.startsWith("click"))
            dock().clickFilterButton(argument.toInt());
        else if (action.startsWith("type"))
            dock().searchLineEdit()->setText(argument);
        else
            dock().tagComboBox()->setCurrentIndex(argument.toInt());
        EXPECT_EQ(visibleTitles().join('|'), QString::fromUtf8(step.visible));
        // Exactly one of the nine buttons is checked after every step.
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(dock().isFilterButtonChecked(i), i == step.checked) << i;
        EXPECT_EQ(dock().searchLineEdit()->text(), QString::fromUtf8(step.searchText));
        EXPECT_EQ(dock().tagComboBox()->currentIndex(), step.comboIndex);
        EXPECT_EQ(appliedTitles().join('|'), QString::fromUtf8(step.applied));
    }
}

TEST_F(PresetsFilter, TheHighlightedPresetsCategoryKeepsItApplied)
{
    dock().clickFilterButton(2);
    // Tile 1 ("percent ISO 200") is highlighted inside the percent category.
    dock().selectPresetGroupBox(tile(1));
    m_applied.clear();
    dock().clickFilterButton(7);
    dock().clickFilterButton(2);  // the highlighted tile left with "Web"
    // Switching to web applies its first tile, "Klar". Switching back applies "percent ISO 100",
    // because the highlight now sits on the web tile.
    EXPECT_EQ(appliedTitles(), QStringList({"web Klar", "percent ISO 100"}));
    dock().selectPresetGroupBox(tile(1));
    m_applied.clear();
    dock().clickFilterButton(2);
    // Reselecting the category of the highlighted tile applies nothing and keeps the highlight.
    EXPECT_TRUE(m_applied.isEmpty());
    EXPECT_TRUE(tile(1)->isHighlighted());
    // With m_bAutoActivate off, switching categories applies nothing.
    dock().m_bAutoActivate = false;
    dock().clickFilterButton(7);
    EXPECT_TRUE(m_applied.isEmpty());
}

}  // namespace
