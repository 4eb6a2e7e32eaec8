// The help names menus, commands, windows and settings in bold: each such
// name is one the real window shows in that language, so the help never
// points the user at something the program does not have.
#include "MainWindowFixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QDockWidget>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocumentFragment>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

QSet<QString> shownNames(const QWidget& window)
{
    QSet<QString> names;
    auto add = [&names](QString text) {
        text.remove(QLatin1Char('&'));
        if (!text.isEmpty())
            names.insert(text);
    };
    for (const QAction* action : window.findChildren<QAction*>())
        add(action->text());
    for (const QMenu* menu : window.findChildren<QMenu*>())
        add(menu->title());
    for (const QDockWidget* dock : window.findChildren<QDockWidget*>())
        add(dock->windowTitle());
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        add(button->text());
    for (const QGroupBox* box : window.findChildren<QGroupBox*>())
        add(box->title());
    return names;
}

// The bold terms of a help page, as plain text.
QStringList boldTerms(const QString& html)
{
    QStringList terms;
    static const QRegularExpression bold(QStringLiteral("<b>(.*?)</b>"));
    for (auto it = bold.globalMatch(html); it.hasNext();)
        terms << QTextDocumentFragment::fromHtml(it.next().captured(1)).toPlainText();
    return terms;
}

class HelpTexts : public ::testing::TestWithParam<const char*> {};

}  // namespace

TEST_P(HelpTexts, EveryNamedCommandAndWindowIsShown)
{
    const QString locale = QString::fromLatin1(GetParam());
    QFile page(QStringLiteral(MP_SOURCE_DIR "/resources/help/help_") + locale + QStringLiteral(".html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QStringList terms = boldTerms(QString::fromUtf8(page.readAll()));
    ASSERT_GE(terms.size(), 10);
    QTranslator translator;
    ASSERT_TRUE(translator.load(QStringLiteral(MP_PROGRAM_QM_DIR "/talvorn_") + locale));
    QCoreApplication::installTranslator(&translator);
    {
        CTestMainWindow window;
        const QSet<QString> names = shownNames(window);
        for (const QString& term : terms)
            EXPECT_TRUE(names.contains(term)) << locale.toStdString() << ": " << term.toStdString();
    }
    QCoreApplication::removeTranslator(&translator);
}

INSTANTIATE_TEST_SUITE_P(Languages, HelpTexts, ::testing::Values("de_DE", "en_GB"));
