/*
 * Builds the browser dialog's controls and tears them down. The constructor fills one column,
 * placed at the top of the dialog's main layout, with the source, filter and series groups, then
 * the status label, progress bar and close button, each control wired to its slot. The series
 * group puts the series list in a fixed-height scroll area. It adds a 100 ms single-shot timer
 * that flushes pending series and a paced update that refreshes the title count. setBrowserMode(1)
 * widens the path field, shows the browser-only controls and sizes the list from the parent's
 * height; the destructor stops all work before the series are deleted.
 */
#include "HDRBatchWindow.h"

#include "BatchGlobals.h"
#include "BatchThreads.h"
#include "HDRBatchExposureWidget.h"
#include "HDRBatchSeriesList.h"
#include "PacedUpdate.h"

#include "GUI/Controls.h"
#include "GUI/FittingSize.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Puts the text in an H4 paragraph followed by an empty paragraph; every tooltip set in this file
// goes through it.
QString wrappedTip(const QString& text) { return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>"); }

// Gives a caption a fixed width through GUI::setFittingFixedWidth; the 100-pixel captions line up
// the controls beside them, and blank ones serve as spacers.
QLabel* fixedLabel(const QString& text, int width, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    GUI::setFittingFixedWidth(label, width);
    return label;
}

// Appends the row to the column before returning it, so each caption-and-control line starts at
// the left edge.
QHBoxLayout* leftRow(QVBoxLayout* column)
{
    auto* row = new QHBoxLayout;
    row->setAlignment(Qt::AlignLeft);
    column->addLayout(row);
    return row;
}

}  // namespace

HDRBatchWindow::HDRBatchWindow(QWidget* parent, HDROperatorDockWidget*, HDRPresetsDockWidget*,
                               IBatchWindowHost* host)
    : HDRInfoDialog(parent)
    , m_pHost(host)
{
    setWindowIcon(QIcon::fromTheme(QStringLiteral("batch")));
    setAttribute(Qt::WA_MouseTracking);
    auto* column = new QVBoxLayout;
    column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // Index 0 puts the column ahead of anything the dialog's main layout already holds.
    mainLayout()->insertLayout(0, column);
    buildSourceGroup(column);
    buildFilterGroup(column);
    buildSeriesGroup(column);

    column->addSpacing(4);
    m_pStatusLabel = new QLabel(this);
    column->addWidget(m_pStatusLabel);
    m_pProgressBar = new QProgressBar(this);
    m_pProgressBar->setTextVisible(true);
    m_pProgressBar->setRange(0, 100);
    m_pProgressBar->setValue(0);
    // Stays disabled until a scan hands files to the load threads.
    m_pProgressBar->setEnabled(false);
    column->addWidget(m_pProgressBar);

    auto* buttons = new QHBoxLayout;
    column->addLayout(buttons);
    m_pCloseBrowserButton = new QPushButton(tr("Batchbutton Beenden"), this);
    GUI::setFittingFixedSize(m_pCloseBrowserButton, 76, 34);
    m_pCloseBrowserButton->setToolTip(wrappedTip(tr("Browser beenden")));
    buttons->addWidget(m_pCloseBrowserButton, 0, Qt::AlignRight | Qt::AlignBottom);
    connect(m_pCloseBrowserButton, &QPushButton::clicked, this, &HDRBatchWindow::cancelClicked);
    // Hidden by default; only setBrowserMode(1) shows it.
    m_pCloseBrowserButton->hide();

    // The hover preview is shared: one left by an earlier window is deleted first, so only one
    // exists, and the destructor deletes it again and nulls the pointer.
    delete g_pHoverPreviewLabel;
    g_pHoverPreviewLabel = new QLabel(nullptr, Qt::SplashScreen | Qt::WindowStaysOnTopHint);
    g_pHoverPreviewLabel->setFixedSize(300, 300);
    g_pHoverPreviewLabel->hide();
    addInfoArea();
}

