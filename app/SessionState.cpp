/*
 * Holds one lazily created session: instance() makes it and release() deletes it. reset() reads
 * the locale from "language.ini", or derives it from the system locale when that file is missing.
 * It then loads that locale's translation, or a usable fallback, and writes the resulting locale
 * back to the file. Its translators only hold texts after reset() has run.
 */
#include "SessionState.h"

#include "FileWrites.h"
#include "ProgramInfo.h"

#include "engine/MP_State.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>

#include <iostream>

namespace {

// Created on the first instance() call; after release(), the next call builds a fresh default
// state.
CSessionState* g_pSession = nullptr;

// A file counts as naming the program only when it has a non-empty translation of this key in this
// context.
const char* const kUsabilityContext = "Program";
const char* const kUsabilityKey = "VERSION_NAME MIREVAL";

// Relative to the current folder at call time, so it depends on the program folder having been
// entered first.
QString translationFolder() { return QDir::currentPath() + QStringLiteral("/translations/"); }
// For example, "de_DE" gives "talvorn_de_DE".
QString translationName(const QString& locale) { return QStringLiteral("talvorn_") + locale; }

bool namesProgram(const QTranslator& translator)
{
    return !translator.isEmpty() &&
           !translator.translate(kUsabilityContext, kUsabilityKey).isEmpty();
}

struct SRegionalVariant {
    const char* mainLocale;
    // Shorter lists leave their remaining slots as null pointers, and the loop in mainLocaleOf
    // skips those.
    const char* variants[11];
};

const SRegionalVariant kVariants[] = {
    {"de_DE", {"de_AT", "de_CH", "de_LU", "de_LI"}},
    {"en_GB",
     {"en_AU", "en_BZ", "en_CA", "en_CB", "en_IN", "en_IE", "en_JM", "en_NZ", "en_PH", "en_ZA",
      "en_TT"}},
    {"fr_FR", {"fr_BE", "fr_CA", "fr_LU", "fr_CH"}},
};

}  // namespace

CSessionState* CSessionState::instance()
{
    if (!g_pSession)
        g_pSession = new CSessionState;
    return g_pSession;
}

void CSessionState::release()
{
    delete g_pSession;
    g_pSession = nullptr;
}

const QStringList& CSessionState::supportedLocales()
{
    static const QStringList locales{QStringLiteral("de_DE"), QStringLiteral("en_GB"),
                                     QStringLiteral("en_US"), QStringLiteral("fr_FR"),
                                     QStringLiteral("it_IT"), QStringLiteral("es_ES")};
    return locales;
}

bool CSessionState::isSupportedLocale(const QString& locale)
{
    return supportedLocales().contains(locale);
}

QString CSessionState::mainLocaleOf(const QString& systemLocale)
{
    // Any English name returns here before the table is consulted, for example "en_US" gives
    // "en_GB".
    if (systemLocale == QLatin1String("en") || systemLocale.startsWith(QLatin1String("en_")))
        return QStringLiteral("en_GB");
    QString locale = systemLocale;
    // Each variant is replaced case-insensitively inside the name, so "de_AT" becomes "de_DE". A
    // name with no entry, such as "nl_NL", passes through unchanged and chooseLocale later rejects
    // it.
    for (const SRegionalVariant& entry : kVariants)
        for (const char* variant : entry.variants)
            if (variant)
                locale.replace(QLatin1String(variant), QLatin1String(entry.mainLocale),
                               Qt::CaseInsensitive);
    return locale;
}

QStringList CSessionState::fallbackLocales(const QString& locale)
{
    // This is the text before the first underscore, for example "fr" from "fr_FR".
    const QString language = locale.section(QLatin1Char('_'), 0, 0);
    QStringList sameLanguage, others;
    for (const QString& candidate : supportedLocales())
        (candidate.section(QLatin1Char('_'), 0, 0) == language ? sameLanguage : others)
            << candidate;
    // For "en_GB" this gives en_GB, en_US, de_DE, fr_FR, it_IT, es_ES. The locale itself is
    // included in the list.
    return sameLanguage + others;
}

bool CSessionState::isLocaleUsable(const QString& locale)
{
    QTranslator translator;
    // Loads into a throwaway translator, so the session's own translators stay untouched.
    return translator.load(translationName(locale), translationFolder()) &&
           namesProgram(translator);
}

QString CSessionState::languageFilePath()
{
    return Program::settingsFolderPath() + QStringLiteral("language.ini");
}

void CSessionState::reset()
{
    // Any non-zero batch mode from the engine means preview mode.
    m_bPreviewMode = MP_GetBatchMode() != 0;
    m_bRealTimeMode = true;
    m_sLocale = chooseLocale();
    loadTranslation();
    std::cout << "Selected Locale: " << m_sLocale.toStdString() << std::endl;
    QString why;
    // loadTranslation may have swapped in a fallback locale, and that one is what gets stored.
    if (!saveLocale(m_sLocale, &why))
        logFileNotWritten(std::cout, languageFilePath(), why);
}

QString CSessionState::chooseLocale() const
{
    QString locale;
    if (QFile::exists(languageFilePath()))
        locale = QSettings(languageFilePath(), QSettings::IniFormat)
                     .value(QStringLiteral("locale"))
                     .toString();
    else
        locale = mainLocaleOf(QLocale::system().name());
    // Any unsupported value falls back to "en_GB", including a missing key, which reads as empty.
    return isSupportedLocale(locale) ? locale : QStringLiteral("en_GB");
}

// Loads the locale's translation; when it does not name the program, the
// first usable fallback locale takes its place. With none usable the
// translator stays empty and the German source texts show. Qt's own texts
// follow the locale chosen.
void CSessionState::loadTranslation()
{
    (void)m_Translator.load(translationName(m_sLocale), translationFolder());
    if (!namesProgram(m_Translator)) {
        bool found = false;
        for (const QString& locale : fallbackLocales(m_sLocale)) {
            if (isLocaleUsable(locale)) {
                // The fallback becomes the current locale, so the Qt translator loaded below and
                // the later save both use it.
                m_sLocale = locale;
                (void)m_Translator.load(translationName(locale), translationFolder());
                found = true;
                break;
            }
        }
        // A file without the program's name is not shown in part: loading
        // nothing empties the translator.
        if (!found)
            (void)m_Translator.load(QString());
    }
    (void)m_QtTranslator.load(QLocale(m_sLocale), QStringLiteral("qtbase"), QStringLiteral("_"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

QLocale CSessionState::locale() const
{
    // Before reset(), m_sLocale is empty, so the system locale is used.
    return m_sLocale.isEmpty() ? QLocale() : QLocale(m_sLocale);
}

bool CSessionState::saveLocale(const QString& locale, QString* why)
{
    // Rejected without touching the file, and why is left unset in this case.
    if (!isSupportedLocale(locale))
        return false;
    if (!writeIniFile(
            languageFilePath(),
            [&locale](QSettings& ini) { ini.setValue(QStringLiteral("locale"), locale); },
            MP_IniKeep, why))
        return false;
    // Only the stored name changes here; the loaded translators are not reloaded.
    m_sLocale = locale;
    return true;
}
