// The options window's settings: the copy between its controls and the
// stored record, the defaults of each page, the read and apply steps and the
// accessors the rest of the program calls.
#include "HDROptionsWindow.h"

#include "CLuminanceWeights.h"
#include "OptionsFile.h"
#include "app/windows/OptionAccessors.h"

#include "GUI/Controls.h"
#include "GUI/HDRSlider.h"
#include "GUI/UnwrittenFile.h"
#include "app/SessionState.h"
#include "engine/MP_State.h"

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>

// Copies every control that SOptionsRecord covers into a new record, including hidden ones such as
// the gamma controls and path row 1. Combo boxes are stored by index, the JPEG slider by its
// normalized position, and the editor choice from m_iExternalIndex. Language, compression,
// preview, calculation and automatic settings are not part of the record.
SOptionsRecord HDROptionsWindow::record() const
{
    SOptionsRecord options;
    for (int i = 0; i < 5; ++i)
        options.paths[i] = m_pPathLineEdits[i]->text();
    options.useOriginalPath = m_pUseOriginalPathCheckBox->isChecked();
    options.saveFormat = m_pExportFormatComboBox->currentIndex();
    for (int i = 0; i < 4; ++i)
        options.editors[i] = m_pEditorLineEdits[i]->text();
    options.externalIndex = m_iExternalIndex;
    options.exportPrefix = m_pPrefixLineEdit->text();
    options.exportSuffix = m_pSuffixLineEdit->text();
    options.gamma = m_pGammaSpinBox->value();
    options.gammaView = m_pGammaViewCheckBox->isChecked();
    options.openCL = m_pOpenCLBox->isChecked();
    options.undoSave = m_pUndoSaveCheckBox->isChecked();
    options.undoAmountIndex = m_pUndoMaxAmount->currentIndex();
    options.undoSafetyGiB = m_pUndoSafetySpinBox->value();
    options.toolTips = m_pToolTipsCheckBox->isChecked();
    options.jpgPosition = m_pFFjpgQualitySlider->valueNormalized();
    options.jpgProgressive = m_pFFjpgProgressiveCheckBox->isChecked();
    options.jpgOptimize = m_pFFjpgOptimizeCheckBox->isChecked();
    options.tifCompression = m_pFFtifCompressionComboBox->currentIndex();
    options.pngCompression = m_pFFpngCompressionComboBox->currentIndex();
    options.pngInterlace = m_pFFpngInterlaceCheckBox->isChecked();
    return options;
}

// Does the inverse of record(), control by control. m_iExternalIndex is set before
// checkEditorBoxes() so the checkboxes show the new choice. The call to anythingChanged() comes
// after every control holds the new values.
void HDROptionsWindow::setRecord(const SOptionsRecord& options)
{
    for (int i = 0; i < 5; ++i)
        m_pPathLineEdits[i]->setText(options.paths[i]);
    m_pUseOriginalPathCheckBox->setChecked(options.useOriginalPath);
    m_pExportFormatComboBox->setCurrentIndex(options.saveFormat);
    for (int i = 0; i < 4; ++i)
        m_pEditorLineEdits[i]->setText(options.editors[i]);
    m_iExternalIndex = options.externalIndex;
    checkEditorBoxes();
    m_pPrefixLineEdit->setText(options.exportPrefix);
    m_pSuffixLineEdit->setText(options.exportSuffix);
    m_pGammaSpinBox->setValue(options.gamma);
    m_pGammaViewCheckBox->setChecked(options.gammaView);
    m_pOpenCLBox->setChecked(options.openCL);
    m_pUndoSaveCheckBox->setChecked(options.undoSave);
    m_pUndoMaxAmount->setCurrentIndex(options.undoAmountIndex);
    m_pUndoSafetySpinBox->setValue(options.undoSafetyGiB);
    m_pToolTipsCheckBox->setChecked(options.toolTips);
    m_pFFjpgQualitySlider->setValueNormalized(options.jpgPosition);
    m_pFFjpgProgressiveCheckBox->setChecked(options.jpgProgressive);
    m_pFFjpgOptimizeCheckBox->setChecked(options.jpgOptimize);
    m_pFFtifCompressionComboBox->setCurrentIndex(options.tifCompression);
    m_pFFpngCompressionComboBox->setCurrentIndex(options.pngCompression);
    m_pFFpngInterlaceCheckBox->setChecked(options.pngInterlace);
    anythingChanged();
}

