// Makes the library's compiled-in resources (cursors, style templates)
// available; safe to call any number of times.
#pragma once

#include <QString>

void initGuiResources();

// Reads a text resource whole (empty when it cannot be opened).
QString readTextResource(const QString& path);
