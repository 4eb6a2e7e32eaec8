// The three pages the user sees: program, export and file formats.
#include "HDROptionsWindow.h"
#include "OptionsWindowWidgets.h"

#include "GUI/Controls.h"
#include "GUI/FittingSize.h"
#include "GUI/HDRSlider.h"
#include "app/SessionState.h"
#include "engine/MP_State.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace OptionsWidgets;

namespace {

// Builds a double spin box of the given width and a fixed height of 24, with its decimals, range
// and step set from the arguments. Acceleration lets a held arrow speed up its stepping. The
// context menu is turned off. The tool tip key passes through tip(), so it is translated in the
// HDROptionsWindow context and shown as rich text.
QDoubleSpinBox* spinBox(int width, int decimals, double minimum, double maximum, double step,
                        const char* toolTip, QWidget* parent)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setFixedSize(width, 24);
    box->setDecimals(decimals);
    box->setRange(minimum, maximum);
    box->setSingleStep(step);
    box->setAccelerated(true);
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setToolTip(tip(toolTip));
    return box;
}

// The text and the tool tip arrive as untranslated keys that QT_TRANSLATE_NOOP only marks for
// extraction. They are translated here, when the box is made.
QCheckBox* checkBox(const char* text, const char* toolTip, QWidget* parent)
{
    auto* box = new QCheckBox(tr(text), parent);
    box->setToolTip(tip(toolTip));
    return box;
}

// Each "..." chooser has a fixed size of 64 by 24. Callers connect its clicked signal themselves.
// All path buttons share selectPathClicked, and all editor buttons share selectExternalClicked.
QPushButton* chooserButton(const char* toolTip, QWidget* parent)
{
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setFixedSize(64, 24);
    button->setToolTip(tip(toolTip));
    return button;
}

} // namespace

// group() appends each box to the page's layout, so this call order is the top-to-bottom order of
// the groups. m_pProgramPage must be set first because every builder adds to it. The gamma,
// compression and preview groups are still built, only hidden. Their widgets must exist because
// record(), setRecord(), setProgramDefaults() and applyOptions() read or write them.
void HDROptionsWindow::buildProgramPage()
{
    m_pProgramPage = page("properties_program");
    buildPathGroup();
    buildGammaGroup()->hide();
    buildLanguageGroup();
    buildOpenCLGroup();
    buildToolTipsGroup();
    buildCompressionGroup()->hide();
    buildUndoGroup();
    buildPreviewGroup()->hide();
}

// Builds five rows of label, line edit and chooser button. Row i fills slot i of m_pPathLabels,
// m_pPathLineEdits and m_pPathButtons. These same indices are used by record().paths, setRecord()
// and dadazuzuPath(n).
QGroupBox* HDROptionsWindow::buildPathGroup()
{
    // Label keys, translated by tr() inside the loop. There must be five, one for each row.
    static const char* const kLabels[] = {
        QT_TRANSLATE_NOOP("HDROptionsWindow", "Projekte"),
        QT_TRANSLATE_NOOP("HDROptionsWindow", "Belichtungsreihen"),
        QT_TRANSLATE_NOOP("HDROptionsWindow", "Einzelbilder"),
        QT_TRANSLATE_NOOP("HDROptionsWindow", "Ergebnisbilder"),
        QT_TRANSLATE_NOOP("HDROptionsWindow", "Voreinstellungen")};
    // Tool tip keys, one per row. The last entry is nullptr, so the fifth label gets no tool tip.
    static const char* const kTips[] = {QT_TRANSLATE_NOOP("HDROptionsWindow", "PATH_PROJECTS"),
                                        QT_TRANSLATE_NOOP("HDROptionsWindow", "PATH_SERIES"),
                                        QT_TRANSLATE_NOOP("HDROptionsWindow", "PATH_SINGLE"),
                                        QT_TRANSLATE_NOOP("HDROptionsWindow", "PATH_RESULTS"),
                                        nullptr};
    QGroupBox* box = group(QT_TRANSLATE_NOOP("HDROptionsWindow", "Dadazuzupfade"), m_pProgramPage);
    // The count of 5 must match both static arrays and the three member arrays that are indexed by
    // i.
    for (int i = 0; i < 5; ++i) {
        QHBoxLayout* line = row(box);
        m_pPathLabels[i] = label(tr(kLabels[i]), 160, box);
        // Skips the tool tip for a null key, which is the fifth row, instead of translating a null
        // pointer.
        if (kTips[i])
            m_pPathLabels[i]->setToolTip(tip(kTips[i]));
        m_pPathLineEdits[i] = lineEdit(400, box);
        m_pPathButtons[i] =
            chooserButton(QT_TRANSLATE_NOOP("HDROptionsWindow", "Pfad auswählen"), box);
        connect(m_pPathButtons[i], &QPushButton::clicked, this, &HDROptionsWindow::selectPathClicked);
        line->addWidget(m_pPathLabels[i]);
        line->addWidget(m_pPathLineEdits[i]);
        line->addWidget(m_pPathButtons[i]);
    }
    // Row 1 ("Belichtungsreihen") is built and then hidden, not left out. All later indices keep
    // their places, and its path still goes through record() and setRecord().
    for (QWidget* w : {static_cast<QWidget*>(m_pPathLabels[1]), static_cast<QWidget*>(m_pPathLineEdits[1]),
                       static_cast<QWidget*>(m_pPathButtons[1])})
        w->hide();
    return box;
}

