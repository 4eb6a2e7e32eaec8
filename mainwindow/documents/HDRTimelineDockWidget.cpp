/*
 * A dock at the bottom of the window showing undo points as a horizontal strip of boxes, each
 * holding a thumbnail label and load and delete buttons. Four lists keep one widget per entry at
 * the same index, which is the index passed to the host and to userUndoFolder; m_iHighestEntry
 * follows the newest index. Clicks and hovers find their entry by looking up the sender in these
 * lists, and the host does the loading and deleting.
 */
#include "HDRTimelineDockWidget.h"

#include "ITimelineHost.h"
#include "ProjectPaths.h"
#include "UndoCanvas.h"
#include "UndoFolders.h"

#include "GUI/CThreadSafePixmap.h"
#include "GUI/HDRExposureLabel.h"
#include "GUI/Progress.h"
#include "engine/MP_NamedFile.h"
#include "engine/analysis/views/MP_Display.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>

#include <cstring>

namespace {

// The displayed size of each thumbnail label; the pixmap is built at the thumbnail's own size and
// scaled to this by setScaledContents.
constexpr int kThumbWidth = 160;
constexpr int kThumbHeight = 120;
constexpr int kButtonSize = 24;
// GB in the title means 2^30 bytes.
constexpr double kBytesPerGB = 1073741824.0;

// Gives the free functions below tr() under the HDRTimelineDockWidget translation context.
struct STimelineText {
    Q_DECLARE_TR_FUNCTIONS(HDRTimelineDockWidget)
};

QString toolTipText(const QString& text) { return "<H4><p>" + text + "</p></H4><p></p>"; }

// Bytes of the regular files below the folder; links are not followed.
qint64 folderBytes(const QString& folder)
{
    qint64 bytes = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        if (!info.isSymLink()) {
            bytes += info.size();
        }
    }
    return bytes;
}

QPixmap thumbnailPixmap(const QByteArray& data, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // Six bytes per pixel, three 16-bit RGB samples. Data shorter than width × height × 6, e.g.
    // under 115200 bytes for 160 × 120, is shown as plain grey instead of being read past its end.
    const qsizetype needed = qsizetype(width) * height * 6;
    if (data.size() < needed) {
        image.fill(QColor(128, 128, 128));
    } else {
        std::vector<uint32_t> argb(size_t(width) * size_t(height));
        MP_RGB48ToARGB32(width, height, reinterpret_cast<const uint16_t*>(data.constData()), argb.data());
        for (int y = 0; y < height; ++y) {
            std::memcpy(image.scanLine(y), argb.data() + size_t(y) * size_t(width), size_t(width) * 4);
        }
    }
    CThreadSafePixmap pixmap(&image);
    return pixmap.pixmap;
}

}  // namespace

// Example: base "Timeline", 3 entries, 1.5 GB used and 40 GB free give "Timeline - 3 Undo-Einträge
// - 1.50 GB (40.00 GB verfügbar)". No entries give the base alone; a usage of 0 drops the size
// part, a negative free value the free part.
QString timelineTitle(const QString& base, int entries, double usageGB, double freeGB)
{
    QString title = base;
    if (entries <= 0) {
        return title;
    }
    title +=
        QString::asprintf(" - %d ", entries) +
        (entries == 1 ? STimelineText::tr("Undo-Eintrag") : STimelineText::tr("Undo-Einträge"));
    if (usageGB > 0) {
        title += QString::asprintf(" - %.2f GB ", usageGB);
    }
    if (freeGB >= 0) {
        title += QString::asprintf("(%.2f GB ", freeGB) + STimelineText::tr("verfügbar") + ")";
    }
    return title;
}

// Centres the preview on the window with 20 pixels of width and 30 of height added around it.
// Example: window at 0,0 sized 1000 × 800, preview 320 × 240: cx 500, cy 400, point (330, 265).
QPoint timelineHoverPoint(const QRect& window, const QSize& preview)
{
    const int cx = window.left() + (window.right() - window.left() + 1) / 2;
    const int cy = window.top() + (window.bottom() - window.top() + 1) / 2;
    return QPoint(cx - (preview.width() + 20) / 2, cy - (preview.height() + 30) / 2);
}

HDRTimelineDockWidget::HDRTimelineDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : QDockWidget(title, parent, flags), m_sBaseTitle(title)
{
    setAllowedAreas(Qt::BottomDockWidgetArea);
    setFeatures(DockWidgetClosable | DockWidgetMovable | DockWidgetFloatable);
    setContentsMargins(0, 0, 0, 0);
    setMinimumWidth(640);
    setFixedHeight(188);
    m_pScrollArea = new QScrollArea(this);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_pScrollArea->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    m_pScrollArea->setWidgetResizable(true);
    m_pStripWidget = new QWidget(m_pScrollArea);
    m_pRowLayout = new QHBoxLayout(m_pStripWidget);
    m_pRowLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pScrollArea->setWidget(m_pStripWidget);
    setWidget(m_pScrollArea);
    m_vEntryLabels.reserve(100);
    m_vLoadButtons.reserve(100);
    m_vDeleteButtons.reserve(100);
    m_vEntryBoxes.reserve(100);
    updateTitle();
}

