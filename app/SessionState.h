// What the whole GUI agrees on during a run: preview or full-size work,
// recomputation after every change, and the interface language with its
// loaded translation.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>

class CSessionState {
public:
    static CSessionState* instance();
    static void release();

    // The locales the program looks for, in fallback order.
    static const QStringList& supportedLocales();
    static bool isSupportedLocale(const QString& locale);
    // The supported locale for a system locale name ("de_AT" -> "de_DE");
    // every English system gets "en_GB", the English that ships.
    static QString mainLocaleOf(const QString& systemLocale);
    // The locales tried when a locale's file is missing: those of the same
    // language first, then the supported list.
    static QStringList fallbackLocales(const QString& locale);
    // A translation file for the locale loads and names the program.
    static bool isLocaleUsable(const QString& locale);
    // "language.ini" in the per-user program folder.
    static QString languageFilePath();

    // Modes from the engine's batch mode; language chosen and loaded, and
    // stored (a failed write is logged).
    void reset();
    // Stores a supported locale in "language.ini" and makes it current. False
    // for a locale that is not supported and when the file could not be
    // written (why says so); "language.ini" and the current locale then stay
    // as they were.
    [[nodiscard]] bool saveLocale(const QString& locale, QString* why = nullptr);
    // The chosen language's locale, for dates and numbers written the way
    // the window's language writes them; the system's before one is chosen.
    QLocale locale() const;

    bool m_bPreviewMode = true;
    bool m_bRealTimeMode = true;
    QString m_sLocale;
    QTranslator m_Translator;
    // Qt's own texts (dialog buttons) in the chosen language, where the
    // system has Qt's translations; empty otherwise.
    QTranslator m_QtTranslator;

private:
    CSessionState() = default;
    QString chooseLocale() const;
    void loadTranslation();
};