// One row: the gamma spin box, a note that the value is only used for floating-point formats, and
// a hidden view checkbox. The box takes 0.1 to 9.9 in steps of 0.1 with one decimal; for example
// 2.2 is kept as entered. The whole group is hidden by buildProgramPage, yet applyOptions() still
// passes the value to MP_SetGamma.
QGroupBox* HDROptionsWindow::buildGammaGroup()
{
    QGroupBox* box = group(QT_TRANSLATE_NOOP("HDROptionsWindow", "Gamma Optionen"), m_pProgramPage);
    QHBoxLayout* line = row(box);
    m_pGammaSpinBox = spinBox(50, 1, 0.1, 9.9, 0.1,
                              QT_TRANSLATE_NOOP("HDROptionsWindow", "Tooltip HDR Gamma Wert"), box);
    // The view checkbox is hidden, but record() and setRecord() still carry its state as
    // gammaView.
    m_pGammaViewCheckBox =
        checkBox(QT_TRANSLATE_NOOP("HDROptionsWindow", "HDR-Gamma in der Bildanzeige"),
                 QT_TRANSLATE_NOOP("HDROptionsWindow", "Tooltip HDR Gamma View"), box);
    m_pGammaViewCheckBox->hide();
    line->addWidget(label(tr("HDR Gamma-Wert"), 160, box));
    line->addWidget(m_pGammaSpinBox);
    line->addSpacing(110);
    line->addWidget(label(tr("Wird nur bei Fließkomma-Bildformaten genutzt."), 0, box));
    line->addWidget(m_pGammaViewCheckBox);
    return box;
}

