/*
 * Lets the user pick two presets from the dock, shows each in its own preview tile and shows a
 * third tile holding their combination: every operator of A followed by every operator of B. Each
 * choice writes both chains to working files in the settings folder, reads their operators back
 * into one new chain, and writes that chain to a fresh preset path that the dock supplies in
 * showEvent. Confirming asks for a name, rewrites the result and hands its path to the dock.
 * Closing in any way removes the working files, and also the result file unless the combine was
 * confirmed. m_sUnwritten carries a write failure from presetSelected on to combinationReady.
 */
#include "HDRPresetCombineWindow.h"

#include "HDRPresetGroupBox.h"
#include "HDRPresetsDockWidget.h"
#include "PresetsHost.h"

#include "GUI/Controls.h"
#include "GUI/FittingSize.h"
#include "GUI/HDRExposureLabel.h"
#include "GUI/MainWindowLink.h"
#include "GUI/UnwrittenFile.h"

#include <QFile>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

// Lays out the addition page: an A column and a B column with a plus icon between them, the result
// tile below, then the tab widget and the two buttons. The combo boxes stay empty until showEvent
// fills them.
HDRPresetCombineWindow::HDRPresetCombineWindow(QWidget* parent, HDRPresetsDockWidget* dock)
    : HDRInfoDialog(parent), m_pPresetsDock(dock)
{
    setWindowIcon(QIcon::fromTheme(QStringLiteral("PresetCombine"), QIcon()));
    setWindowTitle(tr("Voreinstellungen kombinieren"));
    auto* main = new QVBoxLayout;
    mainLayout()->addLayout(main);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("combine_addition"));
    page->setStyleSheet(presetsHost().expandStyleSheet(
        QStringLiteral(".QWidget { background: #STYLE_BACKGROUND+1; }")));
    auto* pageLayout = new QVBoxLayout(page);
    // A fixed-size constraint makes the page take its layout's size hint, so it follows the tiles'
    // fixed sizes.
    pageLayout->setSizeConstraint(QLayout::SetFixedSize);
    m_pPresetAComboBox = new GUI::CComboBox(page);
    m_pPresetBComboBox = new GUI::CComboBox(page);
    m_pPresetAGroupBox = createPreviewTile(page, QT_TR_NOOP("tooltip Preset Groupbox A"));
    m_pPresetBGroupBox = createPreviewTile(page, QT_TR_NOOP("tooltip Preset Groupbox B"));
    m_pResultGroupBox = createPreviewTile(page, QT_TR_NOOP("tooltip Preset Groupbox Result"));
    // The result tile is given a larger preview than the 210x160 every tile gets in its
    // constructor, and calculatePreview fits its render into this box.
    m_pResultGroupBox->m_pPreviewLabel->setFixedSize(504, 320);
    const char* tips[] = {QT_TR_NOOP("PostProcessing Preset A"),
                          QT_TR_NOOP("PostProcessing Preset B")};
    int k = 0;
    auto* row = new QHBoxLayout;
    // k indexes tips and marks the B pass (k == 1), so the row is built as the A column, a
    // spacing, the plus, a spacing, then the B column.
    for (auto [combo, tile] : {std::pair{m_pPresetAComboBox, m_pPresetAGroupBox},
                               std::pair{m_pPresetBComboBox, m_pPresetBGroupBox}}) {
        combo->setMaxVisibleItems(15);
        combo->setToolTip(presetToolTip(tr(tips[k])));
        // Both combos call the same slot, and that slot ignores the index and reads both combos'
        // current data.
        connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this,
                &HDRPresetCombineWindow::presetSelected);
        auto* column = new QVBoxLayout;
        column->addWidget(combo);
        column->addWidget(tile);
        if (k == 1) {
            row->addSpacing(10);
            auto* plus = new QLabel(page);
            plus->setPixmap(QIcon::fromTheme(QStringLiteral("PresetCombineAdd"), QIcon()).pixmap(32, 32));
            plus->setAlignment(Qt::AlignCenter);
            row->addWidget(plus);
            row->addSpacing(10);
        }
        row->addLayout(column);
        ++k;
    }
    pageLayout->addLayout(row);
    pageLayout->addWidget(m_pResultGroupBox, 0, Qt::AlignCenter);
    m_pTabWidget = new QTabWidget(this);
    m_pTabWidget->setObjectName(QStringLiteral("combine_presets_tab"));
    m_pTabWidget->addTab(page, tr("Addieren"));
    connect(m_pTabWidget, &QTabWidget::currentChanged, this, &HDRPresetCombineWindow::tabChanged);
    main->addWidget(m_pTabWidget);
    auto* buttons = new QHBoxLayout;
    // An empty widget in front of the buttons takes up the row's spare width to their left.
    buttons->addWidget(new QWidget(this));
    m_pCombineButton = new QPushButton(tr("Kombinieren"), this);
    m_pCancelButton = new QPushButton(tr("Abbrechen"), this);
    m_pCombineButton->setToolTip(presetToolTip(tr("Kombinieren ausführen")));
    m_pCancelButton->setToolTip(presetToolTip(tr("Kombinieren abbrechen")));
    for (QPushButton* button : {m_pCombineButton, m_pCancelButton}) {
        GUI::setFittingFixedSize(button, 76, 34);
        buttons->addWidget(button);
    }
    connect(m_pCombineButton, &QPushButton::clicked, this, &HDRPresetCombineWindow::confirmClicked);
    connect(m_pCancelButton, &QPushButton::clicked, this, &HDRPresetCombineWindow::cancelClicked);
    main->addLayout(buttons);
    m_pCombineButton->setFocus();
    addInfoArea();
}

