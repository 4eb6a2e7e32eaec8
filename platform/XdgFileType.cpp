/*
 * Registers a file type for the current user. It reads the installed shared-mime-info glob files
 * to find which types already own the pattern, then builds the XML package, the optional PNG icon
 * and the desktop entry. Each file is written only when its bytes differ from what is on disk.
 * registerXdgFileType writes them in order and stops at the first failure. Afterwards it runs the
 * database update tools only for the package and entry files that actually changed.
 */
#include "XdgFileType.h"

#include "engine/MP_WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamWriter>

namespace Platform {

namespace {

// The timeout is ten seconds per tool. The result is ignored whether the tool finishes or times
// out.
constexpr int kToolTimeoutMs = 10000;

QStringList xdgDataDirs()
{
    QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dirs.isEmpty())
        dirs = QStringLiteral("/usr/local/share:/usr/share");
    // The user's own folder comes first, so its owners precede the system ones in the list.
    QStringList all{xdgDataHome()};
    all += dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return all;
}

// The owners of a pattern in one database file: "weight:type:glob[:flags]"
// lines in globs2, "type:glob" lines in globs.
QStringList ownersIn(const QString& path, const QString& glob, bool weighted)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList owners;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char(':'));
        // For a weighted line such as "50:text/plain:*.txt", fields[1] is the type and fields[2]
        // the glob. Unweighted lines shift both left by one.
        const int first = weighted ? 1 : 0;
        // Lines with too few fields never match. Globs are compared case-insensitively.
        if (fields.size() > first + 1 && fields[first + 1].compare(glob, Qt::CaseInsensitive) == 0)
            owners << fields[first];
    }
    return owners;
}

QStringList globOwners(const QString& glob)
{
    QStringList owners;
    for (const QString& dir : xdgDataDirs()) {
        owners += ownersIn(dir + QStringLiteral("/mime/globs2"), glob, true);
        owners += ownersIn(dir + QStringLiteral("/mime/globs"), glob, false);
    }
    // removeDuplicates keeps the first occurrence, so the search order of the folders is
    // preserved.
    owners.removeDuplicates();
    return owners;
}

bool sameBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Comparing sizes first avoids reading a file whose length already differs.
    return file.open(QIODevice::ReadOnly) && file.size() == bytes.size() && file.readAll() == bytes;
}

// 1 written, 0 unchanged, -1 failed.
int writeIfChanged(const QString& path, const QByteArray& bytes)
{
    if (sameBytes(path, bytes))
        return 0;
    // mkpath creates any missing parent folders before the write.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !MP_WriteFileWhole(path, bytes))
        return -1;
    return 1;
}

void runTool(const QString& name, const QString& folder)
{
    const QString program = QStandardPaths::findExecutable(name);
    // A tool that is not on PATH is silently skipped.
    if (program.isEmpty())
        return;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, {folder});
    process.waitForFinished(kToolTimeoutMs);
}

QString escapeDesktopString(QString text)
{
    // Backslashes are doubled first, so the escapes added after them are not doubled again.
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    text.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    text.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return text;
}

}  // namespace

QString xdgDataHome()
{
    const QString home = qEnvironmentVariable("XDG_DATA_HOME");
    if (!home.isEmpty() && QDir::isAbsolutePath(home))
        return home;
    // XDG_DATA_HOME is ignored when it is unset or relative.
    return QDir::homePath() + QStringLiteral("/.local/share");
}

QString mimePackagePath(const SXdgFileType& type)
{
    QString name = type.mimeType;
    // Slashes become dashes, so "text/x-demo" gives "text-x-demo.xml".
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    return xdgDataHome() + QStringLiteral("/mime/packages/") + name + QStringLiteral(".xml");
}

QString desktopEntryPath(const SXdgFileType& type)
{
    return xdgDataHome() + QStringLiteral("/applications/") + type.desktopFileName;
}

