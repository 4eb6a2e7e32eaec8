// Shared pieces of the shell tests: the application object on the offscreen
// platform with HOME and the XDG folders in a temporary folder.
#pragma once

#include <QString>

#include <ostream>

namespace AppTest {

// The temporary folder that HOME and the XDG folders point at.
QString homeFolder();
// The per-user program folder below it, ending with "/".
QString settingsFolder();
// Removes everything below the home folder (between tests).
void clearHome();
// Writes a file with the given bytes, creating its folder.
bool writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

}  // namespace AppTest

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
