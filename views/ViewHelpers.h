// Small helpers the tool windows share: their rich tool tips, the engine's
// frame colours, the size of the primary screen, diagnostic lines, and the
// twelve move shortcuts (left, right, up, down by 1, with Shift by 5, with
// Ctrl by 10 pixels).
#pragma once

#include <QColor>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>

#include "app/windows/WindowHelpers.h"

class CShortcutSettings;
class QShortcut;
class QWidget;

// The engine's frame colour of the given type (MP_GetFrameColor), opaque.
QColor engineFrameColor(int type);
QSize primaryScreenSize();
void logLine(const QString& line);

// The step of move id 0..11 (a zero step for any other id).
QPoint keyMoveDelta(int id);
// Creates the move shortcuts of the settings' current group on the widget,
// each without auto-repeat, calling onMove with its id; returns those made.
QList<QShortcut*> createMoveShortcuts(CShortcutSettings* settings, QWidget* widget,
                                      const std::function<void(int)>& onMove);