void HDRBatchWindow::buildSourceGroup(QVBoxLayout* column)
{
    auto* top = new QHBoxLayout;
    // Index 0 keeps the source group first in the column.
    column->insertLayout(0, top);
    auto* group = new QGroupBox(tr("Quelldaten"), this);
    top->addWidget(group);
    auto* rows = new QVBoxLayout(group);
    rows->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    QHBoxLayout* row = leftRow(rows);
    row->addWidget(fixedLabel(tr("Quellordner:"), 100, group));
    m_pSourcePathLineEdit = new GUI::QLineEditExt(group);
    m_pSourcePathLineEdit->setFixedWidth(200);
    row->addWidget(m_pSourcePathLineEdit);
    connect(m_pSourcePathLineEdit, &QLineEdit::textChanged, this, &HDRBatchWindow::pathChanged);
    m_pSourceButton = new QPushButton(QStringLiteral("..."), group);
    m_pSourceButton->setFixedSize(64, 24);
    m_pSourceButton->setToolTip(wrappedTip(tr("Tooltip Quellpfad auswählen")));
    row->addWidget(m_pSourceButton);
    connect(m_pSourceButton, &QPushButton::clicked, this, &HDRBatchWindow::selectSource);

    row = leftRow(rows);
    QLabel* matchLabel = fixedLabel(tr("Zuordnung:"), 100, group);
    row->addWidget(matchLabel);
    m_pMatchModeComboBox = new GUI::CComboBox(group);
    m_pMatchModeComboBox->setFixedWidth(200);
    m_pMatchModeComboBox->addItem(tr("Automatische Zuordnung"), 0);
    m_pMatchModeComboBox->addItem(tr("Einzelbilder"), 1);
    const char* const groupings[] = {
        QT_TR_NOOP("2-Bilder Gruppierung"), QT_TR_NOOP("3-Bilder Gruppierung"),
        QT_TR_NOOP("4-Bilder Gruppierung"), QT_TR_NOOP("5-Bilder Gruppierung"),
        QT_TR_NOOP("6-Bilder Gruppierung"), QT_TR_NOOP("7-Bilder Gruppierung"),
        QT_TR_NOOP("8-Bilder Gruppierung"), QT_TR_NOOP("9-Bilder Gruppierung")};
    // The label is groupings[n - 2] and the item data is n, e.g. n = 4 takes the third entry and
    // stores 4; the two items above carry data 0 and 1.
    for (int n = 2; n <= 9; ++n)
        m_pMatchModeComboBox->addItem(tr(groupings[n - 2]), n);
    m_pMatchModeComboBox->setToolTip(wrappedTip(tr("Zuordnungsverfahren wählen")));
    row->addWidget(m_pMatchModeComboBox);
    connect(m_pMatchModeComboBox, &QComboBox::currentIndexChanged, this, &HDRBatchWindow::matchModeSelected);
    // Built and connected but hidden; its current data is still read when loaded images become
    // series.
    matchLabel->hide();
    m_pMatchModeComboBox->hide();

    row = leftRow(rows);
    row->addWidget(fixedLabel(QStringLiteral(" "), 100, group));
    m_pRecursiveCheckBox = new QCheckBox(tr("Unterverzeichnisse einbeziehen"), group);
    m_pRecursiveCheckBox->setToolTip(wrappedTip(tr("Checkbox rekursiv")));
    row->addWidget(m_pRecursiveCheckBox);
    connect(m_pRecursiveCheckBox, &QCheckBox::clicked, this, &HDRBatchWindow::recursiveClicked);
}

void HDRBatchWindow::buildFilterGroup(QVBoxLayout* column)
{
    m_pFilterGroupBox = new QGroupBox(tr("Dateifilter"), this);
    column->addWidget(m_pFilterGroupBox);
    auto* rows = new QVBoxLayout(m_pFilterGroupBox);
    QHBoxLayout* row = leftRow(rows);
    row->addWidget(fixedLabel(tr("Dateityp:"), 100, m_pFilterGroupBox));
    m_pExtensionComboBox = new GUI::CComboBox(m_pFilterGroupBox);
    m_pExtensionComboBox->setFixedSize(200, 22);
    // The number paired with each entry becomes the scan request's groupMask when the folder is
    // listed.
    const std::pair<const char*, int> types[] = {
        {QT_TR_NOOP("alle Bilder"), 63}, {QT_TR_NOOP("Kamera RAW"), 8},
        {QT_TR_NOOP("Jpeg"), 1},         {QT_TR_NOOP("Tif"), 2},
        {QT_TR_NOOP("Png"), 16},         {QT_TR_NOOP("HDR-Formate"), 4}};
    for (const auto& type : types)
        m_pExtensionComboBox->addItem(tr(type.first), type.second);
    m_pExtensionComboBox->setToolTip(wrappedTip(tr("tooltip Dateiextension Filter wählen")));
    row->addWidget(m_pExtensionComboBox);
    connect(m_pExtensionComboBox, &QComboBox::currentIndexChanged, this, &HDRBatchWindow::extensionSelected);
    // A blank fixed-width label that leaves a gap between the type box and the text filter.
    row->addWidget(fixedLabel(QString(), 97, m_pFilterGroupBox));
    row->addWidget(fixedLabel(tr("Textfilter:"), 100, m_pFilterGroupBox));
    m_pTextFilterLineEdit = new GUI::QLineEditExt(m_pFilterGroupBox);
    m_pTextFilterLineEdit->setFixedSize(200, 22);
    m_pTextFilterLineEdit->setContextMenuPolicy(Qt::NoContextMenu);
    m_pTextFilterLineEdit->setToolTip(wrappedTip(tr("tooltip Textfilter eingeben")));
    row->addWidget(m_pTextFilterLineEdit);
    // Reacts only when editing finishes, and filterTextChanged rescans only if the text differs
    // from m_FilterText.
    connect(m_pTextFilterLineEdit, &GUI::QLineEditExt::SigEditingFinished, this, &HDRBatchWindow::filterTextChanged);
    m_pResetFilterButton = new QPushButton(QIcon::fromTheme(QStringLiteral("ResetTextFilter")), QString(),
                                           m_pFilterGroupBox);
    m_pResetFilterButton->setFixedSize(22, 22);
    m_pResetFilterButton->setToolTip(wrappedTip(tr("Tooltip Textfilter zurücksetzen")));
    row->addWidget(m_pResetFilterButton);
    connect(m_pResetFilterButton, &QPushButton::clicked, this, &HDRBatchWindow::resetFilterClicked);
    // Seeds m_FilterText so that a finished edit that leaves the text as it was starts no rescan.
    m_FilterText = m_pTextFilterLineEdit->text();
}

