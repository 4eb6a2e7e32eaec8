/*
 * Tests the HDRCollapsible section. A press on the header toggles expansion: widgets added as
 * collapsible are hidden, an added layout's margins drop to zero and are later restored, the main
 * layout's bottom margin changes, and the arrow icon name flips. setExpanded emits collapse on
 * every call. setCollapsible(false) forces the section open, hides the arrow, drops the hover
 * style and ignores presses; it remembers the collapsed state and restores it when collapsing is
 * allowed again. The changed flag appends "_Changed" to the arrow icon name.
 */
#include "GUI/HDRCollapsible.h"

#include "GuiTestEnvironment.h"
#include "WidgetTestHelpers.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace GuiTest;

namespace {

// The folding label is added with (true, true) and hides on collapse; the staying label is added
// with (true, false) and stays. The row layout gets non-zero margins so that saving and restoring
// them is visible.
struct Section
{
    HDRCollapsible section;
    QLabel* folding = new QLabel("folding");
    QLabel* staying = new QLabel("staying");
    QHBoxLayout* rows = new QHBoxLayout;
    Section()
    {
        section.setTitle("Titel");
        section.addWidget(folding, true, true);
        section.addWidget(staying, true, false);
        rows->setContentsMargins(3, 4, 5, 6);
        section.addLayout(rows, true);
        section.show();
        // The section is shown and exposed so that isVisible reflects the folding.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&section));
    }
    // Only a press is sent; the header must react to it without a release.
    void clickHeader() { sendMouse(section.header(), QEvent::MouseButtonPress, QPoint(2, 2)); }
};

}  // namespace

TEST(HDRCollapsible, HeaderClickFoldsAndUnfolds)
{
    Section s;
    QSignalSpy collapse(&s.section, &HDRCollapsible::collapse);
    EXPECT_EQ(s.section.titleLabel()->text(), QString("Titel"));
    EXPECT_FALSE(s.section.titleLabel()->styleSheet().contains("STYLE_"));
    s.clickHeader();
    EXPECT_FALSE(s.section.isExpanded());
    EXPECT_FALSE(s.folding->isVisible());
    EXPECT_TRUE(s.staying->isVisible());
    EXPECT_EQ(s.rows->contentsMargins(), QMargins(0, 0, 0, 0));
    // Collapsed, the main layout's margins are (11,2,11,2); expanded, they are (11,2,11,11).
    EXPECT_EQ(s.section.mainLayout()->contentsMargins(), QMargins(11, 2, 11, 2));
    EXPECT_EQ(s.section.arrowIconName(), QString("CollapsableArrowDown"));
    EXPECT_EQ(collapse.count(), 1);

    s.clickHeader();
    EXPECT_TRUE(s.folding->isVisible());
    EXPECT_EQ(s.rows->contentsMargins(), QMargins(3, 4, 5, 6));
    EXPECT_EQ(s.section.mainLayout()->contentsMargins(), QMargins(11, 2, 11, 11));
    EXPECT_EQ(s.section.arrowIconName(), QString("CollapsableArrowUp"));
    EXPECT_EQ(collapse.count(), 2);

    s.section.setExpanded(true);  // runs and signals even without a change
    EXPECT_EQ(collapse.count(), 3);
}

TEST(HDRCollapsible, NonCollapsibleSection)
{
    Section s;
    // Collapsed before it is made non-collapsible, so re-enabling below must bring back the
    // collapsed state.
    s.section.setExpanded(false);
    QSignalSpy collapse(&s.section, &HDRCollapsible::collapse);
    s.section.setCollapsible(false);
    EXPECT_TRUE(s.section.isExpanded());
    EXPECT_TRUE(s.folding->isVisible());
    EXPECT_FALSE(s.section.arrowLabel()->isVisible());
    EXPECT_FALSE(s.section.titleLabel()->styleSheet().contains("hover"));
    const int before = collapse.count();
    // Neither a header press nor setExpanded(false) may fold a non-collapsible section or emit.
    s.clickHeader();
    s.section.setExpanded(false);
    EXPECT_TRUE(s.section.isExpanded());
    EXPECT_EQ(collapse.count(), before);

    s.section.setCollapsible(false);  // same value: the remembered state stays
    s.section.setCollapsible(true);
    EXPECT_FALSE(s.section.isExpanded());
    EXPECT_TRUE(s.section.arrowLabel()->isVisible());
    EXPECT_TRUE(s.section.titleLabel()->styleSheet().contains("QLabel:hover { color: #"));
}

TEST(HDRCollapsible, ChangedArrow)
{
    // The icon theme is process-wide, so it is saved here and restored at the end. The test
    // expects 16x16 arrow pixmaps under the silk theme.
    const QString theme = QIcon::themeName();
    QIcon::setThemeName("silk");
    Section s;
    const QImage up = s.section.arrowLabel()->pixmap().toImage();
    EXPECT_EQ(up.size(), QSize(16, 16));
    s.section.setExpanded(false);
    s.section.setChanged(true);
    EXPECT_EQ(s.section.arrowIconName(), QString("CollapsableArrowDown_Changed"));
    s.section.setExpanded(true);
    EXPECT_EQ(s.section.arrowIconName(), QString("CollapsableArrowUp_Changed"));
    const QImage changed = s.section.arrowLabel()->pixmap().toImage();
    EXPECT_EQ(changed.size(), QSize(16, 16));
    EXPECT_NE(changed, up);
    s.section.setChanged(false);
    EXPECT_EQ(s.section.arrowIconName(), QString("CollapsableArrowUp"));
    // Clearing the changed flag must give back exactly the original image.
    EXPECT_EQ(s.section.arrowLabel()->pixmap().toImage(), up);
    QIcon::setThemeName(theme);
}
