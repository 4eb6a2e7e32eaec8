/*
 * Content widget of a scroll area that stacks series rows itself, without a layout. appendRows
 * caches each row's size, placeRows sets every row's geometry and the list's fixed size, and
 * updateShownRows shows only the rows that intersect the viewport and hides the rest. Scrolling
 * arrives as Move events and viewport resizes arrive through an event filter. When a shown row's
 * size hint changes after its contents are built, the LayoutRequest that follows re-measures the
 * rows and places them again.
 */
#include "HDRBatchSeriesList.h"

#include <QEvent>
#include <QStyle>

#include <algorithm>

HDRBatchSeriesList::HDRBatchSeriesList(QWidget* parent)
    : QWidget(parent)
{
    placeRows();
}

void HDRBatchSeriesList::appendRows(const QVector<QWidget*>& rows)
{
    for (QWidget* row : rows) {
        if (row->parentWidget() != this)
            row->setParent(this);
        // Each row starts hidden and placeRows decides its visibility, so a row off screen is
        // never shown and never painted.
        row->hide();
        m_Rows.append({row, row->sizeHint().expandedTo(row->minimumSizeHint())});
    }
    placeRows();
}

void HDRBatchSeriesList::updateRowSizes(bool all)
{
    // Hidden rows are not built while hidden: unless the style changed, only
    // the shown ones can have a new size.
    bool changed = false;
    const auto update = [&](SRow& row) {
        const QSize size = row.widget->sizeHint().expandedTo(row.widget->minimumSizeHint());
        changed = changed || size != row.size;
        row.size = size;
    };
    if (all) {
        for (SRow& row : m_Rows)
            update(row);
    } else {
        for (const qsizetype i : m_ShownRows)
            update(m_Rows[i]);
    }
    if (changed)
        placeRows();
}

void HDRBatchSeriesList::removeAllRows()
{
    m_Rows.clear();
    m_ShownRows.clear();
    placeRows();
}

int HDRBatchSeriesList::spacing() const
{
    const int metric = style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, this);
    // A negative metric means the style leaves vertical spacing to layoutSpacing.
    if (metric >= 0)
        return metric;
    return style()->layoutSpacing(QSizePolicy::GroupBox, QSizePolicy::GroupBox, Qt::Vertical, nullptr, this);
}

void HDRBatchSeriesList::placeRows()
{
    const int left = style()->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, this);
    const int top = style()->pixelMetric(QStyle::PM_LayoutTopMargin, nullptr, this);
    const int right = style()->pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, this);
    const int bottom = style()->pixelMetric(QStyle::PM_LayoutBottomMargin, nullptr, this);
    const int gap = spacing();
    int width = 0;
    int y = top;
    // Walks from the last row to the first, so the most recently appended row sits at the top.
    // Example: top 9, bottom 9, gap 6 and three rows 70 high end with y = 231 and a list height of
    // 240.
    for (qsizetype i = m_Rows.size() - 1; i >= 0; --i) {
        const SRow& row = m_Rows[i];
        row.widget->setGeometry(left, y, row.size.width(), row.size.height());
        width = std::max(width, row.size.width());
        y += row.size.height() + (i > 0 ? gap : 0);
    }
    setFixedSize(left + width + right, y + bottom);
    updateShownRows();
}

void HDRBatchSeriesList::updateShownRows()
{
    const QWidget* viewport = parentWidget();
    // The viewport's area in the list's own coordinates: a list moved to (0, -500) inside a
    // viewport 400 high sees y from 500 to 899.
    const QRect view = viewport ? QRect(-pos(), viewport->size()) : rect();
    m_ShownRows.clear();
    for (qsizetype i = 0; i < m_Rows.size(); ++i) {
        QWidget* widget = m_Rows[i].widget;
        const bool wanted = widget->geometry().intersects(view);
        // Only rows whose state changes are toggled, so a scroll does not show again rows that are
        // already shown.
        if (wanted == widget->isHidden())
            widget->setVisible(wanted);
        if (wanted)
            m_ShownRows.append(i);
    }
}

bool HDRBatchSeriesList::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:  // the scroll area scrolls by moving the list
        updateShownRows();
        break;
    case QEvent::ParentChange:
        if (m_pWatchedViewport)
            m_pWatchedViewport->removeEventFilter(this);
        m_pWatchedViewport = parentWidget();
        if (m_pWatchedViewport)
            m_pWatchedViewport->installEventFilter(this);
        updateShownRows();
        break;
    case QEvent::LayoutRequest:  // a shown row's size hint changed (its contents were built)
        updateRowSizes(false);
        break;
    case QEvent::StyleChange:
        updateRowSizes(true);
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool HDRBatchSeriesList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pWatchedViewport && event->type() == QEvent::Resize)
        updateShownRows();
    return QWidget::eventFilter(watched, event);
}
