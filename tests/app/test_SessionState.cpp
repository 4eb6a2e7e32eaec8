// Session state: the modes after a reset and the language choice with its
// fallback search over tiny translation files.
#include "AppTestEnvironment.h"

#include "app/SessionState.h"

#include "engine/MP_State.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A program folder holding the named fixtures as translation files, made the
// current folder for the test.
class SessionLanguage : public ::testing::Test {
protected:
    // Each test starts with a cleared home and an empty translations folder inside a temporary
    // folder, which is made the current folder. Releasing the session singleton makes the next
    // instance() build a fresh one that reads this folder.
    void SetUp() override
    {
        AppTest::clearHome();
        m_sOldCurrent = QDir::currentPath();
        QDir().mkpath(m_folder.filePath(QStringLiteral("translations")));
        QDir::setCurrent(m_folder.path());
        CSessionState::release();
    }
    void TearDown() override
    {
        // The session is released before the earlier current folder is restored, since m_folder
        // and its files are deleted together with the fixture.
        CSessionState::release();
        QDir::setCurrent(m_sOldCurrent);
    }

    // install copies a fixture .qm from the test data folder into
    // translations/talvorn_<locale>.qm. That name is what the session looks up for each locale.
    void install(const QString& fixture, const QString& locale)
    {
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(MP_TEST_QM_DIR "/") + fixture + QStringLiteral(".qm"),
                        m_folder.filePath(QStringLiteral("translations/talvorn_") + locale +
                                          QStringLiteral(".qm"))));
    }
    // storeLocale writes the "locale" key into the INI file at languageFilePath(), the same file
    // the session reads its choice from.
    void storeLocale(const QString& locale)
    {
        QSettings(CSessionState::languageFilePath(), QSettings::IniFormat)
            .setValue(QStringLiteral("locale"), locale);
    }
    QString storedLocale() const
    {
        return QSettings(CSessionState::languageFilePath(), QSettings::IniFormat)
            .value(QStringLiteral("locale"))
            .toString();
    }

    QTemporaryDir m_folder;
    QString m_sOldCurrent;
};

}  // namespace

// mainLocaleOf ignores case, so DE_ch also gives de_DE. A bare "en" and en_US both go to en_GB,
// while pt_BR is kept as it is.
TEST(SessionLocale, RegionalVariantsMapToTheirMainLocale)
{
    const struct {
        const char* system;
        const char* expected;
    } cases[] = {{"de_CH", "de_DE"}, {"de_AT", "de_DE"}, {"en_AU", "en_GB"}, {"en_ZA", "en_GB"},
                 {"fr_CA", "fr_FR"}, {"pt_BR", "pt_BR"}, {"en_US", "en_GB"}, {"en", "en_GB"},
                 {"en_GB", "en_GB"}, {"DE_ch", "de_DE"}};
    for (const auto& c : cases)
        EXPECT_EQ(CSessionState::mainLocaleOf(QString::fromLatin1(c.system)),
                  QString::fromLatin1(c.expected))
            << c.system;
    EXPECT_TRUE(CSessionState::isSupportedLocale(QStringLiteral("es_ES")));
    EXPECT_FALSE(CSessionState::isSupportedLocale(QStringLiteral("nl_NL")));
}

