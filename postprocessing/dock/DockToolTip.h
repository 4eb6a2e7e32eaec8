// The dock's tool tips: the translated text as a heading paragraph.
#pragma once

#include <QString>

inline QString wrappedTip(const QString& text)
{
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}
