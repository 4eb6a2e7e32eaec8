/*
 * Builds the settings dialog and wires its controls. The constructor makes five pages, puts three
 * in tabs, adds the button row and routes control signals to anythingChanged. It then loads the
 * defaults, reads the stored options and applies them. anythingChanged is the common path after
 * any edit: it shows notices, tidies the export name fields, refreshes the preview, clears editors
 * that name this program and enables Apply. The main window's dock help is saved on show and
 * restored in done.
 */
#include "HDROptionsWindow.h"

#include "CLuminanceWeights.h"
#include "ExportFileName.h"
#include "OptionsFile.h"
#include "OptionsPaths.h"
#include "app/windows/OptionAccessors.h"
#include "OptionsWindowWidgets.h"

#include "GUI/Controls.h"
#include "GUI/HDRSlider.h"
#include "GUI/MainWindowLink.h"
#include "app/windows/WindowHelpers.h"
#include "engine/MP_State.h"

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

HDROptionsWindow* g_pOptionsWindow = nullptr;

HDROptionsWindow::HDROptionsWindow(QWidget* parent)
    : HDRInfoDialog(parent)
{
    setWindowTitle(tr("Einstellungen"));
    setWindowIcon(QIcon::fromTheme(QStringLiteral("properties")));
    m_dDiskGiB = optionsHost().diskSizeGiB(optionsHost().settingsFolder());
    buildProgramPage();
    buildExportPage();
    buildCalcPage();
    buildFileFormatPage();
    buildAutomaticsPage();

    m_pTabWidget = new QTabWidget(this);
    m_pTabWidget->setObjectName(QStringLiteral("options_programm_tab"));
    m_pTabWidget->addTab(m_pProgramPage, tr("Programm"));
    m_pTabWidget->addTab(m_pExportPage, tr("Export"));
    m_pTabWidget->addTab(m_pFileFormatPage, tr("Speicherformate"));
    connect(m_pTabWidget, &QTabWidget::currentChanged, this, &HDROptionsWindow::tabChanged);
    auto* layout = new QVBoxLayout;
    layout->addWidget(m_pTabWidget);
    layout->addLayout(buildButtons());
    mainLayout()->addLayout(layout);
    // Connected only after every page exists, since it reaches controls from several pages.
    connectChangeSignals();

    // A 237.8 GiB disk gives the range 1..237. With an unknown size the maximum is -1, below the
    // minimum, so QDoubleSpinBox allows only 1.0.
    m_pUndoSafetySpinBox->setRange(1.0, m_dDiskGiB > 0 ? std::trunc(m_dDiskGiB) : -1.0);
    // The global is set before the defaults are loaded and applied.
    g_pOptionsWindow = this;
    setProgramDefaults();
    setExportDefaults();
    setCalcDefaults();
    setFileFormatDefaults();
    setAutomaticsDefaults();
    // Without an options file, the defaults are applied once before readOptions. They are applied
    // again with whatever was read.
    if (!QFile::exists(optionsFilePath()))
        applyOptions(false);
    readOptions();
    applyOptions(false);
    m_pConfirmButton->setFocus();
    addInfoArea();
}

HDROptionsWindow::~HDROptionsWindow()
{
    // The two hidden pages have no parent.
    delete m_pCalcPage;
    delete m_pAutomaticsPage;
    // The global is cleared only when it still points at this window.
    if (g_pOptionsWindow == this)
        g_pOptionsWindow = nullptr;
}

