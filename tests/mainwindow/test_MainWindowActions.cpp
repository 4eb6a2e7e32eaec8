// The main window's menus, actions and tool bars.
#include "MainWindowFixture.h"

#include "GUI/Controls.h"
#include "GUI/GuiTestEnvironment.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QTranslator>
#include <QWidgetAction>

#include <gtest/gtest.h>

namespace {

// A menu or tool bar as text: action texts, "|" for separators, an entry
// with a menu as its text followed by ">", a widget entry as its class name.
QStringList entries(const QList<QAction*>& actions)
{
    QStringList out;
    // Each action gives one entry, so the list length matches the action count, separators
    // included.
    for (QAction* action : actions) {
        if (action->isSeparator())
            out << "|";
        else if (auto* widget = qobject_cast<QWidgetAction*>(action))
            out << widget->defaultWidget()->metaObject()->className();
        else if (action->menu() && action->menu()->menuAction() == action)
            out << action->text() + ">";
        else
            out << action->text();
    }
    return out;
}

}  // namespace

TEST(MainWindowActions, MenuBarHoldsSixMenusInOrder)
{
    CTestMainWindow window;
    QStringList titles;
    // The menu bar's actions are its menus' entries, so their texts are the menu titles in order.
    for (QAction* action : window.menuBar()->actions())
        titles << action->text();
    EXPECT_EQ(titles, QStringList({"Datei", "Bearbeiten", "Ansicht", "Extras", "Addons", "Information"}));
}

// Without "stylecode.ini" the style is the third fixed one.
TEST(MainWindowActions, MenusHoldTheirEntriesInOrder)
{
    CTestMainWindow window;
    const std::pair<const char*, QStringList> menus[] = {
        {"Datei", {"Startseite", "|", "Mireval Einzelbild laden...", "Belichtungsreihe laden...",
                   "Bilddaten-Browser...", "|",
                   "Ergebnisbild speichern...", "Ergebnisbild extern öffnen>", "Ergebnisbild drucken...",
                   "|", "Projekte...>", "|", "Beenden"}},
        {"Projekte...", {"Projekt öffnen...", "Projekt speichern", "Projekt speichern unter..."}},
        {"Bearbeiten", {"Belichtungsreihe bearbeiten", "Tonemapping/Post-Processing", "Voreinstellungen kombinieren...",
                        "Bild zuschneiden..."}},
        {"Ansicht", {"Exif", "Histogramm", "Compare Window", "Interface ein/ausblenden", "|", "Styles... (StyleSheet 3)>", "|", "Rahmenfarbe: Graukarte",
                     "|", "Fenster zurücksetzen"}},
        {"Styles... (StyleSheet 3)", {"StyleSheet free", "StyleSheet 1", "StyleSheet 2", "StyleSheet 3",
                       "StyleSheet 4", "StyleSheet 5", "StyleSheet 6", "StyleSheet 7"}},
        {"Extras", {"RAW-Entwicklung mireval...", "RAW-Modul...", "|", "Benchmark", "|", "Einstellungen...", "|",
                    "Undopunkt setzen", "Timeline", "Bildsequenz Player", "Panorama Viewer"}},
        {"Information", {"Mireval Homepage", "Shortcut Window...", "Rawformat Window...", "Hilfe",
                         "Statistik", "|", "Über Mireval..."}},
        {"Addons", {"Addon importieren", "Addon entfernen", "Addon Informationen"}},
    };
    for (const auto& [title, expected] : menus) {
        QMenu* found = nullptr;
        // The search is recursive, and on duplicate titles the last menu found is the one
        // compared.
        for (QMenu* menu : window.findChildren<QMenu*>())
            if (menu->title() == QString::fromUtf8(title))
                found = menu;
        ASSERT_NE(found, nullptr) << title;
        EXPECT_EQ(entries(found->actions()), expected) << title;
        // Every non-separator entry, submenu entries included, must have an icon.
        for (QAction* action : found->actions())
            if (!action->isSeparator())
                EXPECT_FALSE(action->icon().isNull()) << action->text().toStdString();
    }
}

TEST(MainWindowActions, ActionsStartInTheirStates)
{
    CTestMainWindow window;
    struct State {
        const char* text;
        bool enabled;
        bool checkable;
        bool checked;
    };
    const State states[] = {
        {"Projekt speichern", false, false, false},       {"Projekt öffnen...", true, false, false},
        {"Ergebnisbild drucken...", false, false, false}, {"Timeline", false, true, false},
        {"Compare Window", true, true, false},             {"Beenden", true, false, false},
        {"Tonemapping/Post-Processing", false, true, false}, {"Informationsfenster", false, true, false},
        {"Exif", false, true, false},                       {"Interface ein/ausblenden", false, true, false},
        {"StyleSheet 3", true, true, true},                {"Fontsize 2", true, true, false},
        {"Addon entfernen", true, false, false},            {"Undopunkt holen", false, false, false},
        {"Belichtungsreihe laden...", true, false, false},  {"Belichtungsreihe bearbeiten", false, false, false},
        {"Panorama Viewer", true, false, false},            {"Voreinstellungen kombinieren...", false, false, false},
    };
    // Only direct children of the window count, and each listed text must match exactly one of
    // them.
    const QList<QAction*> actions = window.findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly);
    for (const State& s : states) {
        int matches = 0;
        for (QAction* action : actions)
            if (action->text() == QString::fromUtf8(s.text)) {
                ++matches;
                EXPECT_EQ(action->isEnabled(), s.enabled) << s.text;
                EXPECT_EQ(action->isCheckable(), s.checkable) << s.text;
                EXPECT_EQ(action->isChecked(), s.checked) << s.text;
            }
        EXPECT_EQ(matches, 1) << s.text;
    }
    // Created checked; the default layout returns it to the grey card.
    EXPECT_FALSE(window.frameColorAct->isChecked());
    // Besides being unchecked, the frame-colour action also starts disabled.
    EXPECT_FALSE(window.frameColorAct->isEnabled());
    EXPECT_EQ(window.frameColorAct->text(), "Rahmenfarbe: Graukarte");
}

