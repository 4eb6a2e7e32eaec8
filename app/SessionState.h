// What the whole GUI agrees on during a run: preview or full-size work,
// recomputation after every change, and the interface language with its
// loaded translation.
#pragma once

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
    // The supported locale for a system locale name ("de_AT" -> "de_DE").
    static QString mainLocaleOf(const QString& systemLocale);
    // A translation file for the locale loads and names the program.
    static bool isLocaleUsable(const QString& locale);
    // "language.ini" in the per-user program folder.
    static QString languageFilePath();

    // Modes from the engine's batch mode; language chosen and loaded.
    void reset();
    // Stores a supported locale in "language.ini" and makes it current.
    void saveLocale(const QString& locale);

    bool m_bPreviewMode = true;
    bool m_bRealTimeMode = true;
    QString m_sLocale;
    QTranslator m_Translator;

private:
    CSessionState() = default;
    QString chooseLocale() const;
    void loadTranslation();
};