QHBoxLayout* HDROptionsWindow::buildButtons()
{
    auto* buttons = new QHBoxLayout;
    m_pDefaultButton = new QPushButton(this);
    m_pDefaultButton->setIcon(QIcon::fromTheme(QStringLiteral("SetDefault")));
    m_pDefaultButton->setFixedSize(34, 34);
    m_pDefaultButton->setToolTip(OptionsWidgets::tip(
        QT_TRANSLATE_NOOP("HDROptionsWindow", "Einstellungen auf Dadazuzuwerte zurücksetzen")));
    m_pConfirmButton = makeDialogButton(tr("OK"), tr("Einstellungen Bestätigen"), 76, 34, this);
    m_pCancelButton =
        makeDialogButton(tr("Abbrechen"), tr("Einstellungen Abbrechen"), 76, 34, this);
    m_pApplyButton = new QPushButton(tr("Übernehmen"), this);
    m_pApplyButton->setToolTip(
        OptionsWidgets::tip(QT_TRANSLATE_NOOP("HDROptionsWindow", "Einstellungen Übernehmen")));
    for (QPushButton* button : {m_pDefaultButton, m_pConfirmButton, m_pCancelButton, m_pApplyButton}) {
        // With auto-default off, focusing a button does not make it the button that Enter presses.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    connect(m_pDefaultButton, &QPushButton::clicked, this, &HDROptionsWindow::defaultClicked);
    connect(m_pConfirmButton, &QPushButton::clicked, this, &HDROptionsWindow::confirmClicked);
    connect(m_pCancelButton, &QPushButton::clicked, this, &HDROptionsWindow::cancelClicked);
    connect(m_pApplyButton, &QPushButton::clicked, this, &HDROptionsWindow::applyClicked);
    return buttons;
}

void HDROptionsWindow::connectChangeSignals()
{
    const auto changed = &HDROptionsWindow::anythingChanged;
    for (auto* edit : m_pPathLineEdits)
        connect(edit, &QLineEdit::textChanged, this, changed);
    for (auto* edit : m_pEditorLineEdits)
        connect(edit, &QLineEdit::textChanged, this, changed);
    connect(m_pPrefixLineEdit, &QLineEdit::textChanged, this, changed);
    connect(m_pSuffixLineEdit, &QLineEdit::textChanged, this, changed);
    for (auto* spin : {m_pGammaSpinBox, m_pPreviewSizeSpinBox, m_pUndoSafetySpinBox})
        connect(spin, &QDoubleSpinBox::valueChanged, this, changed);
    for (auto* box : {m_pGammaViewCheckBox, m_pOpenCLBox, m_pToolTipsCheckBox, m_pFFjpgProgressiveCheckBox,
                      m_pFFjpgOptimizeCheckBox, m_pFFpngInterlaceCheckBox, m_pSafetyPromptsCheckBox,
                      m_pAutoUndoRAWCheckBox, m_pAutoUndoHDRpaintCheckBox, m_pAutoUndoStencilCheckBox,
                      m_pAutoUndoSelectivePaintCheckBox, m_pBildvorbereitungImportCheckBox,
                      m_pBatchAutoLoadCheckBox, m_pBatchRecursiveCheckBox})
        connect(box, &QCheckBox::toggled, this, changed);
    for (auto* combo : {m_pLanguageComboBox, m_pUndoMaxAmount, m_pExportFormatComboBox,
                        m_pFFtifCompressionComboBox, m_pFFpngCompressionComboBox, m_pBlurModeComboBox,
                        m_pFirstImageComboBox})
        connect(combo, &QComboBox::currentIndexChanged, this, changed);
    // Uses clicked rather than toggled, so only a user's click counts as a change, not a
    // setChecked call from code.
    connect(m_pUseOriginalPathCheckBox, &QCheckBox::clicked, this, changed);
    connect(m_pFFjpgQualitySlider, &HDRSlider::valueUpdated, this, changed);
}

QString HDROptionsWindow::optionsFilePath() const { return ::optionsFilePath(optionsHost().settingsFolder()); }

// ---- the change handler and the slots of the visible pages ----

void HDROptionsWindow::anythingChanged()
{
    // The sender is null when another slot calls this directly, so neither message box appears
    // then.
    const QObject* from = sender();
    if (from == m_pLanguageComboBox)
        optionsHost().notice(this, tr("Messagebox Erfordert einen Neustart des Programms."));
    // Warns only when the box becomes unchecked, not when it is checked again.
    if (from == m_pSafetyPromptsCheckBox && !m_pSafetyPromptsCheckBox->isChecked())
        optionsHost().warning(this, tr("Das Abschalten der Sicherheitsabfragen ist gefährlich."));
    showExportNameControls();
    // Cleaning runs before the preview is built, so the preview shows the cleaned parts: "Foto/1"
    // appears as "Foto_1".
    cleanExportNameParts();
    m_pFileNamePreviewLabel->setText(exportFileNamePreview(m_pPrefixLineEdit->text(), m_pSuffixLineEdit->text(),
                                                           m_pExportFormatComboBox->currentIndex()));
    clearOwnProgramEditors();
    // Apply stays disabled from showEvent until the first change after the dialog opens.
    m_pApplyButton->setEnabled(true);
}

void HDROptionsWindow::showExportNameControls()
{
    // Prefix, suffix and preview are visible only while the original-path box is checked.
    const bool on = m_pUseOriginalPathCheckBox->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(m_pPrefixLabel), static_cast<QWidget*>(m_pPrefixLineEdit),
                       static_cast<QWidget*>(m_pSuffixLabel), static_cast<QWidget*>(m_pSuffixLineEdit),
                       static_cast<QWidget*>(m_pFileNamePreviewLabel)})
        w->setVisible(on);
}

