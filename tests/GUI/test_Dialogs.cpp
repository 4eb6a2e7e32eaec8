/*
 * Tests the dialog classes: how CDialog::Show turns the way a dialog ends into an EDialogResult,
 * HDRMessageBox's buttons and default, HDRInputDialog's label padding, HDRDockWidget activation,
 * HDRInfoDialog's help toggle, and centerOnMainWindow. Modal loops are ended by zero-delay
 * single-shot timers, which fire once the loop inside Show or exec is running. FakeMainWindow
 * records the calls made on the main window (html set, hides) and holds the info state, so tests
 * can read them.
 */
#include "GUI/Dialogs.h"

#include "FakeMainWindow.h"
#include "GuiTestEnvironment.h"
#include "WidgetTestHelpers.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace GuiTest;

TEST(CDialog, ShowTurnsOutcomesIntoResults)
{
    GUI::CDialog dialog;
    struct Case
    {
        std::function<void()> end;
        EDialogResult expected;
    };
    const Case cases[] = {
        {[&] { dialog.accept(); }, eACCEPTED},
        {[&] { dialog.close(); }, eREJECTED},
        {[&] { dialog.CloseControlled(); }, eCONTROLLED_CLOSED},
        {[&] { dialog.done(5); }, eCONTROLLED_CLOSED},
        {[&] { dialog.reject(); }, eREJECTED},  // the flag is cleared by each Show
    };
    for (const Case& c : cases) {
        // The timer is queued before Show, so it fires inside Show's loop. Using the dialog as
        // context ties the timer to the dialog's lifetime.
        QTimer::singleShot(0, &dialog, c.end);
        EXPECT_EQ(dialog.Show(), c.expected);
    }
}

TEST(CDialog, CloseControlledOnHiddenDialogDoesNothing)
{
    GUI::CDialog dialog;
    testing::internal::CaptureStdout();
    // On a hidden dialog nothing may be printed and the controlled-close flag stays false.
    dialog.CloseControlled();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string());
    EXPECT_FALSE(dialog.isControlledClose());
}

TEST(HDRMessageBox, RejectOnlyBox)
{
    // An empty accept text leaves no accept button, so there is one button and the reject button
    // is the default.
    HDRMessageBox box(nullptr, QMessageBox::Warning, "Titel", "Text", "", "Abbrechen");
    EXPECT_EQ(box.acceptButton(), nullptr);
    EXPECT_EQ(box.buttons().size(), 1);
    EXPECT_EQ(box.defaultButton(), box.rejectButton());
    EXPECT_TRUE(box.isAccepted());  // nothing clicked equals the missing button
    QTimer::singleShot(0, box.rejectButton(), &QPushButton::click);
    box.exec();
    EXPECT_FALSE(box.isAccepted());
}

TEST(HDRMessageBox, AcceptDefaultTakesReturn)
{
    HDRMessageBox box(nullptr, QMessageBox::Question, "Titel", "Frage?", "Ja", "Nein");
    EXPECT_EQ(box.defaultButton(), box.rejectButton());
    // Moves the default to the accept button, so a Return ends exec as accepted.
    box.setAcceptDefault();
    EXPECT_EQ(box.defaultButton(), box.acceptButton());
    QTimer::singleShot(0, &box, [&] { QTest::keyClick(&box, Qt::Key_Return); });
    box.exec();
    EXPECT_TRUE(box.isAccepted());
}

TEST(HDRInputDialog, WidensItsLabel)
{
    HDRInputDialog dialog(nullptr, "Titel", "Name", "Wert", "OK", "Abbrechen");
    // The label text is padded with 50 spaces.
    EXPECT_EQ(dialog.labelText(), QString("Name") + QString(50, ' '));
    EXPECT_EQ(dialog.textValue(), QString("Wert"));
    EXPECT_EQ(dialog.okButtonText(), QString("OK"));
}

