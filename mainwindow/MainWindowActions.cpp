// The actions of the main window: created once, each with its theme icon,
// text, first state and slot.
#include "HDRMainWindow.h"

#include "GUI/Controls.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QPushButton>

namespace {

// The first state of an action: left as Qt makes it, enabled, or disabled;
// optionally checkable (unchecked).
enum EInitial { eDEFAULT, eON, eOFF };

// Translates the text at run time through HDRMainWindow::tr and wraps it in an H4 paragraph
// followed by an empty one. Callers mark their strings with QT_TR_NOOP, so the string is only
// marked for extraction there and is translated here.
QString richTip(const char* text)
{
    return QStringLiteral("<H4><p>") + HDRMainWindow::tr(text) + QStringLiteral("</p></H4><p></p>");
}

}  // namespace

// Creates one action with a theme icon of "silk" and connects triggered().
template <class Slot>
static QAction* makeAction(HDRMainWindow* window, const char* icon, const QString& text,
                           EInitial initial, bool checkable, Slot slot)
{
    // The window is the parent, so the action is deleted with it. The icon is looked up by name in
    // the current icon theme.
    auto* action = new QAction(QIcon::fromTheme(QLatin1String(icon)), text, window);
    // Checkable actions always start unchecked, whatever their enabled state.
    if (checkable) {
        action->setCheckable(true);
        action->setChecked(false);
    }
    // eDEFAULT leaves the enabled state QAction starts with. eON enables the action and eOFF
    // disables it.
    if (initial != eDEFAULT)
        action->setEnabled(initial == eON);
    // The slot is a member of the window. Qt lets it take the checked flag that triggered()
    // passes, or ignore it.
    QObject::connect(action, &QAction::triggered, window, slot);
    return action;
}

// createFileActions must create sendResultImageToAct before createSendToMenu attaches the menu to
// it. Both calls happen inside that function, in that order.
void HDRMainWindow::createActions()
{
    // The logo button has fixed 68 by 38 pixel dimensions and an empty text, so only its theme
    // icon shows.
    logoButton = new QPushButton(QIcon::fromTheme(QStringLiteral("Varnholt")), QString(), this);
    logoButton->setCheckable(false);
    logoButton->setEnabled(true);
    logoButton->setFixedSize(68, 38);
    connect(logoButton, &QPushButton::clicked, this, &HDRMainWindow::varnholtLogo);
    createFileActions();
    createWindowActions();
    createViewActions();
    createToolActions();
}

void HDRMainWindow::createFileActions()
{
    using W = HDRMainWindow;
    // The project actions start enabled. The save actions further down start disabled.
    newProjectAct = makeAction(this, "newProject", tr("Startseite"), eON, false, &W::newProjectFromAction);
    openProjectAct = makeAction(this, "openProject", tr("Projekt öffnen..."), eON, false, &W::openProjectFromAction);
    // Each example names the photo it opens: the start page shows two of them.
    example1Act = makeAction(this, "Example1", tr("Beispiel laden: rauscharmes Foto"), eON, false, &W::exampleProject);
    // All three example actions use the one exampleProject slot, so the connection alone does not
    // tell the slot which example was chosen.
    example2Act = makeAction(this, "Example2", tr("Beispiel laden: verrauschtes Foto"), eON, false, &W::exampleProject);
    example3Act = makeAction(this, "Example3", tr("Beispiel laden: dunkles, stark verrauschtes Foto"), eON, false,
                             &W::exampleProject);
    // Both save actions start disabled, because nothing can be saved before a project exists.
    saveProjectAct = makeAction(this, "saveProject", tr("Projekt speichern"), eOFF, false, &W::saveProject);
    saveProjectAsAct = makeAction(this, "saveProjectAs", tr("Projekt speichern unter..."), eOFF, false, &W::saveProjectAs);
    loadImageAct = makeAction(this, "loadImage", tr("Mireval Einzelbild laden..."), eON, false, &W::loadImageFromAction);
    loadExposureLatitudeAct = makeAction(this, "loadExposureLatitude", tr("Belichtungsreihe laden..."), eON, false,
                                         &W::loadExposureLatitudeFromAction);
    batchBrowserAct = makeAction(this, "batchbrowser", tr("Bilddaten-Browser..."), eON, false, &W::exposureSeriesBrowse);
    saveResultImageAct = makeAction(this, "saveResultImage", tr("Ergebnisbild speichern..."), eOFF, false, &W::saveResultImage);
    printResultImageAct = makeAction(this, "ErgebnisbildDrucken", tr("Ergebnisbild drucken..."), eOFF, false, &W::printResultImage);
    // The rich-text tip string becomes the action's text, not a separate tooltip.
    sendResultImageToOrvikAct =
        makeAction(this, "sendResultImageToOrvik",
                   richTip(QT_TR_NOOP("Überträgt das aktuelle Bild an die ausgewählte Anwendung "
                                      "der 'orvik'-Produktfamilie.")),
                   eOFF, false, &W::sendResultImageToOrvik);
    sendResultImageToOrvikAct->setVisible(true);
    // Creates the product combo box next to the action that sends to the chosen product.
    createOrvikComboBox();
    // createSendToMenu calls setMenu on this action, so it must be assigned before the next two
    // lines run.
    sendResultImageToAct = makeAction(this, "sendResultImageTo_menu", tr("Ergebnisbild extern öffnen"), eOFF, false, &W::sendResultImageTo);
    sendResultImageToAct->setVisible(true);
    createSendToMenu();
    setUndoAct = makeAction(this, "UndoSpeichern", tr("Undopunkt setzen"), eOFF, false, &W::setUndo);
    getUndoAct = makeAction(this, "UndoLaden", tr("Undopunkt holen"), eOFF, false, &W::getUndo);
    // In no menu or bar: the window carries it so that its key works.
    addAction(getUndoAct);
}

