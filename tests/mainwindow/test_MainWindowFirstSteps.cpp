// What a new user meets first in the real window: help without a program
// that shows PDF files says so and names the file, and so do the browser
// buttons of the shortcut and RAW format windows without a web browser.
#include "MainWindowFixture.h"

#include "GUI/GuiTestEnvironment.h"
#include "app/ProgramInfo.h"
#include "app/UrlOpener.h"
#include "app/windows/HDRShortcutWindow.h"
#include "mainwindow/documents/CDocuments.h"
#include "mainwindow/documents/FolderTree.h"
#include "mainwindow/documents/ProjectPaths.h"
#include "raw/HDRRawformatWindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <vector>

namespace {

bool noViewer(const QUrl&) { return false; }

QList<QUrl> g_shown;
bool viewer(const QUrl& url)
{
    g_shown << url;
    return true;
}

// Opens a window by its menu action as the user does, clicks its browser
// button once and closes it; the texts of the boxes shown meanwhile, each
// closed as read.
QStringList boxesAfterBrowserButton(QAction* action, QPushButton* (*button)(QWidget*))
{
    QStringList said;
    enum { eWaiting, eClicking, eClicked } step = eWaiting;
    int ticks = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (++ticks > 250 && modal) {
            ADD_FAILURE() << "the window did not go its way within 5 s";
            modal->close();
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            said << box->text();
            box->reject();
            return;
        }
        QPushButton* own = modal ? button(modal) : nullptr;
        if (own && step == eWaiting) {
            step = eClicking;
            QTimer::singleShot(0, own, [own, &step] {
                own->click();
                step = eClicked;
            });
        } else if (own && step == eClicked) {
            modal->close();
        }
    });
    poll.start(20);
    action->trigger();
    return said;
}

template <class Window>
QPushButton* browserButtonOf(QWidget* widget)
{
    auto* window = qobject_cast<Window*>(widget);
    return window ? window->browserButton() : nullptr;
}

}  // namespace

TEST(MainWindowFirstSteps, HelpWithoutAViewerNamesTheFile)
{
    CTestMainWindow window;
    window.show();
    setUrlOpenResultHook(&noViewer);
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            icon = box->icon();
            text = box->text();
            box->reject();
        }
    });
    window.helpAct->trigger();
    setUrlOpenResultHook(nullptr);
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_TRUE(text.contains("/help/mirevalhelp2_")) << text.toStdString();
}

// The shortcut and RAW format windows from the English window's menu: their
// browser button without a program that shows web pages tells the user so
// and names the page's file; with one, the page opens and nothing is said.
TEST(MainWindowFirstSteps, BrowserButtonsWithoutABrowserNameThePage)
{
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(MP_PROGRAM_QM_DIR "/talvorn_en_GB")));
    QCoreApplication::installTranslator(&english);
    {
        CTestMainWindow window;
        window.show();
        const struct {
            QAction* action;
            QPushButton* (*button)(QWidget*);
            QString page;
        } rows[] = {
            {window.shortcutAct, &browserButtonOf<HDRShortcutWindow>,
             HDRShortcutWindow::htmlFilePath()},
            {window.rawformatAct, &browserButtonOf<HDRRawformatWindow>,
             Program::settingsFolderPath() + "rawformat.html"},
        };
        for (const auto& row : rows) {
            SCOPED_TRACE(row.page.toStdString());
            setUrlOpenResultHook(&noViewer);
            const QStringList told = boxesAfterBrowserButton(row.action, row.button);
            EXPECT_EQ(told, QStringList{"No program could show the page. The page is the file:\n" +
                                        QDir::toNativeSeparators(row.page)})
                << told.join('\n').toStdString();
            g_shown.clear();
            setUrlOpenResultHook(&viewer);
            const QStringList quiet = boxesAfterBrowserButton(row.action, row.button);
            EXPECT_TRUE(quiet.isEmpty()) << quiet.join('\n').toStdString();
            EXPECT_EQ(g_shown, QList<QUrl>{QUrl::fromLocalFile(row.page)});
        }
        setUrlOpenResultHook(nullptr);
    }
    QCoreApplication::removeTranslator(&english);
}
