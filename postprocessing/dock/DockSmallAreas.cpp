// The small areas of the dock: the export-to-host buttons of the title bar,
// the film type table, and the two collapsible sections remembered from one
// run to the next in "collapsibles.ini".
#include "HDRPostProcessingDockWidget.h"

#include "DockToolTip.h"
#include "PostProcessingDockHost.h"

#include "GUI/HDRCollapsible.h"
#include "GUI/UnwrittenFile.h"
#include "engine/MP_WholeFile.h"
#include "MP_State.h"

#include <QIcon>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

// --- Export to the host application -----------------------------------------

void HDRPostProcessingDockWidget::InitializeExportArea()
{
    // target is the address of the member pointer the loop fills in; slot is the member function
    // the button's click calls.
    struct SButton {
        QPushButton** target;
        const char* icon;
        QString text;
        QString tip;
        int height;
        void (HDRPostProcessingDockWidget::*slot)();
    };
    // The three export buttons share an icon and a height of 46; Cancel uses its own icon and is
    // 36 high.
    const SButton buttons[4] = {
        {&m_pExportLRButton, "PluginSendTo", tr("Export -> Lightroom"), tr("tooltip Abschließen and Export to LR"), 46,
         &HDRPostProcessingDockWidget::exportLRButtonClicked},
        {&m_pExportPSButton, "PluginSendTo", tr("Export -> Photoshop"),
         tr("tooltip Abschließen and Export to Photoshop"), 46, &HDRPostProcessingDockWidget::exportPSButtonClicked},
        {&m_pExportPSEButton, "PluginSendTo", tr("Export -> Photoshop Elements"),
         tr("tooltip Abschließen and Export to Photoshop Elements"), 46,
         &HDRPostProcessingDockWidget::exportPSEButtonClicked},
        {&m_pExportCancelButton, "PluginCancel", tr("Abbrechen"), tr("tooltip Export Abbrechen"), 36,
         &HDRPostProcessingDockWidget::exportCancelButtonClicked}};
    for (const SButton& b : buttons) {
        // The two leading spaces separate the text from the icon.
        auto* button = new QPushButton(QIcon::fromTheme(QLatin1String(b.icon)), QStringLiteral("  ") + b.text, this);
        button->setToolTip(wrappedTip(b.tip));
        button->setFlat(true);
        button->setFixedHeight(b.height);
        m_pSpareLayout->addWidget(button);
        connect(button, &QPushButton::clicked, this, b.slot);
        // Every button starts hidden; setupExportButtons decides which ones show.
        button->hide();
        *b.target = button;
    }
}

// Each export button is shown only on an exact, case-sensitive name match, so an unknown host
// shows none. Cancel depends only on pluginType.
void HDRPostProcessingDockWidget::setupExportButtons(const QString& sourceApplication, const QString& pluginType)
{
    m_pExportLRButton->setVisible(sourceApplication == QLatin1String("Lightroom"));
    // Our filter plug-in names its host neutrally; that host is "Photoshop" here.
    m_pExportPSButton->setVisible(sourceApplication == QLatin1String("Photoshop") ||
                                  sourceApplication == QLatin1String("ImageEditorHost"));
    m_pExportPSEButton->setVisible(sourceApplication == QLatin1String("Photoshop Elements"));
    m_pExportCancelButton->setVisible(pluginType == QLatin1String("FILTER"));
}

// All three export buttons make the same host call; the button only decides which host the user is
// offered.
void HDRPostProcessingDockWidget::exportLRButtonClicked() { postProcessingDockHost().exportToHostApplication(); }
void HDRPostProcessingDockWidget::exportPSButtonClicked() { postProcessingDockHost().exportToHostApplication(); }
void HDRPostProcessingDockWidget::exportPSEButtonClicked() { postProcessingDockHost().exportToHostApplication(); }

// The save prompt is set to 0 before the main window is asked to close.
void HDRPostProcessingDockWidget::exportCancelButtonClicked()
{
    MP_SetSavePrompt(0);
    postProcessingDockHost().closeMainWindow();
}

// --- Film types -----------------------------------------------------------------

void HDRPostProcessingDockWidget::InitializeFilmtypes() { m_FilmTypes.read(CFilmTypeTable::definitionFilePath()); }

// --- Collapsible sections ---------------------------------------------------------

void HDRPostProcessingDockWidget::loadCollapsibleState()
{
    // The file name is appended directly to m_sSettingsFolder, so that folder string must end with
    // a separator.
    QSettings settings(m_sSettingsFolder + QStringLiteral("collapsibles.ini"), QSettings::IniFormat);
    const QString post = QStringLiteral("PostProcessingDock/PostProcess");
    const QString radar = QStringLiteral("PostProcessingDock/Radar");
    // Each section changes only when its key exists; otherwise its current expanded state stays.
    if (settings.contains(post))
        m_pPostProcessSection->setExpanded(settings.value(post).toBool());
    if (settings.contains(radar))
        m_pRadarSection->setExpanded(settings.value(radar).toBool());
}

// The states are read before the write, and the lambda captures them by value. On failure the path
// and the returned reason are logged, and the result is passed back to the caller.
bool HDRPostProcessingDockWidget::saveCollapsibleState()
{
    const QString path = m_sSettingsFolder + QStringLiteral("collapsibles.ini");
    const bool post = m_pPostProcessSection->isExpanded();
    const bool radar = m_pRadarSection->isExpanded();
    QString why;
    const bool written = MP_WriteIniWhole(
        path,
        [post, radar](QSettings& settings) {
            settings.setValue(QStringLiteral("PostProcessingDock/PostProcess"), post);
            settings.setValue(QStringLiteral("PostProcessingDock/Radar"), radar);
        },
        MP_IniKeep, &why);
    if (!written)
        logUnwrittenFile(path, why);
    return written;
}

void HDRPostProcessingDockWidget::saveCollapsibleStateIfIdle()
{
    // When the engine is busy or animating, the save is skipped outright, not put off until later.
    if (MP_GetBusy() == 0 && MP_GetAnimMode() == 0)
        saveCollapsibleState();
}
