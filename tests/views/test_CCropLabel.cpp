/*
 * Checks the crop label's keyboard moves: how a move id maps to a pixel step, that a shortcuts
 * file turns into QShortcut children of the label, and that a square frame moved by keys stops at
 * the picture's right border.
 */
#include "FakeViewsHost.h"
#include "GUI/GuiTestEnvironment.h"

#include "views/CCropLabel.h"
#include "views/ViewHelpers.h"

#include "GUI/ShortcutSettings.h"

#include <QFile>
#include <QShortcut>
#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(CCropLabel, MoveKeysStepOneFiveAndTenPixelsAndStopAtTheBorder)
{
    struct Case {
        int id;
        QPoint delta;
    };
    // The ids come in fours: id % 4 picks left, right, up or down and id / 4 picks 1, 5 or 10
    // pixels, so 7 is five down and 8 is ten left; 12 and -1 lie outside and give no move.
    const Case cases[] = {{0, {-1, 0}}, {1, {1, 0}},   {2, {0, -1}},  {3, {0, 1}},  {5, {5, 0}},
                          {7, {0, 5}},  {8, {-10, 0}}, {11, {0, 10}}, {12, {0, 0}}, {-1, {0, 0}}};
    for (const Case& c : cases)
        EXPECT_EQ(keyMoveDelta(c.id), c.delta) << c.id;

    const QString path = ViewsTest::writeHomeFile("shortcuts-crop.ini",
                                                  "[CropWindow]\nmoveRight=Right\nmoveLeft=Left\n");
    CShortcutSettings settings(path);

    SCropData data;
    data.fAspectRatio = 1.0f;  // a square frame inside a wide picture
    CCropLabel label(nullptr, &data, 3);
    label.resize(412, 212);
    label.SetupShortcuts(&settings);
    const QList<QShortcut*> shortcuts = label.findChildren<QShortcut*>();
    ASSERT_EQ(shortcuts.size(), 6);  // two keys, each plain, with Shift and with Ctrl
    SRangedRect whole;
    whole.setValues(0.0f, 0.0f, 1.0f, 1.0f);
    label.SetImageArea(whole);  // picture (6, 6)-(405, 205)
    const CCropSelection* sel = label.selection();
    // The square frame takes the 200-pixel picture height and is centred in the 400-pixel width: 6
    // + (400 - 200) / 2 = 106.
    ASSERT_EQ(sel->frame().left(), 106);
    QSignalSpy updates(&label, &CCropLabel::SigUpdate);
    emit shortcuts[0]->activated();  // moveLeft
    EXPECT_EQ(sel->frame().left(), 105);
    // Id 9 is ten pixels right: 105 + 10 = 115.
    label.OnMoveSelection(9);  // Ctrl + right
    EXPECT_EQ(sel->frame().left(), 115);
    // Forty five-pixel steps ask for 200 pixels, more than the room left, so the frame halts with
    // its right edge on the picture's and its width kept.
    for (int i = 0; i < 40; ++i)
        label.OnMoveSelection(5);
    EXPECT_EQ(sel->frame().right(), 405);
    EXPECT_EQ(sel->frame().width(), 199);
    ASSERT_GT(updates.count(), 0);
    EXPECT_EQ(updates.last().at(0).toUInt(), 0u);
}
