/*
 * Exercises the geometry painter as a modeless window over a flat 300 x 200 picture, wired to a
 * geometry picker whose valueUpdated signal is counted. The fixture fakes the mouse entering and
 * leaving through the host's cursor position, because the overlay and the shortcuts act only while
 * the mouse is inside. The tests cover button states, overlay brightness, shortcut blocking, the
 * reset prompt, the strength menu and sliders, Show's return value, and keeping the last picture
 * while the engine is busy or the picture size changes.
 */
#include "FakeViewsHost.h"

#include "views/CGeometryLabel.h"
#include "views/CGeometryPainter.h"
#include "views/HDRPositionPicker.h"

#include "GUI/HDRSlider.h"
#include "GUI/ShortcutSettings.h"
#include "engine/MP_State.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using ViewsTest::FakeViewsHost;

namespace {

// A painter shown without its modal loop over a flat mid-grey picture, the
// mouse inside.
struct PainterFixture {
    FakeViewsHost host;
    HDRPositionPicker picker{ePICKER_GEOMETRY, ""};
    CGeometryPainter painter;
    // Counts every picker update, so each test can assert how many edits reached the picker.
    QSignalSpy updates{&picker, &HDRPositionPicker::valueUpdated};

    PainterFixture()
    {
        host.setImage(300, 200, 0x8000);
        painter.setPicker(&picker);
        // The label's sets are loaded from the picker before the first show.
        painter.label()->sets().LoadFromPicker(&picker);
        painter.show();
        enter();
    }

