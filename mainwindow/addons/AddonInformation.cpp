/*
 * Builds the rich-text body of the add-on information box from the table's entries and from this
 * run's imported and removed names. Each line is wrapped in a font colour and ends in two breaks.
 */
#include "AddonInformation.h"

#include "CAddonTable.h"

namespace {

const char* const kBreak = "<br/><br/>";

QString stateText(const SAddonInfo& info)
{
    // State 0 reads active, 1 names the program version the entry needs, and any other value
    // reports changed files.
    switch (info.iState) {
    case 0: return QLatin1Char(' ') + addonText(QT_TRANSLATE_NOOP("HDRMainWindow", "aktiv"));
    case 1:
        return QLatin1Char(' ') + addonText(QT_TRANSLATE_NOOP("HDRMainWindow", "deaktiviert")) +
               QStringLiteral(" - ") + addonText(QT_TRANSLATE_NOOP("HDRMainWindow", "erfordert")) +
               QLatin1Char(' ') + addonProductName() + QLatin1Char(' ') + addonProgramVersionText();
    default:
        return QLatin1Char(' ') + addonText(QT_TRANSLATE_NOOP("HDRMainWindow", "deaktiviert")) +
               QStringLiteral(" - ") +
               addonText(
                   QT_TRANSLATE_NOOP("HDRMainWindow", "veränderte Dateien wurden festgestellt."));
    }
}

QString entryLine(const SAddonInfo& info)
{
    // Green only for an entry that is loaded and in state 0; every other shown entry is red. The
    // name comes from the descriptor and is escaped because the box shows rich text.
    const bool inUse = info.bLoaded && info.iState == 0;
    return (inUse ? QStringLiteral("<font color=\"#5fbf5f\">")
                  : QStringLiteral("<font color=\"#bf5f5f\">")) +
           addonText(QT_TRANSLATE_NOOP("HDRMainWindow", "Addon")) + QStringLiteral(" -> ") +
           addonDisplayName(info.strName).toHtmlEscaped() + QStringLiteral(" - ") + stateText(info) +
           QStringLiteral("</font>") + QLatin1String(kBreak);
}

QString nameLines(const QStringList& names, const char* colour, const char* what)
{
    QString text;
    for (const QString& name : names)
        text += QStringLiteral("<font color=\"%1\">").arg(QLatin1String(colour)) + name.toHtmlEscaped() +
                QStringLiteral(" - ") + addonText(what) + QStringLiteral("</font>") + QLatin1String(kBreak);
    return text;
}

}  // namespace

QString addonInformationHtml(const CAddonTable& table, const QStringList& imported, const QStringList& removed)
{
    // The empty message shows only when no entry is listed and nothing was imported or removed in
    // this run.
    if (table.listedCount() == 0 && imported.isEmpty() && removed.isEmpty())
        return addonText(QT_TRANSLATE_NOOP(
            "HDRMainWindow", "Es konnten keine importierten Addons gefunden werden."));
    QString text;
    for (int n = 0; n < kAddonTableSize; ++n) {
        const SAddonInfo& info = table.entry(n);
        // Entries that are neither loaded nor in a nonzero state, such as empty slots, are left
        // out.
        if (info.bLoaded || info.iState != 0)
            text += entryLine(info);
    }
    // The restart note heads the lists only when this run imported or removed something.
    if (!imported.isEmpty() || !removed.isEmpty())
        text += QStringLiteral("<br/><font color=\"#bfbf5f\">") +
                addonText(QT_TRANSLATE_NOOP("HDRMainWindow", "NEUSTART erforderlich")) +
                QStringLiteral("</font>") + QLatin1String(kBreak);
    text += nameLines(imported, "#5fbf5f", QT_TRANSLATE_NOOP("HDRMainWindow", "Aktivierung"));
    text += nameLines(removed, "#bf5f5f", QT_TRANSLATE_NOOP("HDRMainWindow", "Deaktivierung"));
    return text;
}