// The tile is built as editable, so it has the save, rename and delete buttons, but they are
// hidden at once. Highlighting is switched off so a click does not mark the preview. The tooltip
// text comes in untranslated and is translated here in this class's context.
HDRPresetGroupBox* HDRPresetCombineWindow::createPreviewTile(QWidget* page, const char* toolTip)
{
    auto* tile = new HDRPresetGroupBox(page, true);
    tile->setToolTip(presetToolTip(tr(toolTip)));
    tile->m_pPreviewLabel->m_bHighlightEnabled = false;
    tile->hideButtons();
    return tile;
}

// The settings path is joined with no separator, as the dock also does, so "_tempA.ini" lands
// directly in that folder.
QString HDRPresetCombineWindow::workingFile(const char* name) const
{
    return presetsHost().settingsPath() + QLatin1String(name);
}

// The window's own files: a failure is logged and kept until the files are
// written again, which the combine waits for.
bool HDRPresetCombineWindow::writeWorkingFile(CPostProcessing& chain, const QString& path)
{
    // Only the first failing path is kept. If both A and B fail, the message later names A's file.
    if (chain.writePresetTo(path, false))
        return true;
    logUnwrittenFile(path, QStringLiteral("the preset could not be written whole"));
    if (m_sUnwritten.isEmpty())
        m_sUnwritten = path;
    return false;
}

// loadFromFile shows the favourite button again and sets the visibility of the user buttons, so
// hideButtons has to follow it. Only after that is the preview rendered.
void HDRPresetCombineWindow::showTile(HDRPresetGroupBox* tile, const QString& path)
{
    tile->loadFromFile(path);
    tile->hideButtons();
    tile->calculatePreview();
}

// A tile shows its working file only once the chain is in it: an earlier
// file of that name holds another preset, a missing one none.
bool HDRPresetCombineWindow::showWorkingFile(HDRPresetGroupBox* tile, CPostProcessing& chain,
                                             const QString& path)
{
    // On failure the tile is emptied instead of being loaded from a file that may still hold an
    // earlier preset.
    if (!writeWorkingFile(chain, path)) {
        clearTile(tile);
        return false;
    }
    showTile(tile, path);
    return true;
}

