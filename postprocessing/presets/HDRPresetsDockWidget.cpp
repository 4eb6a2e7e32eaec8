// The presets dock: construction, loading the library, the tiles and their
// grid.
#include "HDRPresetsDockWidget.h"

#include "HDRPresetGroupBox.h"
#include "PresetFolders.h"
#include "PresetThumbnail.h"
#include "PresetsHost.h"

#include <QElapsedTimer>
#include <QGridLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

// Set only at the end of a load that found system presets. The destructor clears it only if it
// still points to this dock.
HDRPresetsDockWidget* g_pPresetsDock = nullptr;

namespace {

// Times one loading step and prints its line.
class CStepTimer {
public:
    // line prints the time since construction or the last line or restart, then starts a new
    // interval.
    CStepTimer() { m_Timer.start(); }
    void line(const char* label)
    {
        printTimingLine(m_Timer.elapsed(), label);
        m_Timer.restart();
    }
    void restart() { m_Timer.restart(); }

private:
    QElapsedTimer m_Timer;
};

}  // namespace

// The dock's own scroll area keeps both bars off, while the inner m_pScrollArea scrolls vertically
// over the grid. loadLibrary comes last because new tiles are parented to m_pScrollArea.
HDRPresetsDockWidget::HDRPresetsDockWidget(const QString& title, QWidget* parent,
                                           Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags), m_pThumbnailWorker(std::make_unique<CThumbnailWorker>())
{
    // While it runs, the preview timer calls createOnePreview every 20 ms.
    m_PreviewTimer.setInterval(20);
    contentLayout()->setSizeConstraint(QLayout::SetFixedSize);
    contentLayout()->setContentsMargins(5, 11, 5, 11);
    scrollArea()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea()->setStyleSheet(presetsHost().expandStyleSheet(QStringLiteral(
        "QScrollArea { background-color: transparent; border: 0px solid #STYLE_MAINCOLOR-2; }")));
    setMinimumHeight(300);
    m_pFilterWidget = createFilterButtons();
    contentLayout()->addWidget(m_pFilterWidget);
    m_pScrollArea = new QScrollArea(this);
    contentLayout()->addWidget(m_pScrollArea);
    m_pScrollArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pScrollArea->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    m_pScrollArea->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    auto* tiles = new QWidget;
    m_pGridLayout = new QGridLayout(tiles);
    m_pGridLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pGridLayout->setSizeConstraint(QLayout::SetFixedSize);
    m_pGridLayout->setContentsMargins(2, 2, 2, 2);
    m_pGridLayout->setSpacing(5);
    m_pScrollArea->setWidget(tiles);
    loadLibrary();
}

// The timer is stopped before the worker goes, so no timeout reaches a destroyed worker.
HDRPresetsDockWidget::~HDRPresetsDockWidget()
{
    if (g_pPresetsDock == this)
        g_pPresetsDock = nullptr;
    m_PreviewTimer.stop();
    m_pThumbnailWorker.reset();
    CPostProcessing::FreeBuffers();
}