// Starts from the current record so that export and file format settings stay as they are. Only
// the program fields are replaced with values from defaultOptions(), which is given the disk size
// and OpenCL availability. When m_dDiskGiB is zero or below, the current free-space value is kept.
// Controls outside the record are reset afterwards, and the language is not touched.
void HDROptionsWindow::setProgramDefaults()
{
    const SOptionsRecord defaults = defaultOptions(m_dDiskGiB, m_pOpenCLBox->isEnabled());
    SOptionsRecord options = record();
    options.paths = defaults.paths;
    options.openCL = defaults.openCL;
    options.gamma = defaults.gamma;
    options.gammaView = defaults.gammaView;
    options.undoSave = defaults.undoSave;
    options.undoAmountIndex = defaults.undoAmountIndex;
    if (m_dDiskGiB > 0)
        options.undoSafetyGiB = defaults.undoSafetyGiB;
    setRecord(options);
    m_pCompressionSlider->setValueNormalized(0.2f);
    m_pPreviewSizeSpinBox->setValue(1.0);
    m_pPreviewSizeSpinBox->setEnabled(true);
    m_pPreviewOneToOneButton->setChecked(false);
    m_pPreviewFastButton->setChecked(false);
}

void HDROptionsWindow::setExportDefaults()
{
    // A default-constructed record supplies the export defaults.
    const SOptionsRecord defaults;
    SOptionsRecord options = record();
    options.saveFormat = defaults.saveFormat;
    options.useOriginalPath = defaults.useOriginalPath;
    options.editors = defaults.editors;
    options.externalIndex = 0;
    // Picks the last editor whose default path is not empty, or 0 if all are empty. For example,
    // paths {"", "a", "", "b"} give index 3.
    for (int i = 0; i < 4; ++i)
        if (!options.editors[i].isEmpty())
            options.externalIndex = i;
    options.exportPrefix = defaults.exportPrefix;
    options.exportSuffix = defaults.exportSuffix;
    setRecord(options);
}

// Resets the calculation controls. Exactly one sample-rate button is left checked, the one at
// index 1. qualityChanged() and optimizeChanged() are called directly after their sliders are set.
void HDROptionsWindow::setCalcDefaults()
{
    m_pQualitySlider->setValueQuantised(100);
    m_pSuperquadricSlider->setValueQuantised(50);
    for (int i = 0; i < 6; ++i)
        m_pSampleRateButtons[i]->setChecked(i == 1);
    qualityChanged();
    m_pBlurModeComboBox->setCurrentIndex(1);
    m_pOptimizeSlider->setValueQuantised(0);
    optimizeChanged();
    m_pTM3dRSlider->setValueQuantised(0);
    // Index 3 ("HDTV"); setting it again still puts the sliders to its weights.
    if (m_pLuminancePresetsComboBox->currentIndex() == 3)
        luminancePresetSelected();
    else
        m_pLuminancePresetsComboBox->setCurrentIndex(3);
}

// Like setExportDefaults: only the JPEG, TIFF and PNG fields are taken from a default record, and
// everything else keeps its current value.
void HDROptionsWindow::setFileFormatDefaults()
{
    const SOptionsRecord defaults;
    SOptionsRecord options = record();
    options.jpgPosition = defaults.jpgPosition;
    options.jpgOptimize = defaults.jpgOptimize;
    options.jpgProgressive = defaults.jpgProgressive;
    options.tifCompression = defaults.tifCompression;
    options.pngCompression = defaults.pngCompression;
    options.pngInterlace = defaults.pngInterlace;
    setRecord(options);
}