void HDROptionsWindow::cleanExportNameParts()
{
    for (QLineEdit* edit : {static_cast<QLineEdit*>(m_pPrefixLineEdit), static_cast<QLineEdit*>(m_pSuffixLineEdit)}) {
        const QString clean = cleanExportNamePart(edit->text());
        if (clean != edit->text()) {
            // Blocks textChanged so that replacing the text does not call anythingChanged again
            // from inside it.
            const QSignalBlocker blocker(edit);
            edit->setText(clean);
        }
    }
}

void HDROptionsWindow::clearOwnProgramEditors()
{
    bool cleared = false;
    for (QLineEdit* edit : m_pEditorLineEdits) {
        // Empties each editor entry that names this program, with signals blocked, and gives one
        // warning for all of them.
        if (!edit->text().isEmpty() && isOwnProgram(edit->text(), optionsHost().programPath())) {
            const QSignalBlocker blocker(edit);
            edit->clear();
            cleared = true;
        }
    }
    if (cleared)
        optionsHost().warning(this, tr("Unzulässiger Export exe Pfad gefunden"));
}

void HDROptionsWindow::selectPathClicked()
{
    // Falls back to folder 0 when the sender is none of the five buttons.
    int n = 0;
    for (int i = 0; i < 5; ++i)
        if (sender() == m_pPathButtons[i])
            n = i;
    const QString folder = optionsHost().chooseFolder(this, tr("Pfad auswählen"), m_pPathLineEdits[n]->text());
    // A cancelled dialog returns an empty string and leaves the entry as it was; setText starts
    // anythingChanged through textChanged.
    if (!folder.isEmpty())
        m_pPathLineEdits[n]->setText(folder);
}

void HDROptionsWindow::selectExternalCheckboxClicked()
{
    int n = 0;
    for (int i = 0; i < 4; ++i)
        if (sender() == m_pEditorCheckBoxes[i])
            n = i;
    const bool nowChecked = m_pEditorCheckBoxes[n]->isChecked();
    // Unchecking any box makes editor 0 the choice; unchecking box 2, for example, leaves box 0
    // checked.
    m_iExternalIndex = nowChecked ? n : 0;
    // Leaves exactly one box checked, the one at m_iExternalIndex.
    checkEditorBoxes();
    // Called directly because the editor boxes are not among the controls connected in
    // connectChangeSignals.
    anythingChanged();
}

void HDROptionsWindow::checkEditorBoxes()
{
    for (int i = 0; i < 4; ++i)
        m_pEditorCheckBoxes[i]->setChecked(i == m_iExternalIndex);
}

void HDROptionsWindow::selectExternalClicked()
{
    // Falls back to the current editor when the sender is none of the four buttons.
    int n = m_iExternalIndex;
    for (int i = 0; i < 4; ++i)
        if (sender() == m_pEditorButtons[i])
            n = i;
    const QString program =
        optionsHost().chooseProgram(this, tr("Programm auswählen"), m_pEditorLineEdits[n]->text());
    if (program.isEmpty())
        return;
    // A file that is not a valid program leaves the entry unchanged and gives a warning.
    if (externalEditorPathIfValid(program).isEmpty()) {
        optionsHost().warning(this, tr("Die gewählte Datei ist kein ausführbares Programm:") + QLatin1Char('\n') +
                                        QDir::toNativeSeparators(program));
        return;
    }
    m_pEditorLineEdits[n]->setText(QDir::toNativeSeparators(program));
}