void HDRPresetsDockWidget::loadLibrary()
{
    IPresetsHost& host = presetsHost();
    CStepTimer timer;
    // Tiles are created in the order system, add-ons, user. Their list index follows that order,
    // and the combine window stores it as item data.
    const QString system = host.systemPresetsPath();
    const QStringList systemFiles = presetFilesIn(system, systemPresetPattern());
    timer.line(" ms - System getPresetsFromFolder");
    // With no system presets the load stops here: no signals are connected and g_pPresetsDock
    // stays unset.
    if (systemFiles.isEmpty()) {
        host.fatalNoPresets(tr("Critical error"),
                            tr("No post-processing presets found! Please reinstall..."));
        return;
    }
    // System tiles are built non-editable, so they get no save, rename or delete buttons.
    for (const QString& name : systemFiles)
        createPresetGroupBox(system + name, false);
    timer.line(" ms - System CreatePresetGroupBoxes");
    const QString addons = host.settingsPath() + QStringLiteral("Addons/settings/");
    // Add-on slots 0 to 127 are tried. A folder is loaded only when the slot is loaded and gives a
    // non-empty prefix, using the pattern prefix + "*.ini" under Addons/settings/.
    for (int index = 0; index < 128; ++index) {
        const QString prefix = host.isAddonLoaded(index) ? host.addonPresetFolder(index) : QString();
        if (!prefix.isEmpty())
            loadFolder(addons, prefix + QStringLiteral("*.ini"), true,
                       " ms - Addon getPresetsFromFolder", " ms - Addon CreatePresetGroupBoxes");
    }
    loadFolder(host.settingsPath(), QLatin1String(kUserPresetPattern), true,
               " ms - User getPresetsFromFolder", " ms - User CreatePresetGroupBoxes");
    timer.restart();  // the folders printed their own lines
    // The main window connects the two update signals to its slots itself.
    connect(&m_PreviewTimer, &QTimer::timeout, this, &HDRPresetsDockWidget::createOnePreview);
    connect(m_pThumbnailWorker.get(), &CThumbnailWorker::ready, this,
            &HDRPresetsDockWidget::thumbnailReady);
    // A finished job hands the worker on at once while the schedule runs.
    connect(m_pThumbnailWorker.get(), &CThumbnailWorker::idle, this, [this] {
        if (m_PreviewTimer.isActive())
            createOnePreview();
    });
    timer.line(" ms - Connect");
    FillFilterTagComboBoxFromPresets();
    timer.line(" ms - FillFilterTagComboBoxFromPresets");
    // Set only after every tile exists.
    g_pPresetsDock = this;
    resetLabelHighlights();
    timer.line(" ms - resetLabelHighlights");
    EnableFilterButtons();
    timer.line(" ms - EnableFilterButtons");
    setAllVisibleStates();
    timer.line(" ms - ActivateFirstPresetInCategory");
}

void HDRPresetsDockWidget::loadFolder(const QString& folder, const QString& pattern,
                                      bool editable, const char* listLabel,
                                      const char* createLabel)
{
    CStepTimer timer;
    const QStringList files = presetFilesIn(folder, pattern);
    timer.line(listLabel);
    for (const QString& name : files)
        createPresetGroupBox(folder + name, editable);
    timer.line(createLabel);
}

HDRPresetGroupBox* HDRPresetsDockWidget::createPresetGroupBox(const QString& path, bool editable)
{
    auto* tile = new HDRPresetGroupBox(m_pScrollArea, editable);
    tile->setToolTip(presetToolTip(tr("tooltip Preset Groupbox")));
    tile->loadFromFile(path);
    // Both slots hang on the same signal. Qt calls them in connection order, labelClicked first
    // and resetLabelHighlights after.
    connect(tile, qOverload<HDRPresetGroupBox*>(&HDRPresetGroupBox::labelClicked), this,
            &HDRPresetsDockWidget::labelClicked);
    connect(tile, qOverload<HDRPresetGroupBox*>(&HDRPresetGroupBox::labelClicked), this,
            &HDRPresetsDockWidget::resetLabelHighlights);
    connect(tile, &HDRPresetGroupBox::favouritePresetClicked, this,
            &HDRPresetsDockWidget::favouritePresetClicked);
    connect(tile, &HDRPresetGroupBox::copyPresetClicked, this,
            &HDRPresetsDockWidget::copyPresetClicked);
    connect(tile, &HDRPresetGroupBox::deletePresetClicked, this,
            &HDRPresetsDockWidget::deletePresetClicked);
    connect(tile, &HDRPresetGroupBox::movePresetUpClicked, this,
            &HDRPresetsDockWidget::movePresetUpClicked);
    connect(tile, &HDRPresetGroupBox::movePresetDownClicked, this,
            &HDRPresetsDockWidget::movePresetDownClicked);
    // Every later tile copies the first tile's size, so the grid cells match, while the first
    // keeps its own.
    if (!m_lPresetGroupBoxes.isEmpty())
        tile->setFixedSize(m_lPresetGroupBoxes.first()->size());
    m_lPresetGroupBoxes.append(tile);
    return tile;
}

