/*
 * Tests the upward-stacking series list in a fixed-height scroll viewport. Fifty labels are
 * appended, then the pitch, x alignment and visibility are checked, before and after scrolling to
 * the bottom. Two more rows are then appended to check they take the top, and the list is emptied.
 */
#include "batch/browser/HDRBatchSeriesList.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A list of rows of 100 x 40 in a scroll area whose viewport shows 200
// pixels.
class SeriesListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Adding twice the frame width keeps the viewport exactly 200 pixels high; with the
        // horizontal bar off it takes no height.
        m_Area.setFixedSize(300, 200 + 2 * m_Area.frameWidth());
        m_pList = new HDRBatchSeriesList;
        m_Area.setWidget(m_pList);
        m_Area.show();
        append(50);
    }
    void append(int count)
    {
        QVector<QWidget*> rows;
        for (int i = 0; i < count; ++i) {
            // Each label's text is its index, and m_Rows keeps append order, so m_Rows[0] is the
            // oldest row.
            auto* row = new QLabel(QString::number(m_Rows.size()), m_pList);
            row->setFixedSize(100, 40);
            m_Rows.append(row);
            rows.append(row);
        }
        m_pList->appendRows(rows);
    }
    // The list moves up as the area scrolls, so its negated position is the viewport's top-left in
    // list coordinates.
    QRect view() const { return QRect(-m_pList->pos(), m_Area.viewport()->size()); }
    // Every row is shown exactly when it reaches into the viewport.
    void expectShownInViewOnly() const
    {
        int shown = 0;
        for (QWidget* row : m_Rows) {
            EXPECT_EQ(!row->isHidden(), row->geometry().intersects(view())) << row->y();
            shown += row->isHidden() ? 0 : 1;
        }
        // 200 pixels at a pitch of 40 hold five rows, or six when rows are cut at both edges.
        EXPECT_GE(shown, 4);
        EXPECT_LE(shown, 6);
    }

    QScrollArea m_Area;
    HDRBatchSeriesList* m_pList = nullptr;
    QVector<QWidget*> m_Rows;
};

TEST_F(SeriesListTest, RowsStackUpwardsAndOnlyTheVisibleOnesAreShown)
{
    ASSERT_EQ(m_pList->rowCount(), 50);
    // Later rows sit above earlier ones, so the pitch is the older row's y minus the newer one's.
    const int pitch = m_Rows[48]->y() - m_Rows[49]->y();
    EXPECT_GE(pitch, 40);
    for (int i = 0; i < 49; ++i) {
        EXPECT_EQ(m_Rows[i]->y() - m_Rows[i + 1]->y(), pitch) << i;
        EXPECT_EQ(m_Rows[i]->x(), m_Rows[49]->x());
        EXPECT_EQ(m_Rows[i]->size(), QSize(100, 40));
    }
    EXPECT_GT(m_pList->height(), m_Rows[0]->geometry().bottom());
    EXPECT_GE(m_pList->width(), 100);
    // The latest row at the top is in view, the first at the bottom is not.
    expectShownInViewOnly();
    EXPECT_FALSE(m_Rows[49]->isHidden());
    EXPECT_TRUE(m_Rows[0]->isHidden());

    // At the bottom the oldest row comes into view and the latest leaves it.
    m_Area.verticalScrollBar()->setValue(m_Area.verticalScrollBar()->maximum());
    expectShownInViewOnly();
    EXPECT_FALSE(m_Rows[0]->isHidden());
    EXPECT_TRUE(m_Rows[49]->isHidden());
}

TEST_F(SeriesListTest, NewRowsGoOnTopAndPushTheOthersDown)
{
    const int pitch = m_Rows[48]->y() - m_Rows[49]->y();
    const int top = m_Rows[49]->y();
    const int firstBefore = m_Rows[0]->y();
    append(2);
    EXPECT_EQ(m_pList->rowCount(), 52);
    // The two new rows take the top slots, and every older row moves down by two pitches.
    EXPECT_EQ(m_Rows[51]->y(), top);
    EXPECT_EQ(m_Rows[50]->y(), top + pitch);
    EXPECT_EQ(m_Rows[0]->y(), firstBefore + 2 * pitch);
    expectShownInViewOnly();

    m_pList->removeAllRows();
    EXPECT_EQ(m_pList->rowCount(), 0);
    EXPECT_LT(m_pList->height(), 40);
    // The labels are deleted here after removeAllRows, and m_Rows is cleared so nothing still
    // points at them.
    qDeleteAll(m_Rows);
    m_Rows.clear();
}

}  // namespace
