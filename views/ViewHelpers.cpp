/*
 * Collects small helpers: engine frame colours, the primary screen's size, diagnostics on stdout,
 * and twelve move shortcuts whose ids keyMoveDelta decodes.
 */
#include "ViewHelpers.h"

#include "engine/MP_State.h"

#include "GUI/ShortcutSettings.h"

#include <QGuiApplication>
#include <QList>
#include <QScreen>
#include <QShortcut>
#include <QWidget>

#include <cstdio>

QColor engineFrameColor(int type) { return QColor(QRgb(MP_GetFrameColor(type))); }

QSize primaryScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Falls back to 1920 by 1080 when no primary screen is reported.
    return screen ? screen->geometry().size() : QSize(1920, 1080);
}

void logLine(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

QPoint keyMoveDelta(int id)
{
    static const QPoint directions[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    static const int steps[3] = {1, 5, 10};
    if (id < 0 || id > 11)
        return QPoint();
    // id mod 4 picks the direction and id / 4 picks the step: id 9 gives right by 10, that is (10,
    // 0).
    return directions[id % 4] * steps[id / 4];
}

QList<QShortcut*> createMoveShortcuts(CShortcutSettings* settings, QWidget* widget,
                                      const std::function<void(int)>& onMove)
{
    QList<QShortcut*> made;
    const char* actions[4] = {"moveLeft", "moveRight", "moveUp", "moveDown"};
    const int modifiers[3] = {0, int(Qt::SHIFT), int(Qt::CTRL)};
    for (int m = 0; m < 3; ++m)
        for (int a = 0; a < 4; ++a) {
            QShortcut* s = settings->createShortcut(widget, actions[a], modifiers[m]);
            if (!s)
                continue;
            s->setAutoRepeat(false);
            // The id is 4 times the modifier row plus the direction, which matches keyMoveDelta's
            // decoding; shortcuts that the settings do not create are skipped.
            QObject::connect(s, &QShortcut::activated, widget,
                             [onMove, id = 4 * m + a] { onMove(id); });
            made << s;
        }
    return made;
}