// Offers only the locales that CSessionState::isLocaleUsable accepts, each stored with its locale
// code as item data. applyOptions() reads that data back through currentData().
QGroupBox* HDROptionsWindow::buildLanguageGroup()
{
    // kLocales and kNames are parallel by index, six entries each, to match the loop bound below.
    static const char* const kLocales[] = {"de_DE", "en_GB", "en_US", "fr_FR", "it_IT", "es_ES"};
    static const char* const kNames[] = {QT_TRANSLATE_NOOP("HDROptionsWindow", "Deutsch"),
                                         QT_TRANSLATE_NOOP("HDROptionsWindow", "English GB"),
                                         QT_TRANSLATE_NOOP("HDROptionsWindow", "English US"),
                                         QT_TRANSLATE_NOOP("HDROptionsWindow", "French"),
                                         QT_TRANSLATE_NOOP("HDROptionsWindow", "Italian"),
                                         QT_TRANSLATE_NOOP("HDROptionsWindow", "Espanol")};
    QGroupBox* box = group(QT_TRANSLATE_NOOP("HDROptionsWindow", "Sprache"), m_pProgramPage);
    QHBoxLayout* line = row(box);
    m_pLanguageLabel = label(tr("Anzeigesprache"), 160, box);
    m_pLanguageComboBox = new GUI::CComboBox(box);
    m_pLanguageComboBox->setFixedWidth(150);
    for (int i = 0; i < 6; ++i)
        if (CSessionState::isLocaleUsable(QLatin1String(kLocales[i])))
            m_pLanguageComboBox->addItem(tr(kNames[i]), QLatin1String(kLocales[i]));
    // Falls back to a single "English GB" entry, so the combo box is never empty and currentData()
    // always gives a locale.
    if (m_pLanguageComboBox->count() == 0)
        m_pLanguageComboBox->addItem(tr("English GB"), QStringLiteral("en_GB"));
    // findData returns -1 when the session's locale was not listed. The current entry is then left
    // unchanged, which is the first one added.
    const int current = m_pLanguageComboBox->findData(CSessionState::instance()->m_sLocale);
    if (current >= 0)
        m_pLanguageComboBox->setCurrentIndex(current);
    m_pRestartLabel = label(tr("Erfordert einen Neustart des Programms."), 0, box);
    line->addWidget(m_pLanguageLabel);
    line->addWidget(m_pLanguageComboBox);
    line->addSpacing(10);
    line->addWidget(m_pRestartLabel);
    return box;
}

// The checkbox is enabled only when MP_UI_GetCalcForceMode() reports MP_CALCMODE_NONE at build
// time. Otherwise "OpenCL nicht verfügbar" is added to the group title and the group is hidden.
// The enabled state is later passed to defaultOptions() and optionsFromEntries() as the OpenCL
// availability flag.
QGroupBox* HDROptionsWindow::buildOpenCLGroup()
{
    QGroupBox* box =
        group(QT_TRANSLATE_NOOP("HDROptionsWindow", "GPU Beschleunigung"), m_pProgramPage);
    m_pOpenCLBox =
        checkBox(QT_TRANSLATE_NOOP("HDROptionsWindow", "OpenCL verwenden"),
                 QT_TRANSLATE_NOOP("HDROptionsWindow", "OpenCL aktivieren/deaktivieren"), box);
    row(box)->addWidget(m_pOpenCLBox);
    m_pOpenCLBox->setEnabled(MP_UI_GetCalcForceMode() == MP_CALCMODE_NONE);
    if (!m_pOpenCLBox->isEnabled()) {
        box->setTitle(box->title() + QStringLiteral(" (") + tr("OpenCL nicht verfügbar") + QStringLiteral(")"));
        box->hide();
    }
    return box;
}

QGroupBox* HDROptionsWindow::buildToolTipsGroup()
{
    QGroupBox* box =
        group(QT_TRANSLATE_NOOP("HDROptionsWindow", "Groupbox ToolTips"), m_pProgramPage);
    // Starts checked. readOptions() or setRecord() later replaces this with the stored value.
    m_pToolTipsCheckBox =
        checkBox(QT_TRANSLATE_NOOP("HDROptionsWindow", "ToolTips Aktivieren"),
                 QT_TRANSLATE_NOOP("HDROptionsWindow", "ToolTips aktivieren/deaktivieren"), box);
    m_pToolTipsCheckBox->setChecked(true);
    row(box)->addWidget(m_pToolTipsCheckBox);
    return box;
}