void HDROptionsWindow::previewSizeClicked()
{
    // The two preview buttons exclude each other; a call from any other sender unchecks neither.
    if (sender() == m_pPreviewOneToOneButton)
        m_pPreviewFastButton->setChecked(false);
    else if (sender() == m_pPreviewFastButton)
        m_pPreviewOneToOneButton->setChecked(false);
    // The size field takes input only while neither preset button is checked.
    m_pPreviewSizeSpinBox->setEnabled(!m_pPreviewOneToOneButton->isChecked() && !m_pPreviewFastButton->isChecked());
    anythingChanged();
}

void HDROptionsWindow::CompressionLevelChanged()
{
    // Maps the slider position 0..1 to level 0..5; position 0.5 gives 2.5, which lround takes to
    // 3.
    MP_SetCompressionLevel(int32_t(std::lround(m_pCompressionSlider->valueNormalized() * 5.0f)));
    anythingChanged();
}

void HDROptionsWindow::UndoSaveChanged()
{
    MP_SetUndoSave(m_pUndoSaveCheckBox->isChecked() ? 1 : 0);
    anythingChanged();
}

void HDROptionsWindow::confirmClicked()
{
    applyClicked();
    close();
}

void HDROptionsWindow::cancelClicked()
{
    // Loads the stored options back into the controls, so unapplied edits are lost before the
    // dialog closes.
    readOptions();
    close();
}

void HDROptionsWindow::defaultClicked()
{
    // Only the visible tab is reset; the calculation and automatics pages are never tabs, so this
    // never resets them.
    const QWidget* shown = m_pTabWidget->currentWidget();
    if (shown == m_pProgramPage)
        setProgramDefaults();
    else if (shown == m_pExportPage)
        setExportDefaults();
    else if (shown == m_pFileFormatPage)
        setFileFormatDefaults();
}

// ---- help texts ----

QString HDROptionsWindow::pageHelpText(QWidget* page) const
{
    // Program and export share one help text; any other page, including a null one, gets the
    // automatics text.
    if (page == m_pProgramPage || page == m_pExportPage)
        return tr("HDROptionsWindow Programm mireval") + tr("HDROptionsWindow ToolTips") + tr("HDROptionsWindow Undo");
    if (page == m_pFileFormatPage)
        return tr("HDROptionsWindow Fileformat");
    if (page == m_pCalcPage)
        return tr("HDROptionsWindow Berechnung mireval");
    return tr("HDROptionsWindow Automatics");
}

void HDROptionsWindow::tabChanged(int index)
{
    const QString text = pageHelpText(m_pTabWidget->widget(index));
    IMainWindowLink* link = mainWindowLink();
    if (link)
        link->setInfoDockHtml(text);
    // With a main window link, the text goes to the info dock and the browser shows the dock's
    // HTML as read back; without one, it shows the text directly.
    helpBrowser()->setHtml(link ? link->infoDockHelpHtml() : text);
}

void HDROptionsWindow::showEvent(QShowEvent* event)
{
    m_bApplied = false;
    if (IMainWindowLink* link = mainWindowLink())
        m_sSavedHelpHtml = link->infoDockHelpHtml();
    // When tab 0 is already current, setCurrentIndex would not emit currentChanged, so tabChanged
    // is called directly.
    if (m_pTabWidget->currentIndex() != 0)
        m_pTabWidget->setCurrentIndex(0);
    else
        tabChanged(0);
    m_pApplyButton->setEnabled(false);
    HDRInfoDialog::showEvent(event);
}

void HDROptionsWindow::done(int result)
{
    if (IMainWindowLink* link = mainWindowLink())
        link->setInfoDockHtml(m_sSavedHelpHtml);
    HDRInfoDialog::done(result);
}