// The tile's chain is replaced by an empty one, so its operators list is empty, which
// combinationReady treats as "nothing to offer".
void HDRPresetCombineWindow::clearTile(HDRPresetGroupBox* tile)
{
    *tile->m_pPostProcessing = CPostProcessing();
    tile->setTitle(QString());
    tile->clearPreview();
}

// The info dock's text is saved for done to restore. Every showing gets a new result path and an
// unconfirmed state before the combos are refilled.
void HDRPresetCombineWindow::showEvent(QShowEvent* event)
{
    if (IMainWindowLink* link = mainWindowLink())
        m_sInfoDockCopy = link->infoDockHelpHtml();
    // setCurrentIndex(0) emits nothing when the tab is already 0, so tabChanged is called directly
    // to set the help text.
    if (m_pTabWidget->currentIndex() == 0)
        tabChanged(0);
    else
        m_pTabWidget->setCurrentIndex(0);
    m_sResultFilePath = m_pPresetsDock->createNewPresetFilePath();
    m_bConfirmed = false;
    {
        // The blockers stop each addItem and setCurrentIndex from calling presetSelected. It runs
        // once, after both lists are complete.
        const QSignalBlocker blockA(m_pPresetAComboBox);
        const QSignalBlocker blockB(m_pPresetBComboBox);
        m_pPresetAComboBox->clear();
        m_pPresetBComboBox->clear();
        // Each item's data is the dock index, not the combo position. Unreadable tiles are
        // skipped, so if tile 1 is unreadable, combo item 1 holds dock index 2.
        int selected = 0;
        for (int i = 0; i < m_pPresetsDock->presetGroupBoxCount(); ++i) {
            HDRPresetGroupBox* tile = m_pPresetsDock->presetGroupBoxAt(i);
            if (tile->m_bUnreadable)
                continue;
            // If several tiles are highlighted, the last one wins because selected is overwritten
            // each time. B always starts at the first item.
            if (tile->isHighlighted())
                selected = m_pPresetAComboBox->count();
            m_pPresetAComboBox->addItem(QIcon(), tile->title(), i);
            m_pPresetBComboBox->addItem(QIcon(), tile->title(), i);
        }
        m_pPresetAComboBox->setCurrentIndex(selected);
        m_pPresetBComboBox->setCurrentIndex(0);
    }
    presetSelected(0);
    // The combos are matched to the tile widths only after presetSelected has loaded the tiles.
    m_pPresetAComboBox->setFixedWidth(m_pPresetAGroupBox->width());
    m_pPresetBComboBox->setFixedWidth(m_pPresetBGroupBox->width());
    HDRInfoDialog::showEvent(event);
}

// Only tab 0 sets its own text. In every case, the help browser shows whatever html the link holds
// at that moment.
void HDRPresetCombineWindow::tabChanged(int index)
{
    IMainWindowLink* link = mainWindowLink();
    if (link && index == 0)
        link->setInfoDockHtml(tr("HDRPresetCombineWindow Addition"));
    if (link)
        helpBrowser()->setHtml(link->infoDockHelpHtml());
}

void HDRPresetCombineWindow::presetSelected(int)
{
    // presetGroupBoxAt gives null for an index out of range. A null on either side clears the
    // result and writes nothing.
    HDRPresetGroupBox* a = m_pPresetsDock->presetGroupBoxAt(m_pPresetAComboBox->currentData().toInt());
    HDRPresetGroupBox* b = m_pPresetsDock->presetGroupBoxAt(m_pPresetBComboBox->currentData().toInt());
    // Each choice starts without a failure; writeWorkingFile records a new one.
    m_sUnwritten.clear();
    if (!a || !b) {
        clearTile(m_pResultGroupBox);
        return;
    }
    const QString fileA = workingFile("_tempA.ini");
    const QString fileB = workingFile("_tempB.ini");
    const bool writtenA = showWorkingFile(m_pPresetAGroupBox, *a->m_pPostProcessing, fileA);
    const bool writtenB = showWorkingFile(m_pPresetBGroupBox, *b->m_pPostProcessing, fileB);
    // The old result is removed first, so the result path never keeps a previous combination.
    QFile::remove(m_sResultFilePath);
    CPostProcessing combined;
    // Operators are read only when both files were written. Otherwise the chain stays empty, the
    // result tile is cleared, and m_sUnwritten keeps the failing path.
    if (writtenA && writtenB) {
        combined.readOperators(fileA);
        combined.readOperators(fileB);
    }
    // For presets named "Soft" and "Warm" this gives "Soft + Warm", which confirmClicked offers as
    // the name.
    combined.setDisplayName(a->m_pPostProcessing->translatedName() + QStringLiteral(" + ") +
                            b->m_pPostProcessing->translatedName());
    combined.setCategory(QStringLiteral("user"));
    // A time stamp that no tile in the dock already holds.
    combined.timeStamp = m_pPresetsDock->uniqueTimeStamp();
    // With no operators, for example when both presets are empty, no result file is written at
    // all.
    if (combined.operators.isEmpty())
        clearTile(m_pResultGroupBox);
    else
        showWorkingFile(m_pResultGroupBox, combined, m_sResultFilePath);
}

