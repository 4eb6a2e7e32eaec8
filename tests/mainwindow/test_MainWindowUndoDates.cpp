// The dates of the undo points in the window's language: the timeline of the
// German window names day and month in German, the English one in English,
// and each point's datetime.ini keeps the text the timeline shows.
#include "MainWindowFixture.h"

#include "app/ProgramInfo.h"
#include "app/SessionState.h"
#include "mainwindow/documents/CDocuments.h"
#include "mainwindow/documents/HDRTimelineDockWidget.h"
#include "mainwindow/documents/ProjectPaths.h"
#include "mainwindow/documents/UndoFolders.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

class CUndoDateWindow : public CTestMainWindow {
public:
    using HDRMainWindow::setUndoAct;
};

// The shipped translations in "translations" of the current folder: the
// options window offers the languages it finds there.
void installTranslations()
{
    QDir().mkpath("translations");
    for (const char* locale : {"de_DE", "en_GB"}) {
        const QString name = QStringLiteral("talvorn_%1.qm").arg(QLatin1String(locale));
        QFile::copy(QStringLiteral(MP_PROGRAM_QM_DIR "/") + name, "translations/" + name);
    }
}

// The language chosen as the options window chooses it (stored in
// "language.ini", which each start and new project read), for the object's
// life.
class CChosenLanguage {
public:
    explicit CChosenLanguage(const QString& locale) { m_bChosen = CSessionState::instance()->saveLocale(locale); }
    ~CChosenLanguage()
    {
        if (!CSessionState::instance()->saveLocale(m_sKept))
            CSessionState::instance()->m_sLocale = m_sKept;
    }
    bool isChosen() const { return m_bChosen; }

private:
    QString m_sKept = CSessionState::instance()->m_sLocale;
    bool m_bChosen = false;
};

}  // namespace

TEST(UndoPointTime, TheLocaleWritesDayMonthAndTime)
{
    const QDateTime when(QDate(2026, 12, 16), QTime(4, 15, 25));
    const struct {
        const char* locale;
        const char* text;
    } cases[] = {
        {"de_DE", "Mi., 16. Dez. 2026 - 04:15:25"},
        {"en_GB", "Wed, 16 Dec 2026 - 04:15:25"},
        {"de_AT", "Mi., 16. Dez. 2026 - 04:15:25"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(undoPointTimeText(when, QLocale(QLatin1String(c.locale))).toStdString(), c.text) << c.locale;
}

// An undo point set through the window's action in each language: its
// timeline entry names today's day and month as the language writes them
// (not in English in the German window) and its datetime.ini holds the
// same text.
TEST(MainWindowUndoDates, TheTimelineDatesAPointInTheWindowsLanguage)
{
    const CProgramFolder program;
    installTranslations();
    for (const char* language : {"de_DE", "en_GB"}) {
        const QLocale locale{QLatin1String(language)};
        const CChosenLanguage chosen{QLatin1String(language)};
        ASSERT_TRUE(chosen.isChosen()) << language;
        QTranslator translation;
        ASSERT_TRUE(translation.load(QStringLiteral(MP_PROGRAM_QM_DIR "/talvorn_") + QLatin1String(language)));
        QCoreApplication::installTranslator(&translation);
        QTemporaryDir folder;
        {
            CCapturedOutput quiet;
            CUndoDateWindow window;
            window.show();
            window.documents()->loadImage(writeNoisyPhoto(folder), true);
            ASSERT_NE(window.m_pExposureSeries, nullptr);
            const QDate today = QDate::currentDate();
            window.setUndoAct->trigger();
            ASSERT_EQ(window.m_pTimelineDock->entryCount(), 1) << language;
            const QString shown = window.m_pTimelineDock->entryText(0);
            const QString day = locale.dayName(today.dayOfWeek(), QLocale::ShortFormat);
            const QString month = locale.monthName(today.month(), QLocale::ShortFormat);
            EXPECT_TRUE(shown.startsWith(day)) << language << ": " << shown.toStdString();
            EXPECT_TRUE(shown.contains(month)) << language << ": " << shown.toStdString();
            if (QLatin1String(language) == QLatin1String("de_DE"))
                EXPECT_FALSE(shown.contains(QLocale(QLocale::English).dayName(today.dayOfWeek(), QLocale::ShortFormat)))
                    << shown.toStdString();
            const QString stored = QSettings(userUndoFolder(0) + "/datetime.ini", QSettings::IniFormat)
                                       .value("datetime")
                                       .toString();
            EXPECT_EQ(stored, shown) << language;
        }
        QCoreApplication::removeTranslator(&translation);
    }
}