// A compression slider from 0 to 5 in whole steps, defaulting to 2, at least 220 wide. Its
// valueUpdated signal goes to CompressionLevelChanged. The slider is not part of SOptionsRecord,
// so only setProgramDefaults() resets it here. buildProgramPage hides the group.
QGroupBox* HDROptionsWindow::buildCompressionGroup()
{
    QGroupBox* box = group(QT_TRANSLATE_NOOP("HDROptionsWindow", "Projekte"), m_pProgramPage);
    QHBoxLayout* line = row(box);
    m_pCompressionSlider = slider(
        box, QT_TRANSLATE_NOOP("HDROptionsWindow", "Stufe"),
        QT_TRANSLATE_NOOP("HDROptionsWindow", "aus"), QT_TRANSLATE_NOOP("HDROptionsWindow", "hoch"),
        QStringLiteral(" "), 0, 5, 1, "stop:0 #2f2f2f, stop:0.5 #7f7f7f, stop:1 #dfdfdf", 2, 220,
        QT_TRANSLATE_NOOP("HDROptionsWindow", "Tooltip Projektkompression"));
    connect(m_pCompressionSlider, &HDRSlider::valueUpdated, this, &HDROptionsWindow::CompressionLevelChanged);
    line->addWidget(label(tr("Kompression"), 160, box));
    line->addWidget(m_pCompressionSlider);
    line->addSpacing(110);
    return box;
}

// Two rows. The first holds the undo-save checkbox, and the second holds the level limit and the
// minimum free space.
QGroupBox* HDROptionsWindow::buildUndoGroup()
{
    QGroupBox* box = group(QT_TRANSLATE_NOOP("HDROptionsWindow", "Undo"), m_pProgramPage);
    QHBoxLayout* first = row(box);
    m_pUndoSaveCheckBox =
        checkBox(QT_TRANSLATE_NOOP("HDROptionsWindow", "Undo Stufen in Projekten speichern"),
                 QT_TRANSLATE_NOOP("HDROptionsWindow", "Tooltip Undo in Projekten speichern"), box);
    m_pUndoSaveCheckBox->setChecked(true);
    // QCheckBox::clicked fires only on user interaction, not on setChecked. Loading a record
    // therefore does not call UndoSaveChanged.
    connect(m_pUndoSaveCheckBox, &QCheckBox::clicked, this, &HDROptionsWindow::UndoSaveChanged);
    first->addWidget(label(tr("Undo-Speicherung"), 160, box));
    first->addWidget(m_pUndoSaveCheckBox);
    first->addSpacing(110);

    QHBoxLayout* second = row(box);
    m_pUndoMaxAmount = new GUI::CComboBox(box);
    m_pUndoMaxAmount->setFixedWidth(100);
    // Indices 0 to 4 are the listed counts and index 5 is "beliebig". record() stores the index,
    // not the number, and undoAmount() maps it through undoLevelsForIndex, so reordering items
    // changes what stored indices mean.
    for (const char* item : {"1", "5", "10", "20", "50"})
        m_pUndoMaxAmount->addItem(QLatin1String(item));
    m_pUndoMaxAmount->addItem(tr("beliebig"));
    m_pUndoMaxAmount->setToolTip(
        tip(QT_TRANSLATE_NOOP("HDROptionsWindow", "tooltip m_pUndoMaxAmount")));
    // A whole-number box with a " GB" suffix. undoSafetySpace() returns its value, and
    // setProgramDefaults() resets it only when m_dDiskGiB is above zero.
    m_pUndoSafetySpinBox =
        spinBox(60, 0, 1.0, 1.0, 1.0,
                QT_TRANSLATE_NOOP("HDROptionsWindow", "Tooltip UndoSafetySpeicherplatz"), box);
    m_pUndoSafetySpinBox->setSuffix(tr(" GB"));
    // An empty label 160 wide, matching the first row's caption column, so the second row's
    // controls line up under the checkbox.
    second->addWidget(label(QString(), 160, box));
    second->addWidget(label(tr("maximale Undo-Stufen"), 140, box));
    second->addWidget(m_pUndoMaxAmount);
    second->addWidget(label(QString(), 20, box));
    second->addWidget(label(tr("minimal freier Speicherplatz"), 147, box));
    second->addWidget(m_pUndoSafetySpinBox);
    return box;
}