// Tiles are taken out of the grid and re-added in list order, skipping those whose m_bVisible is
// false. k counts only visible tiles, so no cells are left empty.
void HDRPresetsDockWidget::relayoutPresetGroupBoxes()
{
    if (m_lPresetGroupBoxes.isEmpty())
        return;
    const int width = this->width();
    const int height = this->height();
    const int filterHeight = m_pFilterWidget->height();
    const int tileWidth = m_lPresetGroupBoxes.first()->width() + 8;
    for (HDRPresetGroupBox* tile : m_lPresetGroupBoxes)
        m_pGridLayout->removeWidget(tile);
    // Docked, there is always one column. Floating, with tiles 250 wide (258 with margin) and a
    // dock 600 wide, there are 2 columns, and 5 visible tiles fill rows 0 to 2.
    const int columns = isFloating() ? std::max(1, width / tileWidth) : 1;
    int k = 0;
    for (HDRPresetGroupBox* tile : m_lPresetGroupBoxes) {
        if (!tile->m_bVisible)
            continue;
        tile->setVisible(true);
        m_pGridLayout->addWidget(tile, k / columns, k % columns);
        ++k;
    }
    // The sizes are applied only when they come out positive, so a tiny dock keeps its last sizes.
    if (width - 12 > 0)
        m_pScrollArea->setFixedWidth(width - 12);
    const int areaHeight = height - filterHeight - (isFloating() ? 30 : 55);
    if (areaHeight > 0)
        m_pScrollArea->setFixedHeight(areaHeight);
}

// Returns the first highlighted tile; lastHighlightedTile below returns the last one.
HDRPresetGroupBox* HDRPresetsDockWidget::selectedPresetGroupBox() const
{
    for (HDRPresetGroupBox* tile : m_lPresetGroupBoxes)
        if (tile->isHighlighted())
            return tile;
    return nullptr;
}

HDRPresetGroupBox* HDRPresetsDockWidget::lastHighlightedTile() const
{
    for (auto it = m_lPresetGroupBoxes.crbegin(); it != m_lPresetGroupBoxes.crend(); ++it)
        if ((*it)->isHighlighted())
            return *it;
    return nullptr;
}

// Compares with the title loadFromFile set, category and name. With duplicates, the first tile
// wins.
HDRPresetGroupBox* HDRPresetsDockWidget::findPresetGroupBoxByTitle(const QString& title) const
{
    for (HDRPresetGroupBox* tile : m_lPresetGroupBoxes)
        if (tile->title() == title)
            return tile;
    return nullptr;
}

// value gives null for any index outside the list, for example -1 or the count.
HDRPresetGroupBox* HDRPresetsDockWidget::presetGroupBoxAt(int n) const
{
    return m_lPresetGroupBoxes.value(n, nullptr);
}

// A new document: every preset as its file holds it, and no project's
// preset kept any more.
void HDRPresetsDockWidget::ResetAllPresets()
{
    // Reset is disabled on every tile, as each chain now matches its file again.
    m_gonePreset.reset();
    for (HDRPresetGroupBox* tile : m_lPresetGroupBoxes) {
        tile->m_pPostProcessing->readPreset();
        tile->setResetEnabled(false);
    }
}

// Joins two translated help parts, keeps the result in m_sHelpText and returns it through text.
void HDRPresetsDockWidget::helpText(QString& text)
{
    m_sHelpText = tr("HDRPresetsDockWidget mireval") + tr("HDRPresetsDockWidget PresetImportExport") +
                  QStringLiteral("</br>");
    text = m_sHelpText;
}

// Starts at the current UTC second. Each time a tile holds that stamp it moves up by one and the
// scan starts over. With tiles at 1000 and 1001 and a clock of 1000, the result is 1002. It is
// returned as int.
int HDRPresetsDockWidget::uniqueTimeStamp() const
{
    qint64 stamp = presetsHost().currentUtcSeconds();
    for (bool taken = true; taken; ) {
        taken = false;
        for (const HDRPresetGroupBox* tile : m_lPresetGroupBoxes)
            if (tile->m_pPostProcessing->timeStamp == stamp) {
                taken = true;
                ++stamp;
                break;
            }
    }
    return int(stamp);
}

void HDRPresetsDockWidget::showEvent(QShowEvent* event)
{
    if (isVisible()) {
        if (isFloating()) {
            // Floating, the dock may grow up to Qt's widget size limit; docked, it is held at 282
            // wide.
            setMinimumWidth(282);
            setMaximumWidth(16777215);
        } else {
            setFixedWidth(282);
        }
        contentWidget()->adjustSize();
    }
    HDRDockWidget::showEvent(event);
}

void HDRPresetsDockWidget::resizeEvent(QResizeEvent* event)
{
    // The base class runs first, so width() and height() already hold the new size when the tiles
    // are laid out again.
    HDRDockWidget::resizeEvent(event);
    relayoutPresetGroupBoxes();
}
