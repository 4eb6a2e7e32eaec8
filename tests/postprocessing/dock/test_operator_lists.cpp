// The list widgets' context menus and reordering, and the dock's editing of
// the chain through them.
#include "DockTestSupport.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace {

// Turns a menu into its action texts, with "|" for each separator, so a whole menu layout can be
// compared in one assertion.
QStringList menuTexts(QMenu* menu)
{
    QStringList texts;
    for (QAction* a : menu->actions())
        texts.append(a->isSeparator() ? QStringLiteral("|") : a->text());
    return texts;
}

// Returns the first action whose text matches exactly, or nullptr when none does.
QAction* actionNamed(QMenu* menu, const QString& text)
{
    for (QAction* a : menu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

QStringList kernelsOf(const CPostProcessing& chain)
{
    QStringList k;
    for (const SPostProcessingOperator& op : chain.operators)
        k.append(op.kernel.mid(12));
    return k;
}

}  // namespace

TEST(ChosenFilterList, MenusOnEmptySpaceOneItemAndAMiddleRow)
{
    _QListWidget list;
    // A null item stands for a right-click on empty space, which offers only the bulk activate and
    // deactivate entries and "alle entfernen".
    std::unique_ptr<QMenu> empty(list.buildContextMenu(nullptr));
    EXPECT_EQ(menuTexts(empty.get()),
              QStringList({"m_pFilterAllActivateAct", "m_pFilterAllDeactivateAct", "|", "alle entfernen"}));

    auto* only = new QListWidgetItem("A", &list);
    // The item needs the user-checkable flag and a check state. Because this one is checked, its
    // first entry reads "deaktivieren".
    only->setFlags(only->flags() | Qt::ItemIsUserCheckable);
    only->setCheckState(Qt::Checked);
    std::unique_ptr<QMenu> single(list.buildContextMenu(only));
    EXPECT_EQ(menuTexts(single.get()),
              QStringList({"deaktivieren", "|", "m_pFilterAllActivateAct", "m_pFilterAllToggleAct",
                           "m_pFilterAllSingleAct", "m_pFilterAllDeactivateAct", "|", "kopieren", "zurücksetzen",
                           "|", "entfernen", "alle entfernen"}));

    for (const char* t : {"B", "C", "D", "E"})
        new QListWidgetItem(t, &list);
    // Row 3 of five is unchecked, so its first entry reads "aktivieren". As a middle row it gets
    // both move entries, at menu positions 10 and 11.
    list.item(3)->setCheckState(Qt::Unchecked);
    std::unique_ptr<QMenu> middle(list.buildContextMenu(list.item(3)));
    const QStringList texts = menuTexts(middle.get());
    EXPECT_EQ(texts.first(), "aktivieren");
    EXPECT_EQ(texts.mid(9, 5), QStringList({"|", "zum Listenanfang", "zum Listenende", "|", "entfernen"}));
    // The last row cannot move further down, so it is offered only "zum Listenanfang".
    std::unique_ptr<QMenu> last(list.buildContextMenu(list.item(4)));
    EXPECT_TRUE(menuTexts(last.get()).contains("zum Listenanfang"));
    EXPECT_FALSE(menuTexts(last.get()).contains("zum Listenende"));
}

TEST(ChosenFilterList, MoveToTopGivesTheReorderMapAndOneSignal)
{
    _QListWidget list;
    for (const char* t : {"A", "B", "C", "D", "E"})
        new QListWidgetItem(t, &list);
    QSignalSpy order(&list, &_QListWidget::orderChanged);
    QSignalSpy rows(&list, &QListWidget::currentRowChanged);
    std::unique_ptr<QMenu> menu(list.buildContextMenu(list.item(3)));
    actionNamed(menu.get(), "zum Listenanfang")->trigger();
    // The reorder map gives, for each new row, the old row that now sits there. Moving D from row
    // 3 to the top yields {3, 0, 1, 2, 4}. The map is static and describes only the latest move.
    EXPECT_EQ(_QListWidget::reorderMap(), QVector<int>({3, 0, 1, 2, 4}));
    EXPECT_EQ(order.count(), 1);
    // The move emits orderChanged once and no currentRowChanged, even though the current row ends
    // up at 0, where the moved item now sits.
    EXPECT_EQ(rows.count(), 0);
    EXPECT_EQ(list.item(0)->text(), "D");
    EXPECT_EQ(list.currentRow(), 0);
    std::unique_ptr<QMenu> again(list.buildContextMenu(list.item(1)));
    actionNamed(again.get(), "zum Listenende")->trigger();
    // Moving row 1 (A, in D A B C E) to the end gives D B C E A. New row 4 then holds old row 1,
    // so the map is {0, 2, 3, 4, 1}.
    EXPECT_EQ(_QListWidget::reorderMap(), QVector<int>({0, 2, 3, 4, 1}));

    // A drop in place rebuilds the map and emits nothing.
    order.clear();
    // reorderAround with an action that moves nothing still rebuilds the map as the identity, but
    // it emits no orderChanged.
    list.reorderAround([] {});
    EXPECT_EQ(_QListWidget::reorderMap(), QVector<int>({0, 1, 2, 3, 4}));
    EXPECT_EQ(order.count(), 0);
}

TEST_F(DockTest, PostProcessListMenuAndCategoryIconsFollowTheButtons)
{
    HDRPostProcessListWidget* list = m_pDock->m_pPostProcessList;
    std::unique_ptr<QMenu> empty(list->buildContextMenu(nullptr));
    EXPECT_EQ(menuTexts(empty.get()),
              QStringList({"m_pFilterAllAct", "m_pFilterNoneAct", "|", "m_pFilterEnhanceAct",
                           "m_pFilterExposureAct", "m_pFilterColorizeAct", "m_pFilterSmoothAct"}));
    // Each category entry carries a theme icon name whose Active or InActive suffix follows its
    // category button. Button 2 belongs to the exposure entry, so unchecking it flips only that
    // entry's icon.
    EXPECT_EQ(actionNamed(empty.get(), "m_pFilterExposureAct")->property("themeIcon"), "FilterListLuminanceActive");
    m_pDock->m_pCategoryButtons[2]->setChecked(false);
    std::unique_ptr<QMenu> item(list->buildContextMenu(list->item(0)));
    // On a template item the menu opens with "hinzufügen" and a separator, placed ahead of the
    // category entries.
    EXPECT_EQ(menuTexts(item.get()).mid(0, 2), QStringList({"hinzufügen", "|"}));
    EXPECT_EQ(actionNamed(item.get(), "m_pFilterExposureAct")->property("themeIcon"), "FilterListLuminanceInActive");
    EXPECT_EQ(actionNamed(item.get(), "m_pFilterEnhanceAct")->property("themeIcon"), "FilterListEnhanceActive");

    // Hovering a template sets the list's tooltip from that template's text, wrapped in an H4
    // heading and followed by an empty paragraph.
    emit list->itemEntered(templateItem(kColorDenoise));
    EXPECT_EQ(list->toolTip(), "<H4><p>tooltip MP_calcPixelDeNoiseColor</p></H4><p></p>");

    // "hinzufügen" adds the context item's operator; a category entry clicks its button.
    QSignalSpy update(m_pDock.get(), &HDRPostProcessingDockWidget::updateCurrentPostProcessing);
    actionNamed(item.get(), "hinzufügen")->trigger();
    EXPECT_EQ(m_chain.operators.size(), 1);
    EXPECT_EQ(update.count(), 1);
    // A category entry clicks its button, which checks the exposure button again. The none entry
    // then unchecks the first six buttons.
    actionNamed(item.get(), "m_pFilterExposureAct")->trigger();
    EXPECT_TRUE(m_pDock->m_pCategoryButtons[2]->isChecked());
    actionNamed(item.get(), "m_pFilterNoneAct")->trigger();
    for (int c = 0; c < 6; ++c)
        EXPECT_FALSE(m_pDock->m_pCategoryButtons[size_t(c)]->isChecked());
}

TEST_F(DockTest, RemovingEmitsOnlyForACheckedOperatorAndAsksFirst)
{
    addOperators({kLumHD, kColorDenoise, kLumHD});
    setChecked(1, false);
    // The flag is cleared so the checks below show which removal sets it.
    m_chain.changed = false;
    QSignalSpy update(m_pDock.get(), &HDRPostProcessingDockWidget::updateCurrentPostProcessing);
    // The host answers no to the safety question, so the first removal asks once and leaves all
    // three rows in place.
    m_host.m_bAnswer = false;
    m_pDock->removeOperator(chosen()->item(0));
    EXPECT_EQ(chosen()->count(), 3);
    EXPECT_EQ(m_host.m_questions, QStringList({"Operator entfernen"}));
    m_host.m_bAnswer = true;
    // Row 1 is the unchecked operator. Removing it shrinks the chain to the two DeNoiseLumHD
    // operators, but it emits no update and leaves the changed flag clear.
    m_pDock->removeOperator(chosen()->item(1));
    EXPECT_EQ(update.count(), 0);
    EXPECT_FALSE(m_chain.changed);
    EXPECT_EQ(kernelsOf(m_chain), QStringList({"DeNoiseLumHD", "DeNoiseLumHD"}));
    // Removing a checked operator emits one update and marks the chain changed.
    m_pDock->removeOperator(chosen()->item(0));
    EXPECT_EQ(update.count(), 1);
    EXPECT_TRUE(m_chain.changed);
    // With safety questions off nothing is asked.
    m_host.m_bSafety = false;
    m_host.m_questions.clear();
    m_pDock->removeAllOperators();
    EXPECT_TRUE(m_host.m_questions.isEmpty());
    EXPECT_EQ(chosen()->count(), 0);
    EXPECT_TRUE(m_chain.operators.isEmpty());
}

TEST_F(DockTest, CheckStatesEmitOnEveryRealChangeAndTheStackButtons)
{
    addOperators({kLumHD, kColorDenoise, kLumHD});
    QSignalSpy update(m_pDock.get(), &HDRPostProcessingDockWidget::updateCurrentPostProcessing);
    // Unchecking and then rechecking are two real changes, so two updates are emitted, and the
    // chain's bActive follows the item.
    setChecked(1, false);
    setChecked(1, true);
    EXPECT_EQ(update.count(), 2);
    EXPECT_TRUE(m_chain.operators[1].bActive);

    // Up to this without a selected row: only row 0 stays on.
    chosen()->clearSelection();
    m_pDock->m_pUpToThisButton->click();
    EXPECT_EQ(chosen()->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(chosen()->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(chosen()->item(2)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(m_chain.operators[2].bActive);
    EXPECT_EQ(m_pDock->m_pChosenFilterGroup->title(), "gewählte Filter (1/3)");
    // A state set with the signals blocked is picked up: the next change still counts.
    update.clear();
    setChecked(2, true);
    EXPECT_EQ(update.count(), 1);
    m_pDock->m_pAllInactiveButton->click();
    for (const SPostProcessingOperator& op : m_chain.operators)
        EXPECT_FALSE(op.bActive);
    chosen()->item(1)->setSelected(true);
    // "only this" leaves just the selected row active in the chain.
    m_pDock->m_pOnlyThisButton->click();
    EXPECT_TRUE(m_chain.operators[1].bActive);
    EXPECT_FALSE(m_chain.operators[0].bActive);
    m_pDock->m_pAllActiveButton->click();
    for (const SPostProcessingOperator& op : m_chain.operators)
        EXPECT_TRUE(op.bActive);
}

TEST_F(DockTest, CopyOfASwitchedOffOperatorIsOnWithTheSameValues)
{
    addOperators({kColorDenoise});
    m_chain.operators[0].parameters[0].pfValues[0] = 0.123f;
    setChecked(0, false);
    // The copy is appended after its source, switched on, with the same parameter values and the
    // same number of parameters.
    m_pDock->copyOperator(chosen()->item(0));
    ASSERT_EQ(m_chain.operators.size(), 2);
    EXPECT_TRUE(m_chain.operators[1].bActive);
    EXPECT_EQ(chosen()->item(1)->checkState(), Qt::Checked);
    EXPECT_FLOAT_EQ(m_chain.operators[1].parameters[0].pfValues[0], 0.123f);
    EXPECT_EQ(m_chain.operators[1].parameters.size(), m_chain.operators[0].parameters.size());
}

TEST_F(DockTest, MovingAnUncheckedCurrentItemReordersSilently)
{
    addOperators({kLumHD, kColorDenoise, kLumHD});
    m_chain.operators[2].parameters[0].pfValues[0] = 0.9f;
    setChecked(2, false);
    // The current row is the unchecked item being moved, so the move reorders the chain but emits
    // nothing and leaves the changed flag clear.
    chosen()->setCurrentRow(2);
    m_chain.changed = false;
    QSignalSpy update(m_pDock.get(), &HDRPostProcessingDockWidget::updateCurrentPostProcessing);
    std::unique_ptr<QMenu> menu(chosen()->buildContextMenu(chosen()->item(2)));
    actionNamed(menu.get(), "zum Listenanfang")->trigger();
    // Parameters travel with the operator, so the 0.9 value and the inactive state end up at row 0
    // together with it.
    EXPECT_EQ(kernelsOf(m_chain), QStringList({"DeNoiseLumHD", "DeNoiseLumHD", "DeNoiseColor"}));
    EXPECT_FLOAT_EQ(m_chain.operators[0].parameters[0].pfValues[0], 0.9f);
    EXPECT_FALSE(m_chain.operators[0].bActive);
    EXPECT_EQ(update.count(), 0);
    EXPECT_FALSE(m_chain.changed);
    // Moving the checked current item emits.
    std::unique_ptr<QMenu> down(chosen()->buildContextMenu(chosen()->item(1)));
    // Row 1 now holds a checked DeNoiseLumHD. Moving it to the end gives LumHD, Color, LumHD and
    // emits one update.
    actionNamed(down.get(), "zum Listenende")->trigger();
    EXPECT_EQ(kernelsOf(m_chain), QStringList({"DeNoiseLumHD", "DeNoiseColor", "DeNoiseLumHD"}));
    EXPECT_EQ(update.count(), 1);
}

TEST_F(DockTest, LoadingAChainSelectsRowZeroNamesTheOperatorsAndKeepsTheFlag)
{
    CPostProcessing other;
    // Operators are added to whichever chain the dock currently holds, so pointing the dock at
    // other first fills other rather than m_chain.
    m_pDock->setPostProcessing(&other);
    addOperators({kColorDenoise, kLumHD});
    other.operators[0].name = QStringLiteral("alt");
    other.operators[1].bActive = false;
    other.operators[0].parameters[0].pfValues[0] = 0.25f;
    other.changed = false;
    HDRSlider* slider = controls(kColorDenoise).sliders[0];
    slider->setValueNormalizedSilently(0.25f);
    // The check later compares against the value the slider reports after being set to 0.25, not
    // against 0.25 itself.
    const float shown = slider->valueNormalized();
    m_pDock->setPostProcessing(&m_chain);
    // The slider is moved away so that the reload below has to restore it.
    slider->setValueNormalizedSilently(1.0f);
    EXPECT_EQ(chosen()->count(), 0);
    QSignalSpy update(m_pDock.get(), &HDRPostProcessingDockWidget::updateCurrentPostProcessing);
    // Loading a chain emits no update and leaves its changed flag as it was. It selects row 0,
    // takes the item texts from the operator names and unchecks inactive operators.
    m_pDock->setPostProcessing(&other);
    EXPECT_EQ(update.count(), 0);
    EXPECT_FALSE(other.changed);
    EXPECT_EQ(chosen()->currentRow(), 0);
    for (int r = 0; r < 2; ++r)
        EXPECT_EQ(other.operators[r].name, chosen()->item(r)->text());
    EXPECT_EQ(chosen()->item(1)->checkState(), Qt::Unchecked);
    EXPECT_FLOAT_EQ(slider->valueNormalized(), shown);
    // The window title is the constructor's title, a colon and the chain's translated name.
    EXPECT_EQ(m_pDock->windowTitle(), "Expertenmodus: " + other.translatedName());
    // The next real change after the blocked uncheck still counts.
    setChecked(1, true);
    EXPECT_EQ(update.count(), 1);
}

TEST_F(DockTest, ResetReturnsTheOperatorToTheTemplateDefaults)
{
    addOperators({kColorDenoise});
    const float start = m_chain.operators[0].parameters[0].pfValues[0];
    m_chain.operators[0].parameters[0].pfValues[0] = 0.99f;
    m_chain.changed = false;
    std::unique_ptr<QMenu> menu(chosen()->buildContextMenu(chosen()->item(0)));
    // "zurücksetzen" restores the template default captured at the start and marks the chain
    // changed.
    actionNamed(menu.get(), "zurücksetzen")->trigger();
    EXPECT_FLOAT_EQ(m_chain.operators[0].parameters[0].pfValues[0], start);
    EXPECT_TRUE(m_chain.changed);
}

TEST_F(DockTest, SearchIgnoresCaseAndAnUnknownColourIsLeftToTheSearch)
{
    EXPECT_EQ(m_pDock->m_pSearchLineEdit->maxLength(), 100);
    // The line edit caps input at 100 characters, so the 120 characters are cut to 100.
    m_pDock->m_pSearchLineEdit->setText(QString(120, QLatin1Char('x')));
    EXPECT_EQ(m_pDock->m_pSearchLineEdit->text().size(), 100);
    // Matching ignores case, so the upper-case query lists exactly the one template "Entrauschen
    // (Farbe)".
    m_pDock->m_pSearchLineEdit->setText(QStringLiteral("ENTRAUSCHEN (FARBE)"));
    QStringList listed;
    for (int i = 0; i < m_pDock->m_pPostProcessList->count(); ++i)
        if (!m_pDock->m_pPostProcessList->item(i)->isHidden())
            listed.append(m_pDock->m_pPostProcessList->item(i)->text());
    EXPECT_EQ(listed, QStringList({"Entrauschen (Farbe)"}));

    // An item whose colour matches no button keeps its state through the filter.
    m_pDock->m_pSearchLineEdit->clear();
    QListWidgetItem* odd = templateItem("MP_calcPixelHSL");
    // This background matches no category button's colour, so the all-on and all-off buttons leave
    // the item's hidden state as it was. A normal template such as kLumHD, by contrast, is hidden
    // by all-off.
    odd->setBackground(QColor(1, 2, 3, 4));
    odd->setHidden(true);
    m_pDock->m_pFilterAllOnButton->click();
    EXPECT_TRUE(odd->isHidden());
    odd->setHidden(false);
    m_pDock->m_pFilterAllOffButton->click();
    EXPECT_FALSE(odd->isHidden());
    EXPECT_TRUE(templateItem(kLumHD)->isHidden());
}