// A combination is offered only with operators and in its file: working
// files left unwritten are made again from the presets first, as there may
// be room now. Otherwise the user is told why and nothing is made.
bool HDRPresetCombineWindow::combinationReady()
{
    // One retry: the choice is recomputed from the presets. Only if it still fails is the user
    // told.
    if (!m_sUnwritten.isEmpty())
        presetSelected(0);
    if (!m_sUnwritten.isEmpty()) {
        tellUnwritten(m_sUnwritten);
        return false;
    }
    // The result tile's chain was loaded from the result file by showTile, or emptied by
    // clearTile.
    if (!m_pResultGroupBox->m_pPostProcessing->operators.isEmpty())
        return true;
    presetsHost().showInformation(this, tr("Voreinstellungen kombinieren"),
                                  tr("Die kombinierte Voreinstellung enthält keine Filter."),
                                  tr("Ok"));
    return false;
}

void HDRPresetCombineWindow::tellUnwritten(const QString& path)
{
    presetsHost().showInformation(this, tr("Voreinstellungen kombinieren"),
                                  tr("Die Datei \"%1\" konnte nicht geschrieben werden.")
                                      .arg(path.toHtmlEscaped()),
                                  tr("Ok"));
}

// The order matters. First the ready check, then the name prompt, then writing the result. The
// confirmed flag is set before close, and the dock makes the tile last.
void HDRPresetCombineWindow::confirmClicked()
{
    if (!combinationReady())
        return;
    CPostProcessing& result = *m_pResultGroupBox->m_pPostProcessing;
    QString name = result.translatedName();
    if (!askPresetName(this, tr("Voreinstellungen kombinieren"), tr("Vergeben sie einen Namen:"),
                       &name, tr("OK"), tr("Abbrechen"),
                       QStringLiteral("QPushButton{min-width:50px; min-height: 20px}")))
        return;
    result.setDisplayName(name);
    // writePreset writes to the chain's own path, which loadFromFile set to m_sResultFilePath.
    if (!result.writePreset(false)) {
        tellUnwritten(m_sResultFilePath);
        return;
    }
    // close() leads to QDialog::done, which removes the result file unless this flag is set.
    m_bConfirmed = true;
    close();
    presetsHost().countUsage("m_iPresetCreated");
    m_pPresetsDock->createNewPresetFromFilePath(m_sResultFilePath);
}

void HDRPresetCombineWindow::cancelClicked() { close(); }

// Runs for both confirm and cancel. It restores the info dock, removes both working files, and
// removes the result too when the combine was not confirmed.
void HDRPresetCombineWindow::done(int result)
{
    if (IMainWindowLink* link = mainWindowLink())
        link->setInfoDockHtml(m_sInfoDockCopy);
    QFile::remove(workingFile("_tempA.ini"));
    QFile::remove(workingFile("_tempB.ini"));
    if (!m_bConfirmed)
        QFile::remove(m_sResultFilePath);
    HDRInfoDialog::done(result);
}
