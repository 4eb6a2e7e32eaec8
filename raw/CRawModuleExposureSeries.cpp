/*
 * Shows a vertical strip of thumbnail tiles, one for each non-synthetic exposure in the current
 * exposure series. Clicking a tile selects it and emits SigUpdate; after populate the master
 * exposure starts selected. Thumbnails compute a preview only while part of them is on screen, and
 * scrolling emits SigUpdate when a tile still has a preview pending. The strip is hidden unless it
 * holds at least two tiles.
 */
#include "CRawModuleExposureSeries.h"

#include "GUI/StyleSheet.h"
#include "app/windows/WindowHelpers.h"
#include "model/CExposureSeries.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalMapper>
#include <QVBoxLayout>

#include <cmath>

namespace {

// A single function-local buffer that every exposure thumbnail returns from resultBuffer, so all
// of them compute into the same storage.
Helper::CGrowingBuffer<uint16_t>& thumbnailBuffer()
{
    static Helper::CGrowingBuffer<uint16_t> buffer;
    return buffer;
}

}  // namespace

CRawModuleExposureLabel::CRawModuleExposureLabel(CRawModuleExposure* tile)
    : CRawModuleLabel(tile, true), m_pExposure(tile)
{
    setFixedSize(160, 120);
}

Helper::CGrowingBuffer<uint16_t>& CRawModuleExposureLabel::resultBuffer()
{
    return thumbnailBuffer();
}

// Tiles scrolled out of view do not compute; OnSliderValueChanged asks for an update once pending
// tiles scroll into view.
bool CRawModuleExposureLabel::mayCalculate() const { return !visibleRegion().isEmpty(); }

void CRawModuleExposureLabel::updatePreview(bool changed, const SRawModuleData& values)
{
    // Passes the tile's exposure index, so each thumbnail shows its own exposure with the given
    // values.
    requestPreview(changed, m_pExposure->m_iExposureIndex, values);
}

void CRawModuleExposureLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Source composition replaces the pixels instead of blending them, so the background fill
    // fully clears the old frame.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QRect r = contentsRect();
    painter.fillRect(r, GUI::styleBackgroundColor());
    const QPixmap shown = pixmap();
    if (!shown.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        const QSize target = fitSizeToAspect(r.size(), shown.size());
        // The pixmap is centred in the contents area. For example, if fitSizeToAspect returns
        // 160x90 for a 160x120 area, dx is 0 and dy is round(30 / 2.0) = 15. Negative offsets are
        // clamped to 0.
        const int dx = std::max(0, int(std::lround((r.width() - target.width()) / 2.0)));
        const int dy = std::max(0, int(std::lround((r.height() - target.height()) / 2.0)));
        painter.drawPixmap(QRect(r.topLeft() + QPoint(dx, dy), target), shown);
    }
    if (m_pExposure->m_bSelected)
        paintSelectionFrame(painter);
    paintLabel(painter);
}

// Draws four nested one-pixel rings inside the contents rectangle. Rings 1 and 2 use the style's
// selection colour, and rings 0 and 3 are dark grey.
void CRawModuleExposureLabel::paintSelectionFrame(QPainter& painter)
{
    const QRect r = contentsRect();
    if (r.isEmpty())
        return;
    bool ok = false;
    // The colour is read as a hex number from the expanded STYLE_SELECTCOLOR value after removing
    // the '#'. If parsing fails, no frame is drawn.
    const uint colour = expandStyleSheet("STYLE_SELECTCOLOR").trimmed().remove('#').toUInt(&ok, 16);
    if (!ok)
        return;
    for (int i = 0; i < 4; ++i) {
        painter.setPen(
            QPen(i == 1 || i == 2 ? QColor::fromRgb(colour) : QColor(0x2E, 0x2E, 0x2E), 1));
        const QRect ring = r.adjusted(i, i, -i, -i);
        painter.drawLine(ring.topLeft(), ring.topRight());
        painter.drawLine(ring.topRight(), ring.bottomRight());
        painter.drawLine(ring.bottomRight(), ring.bottomLeft());
        painter.drawLine(ring.bottomLeft(), ring.topLeft());
    }
}

CRawModuleExposure::CRawModuleExposure(QWidget* strip) : QGroupBox(strip)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    m_pThumbnail = new CRawModuleExposureLabel(this);
    layout->addWidget(m_pThumbnail, 0, Qt::AlignHCenter);
    m_pMasterCaption =
        new QLabel(QCoreApplication::translate("CRawModuleExposure", "Masterbild"), this);
    layout->addWidget(m_pMasterCaption, 0, Qt::AlignLeft);
    // Starts as an empty tile; populate fills in its index and master flag afterwards.
    reset();
}

void CRawModuleExposure::reset()
{
    m_pThumbnail->clearPixmap();
    m_pThumbnail->resetCalculationState();
    m_bSelected = false;
    m_bMaster = false;
    // -1 means the tile is tied to no exposure, and updateTitle then leaves the title unchanged.
    m_iExposureIndex = -1;
    m_pMasterCaption->hide();
    setTitle("___EMPTY___");
}

void CRawModuleExposure::updateTitle()
{
    // Returns without changes when there is no current series, the index is out of range, or the
    // entry is null.
    const CExposureSeries* series = CExposureSeries::current();
    if (!series || m_iExposureIndex < 0 || m_iExposureIndex >= int(series->m_Exposures.size()) ||
        !series->m_Exposures[size_t(m_iExposureIndex)])
        return;
    const QString name = series->m_Exposures[size_t(m_iExposureIndex)]->FileName();
    // The title is shortened in the middle to fit the tile's width, with the full file name kept
    // in the tooltip. This depends on width, so the method also runs on every resize.
    setTitle(elideMiddleToWidth(name, "...", font(), width()));
    setToolTip(richToolTip(name));
}