TEST(MainWindowActions, SendToMenuHasFourEntries)
{
    CTestMainWindow window;
    ASSERT_NE(window.sendResultImageToAct->menu(), nullptr);
    // The send-to entry carries a submenu with four actions.
    EXPECT_EQ(window.sendResultImageToAct->menu()->actions().size(), 4);
}

TEST(MainWindowActions, ToolBarsAreSetUpAlike)
{
    CTestMainWindow window;
    for (QToolBar* bar : {window.toolBar, window.toolBarImage}) {
        EXPECT_EQ(bar->iconSize(), QSize(38, 38));
        EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonIconOnly);
        EXPECT_EQ(bar->allowedAreas(), Qt::TopToolBarArea | Qt::BottomToolBarArea);
        // A disabled toggle action means the bars cannot be hidden through their view actions.
        EXPECT_FALSE(bar->toggleViewAction()->isEnabled());
    }
    EXPECT_EQ(window.toolBar->objectName(), "toolBar");
    EXPECT_EQ(window.toolBar->windowTitle(), "Werkzeugleiste");
    EXPECT_EQ(window.toolBarImage->objectName(), "toolBarImage");
    EXPECT_EQ(window.toolBarImage->windowTitle(), "Bildfunktionen");
}

// Rebuilding twice gives the same bar; switching leaves nothing of the other
// stage; the family-program entries stand there only when programs exist.
TEST(MainWindowActions, ToolBarByStage)
{
    CTestMainWindow window;
    const QStringList loading = {"QPushButton", "|", "Bilddaten-Browser...", "|",
                                 "Mireval Einzelbild laden...", "Projekt öffnen...", "|",
                                 "Beispiel laden: rauscharmes Foto", "Beispiel laden: verrauschtes Foto"};
    const QStringList editing = {"Startseite", "|", "Projekt speichern", "|",
                                 "Tonemapping/Post-Processing", "RAW-Modul...", "|",
                                 "Ergebnisbild speichern...", "|",
                                 "Ergebnisbild extern öffnen>", "|", "Undopunkt setzen", "Timeline", "|",
                                 "Histogramm"};
    EXPECT_EQ(entries(window.toolBar->actions()), loading);
    // Rebuilding the loading stage while it is already shown gives the same bar.
    window.rebuildToolBar(false);
    EXPECT_EQ(entries(window.toolBar->actions()), loading);
    window.rebuildToolBar(true);
    // Rebuilt twice in a row, so duplicated entries would show up in the comparison.
    window.rebuildToolBar(true);
    EXPECT_EQ(entries(window.toolBar->actions()), editing);
    // With no family-program names, the selector combo box stays empty and neither family entry
    // appears.
    EXPECT_EQ(window.orvikComboBox->count(), 0);
    window.rebuildToolBar(false);
    EXPECT_EQ(entries(window.toolBar->actions()), loading);

    window.m_slOrvikNames = {"Family program"};
    window.rebuildToolBar(true);
    QStringList withFamily = editing;
    // Both entries are inserted at index 8, just after "Ergebnisbild speichern...". The second
    // insert lands in front of the first, so index 8 holds the HTML text entry, index 9 the combo
    // box, and the separator moves to index 10.
    withFamily.insert(8, "GUI::CComboBox");
    withFamily.insert(8, QStringLiteral(
        "<H4><p>Überträgt das aktuelle Bild an die ausgewählte Anwendung der 'orvik'-Produktfamilie."
        "</p></H4><p></p>"));
    EXPECT_EQ(entries(window.toolBar->actions()), withFamily);
    // Switching back to the loading stage drops the family entries along with the rest of the
    // editing bar.
    window.rebuildToolBar(false);
    EXPECT_EQ(entries(window.toolBar->actions()), loading);
}

TEST(MainWindowActions, ExitClosesTheWindow)
{
    CTestMainWindow window;
    window.show();
    ASSERT_TRUE(window.isVisible());
    // Triggering exit hides the window.
    window.exitAct->trigger();
    EXPECT_FALSE(window.isVisible());
}

// The start page's two example buttons say which photo each one opens, in
// both languages: their tool tips differ.
TEST(MainWindowActions, TheStartPagesExampleButtonsNameTheirPhotos)
{
    struct SCase {
        const char* locale;
        QStringList tips;
    };
    const SCase cases[] = {
        {"de_DE", {"Beispiel laden: rauscharmes Foto", "Beispiel laden: verrauschtes Foto"}},
        {"en_GB", {"Load example: clean photo", "Load example: noisy photo"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.locale);
        QTranslator translator;
        // Each language loads its own translation file, and the window is built only after the
        // translator is installed, so its texts are translated.
        ASSERT_TRUE(translator.load(QStringLiteral(MP_PROGRAM_QM_DIR "/talvorn_") + QLatin1String(c.locale)));
        QCoreApplication::installTranslator(&translator);
        {
            CTestMainWindow window;
            window.show();
            QStringList tips;
            // Only the two example entries are picked, by their icon name, in tool bar order. That
            // order must match the order of the expected tips.
            for (QAction* action : window.toolBar->actions())
                if (action->icon().name().startsWith("Example"))
                    tips << window.toolBar->widgetForAction(action)->toolTip();
            EXPECT_EQ(tips, c.tips);
        }
        // The translator is removed so the next case and later tests build the window without it.
        QCoreApplication::removeTranslator(&translator);
    }
}