// Each case rebuilds the translation files and the stored locale, then releases and recreates the
// singleton so that reset() reads them afresh. Whatever locale is chosen is written back to the
// stored locale.
TEST_F(SessionLanguage, StoredLocaleWithoutUsableFileFallsBackInTableOrder)
{
    struct Case {
        QString stored;
        QStringList fixtures;  // fixture:locale pairs
        QString expected;
        bool translated;
    };
    // In the first case the it_IT file lacks the program name, so de_DE, the only usable file, is
    // taken. pt_BR with only French installed falls back to fr_FR. The stored "xx" with no files
    // ends at en_GB with an empty translator.
    const Case cases[] = {
        {QStringLiteral("it_IT"),
         {QStringLiteral("nameless:it_IT"), QStringLiteral("usable_de_DE:de_DE")},
         QStringLiteral("de_DE"),
         true},
        {QStringLiteral("pt_BR"),
         {QStringLiteral("usable_fr_FR:fr_FR")},
         QStringLiteral("fr_FR"),
         true},
        {QStringLiteral("fr_FR"),
         {QStringLiteral("usable_fr_FR:fr_FR"), QStringLiteral("usable_de_DE:de_DE")},
         QStringLiteral("fr_FR"),
         true},
        // English that does not ship takes the English that does, ahead of
        // the list's first entry.
        {QStringLiteral("en_US"),
         {QStringLiteral("usable_de_DE:de_DE"), QStringLiteral("usable_en_GB:en_GB")},
         QStringLiteral("en_GB"),
         true},
        {QStringLiteral("xx"), {}, QStringLiteral("en_GB"), false},
        // A file that translates some texts but not the program's name, and
        // no other usable one: none of its texts show.
        {QStringLiteral("it_IT"), {QStringLiteral("nameless:it_IT")}, QStringLiteral("it_IT"), false},
    };
    for (const Case& c : cases) {
        // The folder is removed and made again so that files installed for an earlier case cannot
        // be found.
        QDir(m_folder.filePath(QStringLiteral("translations"))).removeRecursively();
        QDir().mkpath(m_folder.filePath(QStringLiteral("translations")));
        for (const QString& pair : c.fixtures)
            install(pair.section(QLatin1Char(':'), 0, 0), pair.section(QLatin1Char(':'), 1, 1));
        storeLocale(c.stored);
        CSessionState::release();
        CSessionState* session = CSessionState::instance();
        session->reset();
        EXPECT_EQ(session->m_sLocale, c.expected) << c.stored.toStdString();
        EXPECT_EQ(storedLocale(), c.expected);
        EXPECT_EQ(session->m_Translator.isEmpty(), !c.translated);
        // Each usable fixture translates the program-name text to "Mireval " followed by its own
        // locale, which shows exactly which file was loaded.
        if (c.translated)
            EXPECT_EQ(session->m_Translator.translate("Program", "VERSION_NAME MIREVAL"),
                      QStringLiteral("Mireval ") + c.expected);
    }
}

// saveLocale accepts de_DE and refuses nl_NL. After the refusal the earlier de_DE is still kept,
// both in memory and in the file.
TEST_F(SessionLanguage, SaveLocaleKeepsUnsupportedOnesOut)
{
    CSessionState* session = CSessionState::instance();
    EXPECT_TRUE(session->saveLocale(QStringLiteral("de_DE")));
    EXPECT_FALSE(session->saveLocale(QStringLiteral("nl_NL")));
    EXPECT_EQ(session->m_sLocale, QStringLiteral("de_DE"));
    EXPECT_EQ(storedLocale(), QStringLiteral("de_DE"));
}

// The session is reset once with batch mode 1 and once with 0. Preview mode copies whether the
// batch mode is nonzero. Real-time mode is cleared before each reset so that the check proves
// reset turned it back on.
TEST_F(SessionLanguage, ResetTakesPreviewModeFromTheBatchMode)
{
    install(QStringLiteral("usable_de_DE"), QStringLiteral("de_DE"));
    CSessionState* session = CSessionState::instance();
    for (int batch : {1, 0}) {
        MP_SetBatchMode(batch);
        session->m_bRealTimeMode = false;
        session->reset();
        EXPECT_EQ(session->m_bPreviewMode, batch != 0);
        EXPECT_TRUE(session->m_bRealTimeMode);
    }
}

// Every locale here is supported, but isLocaleUsable needs a file whose translation carries the
// program name. The it_IT file exists but is nameless, and es_ES has no file at all.
TEST_F(SessionLanguage, UsableNeedsTheProgramName)
{
    install(QStringLiteral("nameless"), QStringLiteral("it_IT"));
    install(QStringLiteral("usable_de_DE"), QStringLiteral("de_DE"));
    EXPECT_FALSE(CSessionState::isLocaleUsable(QStringLiteral("it_IT")));
    EXPECT_TRUE(CSessionState::isLocaleUsable(QStringLiteral("de_DE")));
    EXPECT_FALSE(CSessionState::isLocaleUsable(QStringLiteral("es_ES")));
}

// Qt's own dialog texts follow the chosen language where the system has
// Qt's translations.
TEST_F(SessionLanguage, QtTextsFollowTheChosenLanguage)
{
    install(QStringLiteral("usable_de_DE"), QStringLiteral("de_DE"));
    storeLocale(QStringLiteral("de_DE"));
    CSessionState* session = CSessionState::instance();
    session->reset();
    // m_QtTranslator stays empty when the system has no Qt translation for the chosen language,
    // and then the check cannot be made.
    if (session->m_QtTranslator.isEmpty())
        GTEST_SKIP() << "no Qt translations on this system";
    EXPECT_EQ(session->m_QtTranslator.translate("QPlatformTheme", "Cancel"),
              QStringLiteral("Abbrechen"));
}
