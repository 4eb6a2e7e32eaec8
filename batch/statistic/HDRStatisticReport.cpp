// The statistics page: a heading, the start count and four groups of counts.
#include "HDRStatistic.h"

#include <QCoreApplication>

namespace {

// Looks the text up in the "Statistic" context; QT_TRANSLATE_NOOP in the callers only marks the
// strings for extraction under that same context, so this call is what translates them.
QString caption(const char* text) { return QCoreApplication::translate("Statistic", text); }

// Appends to the caller's string and reads the counters by reference, so a writer must not outlive
// either of them.
class CReportWriter
{
public:
    CReportWriter(QString& out, const HDRStatistic& statistic)
        : m_Out(out)
        , m_Statistic(statistic)
    {
    }

    void countLine(const char* text, const char* counter)
    {
        // Gives "caption: value<br/>"; a counter name that is not in the table shows 0.
        m_Out += caption(text) + QStringLiteral(": %1").arg(m_Statistic.value(QLatin1String(counter)))
                 + QStringLiteral("<br/>");
    }
    void blank(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            m_Out += QStringLiteral("<br/>");
    }
    void heading(const char* text) { m_Out += QStringLiteral("<b>") + caption(text) + QStringLiteral("</b><br/>"); }
    // The format string carries its own ": " prefix, which countLine adds by itself.
    void valueLine(const char* text, const char* format, double value)
    {
        m_Out += caption(text) + QString::asprintf(format, value) + QStringLiteral("<br/>");
    }

private:
    QString& m_Out;
    const HDRStatistic& m_Statistic;
};

void writeLoadAndSave(CReportWriter& w, const HDRStatistic& s)
{
    w.heading(QT_TRANSLATE_NOOP("Statistic", "Laden & Speichern"));
    w.blank();
    w.countLine(QT_TRANSLATE_NOOP("Statistic", "Einzelbilder eingeladen"), "m_iSingleImagesLoaded");
    w.countLine(QT_TRANSLATE_NOOP("Statistic", "Ergebnisbilder gespeichert"), "m_iImagesSaved");
    w.blank();
    w.countLine(QT_TRANSLATE_NOOP("Statistic", "Bestehende Projekte eingeladen"),
                "m_iProjectsLoaded");
    w.countLine(QT_TRANSLATE_NOOP("Statistic", "Neue Projekte angelegt"), "m_iProjectsSaved");
    w.blank();
    // The stored count is divided by one million for megapixels. Example: 24000000 becomes "
    // 24.00", padded to six characters by %6.2f.
    w.valueLine(QT_TRANSLATE_NOOP("Statistic", "Größte geladene Bilddatei (in Megapixel)"),
                ": %6.2f", double(s.value(QStringLiteral("m_iLargestImageLoaded"))) / 1000000.0);
    w.blank();
    w.countLine(QT_TRANSLATE_NOOP("Statistic", "An Externe Programme übertragene Bilddateien"),
                "m_iImagesExported");
    w.countLine(QT_TRANSLATE_NOOP("Statistic", "Vom Plugin importierte Bilddateien"),
                "m_iImagesFromPlugin");
    w.blank();
    w.countLine(QT_TRANSLATE_NOOP("Statistic", "Gesicherte Wiederherstellungspunkte"),
                "m_iUndoSaved");
    w.countLine(QT_TRANSLATE_NOOP("Statistic", "Geladene Wiederherstellungspunkte"),
                "m_iUndoLoaded");
    w.blank();
    w.countLine(QT_TRANSLATE_NOOP("Statistic", "Einzelbilder per Drag & Drop geladen"),
                "m_iDragDropLoadImage");
    w.countLine(QT_TRANSLATE_NOOP("Statistic", "Projekte per Drag & Drop geladen"),
                "m_iDragDropLoadProject");
    w.countLine(QT_TRANSLATE_NOOP("Statistic", "Ordner per Drag & Drop geladen"),
                "m_iDragDropLoadFolder");
    w.blank(2);
}

// Shows only the record calculation time and the preset counts; the other counters stay in the
// file alone.
void writePostProcessing(CReportWriter& w, const HDRStatistic& s)
{
    w.heading(QT_TRANSLATE_NOOP("Statistic", "Post-Processing & Voreinstellungen"));
    w.blank();
    // The record time is stored in milliseconds; 1234 is shown as 1.23 seconds.
    w.valueLine(QT_TRANSLATE_NOOP("Statistic", "Aufwendigste Berechnung (in Sekunden)"), ": %.2f",
                double(s.value(QStringLiteral("m_iHighestPPCalcTime"))) / 1000.0);
    w.blank();
    w.countLine(QT_TRANSLATE_NOOP("Statistic", "Voreinstellungen erzeugt"), "m_iPresetCreated");
    w.countLine(QT_TRANSLATE_NOOP("Statistic", "Voreinstellungen gelöscht"), "m_iPresetDeleted");
    w.countLine(QT_TRANSLATE_NOOP("Statistic", "Voreinstellungen importiert"),
                "m_iPresetsImported");
    w.countLine(QT_TRANSLATE_NOOP("Statistic", "Voreinstellungen exportiert"),
                "m_iPresetsExported");
    w.countLine(QT_TRANSLATE_NOOP("Statistic", "Voreinstellungen umbenannt"), "m_iPresetRenamed");
    w.blank(3);
}

// Needs no statistic argument because it only writes plain counts through the writer.
void writeModules(CReportWriter& w)
{
    w.heading(QT_TRANSLATE_NOOP("Statistic", "Modulnutzung"));
    w.blank();
    w.countLine(QT_TRANSLATE_NOOP("Statistic", "Bilddaten-Browser geöffnet"),
                "m_iImageBrowserOpened");
    w.countLine(QT_TRANSLATE_NOOP("Statistic", "EXIF-Informationen geöffnet"), "m_iExifViewed");
    w.blank(2);
    w.countLine(QT_TRANSLATE_NOOP("Statistic", "Einstellungen geöffnet"), "m_iOptionsOpened");
    w.countLine(QT_TRANSLATE_NOOP("Statistic", "Benchmark geöffnet"), "m_iBenchmarkOpened");
    w.countLine(QT_TRANSLATE_NOOP("Statistic", "Hilfe geöffnet"), "m_iHelpOpened");
    w.countLine(QT_TRANSLATE_NOOP("Statistic", "Homepage aufgerufen"), "m_iHomepageOpened");
    w.countLine(QT_TRANSLATE_NOOP("Statistic", "Updatepage aufgerufen"), "m_iUpdatepageOpened");
    w.countLine(QT_TRANSLATE_NOOP("Statistic", "About Fenster angezeigt"), "m_iAboutOpened");
    w.blank();
    w.countLine(QT_TRANSLATE_NOOP("Statistic", "Fenster zurückgesetzt"), "m_iWindowsResetted");
    w.blank(2);
}

void writeExtras(CReportWriter& w)
{
    w.heading(QT_TRANSLATE_NOOP("Statistic", "Zusatzfunktionen"));
    w.blank();
    // The last group ends without blank lines, since the closing tags follow it directly.
    w.countLine(QT_TRANSLATE_NOOP("Statistic", "Belichtungsreihe horizontal gespiegelt"),
                "m_iHMirrorClicked");
    w.countLine(QT_TRANSLATE_NOOP("Statistic", "Belichtungsreihe vertikal gespiegelt"),
                "m_iVMirrorClicked");
    w.countLine(QT_TRANSLATE_NOOP("Statistic", "Belichtungsreihe nach links rotiert"),
                "m_iRotateLeftClicked");
    w.countLine(QT_TRANSLATE_NOOP("Statistic", "Belichtungsreihe nach rechts rotiert"),
                "m_iRotateRightClicked");
}

}  // namespace

// Rebuilds the whole page on every call. The returned reference points to the member and is valid
// until the next call changes it.
const QString& HDRStatistic::createReport()
{
    m_sReport.clear();
    // The writer appends to m_sReport itself, so the direct appends here and the writer's lines
    // land in call order.
    CReportWriter w(m_sReport, *this);
    // The title sits in font size 5, and everything after it in size 4, all centred.
    m_sReport += QStringLiteral("<center><font size=\"5\">");
    m_sReport += QCoreApplication::translate("Program", "VERSION_NAME MIREVAL") +
                 QStringLiteral(" - V1.21.02653 - ") +
                 caption(QT_TRANSLATE_NOOP("Statistic", "Statistik")) +
                 QStringLiteral("<br/><br/>");
    m_sReport += QStringLiteral("</font><font size=\"4\">");
    // The start count stands alone above the four groups.
    w.countLine(QT_TRANSLATE_NOOP("Statistic", "Programmstarts"), "m_iProgramStarted");
    w.blank();
    writeLoadAndSave(w, *this);
    writePostProcessing(w, *this);
    writeModules(w);
    writeExtras(w);
    m_sReport += QStringLiteral("</font></center>");
    return m_sReport;
}
