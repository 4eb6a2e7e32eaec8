/*
 * Hands the operator dock its host: the one passed to setOperatorDockHost, or a neutral host built
 * on first use. The neutral host ignores requests, reports no series image, no dynamic range and
 * no preview-mode button, but still expands style sheets and asks questions in the program's
 * message box. Only the pointer is stored, so an installed host must stay alive while installed;
 * passing null brings the neutral host back.
 */
#include "OperatorDockHost.h"

#include "GUI/Dialogs.h"
#include "GUI/StyleSheet.h"

#include <QCoreApplication>

namespace {

class CNeutralOperatorDockHost final : public IOperatorDockHost
{
public:
    void syncDeghostFromOperatorDock() override {}
    SRawDeghostState rawDeghostState() const override { return {}; }
    void recalculateDeghosting(bool) override {}
    void clearDeghosting(bool) override {}
    void updateOperatorWithProgress() override {}
    void saveDepthMap() override {}
    // Sets both sizes to 0 as well as returning null, so a caller that reads them sees an empty
    // image.
    const uint16_t* seriesImage(int* width, int* height) override
    {
        *width = *height = 0;
        return nullptr;
    }
    bool seriesDynamicRange(float*) const override { return false; }
    bool previewModeButtonShown() const override { return false; }
    void togglePreviewMode() override {}
    void exportToHostApplication() override {}
    void closeMainWindow() override {}
    void countUsage(const QString&) override {}
    void setGreenButtonStyle(QPushButton*) override {}
    void setRedButtonStyle(QPushButton*) override {}
    QString expandStyleSheet(const QString& sheet) const override { return ::expandStyleSheet(sheet); }

    bool ask(QWidget* parent, const QString& title, const QString& text) override
    {
        return askOperatorDockQuestion(parent, title, text);
    }
};

IOperatorDockHost* g_pInstalledHost = nullptr;

} // namespace

bool askOperatorDockQuestion(QWidget* parent, const QString& title, const QString& text)
{
    HDRMessageBox box(parent, QMessageBox::Question, title, text,
                      QCoreApplication::translate("HDROperatorDockWidget", "Ja"),
                      QCoreApplication::translate("HDROperatorDockWidget", "Nein"));
    box.setStyleSheet(QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
    box.exec();
    return box.isAccepted();
}

IOperatorDockHost& operatorDockHost()
{
    static CNeutralOperatorDockHost neutral;
    // Chosen on each call, so a reference kept by a caller stays bound to the host that was
    // current at that moment.
    return g_pInstalledHost ? *g_pInstalledHost : neutral;
}

void setOperatorDockHost(IOperatorDockHost* host) { g_pInstalledHost = host; }
