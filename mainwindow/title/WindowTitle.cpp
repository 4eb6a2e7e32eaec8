#include "WindowTitle.h"

#include "GUI/Dialogs.h"
#include "app/ProgramInfo.h"
#include "mainwindow/MainWindowText.h"

#include <QCoreApplication>

namespace {

QString documentPart(const SWindowTitleDocument& d)
{
    if (d.filterMode)
        return QString();
    if (!d.projectPath.isEmpty())
        return QStringLiteral(" - ") + (d.unsavedChanges ? QStringLiteral("*") : QString()) + d.projectPath;
    if (!d.hasSeries)
        return QString();
    QString text = QStringLiteral(" - ") + d.masterPath;
    // The count of further exposures, for two or more.
    if (d.exposureCount >= 2)
        text += QStringLiteral(" (+%1)").arg(d.exposureCount - 1);
    return text;
}

}  // namespace

QString windowTitleText(const QString& caption, const SWindowTitleDocument& document)
{
    QString title =
        QStringLiteral("%1 %2 %3 %4- %5%6%7%8")
            .arg(QCoreApplication::translate("Program", "VERSION_NAME MIREVAL"),
                 QCoreApplication::translate("Program", "MIREVAL VERSION_NORMAL"),
                 QStringLiteral("(") + SMainWindowText::tr("64-Bit") + QStringLiteral(")"),
                 QString(), Program::versionText(), QString(), caption, documentPart(document));
    for (int i = 0; i < 5; ++i)
        title.replace(QStringLiteral("  "), QStringLiteral(" "));
    return title;
}

bool isFilterPluginType(const QString& pluginType) { return pluginType == QLatin1String("FILTER"); }

QString pluginModeMessageText(int kind)
{
    static const char* const texts[] = {
        QT_TRANSLATE_NOOP("HDRMainWindow",
                          "Veränderungen an der Bildgröße können im Filter-Plugin-Modus nicht "
                          "ausgeführt werden."),
        QT_TRANSLATE_NOOP("HDRMainWindow",
                          "Neue Bilddaten können im Filter-Plugin-Modus nicht eingeladen werden."),
        QT_TRANSLATE_NOOP(
            "HDRMainWindow",
            "Die Stapelverarbeitung kann im Filter-Plugin-Modus nicht gestartet werden."),
        QT_TRANSLATE_NOOP("HDRMainWindow",
                          "Bildbrowser können im Filter-Plugin-Modus nicht verwendet werden."),
        QT_TRANSLATE_NOOP("HDRMainWindow",
                          "Bilddaten aus dem Filter-Plugin können nicht im Stand-Alone-Modus "
                          "geladen werden. Bitte schließen Sie den Stand-Alone-Modus.")};
    if (kind < 0 || kind > 4)
        return QString();
    return SMainWindowText::tr(texts[kind]);
}

bool showPluginModeBox(QWidget* parent, int kind)
{
    const QString text = pluginModeMessageText(kind);
    if (text.isEmpty())
        return false;
    HDRMessageBox box(parent, QMessageBox::Information, SMainWindowText::tr("Info"), text,
                      QString(), SMainWindowText::tr("Ok"));
    box.setStyleSheet(QStringLiteral("QPushButton {min-width:50px; min-height: 20px}"));
    box.setWindowFlags(box.windowFlags() | Qt::WindowStaysOnTopHint);
    box.exec();
    return true;
}