// Two checkable buttons and a spin box from 0.3 to 2.5 megapixels, with two decimals and a step of
// 0.1. Both buttons share the previewSizeClicked slot. None of these is in SOptionsRecord;
// setProgramDefaults() resets them directly. buildProgramPage hides the group.
QGroupBox* HDROptionsWindow::buildPreviewGroup()
{
    QGroupBox* box =
        group(QT_TRANSLATE_NOOP("HDROptionsWindow", "Groupbox Previewgröße"), m_pProgramPage);
    QHBoxLayout* line = row(box);
    // The lambda captures box and this by reference and is only called inside this function while
    // both are alive.
    auto previewButton = [&](const char* text, const char* toolTip) {
        auto* button = new QPushButton(tr(text), box);
        button->setCheckable(true);
        button->setFixedSize(120, 18);
        button->setToolTip(tip(toolTip));
        connect(button, &QPushButton::clicked, this, &HDROptionsWindow::previewSizeClicked);
        return button;
    };
    m_pPreviewOneToOneButton =
        previewButton(QT_TRANSLATE_NOOP("HDROptionsWindow", "1:1 Pixel"),
                      QT_TRANSLATE_NOOP("HDROptionsWindow", "Tooltip 1:1 Pixel"));
    m_pPreviewFastButton = previewButton(QT_TRANSLATE_NOOP("HDROptionsWindow", "schnell"),
                                         QT_TRANSLATE_NOOP("HDROptionsWindow", "Tooltip Schnell"));
    m_pPreviewSizeSpinBox =
        spinBox(150, 2, 0.3, 2.5, 0.1,
                QT_TRANSLATE_NOOP("HDROptionsWindow", "Tooltip HDR Preview Size"), box);
    m_pPreviewSizeSpinBox->setSuffix(QStringLiteral(" ") + tr("Megapixel"));
    line->addWidget(label(tr("Previewgröße"), 160, box));
    line->addWidget(m_pPreviewOneToOneButton);
    line->addWidget(m_pPreviewFastButton);
    line->addSpacing(30);
    line->addWidget(label(QString(), 0, box));
    line->addWidget(m_pPreviewSizeSpinBox);
    return box;
}