namespace {

// helpText leaves the text untouched when help is empty, which lets the empty-help case below pass
// an empty string through.
struct HelpDock : HDRDockWidget
{
    QString help;
    explicit HelpDock(const QString& h) : HDRDockWidget("Dock"), help(h) {}
    void helpText(QString& text) override
    {
        if (!help.isEmpty())
            text = help;
    }
};

}  // namespace

TEST(HDRDockWidget, ActivationDecoratesOnce)
{
    FakeMainWindow main;
    HelpDock dock("<b>Hilfe</b>");
    EXPECT_EQ(dock.width(), 282);
    // The contents fit beside the vertical scroll bar, and take what is left.
    const QScrollArea* area = dock.scrollArea();
    // The content must fit beside the scroll bar: dock width minus both frame sides minus the bar
    // extent, with at most 4 px less.
    const int beside = dock.width() - 2 * area->frameWidth() -
                       area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area->verticalScrollBar());
    EXPECT_LE(dock.contentWidget()->width(), beside);
    EXPECT_GE(dock.contentWidget()->width(), beside - 4);
    EXPECT_FALSE(dock.features() & QDockWidget::DockWidgetClosable);
    // Activating twice must decorate the title only once, yet each activation sends the help html,
    // hence two calls. Deactivating restores the title and sends nothing.
    dock.setActive(true);
    dock.setActive(true);
    EXPECT_EQ(dock.windowTitle(), QString(">> Dock <<"));
    EXPECT_EQ(main.lastHtmlSet, QString("<b>Hilfe</b>"));
    EXPECT_EQ(main.htmlSetCalls, 2);
    dock.setActive(false);
    EXPECT_EQ(dock.windowTitle(), QString("Dock"));
    EXPECT_EQ(main.htmlSetCalls, 2);

    // A dock without help text must still send an empty string to the main window.
    HelpDock silent("");
    silent.setActive(true);
    EXPECT_EQ(main.lastHtmlSet, QString());
}

TEST(HDRInfoDialog, FollowsTheInfoToggle)
{
    FakeMainWindow main;
    main.widget.setGeometry(100, 100, 800, 600);
    // Runs once with the main window's info toggle off and once with it on; the dialog must copy
    // that state and not change it.
    for (bool toggle : {false, true}) {
        main.infoChecked = toggle;
        main.hideCalls = 0;
        HDRInfoDialog dialog;
        dialog.mainLayout()->addWidget(new QWidget);
        dialog.addInfoArea();
        // Starts opposite to the expected value, so a timer that never fires fails the check.
        bool browserShown = !toggle;
        QTimer::singleShot(0, &dialog, [&] {
            browserShown = dialog.helpBrowser()->isVisible();
            dialog.accept();
        });
        dialog.exec();
        EXPECT_EQ(browserShown, toggle);
        EXPECT_FALSE(dialog.helpButton()->isVisible());
        EXPECT_EQ(dialog.helpButton()->isChecked(), toggle);
        EXPECT_EQ(main.hideCalls, 1);
        EXPECT_EQ(main.infoChecked, toggle);
        EXPECT_TRUE(dialog.helpButton()->toolTip().startsWith("<H4><p>"));
    }
}

TEST(HDRInfoDialog, WithoutInfoAreaShowsPlainly)
{
    HDRInfoDialog dialog;
    // Without addInfoArea, exec must behave like a plain dialog and return Rejected.
    QTimer::singleShot(0, &dialog, &QDialog::reject);
    EXPECT_EQ(dialog.exec(), int(QDialog::Rejected));
}

TEST(Dialogs, CenterOnMainWindow)
{
    FakeMainWindow main;
    // With width 801 the right edge is 900, so the centre is (500,500) on both axes: x = (100 +
    // 900) / 2 and y = (200 + 800) / 2.
    main.widget.setGeometry(100, 200, 801, 601);
    QWidget window;
    window.resize(200, 100);
    centerOnMainWindow(&window, true);
    const QRect frame = window.frameGeometry();
    EXPECT_EQ(frame.center(), QPoint((100 + 900) / 2, (200 + 800) / 2));
}