void HDRMainWindow::createWindowActions()
{
    using W = HDRMainWindow;
    // Timeline and the later checkable window actions start unchecked and disabled.
    timelineWindowAct = makeAction(this, "Timeline", tr("Timeline"), eOFF, true, &W::OnTimelineWindowAct);
    sequencePlayerAct = makeAction(this, "SequencePlayer", tr("Bildsequenz Player"), eOFF, false, &W::sequencePlayer);
    panoramaViewAct = makeAction(this, "panorama", tr("Panorama Viewer"), eON, false, &W::panoramaView);
    compareWindowAct = makeAction(this, "CompareWindow", tr("Compare Window"), eON, true, &W::OnCompareWindowAct);
    // Quit keeps QAction's default enabled state.
    exitAct = makeAction(this, "ProgramQuit", tr("Beenden"), eDEFAULT, false, &W::exit);
    postProcessingAct = makeAction(this, "postProcessing", tr("Tonemapping/Post-Processing"), eOFF, true, &W::postProcessing);
    // Back from the post-processing stage to the series: exposures and merge.
    editExposureLatitudeAct = makeAction(this, "editExposureLatitude", tr("Belichtungsreihe bearbeiten"), eOFF, false,
                                         &W::editExposureLatitude);
    presetCombineAct = makeAction(this, "PresetCombine", tr("Voreinstellungen kombinieren..."), eOFF, false,
                                  &W::combinePresets);
    rawDevelopmentAct = makeAction(this, "rawdevelopment", tr("RAW-Entwicklung mireval..."), eDEFAULT, false, &W::rawDevelopment);
    restoreDefaultWindowStateAct = makeAction(this, "ResetWindowPositions", tr("Fenster zurücksetzen"), eDEFAULT, false, &W::resetWindowState);
    propertiesAct = makeAction(this, "properties", tr("Einstellungen..."), eDEFAULT, false, &W::properties);
    // The homepage, order and update actions share the "Web" theme icon. Only their text and slot
    // differ.
    homepageAct = makeAction(this, "Web", tr("Mireval Homepage"), eON, false, &W::homepage);
    orderpageAct = makeAction(this, "Web", tr("Bestellen"), eDEFAULT, false, &W::orderpage);
    updatePageAct = makeAction(this, "Web", tr("Mireval updatePage"), eON, false, &W::updatePage);
    helpAct = makeAction(this, "Help", tr("Hilfe"), eON, false, &W::help);
    statisticAct = makeAction(this, "Statistic", tr("Statistik"), eON, false, &W::statistic);
    benchmarkAct = makeAction(this, "Benchmark", tr("Benchmark"), eON, false, &W::benchmark);
    aboutAct = makeAction(this, "About", tr("Über Mireval..."), eON, false, &W::about);
    shortcutAct = makeAction(this, "ShortCutWindow", tr("Shortcut Window..."), eON, false, &W::shortcut);
    rawformatAct = makeAction(this, "RawFormatWindow", tr("Rawformat Window..."), eON, false, &W::rawformat);
    infoAct = makeAction(this, "help", tr("Informationsfenster"), eOFF, true, &W::showInfoClicked);
}