// Builds one group with four kinds of row: the export format with the original-path option, the
// file prefix and suffix, and four external editor rows. record() and setRecord() carry all of
// these except the file name preview label, which is left empty here.
void HDROptionsWindow::buildExportPage()
{
    m_pExportPage = page("properties_program");
    QGroupBox* box =
        group(QT_TRANSLATE_NOOP("HDROptionsWindow", "Externe Programme"), m_pExportPage);

    QHBoxLayout* first = row(box);
    m_pExportFormatLabel = label(tr("Exportformat:"), 164, box);
    m_pExportFormatComboBox = new GUI::CComboBox(box);
    // Each item carries its file extension as data. record() stores only the index, so the item
    // order must stay fixed.
    m_pExportFormatComboBox->addItem(tr("TIF 8-Bit (*.tif)"), QStringLiteral(".tif"));
    m_pExportFormatComboBox->addItem(tr("Jpeg 8-Bit (*.jpg)"), QStringLiteral(".jpg"));
    m_pExportFormatComboBox->addItem(tr("TIFF 16-Bit (*.tiff)"), QStringLiteral(".tiff"));
    // Starts on "TIFF 16-Bit" until setRecord() or readOptions() sets the stored index.
    m_pExportFormatComboBox->setCurrentIndex(2);
    GUI::setFittingFixedWidth(m_pExportFormatComboBox, 130);
    m_pExportFormatComboBox->setToolTip(
        tip(QT_TRANSLATE_NOOP("HDROptionsWindow", "tooltip Exportformat")));
    m_pUseOriginalPathCheckBox =
        checkBox(QT_TRANSLATE_NOOP("HDROptionsWindow", "Exportdateien im Originalpfad speichern"),
                 QT_TRANSLATE_NOOP("HDROptionsWindow", "Tooltip im Originalpfad speichern"), box);
    first->addWidget(m_pExportFormatLabel);
    first->addWidget(m_pExportFormatComboBox);
    // The stretch pushes the original-path checkbox to the right edge of the row.
    first->addStretch();
    first->addWidget(m_pUseOriginalPathCheckBox);

    QHBoxLayout* second = row(box);
    m_pPrefixLabel = label(tr("Datei-Prefix:"), 70, box);
    m_pPrefixLineEdit = lineEdit(110, box);
    m_pPrefixLineEdit->setToolTip(tip(QT_TRANSLATE_NOOP("HDROptionsWindow", "Prefix eingeben")));
    m_pSuffixLabel = label(tr("Datei-Suffix:"), 70, box);
    m_pSuffixLineEdit = lineEdit(110, box);
    m_pSuffixLineEdit->setToolTip(tip(QT_TRANSLATE_NOOP("HDROptionsWindow", "Suffix eingeben")));
    m_pFileNamePreviewLabel = label(QString(), 210, box);
    second->addWidget(m_pPrefixLabel);
    second->addWidget(m_pPrefixLineEdit);
    second->addSpacing(20);
    second->addWidget(m_pSuffixLabel);
    second->addWidget(m_pSuffixLineEdit);
    second->addSpacing(20);
    second->addWidget(m_pFileNamePreviewLabel);

    // The names are kept in a member so editorName(n) can return the same text the checkboxes
    // show.
    m_sEditorNames = {tr("Bildbearbeiter"), tr("Bildbearbeiter CS6"), tr("Bildbearbeiter LR4"),
                      tr("Bildbearbeiter ELE11")};
    // Row i fills slot i of the editor arrays. All checkboxes share selectExternalCheckboxClicked,
    // and all buttons share selectExternalClicked. m_iExternalIndex picks the active row, and
    // checkEditorBoxes() is called whenever setRecord() or setExternalEditorIndex() changes it.
    for (int i = 0; i < 4; ++i) {
        QHBoxLayout* line = row(box);
        m_pEditorCheckBoxes[i] = new QCheckBox(m_sEditorNames[i], box);
        m_pEditorCheckBoxes[i]->setFixedWidth(160);
        connect(m_pEditorCheckBoxes[i], &QCheckBox::clicked, this, &HDROptionsWindow::selectExternalCheckboxClicked);
        m_pEditorLineEdits[i] = lineEdit(400, box);
        m_pEditorButtons[i] =
            chooserButton(QT_TRANSLATE_NOOP("HDROptionsWindow", "Programm auswählen"), box);
        connect(m_pEditorButtons[i], &QPushButton::clicked, this, &HDROptionsWindow::selectExternalClicked);
        line->addWidget(m_pEditorCheckBoxes[i]);
        line->addWidget(m_pEditorLineEdits[i]);
        line->addWidget(m_pEditorButtons[i]);
    }
    // Only the first editor's line edit gets a tool tip.
    m_pEditorLineEdits[0]->setToolTip(
        tip(QT_TRANSLATE_NOOP("HDROptionsWindow", "EXTERNAL_EDITOR")));
}

