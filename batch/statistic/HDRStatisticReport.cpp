// The statistics page: a heading, the start count and four groups of counts.
#include "HDRStatistic.h"

#include <QCoreApplication>

namespace {

QString caption(const char* text) { return QCoreApplication::translate("Statistic", text); }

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
        m_Out += caption(text) + QStringLiteral(": %1").arg(m_Statistic.value(QLatin1String(counter)))
                 + QStringLiteral("<br/>");
    }
    void blank(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            m_Out += QStringLiteral("<br/>");
    }
    void heading(const char* text) { m_Out += QStringLiteral("<b>") + caption(text) + QStringLiteral("</b><br/>"); }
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
    w.heading("Laden & Speichern");
    w.blank();
    w.countLine("Einzelbilder eingeladen", "m_iSingleImagesLoaded");
    w.countLine("Ergebnisbilder gespeichert", "m_iImagesSaved");
    w.blank();
    w.countLine("Bestehende Projekte eingeladen", "m_iProjectsLoaded");
    w.countLine("Neue Projekte angelegt", "m_iProjectsSaved");
    w.blank();
    w.valueLine("Größte geladene Bilddatei (in Megapixel)", ": %6.2f",
                double(s.value(QStringLiteral("m_iLargestImageLoaded"))) / 1000000.0);
    w.blank();
    w.countLine("An Externe Programme übertragene Bilddateien", "m_iImagesExported");
    w.countLine("Vom Plugin importierte Bilddateien", "m_iImagesFromPlugin");
    w.blank();
    w.countLine("Gesicherte Wiederherstellungspunkte", "m_iUndoSaved");
    w.countLine("Geladene Wiederherstellungspunkte", "m_iUndoLoaded");
    w.blank();
    w.countLine("Einzelbilder per Drag & Drop geladen", "m_iDragDropLoadImage");
    w.countLine("Projekte per Drag & Drop geladen", "m_iDragDropLoadProject");
    w.countLine("Ordner per Drag & Drop geladen", "m_iDragDropLoadFolder");
    w.blank(2);
}

void writePostProcessing(CReportWriter& w, const HDRStatistic& s)
{
    w.heading("Post-Processing & Voreinstellungen");
    w.blank();
    w.valueLine("Aufwendigste Berechnung (in Sekunden)", ": %.2f",
                double(s.value(QStringLiteral("m_iHighestPPCalcTime"))) / 1000.0);
    w.blank();
    w.countLine("Voreinstellungen erzeugt", "m_iPresetCreated");
    w.countLine("Voreinstellungen gelöscht", "m_iPresetDeleted");
    w.countLine("Voreinstellungen importiert", "m_iPresetsImported");
    w.countLine("Voreinstellungen exportiert", "m_iPresetsExported");
    w.countLine("Voreinstellungen umbenannt", "m_iPresetRenamed");
    w.blank(3);
}

void writeModules(CReportWriter& w)
{
    w.heading("Modulnutzung");
    w.blank();
    w.countLine("Bilddaten-Browser geöffnet", "m_iImageBrowserOpened");
    w.countLine("EXIF-Informationen geöffnet", "m_iExifViewed");
    w.blank(2);
    w.countLine("Einstellungen geöffnet", "m_iOptionsOpened");
    w.countLine("Benchmark geöffnet", "m_iBenchmarkOpened");
    w.countLine("Hilfe geöffnet", "m_iHelpOpened");
    w.countLine("Homepage aufgerufen", "m_iHomepageOpened");
    w.countLine("Updatepage aufgerufen", "m_iUpdatepageOpened");
    w.countLine("About Fenster angezeigt", "m_iAboutOpened");
    w.blank();
    w.countLine("Fenster zurückgesetzt", "m_iWindowsResetted");
    w.blank(2);
}

void writeExtras(CReportWriter& w)
{
    w.heading("Zusatzfunktionen");
    w.blank();
    w.countLine("Belichtungsreihe horizontal gespiegelt", "m_iHMirrorClicked");
    w.countLine("Belichtungsreihe vertikal gespiegelt", "m_iVMirrorClicked");
    w.countLine("Belichtungsreihe nach links rotiert", "m_iRotateLeftClicked");
    w.countLine("Belichtungsreihe nach rechts rotiert", "m_iRotateRightClicked");
}

}  // namespace

const QString& HDRStatistic::createReport()
{
    m_sReport.clear();
    CReportWriter w(m_sReport, *this);
    m_sReport += QStringLiteral("<center><font size=\"5\">");
    m_sReport += QCoreApplication::translate("Program", "VERSION_NAME MIREVAL") + QStringLiteral(" - V1.21.02653 - ")
                 + caption("Statistik") + QStringLiteral("<br/><br/>");
    m_sReport += QStringLiteral("</font><font size=\"4\">");
    w.countLine("Programmstarts", "m_iProgramStarted");
    w.blank();
    writeLoadAndSave(w, *this);
    writePostProcessing(w, *this);
    writeModules(w);
    writeExtras(w);
    m_sReport += QStringLiteral("</font></center>");
    return m_sReport;
}