void HDRMainWindow::createViewActions()
{
    using W = HDRMainWindow;
    // Every view toggle starts disabled and unchecked.
    showExifAct = makeAction(this, "showExifInfo", tr("Exif"), eOFF, true, &W::showExifClicked);
    showHistogramAct = makeAction(this, "histogramm", tr("Histogramm"), eOFF, true, &W::showHistogramClicked);
    showFullscreenAct = makeAction(this, "HideInterface", tr("Interface ein/ausblenden"), eOFF, true, &W::showFullscreenClicked);
    // This is a second, separate action with the same icon, text and slot as showHistogramAct. Its
    // checked state is its own, not shared.
    showHistogramMenuAct = makeAction(this, "histogramm", tr("Histogramm"), eOFF, true, &W::showHistogramClicked);
    // Creates seven style actions. For example, i = 0 gives the icon "StyleSheet1" and the text
    // "StyleSheet 1". All of them share styleSheetActClicked.
    for (int i = 0; i < 7; ++i) {
        const QByteArray icon = "StyleSheet" + QByteArray::number(i + 1);
        styleSheetAct[i] = makeAction(this, icon.constData(), tr("StyleSheet %1").arg(i + 1), eDEFAULT, true, &W::styleSheetActClicked);
    }
    styleSheetActFree = makeAction(this, "StyleSheetFree", tr("StyleSheet free"), eDEFAULT, true, &W::styleSheetActClicked);
    // The three font size actions, "FontSize1" to "FontSize3", also go to styleSheetActClicked.
    for (int i = 0; i < 3; ++i) {
        const QByteArray icon = "FontSize" + QByteArray::number(i + 1);
        fontSizeAct[i] = makeAction(this, icon.constData(), tr("Fontsize %1").arg(i + 1), eDEFAULT, true, &W::styleSheetActClicked);
    }
    // Checked before it is connected: creating it runs no slot.
    frameColorAct = new QAction(QIcon::fromTheme(QStringLiteral("FrameColor")), QString(), this);
    frameColorAct->setCheckable(true);
    frameColorAct->setChecked(true);
    frameColorAct->setEnabled(false);
    // This connects toggled, not triggered. Any later setChecked call from code therefore runs
    // frameColorClicked too, not just a user click.
    connect(frameColorAct, &QAction::toggled, this, &W::frameColorClicked);
    importAddonAct = makeAction(this, "AddonImport", tr("Addon importieren"), eON, false, &W::importAddonClicked);
    removeAddonAct = makeAction(this, "AddonRemove", tr("Addon entfernen"), eON, false, &W::removeAddonClicked);
    infoAddonAct = makeAction(this, "AddonInfo", tr("Addon Informationen"), eON, false, &W::infoAddonClicked);
}

void HDRMainWindow::createOrvikComboBox()
{
    // The box is created without a parent. setParent then attaches it to the window while keeping
    // the box's own window flags.
    orvikComboBox = new GUI::CComboBox(nullptr);
    orvikComboBox->setParent(this, orvikComboBox->windowFlags());
    // Adds one item per entry of m_slOrvikNames, in list order. The stored selection restored
    // below refers to these items.
    for (const QString& name : m_slOrvikNames)
        orvikComboBox->addItem(name);
    orvikComboBox->setToolTip(richTip(
        QT_TR_NOOP("Wählen Sie eine Anwendung der 'orvik'-Produktfamilie für die Übertragung.")));
    // adjustSize computes a width for the items added above, and setFixedWidth locks it. Names
    // added later do not widen the box.
    orvikComboBox->adjustSize();
    orvikComboBox->setFixedWidth(orvikComboBox->width());
    orvikComboBox->setMaxVisibleItems(30);
    orvikComboBox->hide();
    // Restoring the stored choice runs no slot.
    loadSelectedExternal();
    connect(orvikComboBox, &QComboBox::currentIndexChanged, this,
            &HDRMainWindow::SelectedOrvikComboBoxChanged);
}

void HDRMainWindow::createSendToMenu()
{
    sendResultImageToMenu = new QMenu(this);
    // Entry i of this table is the slot for menu entry i. For example, i = 2 connects the third
    // editor name to sendResultImageToNo3.
    void (HDRMainWindow::*targets[4])() = {&HDRMainWindow::sendResultImageToNo1,
                                           &HDRMainWindow::sendResultImageToNo2,
                                           &HDRMainWindow::sendResultImageToNo3,
                                           &HDRMainWindow::sendResultImageToNo4};
    for (int i = 0; i < 4; ++i) {
        // Each entry's text comes from editorName(i), read once here when the menu is built.
        QAction* entry = sendResultImageToMenu->addAction(
            QIcon::fromTheme(QStringLiteral("sendResultImageTo_menu")), editorName(i));
        connect(entry, &QAction::triggered, this, targets[i]);
    }
    sendResultImageToMenu->setStyleSheet(menuStyleSheet());
    // The four-entry menu hangs off sendResultImageToAct, which createFileActions has already
    // created.
    sendResultImageToAct->setMenu(sendResultImageToMenu);
}

// Goes through QWidget::close, so the window's close handling runs instead of the program being
// ended directly.
void HDRMainWindow::exit() { close(); }