void HDRBatchWindow::buildSeriesGroup(QVBoxLayout* column)
{
    m_SeriesTitle = tr("Bilder");
    m_pSeriesGroupBox = new QGroupBox(m_SeriesTitle, this);
    m_pSeriesGroupBox->setToolTip(wrappedTip(tr("Batch Einzelbildbereich")));
    column->addWidget(m_pSeriesGroupBox);
    auto* box = new QVBoxLayout(m_pSeriesGroupBox);
    m_pSeriesScrollArea = new QScrollArea(m_pSeriesGroupBox);
    m_pSeriesScrollArea->setAlignment(Qt::AlignTop);
    m_pSeriesScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pSeriesScrollArea->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    m_pSeriesScrollArea->setMinimumWidth(802);
    // 405 by default; setBrowserMode(1) replaces it with a height taken from the parent window.
    m_pSeriesScrollArea->setFixedHeight(405);
    box->addWidget(m_pSeriesScrollArea);
    // Created without a parent; setWidget makes the scroll area its parent.
    m_pSeriesList = new HDRBatchSeriesList;
    m_pSeriesScrollArea->setWidget(m_pSeriesList);
    m_pLayoutTimer = new QTimer(this);
    // addSeriesWidget starts the timer only while it is idle, so the first series of a batch sets
    // the 100 ms deadline and flushPendingSeries adds every series pending by then at once.
    m_pLayoutTimer->setSingleShot(true);
    m_pLayoutTimer->setInterval(100);
    connect(m_pLayoutTimer, &QTimer::timeout, this, &HDRBatchWindow::flushPendingSeries);
    // The count is read from m_SeriesWidgets' size when the update fires, at most once per 40 ms.
    m_pTitleUpdate = new CPacedUpdate(
        40.0, [this] { updateSeriesTitle(int(m_SeriesWidgets.size())); }, this);
}

HDRBatchWindow::~HDRBatchWindow()
{
    // Running threads must end before their objects go.
    cancelScan();
    stopPreviews();
    stopLoadThreads();
    // clearSeries runs after the threads are stopped; it stops the layout timer and deletes the
    // series widgets from last to first.
    clearSeries();
    delete g_pHoverPreviewLabel;
    g_pHoverPreviewLabel = nullptr;
    // The hover label pointer is only reset here, not deleted.
    g_pHoverLabel = nullptr;
}

void HDRBatchWindow::setBrowserMode(int mode)
{
    m_iBrowserMode = mode;
    // Other modes only store the value; nothing undoes what an earlier mode 1 changed.
    if (mode != 1)
        return;
    setWindowTitle(tr("Bilddaten-Browser"));
    m_pSourcePathLineEdit->setFixedWidth(627);
    m_pStatusLabel->show();
    m_pCloseBrowserButton->show();
    const QWidget* main = parentWidget();
    // A parent 800 pixels high gives 800 - 370 = 430; with no parent, or one under 635 high, the
    // floor of 265 applies.
    m_pSeriesScrollArea->setFixedHeight(std::max(265, (main ? main->height() : 0) - 370));
}

void HDRBatchWindow::setStatus(const QString& text) { m_pStatusLabel->setText(text); }

void HDRBatchWindow::updateSeriesTitle(int count)
{
    // A negative count, as clearSeries passes, shows the bare title; a count of 12 appends ": 12".
    m_pSeriesGroupBox->setTitle(count < 0 ? m_SeriesTitle : m_SeriesTitle + QStringLiteral(": %1").arg(count));
}