void HDROptionsWindow::setAutomaticsDefaults()
{
    // Resets the automatic settings. Safety prompts and the image preparation on import are turned
    // on, and the four listed undo and batch options are turned off.
    m_pFirstImageComboBox->setCurrentIndex(1);
    m_pSafetyPromptsCheckBox->setChecked(true);
    for (QCheckBox* box : {m_pAutoUndoRAWCheckBox, m_pAutoUndoHDRpaintCheckBox, m_pAutoUndoStencilCheckBox,
                           m_pAutoUndoSelectivePaintCheckBox, m_pBatchAutoLoadCheckBox, m_pBatchRecursiveCheckBox})
        box->setChecked(false);
    m_pBildvorbereitungImportCheckBox->setChecked(true);
}

void HDROptionsWindow::readOptions()
{
    const QVariantMap stored = readOptionsFile(optionsFilePath());
    // The current record is passed in as the base, so any key missing from the file keeps the
    // control's present value.
    setRecord(optionsFromEntries(stored, record(), m_pOpenCLBox->isEnabled()));
    // Language is not in the record, so the combo box is matched to the session's locale
    // separately. An unknown locale leaves it as it is.
    const int language = m_pLanguageComboBox->findData(CSessionState::instance()->m_sLocale);
    if (language >= 0)
        m_pLanguageComboBox->setCurrentIndex(language);
    // Only when the file holds "compression/undosave" is the loaded state pushed to the engine.
    // Otherwise the engine's undo-save setting is left untouched.
    if (stored.contains(QStringLiteral("compression/undosave"))) {
        MP_SetUndoSave(m_pUndoSaveCheckBox->isChecked() ? 1 : 0);
        anythingChanged();
    }
}

// The Apply button counts as a user request, so a write failure is shown in a dialog.
void HDROptionsWindow::applyClicked() { applyOptions(true); }

// Stores the options and hands them on. A file that cannot be written keeps
// its previous contents; the failure is told when the user asked for the
// write (OK, "Übernehmen") and logged when the window writes on its own.
void HDROptionsWindow::applyOptions(bool userAsked)
{
    // The flag is set before the write, so it stays set even when the file cannot be written.
    m_bApplied = true;
    const QString path = optionsFilePath();
    QString why;
    // writeOptionsFile puts the reason for a failure into why, which is logged when the user did
    // not ask for the write.
    if (!writeOptionsFile(path, record(), &why)) {
        if (userAsked)
            optionsHost().warning(this, tr("Die Einstellungen konnten nicht gespeichert werden:") +
                                            QLatin1Char('\n') + QDir::toNativeSeparators(path));
        else
            logUnwrittenFile(path, why);
    }
    // The engine gets the gamma whether or not the file was written.
    MP_SetGamma(float(m_pGammaSpinBox->value()));
    const QString locale = m_pLanguageComboBox->currentData().toString();
    CSessionState* session = CSessionState::instance();
    // Because of short-circuit evaluation, saveLocale runs only for a changed, supported locale.
    // Its failure is reported the same way as the options file's.
    if (locale != session->m_sLocale && CSessionState::isSupportedLocale(locale) && !session->saveLocale(locale, &why)) {
        const QString languageFile = CSessionState::languageFilePath();
        if (userAsked)
            optionsHost().warning(this, unwrittenFileText(languageFile));
        else
            logUnwrittenFile(languageFile, why);
    }
    // An unchecked box forces CPU calculation, and a checked one clears the force mode.
    MP_UI_SetCalcForceMode(m_pOpenCLBox->isChecked() ? MP_CALCMODE_NONE : MP_CALCMODE_CPU);
    MP_SetUndoSave(m_pUndoSaveCheckBox->isChecked() ? 1 : 0);
    anythingChanged();
    // anythingChanged() runs before the Apply button is disabled.
    m_pApplyButton->setEnabled(false);
}

// ---- accessors ----

QString HDROptionsWindow::dadazuzuPath(int n) const
{
    // Any n outside 0 to 4 gives an empty string. Otherwise existingFolderOrCurrent() decides what
    // is returned for the stored text.
    if (n < 0 || n >= 5)
        return QString();
    return existingFolderOrCurrent(m_pPathLineEdits[n]->text());
}