void CRawModuleExposure::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit SigClicked();
    // Left clicks emit SigClicked, and the event still goes to the base class.
    QGroupBox::mousePressEvent(event);
}

void CRawModuleExposure::showEvent(QShowEvent* event)
{
    // The master caption's visibility is applied on show, because populate sets m_bMaster after
    // the tile is constructed.
    m_pMasterCaption->setVisible(m_bMaster);
    updateTitle();
    QGroupBox::showEvent(event);
}

void CRawModuleExposure::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    updateTitle();
}

CRawModuleExposureSeries::CRawModuleExposureSeries(QWidget* parent) : QScrollArea(parent)
{
    setFixedWidth(210);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    // Scrolling can bring tiles with pending previews into view, so every scroll position change
    // is checked.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
            &CRawModuleExposureSeries::OnSliderValueChanged);
    auto* inner = new QWidget;
    m_pLayout = new QVBoxLayout(inner);
    m_pLayout->setSizeConstraint(QLayout::SetFixedSize);
    setWidget(inner);
    m_pMapper = new QSignalMapper(this);
    // The mapper turns a tile's click into OnExposureClicked with the tile's position in the
    // strip.
    connect(m_pMapper, &QSignalMapper::mappedInt, this,
            &CRawModuleExposureSeries::OnExposureClicked);
}

// Must be called before populate, because populate makes the thumbnail connections using the
// receiver and slot string stored here.
void CRawModuleExposureSeries::setUpdateReceiver(QObject* receiver, const char* slot)
{
    m_pUpdateReceiver = receiver;
    m_pUpdateSlot = slot;
}

// Rebuilds the strip from scratch. The mapped position k is the tile's place in m_Exposures, which
// differs from the exposure index whenever null or synthetic exposures are skipped.
void CRawModuleExposureSeries::populate()
{
    clear();
    if (const CExposureSeries* series = CExposureSeries::current()) {
        for (size_t i = 0; i < series->m_Exposures.size(); ++i) {
            const CExposure* exposure = series->m_Exposures[i];
            if (!exposure || exposure->Synthetic)
                continue;
            auto* tile = new CRawModuleExposure(widget());
            tile->m_iExposureIndex = int(i);
            tile->m_bMaster = exposure->Master;
            if (m_pUpdateReceiver)
                connect(tile->m_pThumbnail, SIGNAL(SigUpdate(quint32)), m_pUpdateReceiver,
                        m_pUpdateSlot);
            m_pLayout->addWidget(tile);
            m_Exposures.append(tile);
        }
    }
    for (int k = 0; k < m_Exposures.size(); ++k) {
        m_pMapper->setMapping(m_Exposures[k], k);
        connect(m_Exposures[k], &CRawModuleExposure::SigClicked, m_pMapper,
                qOverload<>(&QSignalMapper::map));
        // Each master tile is selected in turn, so if several exposures are masters, the last one
        // stays selected.
        if (m_Exposures[k]->m_bMaster)
            select(k);
    }
    // With zero or one tile there is nothing to choose from, so the strip is hidden.
    setVisible(m_Exposures.size() > 1);
}

void CRawModuleExposureSeries::clear()
{
    while (!m_Exposures.isEmpty()) {
        CRawModuleExposure* tile = m_Exposures.front();
        // The mapping is removed before the tile is deleted, so the mapper holds no entry for a
        // deleted widget.
        m_pMapper->removeMappings(tile);
        m_pLayout->removeWidget(tile);
        m_Exposures.erase(m_Exposures.begin());
        delete tile;
    }
}

int CRawModuleExposureSeries::selectedIndex() const
{
    for (int k = 0; k < m_Exposures.size(); ++k)
        if (m_Exposures[k]->m_bSelected)
            return k;
    return -1;
}

// Positions out of range are ignored; otherwise exactly one tile ends up selected.
void CRawModuleExposureSeries::select(int position)
{
    if (position < 0 || position >= m_Exposures.size())
        return;
    for (CRawModuleExposure* tile : m_Exposures)
        tile->m_bSelected = false;
    m_Exposures[position]->m_bSelected = true;
}

void CRawModuleExposureSeries::scrollToSelected()
{
    const int k = selectedIndex();
    if (k < 0) {
        // With no selection, the strip scrolls to the top.
        verticalScrollBar()->setValue(verticalScrollBar()->minimum());
        return;
    }
    // From the bottom, ensureWidgetVisible scrolls back only as far as needed, so a tile above the
    // view ends up near the top edge with a 50-pixel margin.
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    ensureWidgetVisible(m_Exposures[k], 50, 50);
}

void CRawModuleExposureSeries::showEvent(QShowEvent* event)
{
    QScrollArea::showEvent(event);
    scrollToSelected();
}

void CRawModuleExposureSeries::updatePreviews(bool changed, const SRawModuleData& values)
{
    // A hidden strip requests no previews.
    if (!isVisible())
        return;
    for (CRawModuleExposure* tile : m_Exposures)
        tile->m_pThumbnail->updatePreview(changed, values);
}

void CRawModuleExposureSeries::OnExposureClicked(int position)
{
    select(position);
    emit SigUpdate(5);
}

// A single SigUpdate is enough, however many thumbnails are pending.
void CRawModuleExposureSeries::OnSliderValueChanged(int)
{
    for (CRawModuleExposure* tile : m_Exposures)
        if (tile->m_pThumbnail->isPending()) {
            emit SigUpdate(4);
            return;
        }
}