void HDRTimelineDockWidget::closeEvent(QCloseEvent* event)
{
    emit SigClosed();
    QDockWidget::closeEvent(event);
}

QPushButton* HDRTimelineDockWidget::makeButton(const char* icon, const QString& tip)
{
    auto* button = new QPushButton(this);
    button->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
    button->setToolTip(toolTipText(tip));
    button->setFixedSize(kButtonSize, kButtonSize);
    button->setCheckable(false);
    return button;
}

// Appends one box at the end of the strip and one element to each of the four lists;
// m_iHighestEntry takes the index given, not the count of entries.
void HDRTimelineDockWidget::addEntry(const QByteArray& thumbnail, int width, int height, int index,
                                     const QString& text, bool updateTitle)
{
    auto* box = new QGroupBox(text, this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(1, 1, 1, 1);
    m_pRowLayout->addWidget(box);
    m_vEntryBoxes.append(box);

    auto* label = new HDRExposureLabel(this);
    label->setFixedSize(kThumbWidth, kThumbHeight);
    label->setPixmap(thumbnailPixmap(thumbnail, width, height));
    label->setScaledContents(true);
    label->m_iBorderWidth = 2;
    label->m_bIgnoreClicks = true;
    row->addWidget(label);
    connect(label, &HDRExposureLabel::entered, this, &HDRTimelineDockWidget::labelEntered);
    connect(label, &HDRExposureLabel::left, this, &HDRTimelineDockWidget::labelLeft);
    m_vEntryLabels.append(label);

    auto* buttons = new QVBoxLayout();
    QPushButton* load =
        makeButton("TimelineLoad", STimelineText::tr("tooltip Timeline-Punkt einladen"));
    QPushButton* remove =
        makeButton("TimelineDelete", STimelineText::tr("tooltip Timeline-Punkt löschen"));
    buttons->addWidget(load, 0, Qt::AlignHCenter | Qt::AlignTop);
    buttons->addWidget(remove, 0, Qt::AlignHCenter | Qt::AlignBottom);
    row->addLayout(buttons);
    connect(load, &QPushButton::clicked, this, &HDRTimelineDockWidget::loadButtonClicked);
    connect(remove, &QPushButton::clicked, this, &HDRTimelineDockWidget::deleteButtonClicked);
    m_vLoadButtons.append(load);
    m_vDeleteButtons.append(remove);

    // The new entry becomes the only highlighted one.
    clearSelection();
    label->setHighlighted(true);
    scrollToNewest();
    m_iHighestEntry = index;
    if (updateTitle) {
        // The parameter updateTitle hides the member function, hence this->. Passing false spares
        // the title, which sums the undo folders on disk, for callers that add many entries.
        this->updateTitle();
    }
}

void HDRTimelineDockWidget::scrollToNewest()
{
    // The strip is resized and pending events processed first so that the scroll bar's maximum
    // already covers the new box.
    m_pStripWidget->adjustSize();
    QCoreApplication::processEvents();
    QScrollBar* bar = m_pScrollArea->horizontalScrollBar();
    bar->setValue(bar->maximum());
}

// Only asks the host to delete the point; the strip is not touched here. pruneUndoPoints tells
// whether the delete took effect by whether m_iHighestEntry fell.
int HDRTimelineDockWidget::deleteEntry(int index)
{
    if (m_pHost) {
        m_pHost->deleteUndoPoint(index);
    }
    return 0;
}

// Removes one entry's widgets from all four lists at the same index, so the lists stay aligned;
// later entries move down one index.
void HDRTimelineDockWidget::removeEntry(int index)
{
    if (index < 0 || index >= entryCount()) {
        return;
    }
    delete m_vEntryLabels.takeAt(index);
    delete m_vLoadButtons.takeAt(index);
    delete m_vDeleteButtons.takeAt(index);
    delete m_vEntryBoxes.takeAt(index);
    --m_iHighestEntry;
    updateTitle();
}

void HDRTimelineDockWidget::clearEntries()
{
    // With m_bKeepEntries set, one clear leaves the widgets in place but still resets the highest
    // index and the flag, so the next clear removes them.
    if (!m_bKeepEntries) {
        qDeleteAll(m_vEntryLabels);
        qDeleteAll(m_vLoadButtons);
        qDeleteAll(m_vDeleteButtons);
        qDeleteAll(m_vEntryBoxes);
        m_vEntryLabels.clear();
        m_vLoadButtons.clear();
        m_vDeleteButtons.clear();
        m_vEntryBoxes.clear();
    }
    m_iHighestEntry = -1;
    m_bKeepEntries = false;
    updateTitle();
}

void HDRTimelineDockWidget::clearSelection()
{
    for (HDRExposureLabel* label : m_vEntryLabels) {
        label->setHighlighted(false);
    }
}

void HDRTimelineDockWidget::highlightEntry(int index)
{
    if (HDRExposureLabel* label = m_vEntryLabels.value(index)) {
        label->setHighlighted(true);
    }
}

// Sums the undo folders 0 .. m_iHighestEntry on disk, in GB.
double HDRTimelineDockWidget::undoDiskUsage() const
{
    qint64 bytes = 0;
    for (int i = 0; i <= m_iHighestEntry; ++i) {
        bytes += folderBytes(userUndoFolder(i));
    }
    return double(bytes) / kBytesPerGB;
}

int HDRTimelineDockWidget::undoPointsToPrune(int allowed, double minFreeGB) const
{
    const double free = m_pHost ? m_pHost->freeUndoSpaceGB() : -1.0;
    return ::undoPointsToPrune(undoDiskUsage(), free, m_iHighestEntry, allowed, minFreeGB);
}

// Deletes the oldest point, index 0, again and again, measuring usage and free space afresh each
// round. It stops once free space reaches minFreeGB with at most `allowed` points, once one point
// is left, when usage or free space is not positive, or when a delete fails. Example: allowed 3,
// highest 5, enough space: three deletes leave highest 2. `expected` only scales the progress.
void HDRTimelineDockWidget::pruneUndoPoints(int allowed, double minFreeGB, int expected)
{
    if (expected < 1 || !m_pHost) {
        return;
    }
    for (int k = 1;; ++k) {
        const double usage = undoDiskUsage();
        const double free = m_pHost->freeUndoSpaceGB();
        const int highest = m_iHighestEntry;
        if (usage <= 0 || free <= 0 || (free >= minFreeGB && highest < allowed) || highest < 1) {
            break;
        }
        deleteEntry(0);
        if (m_iHighestEntry >= highest) {
            break;  // the oldest point could not be deleted
        }
        progressFraction(17, float(k) / float(expected));
    }
    progressFraction(17, 1.0f);
}

void HDRTimelineDockWidget::updateTitle()
{
    const int entries = entryCount();
    const double usage = entries > 0 ? undoDiskUsage() : 0.0;
    const double free = entries > 0 && m_pHost ? m_pHost->freeUndoSpaceGB() : -1.0;
    setWindowTitle(timelineTitle(m_sBaseTitle, entries, usage, free));
}

void HDRTimelineDockWidget::adjustFloatingDockSize(bool shrink)
{
    if (isFloating() && shrink) {
        adjustSize();
    }
}

QString HDRTimelineDockWidget::entryText(int index) const
{
    const QGroupBox* box = m_vEntryBoxes.value(index);
    return box ? box->title() : QString();
}

QString HDRTimelineDockWidget::hoverText(int index) const
{
    if (index < 0 || index >= entryCount()) {
        return QString();
    }
    const QString folder = userUndoFolder(index);
    QString picture = folder + "/undo.png";
    if (!QFileInfo::exists(picture)) {
        picture = folder + "/undo.jpg";
    }
    const QString title = "<H3>" + entryText(index).toHtmlEscaped() + "<br/>" + "</H3>";
    // The tool tip reads the picture it names; one not to be read is left out.
    if (MP_IsRefusedNamedFile(picture, kMaxUndoPictureBytes)) {
        return title;
    }
    // toHtmlEscaped leaves single quotes alone, so they are replaced too: the src attribute is in
    // single quotes and a quote in the path would end it.
    return title + "<img src = '" + picture.toHtmlEscaped().replace('\'', "&#39;") + "'" + ">";
}

void HDRTimelineDockWidget::labelEntered()
{
    // The entry is the one whose label sent the signal; a sender not in the list gives -1 and is
    // ignored.
    const int index = m_vEntryLabels.indexOf(qobject_cast<HDRExposureLabel*>(sender()));
    if (index < 0 || !m_pHost) {
        return;
    }
    const QPoint at = timelineHoverPoint(m_pHost->mainWindowGeometry(), m_pHost->hoverPreviewSize());
    QToolTip::showText(at, hoverText(index), m_vEntryLabels[index]);
}

void HDRTimelineDockWidget::labelLeft() {}

void HDRTimelineDockWidget::loadButtonClicked()
{
    const int index = m_vLoadButtons.indexOf(qobject_cast<QPushButton*>(sender()));
    // The entry is highlighted only when the host reports the point was read; otherwise the
    // highlight stays where it was.
    if (index < 0 || !m_pHost || !m_pHost->readUndoSnapshot(index)) {
        return;
    }
    clearSelection();
    highlightEntry(index);
}

void HDRTimelineDockWidget::deleteButtonClicked()
{
    const int index = m_vDeleteButtons.indexOf(qobject_cast<QPushButton*>(sender()));
    if (index < 0 || !m_pHost) {
        return;
    }
    // The confirmation is asked only when the host's safety prompts are on; answering no keeps the
    // point.
    if (m_pHost->safetyPromptsEnabled() &&
        !m_pHost->askQuestion(
            STimelineText::tr("Löschen eines Undo-Punktes"),
            STimelineText::tr("Soll dieser Undo-Punkt wirklich gelöscht werden?"))) {
        return;
    }
    deleteEntry(index);
}