QString HDROptionsWindow::externalEditorPath(int n) const
{
    // Any n outside 0 to 3 gives an empty string. Otherwise externalEditorPathIfValid() checks the
    // stored text.
    if (n < 0 || n >= 4)
        return QString();
    return externalEditorPathIfValid(m_pEditorLineEdits[n]->text());
}

// Uses the index last set by setRecord(), setExternalEditorIndex() or setExportDefaults().
QString HDROptionsWindow::currentExternalEditorPath() const { return externalEditorPath(m_iExternalIndex); }

QString HDROptionsWindow::editorName(int n) const { return m_sEditorNames.value(n); }

void HDROptionsWindow::setExternalEditorIndex(int n)
{
    // An index outside 0 to 3 is ignored silently, and the current choice and checkboxes stay as
    // they are.
    if (n < 0 || n > 3)
        return;
    m_iExternalIndex = n;
    checkEditorBoxes();
}

QString HDROptionsWindow::exportPrefix() const { return m_pPrefixLineEdit->text(); }
QString HDROptionsWindow::exportSuffix() const { return m_pSuffixLineEdit->text(); }
bool HDROptionsWindow::useOriginalPath() const { return m_pUseOriginalPathCheckBox->isChecked(); }
int HDROptionsWindow::exportFormatIndex() const { return m_pExportFormatComboBox->currentIndex(); }
bool HDROptionsWindow::gammaView() const { return m_pGammaViewCheckBox->isChecked(); }
double HDROptionsWindow::gamma() const { return m_pGammaSpinBox->value(); }
// Converts the combo index to a level count through undoLevelsForIndex. Index 5 is the "beliebig"
// entry.
int HDROptionsWindow::undoAmount() const { return undoLevelsForIndex(m_pUndoMaxAmount->currentIndex()); }
double HDROptionsWindow::undoSafetySpace() const { return m_pUndoSafetySpinBox->value(); }
bool HDROptionsWindow::toolTipsEnabled() const { return m_pToolTipsCheckBox->isChecked(); }
// Returns the slider's normalized position, the same value stored as jpgPosition, not the percent
// shown.
float HDROptionsWindow::jpgQuality() const { return m_pFFjpgQualitySlider->valueNormalized(); }
bool HDROptionsWindow::jpgProgressive() const { return m_pFFjpgProgressiveCheckBox->isChecked(); }
bool HDROptionsWindow::jpgOptimize() const { return m_pFFjpgOptimizeCheckBox->isChecked(); }
int HDROptionsWindow::tifCompression() const { return m_pFFtifCompressionComboBox->currentIndex(); }
int HDROptionsWindow::pngCompression() const { return m_pFFpngCompressionComboBox->currentIndex(); }
bool HDROptionsWindow::pngInterlace() const { return m_pFFpngInterlaceCheckBox->isChecked(); }
bool HDROptionsWindow::safetyPrompts() const { return m_pSafetyPromptsCheckBox->isChecked(); }
bool HDROptionsWindow::autoUndoBeforeRAW() const { return m_pAutoUndoRAWCheckBox->isChecked(); }
bool HDROptionsWindow::autoUndoBeforeStencil() const { return m_pAutoUndoStencilCheckBox->isChecked(); }
bool HDROptionsWindow::showImagePreparationOnImport() const { return m_pBildvorbereitungImportCheckBox->isChecked(); }
bool HDROptionsWindow::batchIncludeSubfolders() const { return m_pBatchRecursiveCheckBox->isChecked(); }
bool HDROptionsWindow::batchAutoLoadLastFolder() const { return m_pBatchAutoLoadCheckBox->isChecked(); }

// Set by code: no change handler, so no question or warning.
void HDROptionsWindow::setSafetyPromptsEnabled(bool on)
{
    const QSignalBlocker blocker(m_pSafetyPromptsCheckBox);
    m_pSafetyPromptsCheckBox->setChecked(on);
}

void HDROptionsWindow::setToolTipsEnabled(bool on)
{
    // The QSignalBlocker is released at the end of the scope, so later user toggles reach their
    // handlers again.
    const QSignalBlocker blocker(m_pToolTipsCheckBox);
    m_pToolTipsCheckBox->setChecked(on);
}