// Builds three groups on one page: a JPEG quality slider with optimize and progressive options, a
// TIFF compression choice, and a PNG compression choice with interlacing. The last loop gives all
// three the same fixed width so their edges line up.
void HDROptionsWindow::buildFileFormatPage()
{
    m_pFileFormatPage = page("properties_fileformat");
    QGroupBox* jpeg = group(QT_TRANSLATE_NOOP("HDROptionsWindow", "Jpeg"), m_pFileFormatPage);
    // Quality runs from 10 to 100 percent in steps of 1 and defaults to 95. record() stores the
    // normalized slider position as jpgPosition, and jpgQuality() returns that same normalized
    // value, not the percent.
    m_pFFjpgQualitySlider =
        slider(jpeg, QT_TRANSLATE_NOOP("HDROptionsWindow", "Qualität"),
               QT_TRANSLATE_NOOP("HDROptionsWindow", "kleine Datei"),
               QT_TRANSLATE_NOOP("HDROptionsWindow", "hoch"), QStringLiteral("%"), 10, 100, 1,
               "stop:0 #bf3f3f, stop:1 #3fbf3f", 95, 250,
               QT_TRANSLATE_NOOP("HDROptionsWindow", "Tooltip jpg qualität"));
    m_pFFjpgOptimizeCheckBox =
        checkBox(QT_TRANSLATE_NOOP("HDROptionsWindow", "Optimiertes Jpeg"),
                 QT_TRANSLATE_NOOP("HDROptionsWindow", "Tooltip Jpeg optimize"), jpeg);
    m_pFFjpgProgressiveCheckBox =
        checkBox(QT_TRANSLATE_NOOP("HDROptionsWindow", "Progressive Jpeg speichern"),
                 QT_TRANSLATE_NOOP("HDROptionsWindow", "Tooltip Jpeg progressive"), jpeg);
    QHBoxLayout* jpegRow = row(jpeg);
    jpegRow->addWidget(m_pFFjpgQualitySlider);
    jpegRow->addWidget(m_pFFjpgOptimizeCheckBox);
    jpegRow->addWidget(m_pFFjpgProgressiveCheckBox);

    QGroupBox* tiff = group(QT_TRANSLATE_NOOP("HDROptionsWindow", "Tiff"), m_pFileFormatPage);
    m_pFFtifCompressionComboBox = new GUI::CComboBox(tiff);
    // record() stores only the index of these four entries as tifCompression, so their order must
    // stay fixed.
    for (const char* item : {QT_TRANSLATE_NOOP("HDROptionsWindow", "nicht komprimiert"),
                             QT_TRANSLATE_NOOP("HDROptionsWindow", "Packbits"),
                             QT_TRANSLATE_NOOP("HDROptionsWindow", "Deflate"),
                             QT_TRANSLATE_NOOP("HDROptionsWindow", "LZW")})
        m_pFFtifCompressionComboBox->addItem(tr(item));
    m_pFFtifCompressionComboBox->setToolTip(
        tip(QT_TRANSLATE_NOOP("HDROptionsWindow", "Tooltip Fileformat Tif Compression Type")));
    QHBoxLayout* tiffRow = row(tiff);
    tiffRow->addWidget(label(tr("Kompression"), 160, tiff));
    tiffRow->addWidget(m_pFFtifCompressionComboBox);

    QGroupBox* png = group(QT_TRANSLATE_NOOP("HDROptionsWindow", "Png"), m_pFileFormatPage);
    m_pFFpngCompressionComboBox = new GUI::CComboBox(png);
    // These four entries are stored by index as pngCompression, so reordering them changes what a
    // stored value selects.
    for (const char* item : {QT_TRANSLATE_NOOP("HDROptionsWindow", "nicht komprimiert"),
                             QT_TRANSLATE_NOOP("HDROptionsWindow", "png compress schnell"),
                             QT_TRANSLATE_NOOP("HDROptionsWindow", "png compress normal"),
                             QT_TRANSLATE_NOOP("HDROptionsWindow", "png compress maximal")})
        m_pFFpngCompressionComboBox->addItem(tr(item));
    m_pFFpngCompressionComboBox->setToolTip(
        tip(QT_TRANSLATE_NOOP("HDROptionsWindow", "Tooltip Fileformat Png Compression Type")));
    m_pFFpngInterlaceCheckBox =
        checkBox(QT_TRANSLATE_NOOP("HDROptionsWindow", "Interlaced"),
                 QT_TRANSLATE_NOOP("HDROptionsWindow", "Tooltip png interlace"), png);
    QHBoxLayout* pngRow = row(png);
    pngRow->addWidget(label(tr("Kompression"), 160, png));
    pngRow->addWidget(m_pFFpngCompressionComboBox);
    pngRow->addWidget(m_pFFpngInterlaceCheckBox);
    for (QGroupBox* box : {jpeg, tiff, png})
        box->setFixedWidth(689);
}
