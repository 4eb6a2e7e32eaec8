// The help names menus, commands, windows and settings in bold: each such
// name is one the real window shows in that language, so the help never
// points the user at something the program does not have; nor does it
// promise a behaviour the program lacks.
#include "MainWindowFixture.h"

#include "GUI/Controls.h"
#include "app/SessionState.h"
#include "mainwindow/documents/CDocuments.h"
#include "model/CExposureSeries.h"
#include "postprocessing/operators/HDROperatorDockWidget.h"
#include "views/CCompareDockWidget.h"
#include "views/CCompareLabel.h"
#include "views/HDRImagePreview.h"

#include <QAbstractButton>
#include <QAction>
#include <QDockWidget>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QPainter>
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

namespace {

// A behaviour the program lacks: the words that would promise it in each
// language, and sentences that once did (the check must catch them).
struct SLackingBehaviour {
    const char* name;
    const char* germanWords;
    const char* englishWords;
    QStringList germanPromises;
    QStringList englishPromises;
};

const SLackingBehaviour kLacking[] = {
    // The series' picture is its master exposure: nothing merges or weighs
    // the shots (HelpPromises.TheProgramLacksWhatTheHelpMayNotPromise).
    {"merging the shots of a series",
     "zusammengef(ü|ue)hrt|Zusammenf(ü|ue)hrung|Gewichtung",
     "\\bmerg(e|es|ed|ing)\\b|\\bweigh(t|ts|ted|ting)\\b",
     {"wie die Aufnahmen einer Belichtungsreihe zusammengeführt werden.",
      "die Aufnahmen einer Reihe ein- und ausschalten und ihre Gewichtung wählen."},
     {"Mireval offers HDR merge and tone mapping.",
      "how the shots of an exposure series are merged.",
      "switching the shots of a series on and off and choosing how they are weighted."}},
    // No control turns preview mode on, so no save offers the full size.
    {"preview mode and its full-size offer",
     "Vorschaumodus|Berechnung in voller Größe",
     "\\bpreview mode\\b|\\boffers? to compute\\b",
     {"Im Vorschaumodus wird ein verkleinertes Bild berechnet, vor dem Speichern bietet das Programm "
      "die Berechnung in voller Größe an."},
     {"In preview mode a reduced image is computed; before saving, the program offers to compute the "
      "full size."}},
    // The compare view is one picture split by a line.
    {"two pictures side by side", "nebeneinander", "\\bside by side\\b",
     {"stellt Quelle und Ergebnis nebeneinander."}, {"shows source and result side by side."}},
};

QString helpPage(const QString& locale)
{
    QFile page(QStringLiteral(MP_SOURCE_DIR "/resources/help/help_") + locale + QStringLiteral(".html"));
    return page.open(QIODevice::ReadOnly) ? QTextDocumentFragment::fromHtml(QString::fromUtf8(page.readAll())).toPlainText()
                                          : QString();
}

class CSeriesWindow : public CTestMainWindow {
public:
    using HDRMainWindow::editExposureLatitudeAct;
};

// The window's picture of the given kind (series or master exposure) as
// bytes.
using PictureOf = const uint16_t* (HDRMainWindow::*)(int&, int&) const;
QByteArray picture(const HDRMainWindow& window, PictureOf which)
{
    int width = 0, height = 0;
    const uint16_t* pixels = (window.*which)(width, height);
    return pixels ? QByteArray(reinterpret_cast<const char*>(pixels), width * height * 6) : QByteArray();
}

}  // namespace

TEST(HelpPromises, NamesNoBehaviourTheProgramLacks)
{
    for (const SLackingBehaviour& lacking : kLacking) {
        SCOPED_TRACE(lacking.name);
        const std::pair<const char*, const char*> languages[] = {{"de_DE", lacking.germanWords},
                                                                  {"en_GB", lacking.englishWords}};
        for (const auto& [locale, words] : languages) {
            const QRegularExpression promise(QString::fromUtf8(words), QRegularExpression::CaseInsensitiveOption);
            ASSERT_TRUE(promise.isValid()) << words;
            const QStringList& before =
                QLatin1String(locale) == QLatin1String("de_DE") ? lacking.germanPromises : lacking.englishPromises;
            for (const QString& sentence : before)
                EXPECT_TRUE(promise.match(sentence).hasMatch()) << "not caught: " << sentence.toStdString();
            const QString page = helpPage(QLatin1String(locale));
            ASSERT_FALSE(page.isEmpty()) << locale;
            const QRegularExpressionMatch found = promise.match(page);
            EXPECT_FALSE(found.hasMatch()) << locale << " help promises it: \"" << found.captured().toStdString() << "\"";
        }
    }
}

// What the help says instead, as the real window does it: the series'
// picture is its master exposure whatever the HDR preset; no control turns
// preview mode on; the compare view is one picture.
TEST(HelpPromises, TheProgramLacksWhatTheHelpMayNotPromise)
{
    QTemporaryDir dir;
    HDRMainWindow::setQuestionSeam([](const QString&, const QString&) { return false; });
    // As the program starts: at full size.
    CSessionState::instance()->m_bPreviewMode = false;
    CSeriesWindow window;
    window.show();
    // Two shots of one scene, the second darker.
    const QString bright = writeNoisyPhoto(dir);
    QImage darker(bright);
    QPainter(&darker).fillRect(darker.rect(), QColor(0, 0, 0, 140));
    const QString dark = dir.filePath("dark.png");
    ASSERT_TRUE(darker.save(dark));
    window.documents()->loadExposureLatitude({dark, bright}, true);
    ASSERT_NE(window.m_pExposureSeries, nullptr);
    ASSERT_EQ(window.m_pExposureSeries->m_Exposures.size(), 2u);
    EXPECT_FALSE(window.m_pImagePreview->previewModeAction()->isVisible()) << "a control turns preview mode on";

    window.editExposureLatitudeAct->trigger();
    const QByteArray shown = picture(window, &HDRMainWindow::seriesImage);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown == picture(window, &HDRMainWindow::masterExposureImage)) << "the series' picture is not its master exposure";
    GUI::CComboBox* presets = window.m_pHDROperatorDock->presetComboBox();
    ASSERT_GE(presets->count(), 2);
    presets->setCurrentIndex((presets->currentIndex() + 1) % presets->count());
    EXPECT_TRUE(picture(window, &HDRMainWindow::seriesImage) == shown) << "an HDR preset changed the picture";

    EXPECT_EQ(window.m_pCompareDock->findChildren<CCompareLabel*>().size(), 1);
    HDRMainWindow::setQuestionSeam(nullptr);
}
