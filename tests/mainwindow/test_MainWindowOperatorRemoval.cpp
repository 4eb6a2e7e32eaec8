// Removing an operator from the expert list the way a user does: its context
// menu, "entfernen", "Ja". The chain loses the operator, and the window is
// destroyed afterwards without Qt reporting an object with two owners.
#include "MainWindowFixture.h"

#include "mainwindow/documents/CDocuments.h"
#include "postprocessing/CPostProcessing.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"
#include "postprocessing/dock/OperatorListWidgets.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Texts of Qt warnings that a shared QObject was deleted directly. The test fails when the
// window's teardown produces any of them.
QStringList g_malformed;
// The handler that was active before the test installed its own. It is restored at the end, and
// every message is passed on to it.
QtMessageHandler g_previousHandler = nullptr;

// Records only the matching warnings, then forwards every message to the earlier handler when
// there is one, so other output still appears as before.
void noteMalformed(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.contains(QLatin1String("shared QObject was deleted directly")))
        g_malformed << text;
    if (g_previousHandler)
        g_previousHandler(type, context, text);
}

// Clicks "Ja" in every question box while the object lives.
class CYesClicker {
public:
    CYesClicker()
    {
        // Polls every 20 ms because a question box runs its own event loop and blocks the test's
        // code. The timer's events are still delivered inside that loop.
        QObject::connect(&m_Timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            // Keeps the text and the informative text, so the test can check that exactly one
            // question was asked and that it named the operator.
            questions << box->text() + box->informativeText();
            for (QAbstractButton* button : box->buttons())
                if (button->text() == QLatin1String("Ja")) {
                    button->click();
                    return;
                }
            // A box without a "Ja" button is rejected, so an unexpected question cannot hold the
            // test forever.
            box->reject();
        });
        m_Timer.start(20);
    }
    QStringList questions;

private:
    QTimer m_Timer;
};

// Returns the first row whose operator has the kernel. Returns -1 when no operator has it or when
// chain is null.
int rowOfKernel(const CPostProcessing* chain, const QString& kernel)
{
    for (int row = 0; chain && row < chain->operators.size(); ++row)
        if (chain->operators[row].kernel == kernel)
            return row;
    return -1;
}

// Opens the list's context menu on the row and clicks the entry, as soon as
// the menu shows; false when the menu or the entry was missing.
bool clickInContextMenu(QListWidget* list, int row, const QString& entry)
{
    bool clicked = false;
    QTimer click;
    // Captures by reference. This is sound only because the function waits below until the timer
    // has stopped, so click and clicked outlive every call.
    QObject::connect(&click, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // Stopped before looking for the entry, so the wait ends once any menu was seen, whether
        // or not the entry was found.
        click.stop();
        for (QAction* action : menu->actions())
            if (action->text() == entry) {
                clicked = true;
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return;
            }
        // A menu without the entry is closed, so the context menu handler can return; clicked
        // stays false.
        menu->close();
    });
    click.start(20);
    // The row's centre in viewport coordinates. The event carries it together with its global
    // position, as a real right click does.
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    // sendEvent dispatches at once. If the handler runs the menu modally, this call returns only
    // after the menu closes, and the timer clicks from inside that loop.
    QApplication::sendEvent(list->viewport(), &event);
    // Gives up after 5000 ms when no popup ever appears; the result is then false.
    QTest::qWaitFor([&] { return !click.isActive(); }, 5000);
    return clicked;
}

}  // namespace

TEST(MainWindowOperatorRemoval, RemovingColourDenoiseThroughItsMenuLeavesTheWindowSoundToDestroy)
{
    const QString kernel = QStringLiteral("MP_calcPixelDeNoiseColor");
    QTemporaryDir dir;
    CCapturedOutput quiet;
    g_malformed.clear();
    // Installed before the window exists, so warnings from both its construction and its
    // destruction are caught.
    g_previousHandler = qInstallMessageHandler(noteMalformed);
    {
        CTestMainWindow window;
        window.show();
        window.documents()->loadImage(writeNoisyPhoto(dir), true);
        ASSERT_NE(window.m_pExposureSeries, nullptr);
        HDRPostProcessingDockWidget* dock = window.m_pPostProcessingDockWidget;
        // Expert mode shows the chosen filter list. The test uses one row number for both the
        // chain's operators and the list's items.
        QTest::mouseClick(dock->m_pExpertModeButton, Qt::LeftButton);
        const CPostProcessing* chain = dock->currentPostProcessing();
        const int row = rowOfKernel(chain, kernel);
        ASSERT_GE(row, 0) << "the default chain has no colour denoise";
        const int operators = int(chain->operators.size());
        const QString name = dock->m_pChosenFilterList->item(row)->text();

        // Created only now, so it answers the removal's question and none raised while loading.
        CYesClicker yes;
        ASSERT_TRUE(clickInContextMenu(dock->m_pChosenFilterList, row, QStringLiteral("entfernen")));

        ASSERT_EQ(yes.questions.size(), 1);
        EXPECT_TRUE(yes.questions.first().contains(name)) << yes.questions.first().toStdString();
        // Fetched again because the removal may leave the dock with a different chain object.
        chain = dock->currentPostProcessing();
        EXPECT_EQ(int(chain->operators.size()), operators - 1);
        EXPECT_EQ(rowOfKernel(chain, kernel), -1);
        EXPECT_EQ(dock->m_pChosenFilterList->count(), operators - 1);
        // Runs events queued by the removal while the window still exists.
        QCoreApplication::processEvents();
    }
    // Deletes the objects scheduled with deleteLater after the window's scope. Any warning about
    // two owners is then logged before the handler is removed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qInstallMessageHandler(g_previousHandler);
    EXPECT_TRUE(g_malformed.isEmpty()) << g_malformed.join('\n').toStdString();
}