    void enter()
    {
        // An enter event marks the mouse as inside the painter.
        QEnterEvent e(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
        QApplication::sendEvent(&painter, &e);
    }
    void leave(const QPoint& cursor)
    {
        // The leave handler checks the host cursor, so a cursor still over the window does not
        // count as leaving.
        host.cursor = cursor;
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(&painter, &e);
    }
    QImage picture() const { return painter.label()->pixmap().toImage(); }
    // A picture pixel of the label, given in label pixels.
    int red(const QPoint& labelPixel) const
    {
        // The picture sits 5 pixels into the label, so label pixels are moved back by (5, 5) to
        // index the pixmap.
        return qRed(picture().pixel(labelPixel - QPoint(5, 5)));
    }
};

}  // namespace

TEST(CGeometryPainter, ButtonStatesFollowTheSets)
{
    PainterFixture f;
    auto enabled = [&](const char* name) { return f.painter.button(name)->isEnabled(); };
    // With no sets, only adding and finishing are possible.
    EXPECT_FALSE(enabled("reset"));
    EXPECT_FALSE(enabled("invertAll"));
    EXPECT_FALSE(enabled("next"));
    EXPECT_FALSE(enabled("invert"));
    EXPECT_FALSE(enabled("duplicate"));
    EXPECT_FALSE(f.painter.slider(0)->isEnabled());
    EXPECT_TRUE(enabled("addPos"));
    EXPECT_TRUE(enabled("addNeg"));
    EXPECT_TRUE(enabled("finish"));

    f.painter.OnAddPos();
    f.painter.OnAddNeg();
    EXPECT_EQ(f.updates.count(), 2);  // one signal per edit
    // The button and slider states catch up only on OnUpdate.
    f.painter.OnUpdate();
    EXPECT_TRUE(enabled("next"));
    EXPECT_TRUE(enabled("duplicate"));
    EXPECT_TRUE(f.painter.slider(2)->isEnabled());
    float direction = 0.0f;
    // Only the first slot is filled, so getGeometryValues reads just the direction of record 1,
    // the negative set, which the picker holds as 2.
    float* places[8] = {&direction};
    f.picker.getGeometryValues(places, 1);
    EXPECT_EQ(direction, 2.0f);

    // Inverting turns record 1 positive, stored as 1, and sends a single update.
    f.painter.OnInvertAll();
    f.picker.getGeometryValues(places, 1);
    EXPECT_EQ(direction, 1.0f);
    EXPECT_EQ(f.updates.count(), 3);
}

TEST(CGeometryPainter, OverlayShowsOnlyWhileTheMouseIsInside)
{
    PainterFixture f;
    f.painter.OnAddPos();
    f.painter.button("displayAll")->click();
    // The display-all button sets mode 2.
    EXPECT_EQ(f.painter.displayMode(), 2);
    const QRect p = f.painter.label()->sets().picture().rect();
    const QPoint centre = f.painter.label()->sets().set(0)->CenterPixel();
    const QPoint inside = centre + QPoint(9, 7);
    const QPoint outside = p.topLeft() + QPoint(3, 3);
    // Half brightness, lightened where the set acts (strength 0.5).
    EXPECT_EQ(f.red(outside), 32);
    EXPECT_GT(f.red(inside), 80);

    f.leave(f.painter.mapToGlobal(QPoint(-50, -50)));
    EXPECT_FALSE(f.painter.isMouseInside());
    // Once the mouse leaves, the picture returns to its plain value of 128 everywhere.
    EXPECT_EQ(f.red(outside), 128);
    EXPECT_EQ(f.red(inside), 128);
    const QImage shown = f.painter.label()->grab().toImage();
    EXPECT_EQ(qRed(shown.pixel(centre)), 128);  // no marker without the mouse

    f.enter();
    f.painter.button("displaySingle")->click();
    f.painter.label()->sets().DeselectAll();
    // With nothing hovered or selected, single mode darkens the whole picture, even where the set
    // acts.
    f.painter.OnUpdate();  // nothing hovered or selected: an empty overlay
    EXPECT_EQ(f.red(inside), 32);

    // A tool tip over the window is no leaving.
    f.leave(f.painter.mapToGlobal(QPoint(20, 20)));
    EXPECT_TRUE(f.painter.isMouseInside());
}

TEST(CGeometryPainter, ShortcutsLiveOnlyWhileTheMouseIsInside)
{
    const QString path = ViewsTest::writeHomeFile(
        "shortcuts-painter.ini", "[GeometryPainter]\nmoveLeft=Left\ndeleteSelected=Del\n");
    CShortcutSettings settings(path);
    PainterFixture f;
    // The mouse is made to leave before the shortcuts are set up, so they are created with their
    // signals blocked.
    f.leave(QPoint(-5000, -5000));
    f.painter.SetupShortcuts(&settings);
    // moveLeft yields three shortcuts (plain, Shift and Ctrl), and deleteSelected adds one.
    ASSERT_EQ(f.painter.shortcuts().size(), 4);  // moveLeft three times, deleteSelected
    for (QShortcut* s : f.painter.shortcuts())
        EXPECT_TRUE(s->signalsBlocked());
    // The second shortcut does not auto-repeat.
    EXPECT_FALSE(f.painter.shortcuts()[1]->autoRepeat());
    f.enter();
    for (QShortcut* s : f.painter.shortcuts())
        EXPECT_FALSE(s->signalsBlocked());

    f.painter.OnAddPos();
    CGeometry* g = f.painter.label()->sets().set(0);
    const QPoint c = g->CenterPixel();
    f.painter.OnMoveGeometry(4);  // Shift + left: 5 pixels
    EXPECT_EQ(g->CenterPixel(), c - QPoint(5, 0));
    // Puts the centre 2 pixels inside the left edge, then asks for Ctrl + left, a 10-pixel move,
    // which stops at the edge.
    g->SetCenterPixel(f.painter.label()->sets().picture().rect().topLeft() + QPoint(2, 50));
    f.painter.OnMoveGeometry(8);
    EXPECT_EQ(g->CenterPixel().x(), f.painter.label()->sets().picture().left());
}

TEST(CGeometryPainter, ResetAsksFirstUnlessPromptsAreOff)
{
    PainterFixture f;
    f.painter.OnAddPos();
    f.painter.OnAddPos();
    const int before = f.updates.count();
    f.host.answer = false;  // "Nein"
    // A "no" answer leaves both sets in place and sends no update.
    f.painter.OnReset();
    EXPECT_EQ(f.host.questions, 1);
    EXPECT_EQ(f.painter.label()->sets().UsedCount(), 2);
    EXPECT_EQ(f.updates.count(), before);

    // With prompts off, reset asks nothing, clears the sets and sends one update that zeroes the
    // whole picker block.
    f.host.prompts = false;
    f.painter.OnReset();
    EXPECT_EQ(f.host.questions, 1);
    EXPECT_EQ(f.painter.label()->sets().UsedCount(), 0);
    EXPECT_EQ(f.updates.count(), before + 1);
    SPickerBlock block;
    f.picker.copyValues(&block);
    for (float v : block.v)
        ASSERT_EQ(v, 0.0f);
}

TEST(CGeometryPainter, StrengthMenuAndSliders)
{
    PainterFixture f;
    QMenu* menu = f.painter.strengthMenu();
    // The menu has three strength entries, with the middle one checked at first.
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_FALSE(menu->actions()[0]->isChecked());
    EXPECT_TRUE(menu->actions()[1]->isChecked());
    // The returned menu is deleted by the caller here.
    delete menu;
    // OnContextmenu blocks in the popup's own loop, so the timer picks its first entry with Return
    // while the popup is open.
    QTimer::singleShot(0, [] {
        auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(open, nullptr);
        open->setActiveAction(open->actions()[0]);
        QTest::keyClick(open, Qt::Key_Return);
    });
    f.painter.OnContextmenu(0, QPoint(100, 300));
    EXPECT_FLOAT_EQ(f.painter.displayStrength(), 0.7f);

    f.painter.OnAddPos();  // the sliders take the new set's values
    // A new set loads its values into the sliders, showing 100 on slider 2.
    EXPECT_EQ(f.painter.slider(2)->value(), 100);
    f.painter.slider(1)->setValueNormalized(0.25f);
    const int before = f.updates.count();
    // Dragging a slider writes the set's sharpness right away but sends no picker update;
    // finishing the drag sends one.
    f.painter.OnSliderControlUpdated();
    EXPECT_FLOAT_EQ(f.painter.label()->sets().set(0)->values().sharpness.value, 0.25f);
    EXPECT_EQ(f.updates.count(), before);
    f.painter.OnSliderControlFinished();
    EXPECT_EQ(f.updates.count(), before + 1);
}

TEST(CGeometryPainter, ShowNeedsAPickerAndReturnsTrueWhenClosed)
{
    FakeViewsHost host;
    CGeometryPainter painter;
    // Without a picker, Show returns false at once.
    EXPECT_FALSE(painter.Show(nullptr, "Titel"));
    HDRPositionPicker picker(ePICKER_GEOMETRY, "");
    const float record[8] = {1, 0.1f, 0.1f, 0.5f, 0.5f, 1, 0.3f, 0.3f};
    // One record with direction 1 fills slot 0, so the painter opens with one set in use.
    picker.setGeometryPoints(record, 0);
    QTimer::singleShot(0, &painter, [&] {
        EXPECT_EQ(painter.label()->sets().UsedCount(), 1);
        painter.reject();  // the close button
    });
    // Closing by the user makes Show return true.
    EXPECT_TRUE(painter.Show(&picker, "Titel"));
    EXPECT_EQ(painter.picker(), &picker);
    QTimer::singleShot(0, &painter, [&] { painter.CloseControlled(); });
    // Closing through CloseControlled makes Show return false.
    EXPECT_FALSE(painter.Show(&picker, "Titel"));  // closed by the program, not the user
}

TEST(CGeometryPainter, BusyEngineOrChangedPictureKeepsTheLastPicture)
{
    PainterFixture f;
    // The pixmap's cache key shows whether a new picture was built.
    const qint64 before = f.painter.label()->pixmap().cacheKey();
    ASSERT_FALSE(f.painter.label()->pixmap().isNull());
    // While the engine is busy, OnUpdate keeps the old picture.
    MP_SetBusy(1);
    f.painter.OnAddPos();
    f.painter.OnUpdate();
    MP_SetBusy(0);
    EXPECT_EQ(f.painter.label()->pixmap().cacheKey(), before);
    // A picture whose size differs from the one shown is ignored; one of the original size
    // replaces the pixmap.
    f.host.setImage(301, 200, 0x8000);  // another size than when shown
    f.painter.OnUpdate();
    EXPECT_EQ(f.painter.label()->pixmap().cacheKey(), before);
    f.host.setImage(300, 200, 0x8000);
    f.painter.OnUpdate();
    EXPECT_NE(f.painter.label()->pixmap().cacheKey(), before);
}