namespace {

// The width of a PNG picture from its header, 0 when it is no PNG.
int pngWidth(const QByteArray& png)
{
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    // The PNG needs its 8-byte signature, the IHDR chunk type at offset 12, and the big-endian
    // width at offsets 16 to 19.
    if (png.size() < 24 || !png.startsWith(QByteArray(kSignature, 8)) || png.mid(12, 4) != "IHDR")
        return 0;
    const auto byte = [&png](int i) { return uint32_t(uint8_t(png[i])); };
    const uint32_t width = byte(16) << 24 | byte(17) << 16 | byte(18) << 8 | byte(19);
    // Bytes 00 00 01 00 give a width of 256, hence the folder "256x256". Widths of 0 or above 1024
    // read as no PNG.
    return width > 0 && width <= 1024 ? int(width) : 0;
}

// An icon needs both a name and a PNG with a readable width. Otherwise no file refers to it.
bool hasIcon(const SXdgFileType& type) { return !type.iconName.isEmpty() && pngWidth(type.iconPng) > 0; }

}  // namespace

QString iconPath(const SXdgFileType& type)
{
    if (!hasIcon(type))
        return QString();
    return xdgDataHome() + QStringLiteral("/icons/hicolor/%1x%1/apps/").arg(pngWidth(type.iconPng)) +
           type.iconName +
           QStringLiteral(".png");
}

QString globOwner(const QString& glob)
{
    const QStringList owners = globOwners(glob);
    // The first owner comes from the earliest folder in the search order, starting with the user's
    // own.
    return owners.isEmpty() ? QString() : owners.first();
}

QByteArray mimePackageText(const SXdgFileType& type, bool claimGlob)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("mime-info"));
    xml.writeDefaultNamespace(
        QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
    xml.writeStartElement(QStringLiteral("mime-type"));
    xml.writeAttribute(QStringLiteral("type"), type.mimeType);
    xml.writeTextElement(QStringLiteral("comment"), type.comment);
    if (hasIcon(type)) {
        xml.writeEmptyElement(QStringLiteral("icon"));
        xml.writeAttribute(QStringLiteral("name"), type.iconName);
    }
    if (claimGlob) {
        xml.writeEmptyElement(QStringLiteral("glob"));
        xml.writeAttribute(QStringLiteral("pattern"), type.glob);
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

QString quotedExecArgument(const QString& path)
{
    QString quoted;
    for (const QChar c : path) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    // Percent signs are doubled so the entry's field codes do not expand them. The path /a/$x%
    // becomes "/a/\$x%%".
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QByteArray desktopEntryText(const SXdgFileType& type)
{
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\n");
    text += QStringLiteral("Name=") + escapeDesktopString(type.applicationName) + QLatin1Char('\n');
    text += QStringLiteral("Comment=") + escapeDesktopString(type.comment) + QLatin1Char('\n');
    // The quoted argument is escaped once more as a string value, so the path /a/$x% ends up as
    // "/a/\\$x%%" in the file.
    text += QStringLiteral("Exec=") + escapeDesktopString(quotedExecArgument(type.executablePath)) +
            QStringLiteral(" %f\n");
    if (hasIcon(type))
        text += QStringLiteral("Icon=") + escapeDesktopString(type.iconName) + QLatin1Char('\n');
    // The type is written unescaped, followed by the semicolon that ends the list.
    text += QStringLiteral("MimeType=") + type.mimeType + QStringLiteral(";\n");
    text += QStringLiteral("Terminal=false\nNoDisplay=true\n");
    return text.toUtf8();
}

QString registerXdgFileType(const SXdgFileType& type)
{
    const QStringList owners = globOwners(type.glob);
    bool claim = true;
    for (const QString& owner : owners)
        claim = claim && owner == type.mimeType;

    const QString package = mimePackagePath(type);
    const int packageWritten = writeIfChanged(package, mimePackageText(type, claim));
    // On a failure the later files are not attempted, and no tool runs.
    if (packageWritten < 0)
        return package;
    const QString icon = iconPath(type);
    if (!icon.isEmpty() && writeIfChanged(icon, type.iconPng) < 0)
        return icon;
    const QString entry = desktopEntryPath(type);
    const int entryWritten = writeIfChanged(entry, desktopEntryText(type));
    if (entryWritten < 0)
        return entry;
    // Only a changed package or entry triggers its tool. An icon that changed alone triggers none.
    if (packageWritten > 0)
        runTool(QStringLiteral("update-mime-database"), xdgDataHome() + QStringLiteral("/mime"));
    if (entryWritten > 0)
        runTool(QStringLiteral("update-desktop-database"),
                xdgDataHome() + QStringLiteral("/applications"));
    return QString();
}

}  // namespace Platform
