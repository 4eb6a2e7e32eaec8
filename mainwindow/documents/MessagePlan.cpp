/*
 * Sorts a message from outside into one load plan. planMessage removes the raw development switch
 * and turns backslashes into slashes. It then tries, in turn, a project ending, the ".lif" job
 * ending and the image endings in table order. pathEnds finds where an ending closes a path, and
 * splitPaths cuts the message there.
 */
#include "MessagePlan.h"

namespace {

const char* const kImageEndings[] = {
    ".ppm", ".pfm", ".jpg", ".jpe", ".jpeg", ".jif", ".tiff", ".tif", ".tif32", ".bmp", ".png", ".psd",
    ".pcx", ".tga", ".exr", ".hdr", ".cr2", ".crw", ".raf", ".fff", ".3fr", ".dng", ".kdc", ".dcr",
    ".mrw", ".nef", ".nrw", ".nrf", ".orf", ".rw2", ".raw", ".rwl", ".pef", ".srw", ".sr2", ".srf",
    ".arw", ".pcd", ".koa", ".iff", ".lbm", ".pict", ".pct", ".pic", ".sgi",
};

// Positions just after each occurrence of the ending that ends a path.
QList<int> pathEnds(const QString& lower, const QString& ending)
{
    QList<int> ends;
    // An occurrence counts only where a blank or the message end follows it, so ".tif" is not
    // found inside "a.tiff" and ".jpe" is not found inside "b.jpeg".
    for (int p = lower.indexOf(ending); p >= 0; p = lower.indexOf(ending, p + 1)) {
        const int end = p + int(ending.size());
        if (end == lower.size() || lower.at(end) == ' ') {
            ends << end;
        }
    }
    return ends;
}

// Cuts the message after each path end; the blank after a path goes too.
QStringList splitPaths(const QString& message, const QList<int>& ends)
{
    QStringList paths;
    int start = 0;
    // E.g. "/p/a.tif /p/b.tif" with ends 8 and 17 gives "/p/a.tif" and "/p/b.tif"; text after the
    // last end is not kept.
    for (int end : ends) {
        paths << message.mid(start, end - start);
        start = end + 1;
    }
    return paths;
}

}  // namespace

// Compared with case, unlike the image endings, which are compared in lower case.
bool isProjectPath(const QString& path)
{
    return path.endsWith(QLatin1String(".mirevalProject")) || path.endsWith(QLatin1String("UNUSED_STRING"));
}

SMessagePlan planMessage(const QString& given)
{
    SMessagePlan plan;
    QString message = given;
    // Every occurrence of the switch, with its blank, is removed before the paths are read.
    if (message.contains(QLatin1String("-rawdevelopment "))) {
        plan.rawDevelopment = true;
        message.remove(QLatin1String("-rawdevelopment "));
    }
    message.replace('\\', '/');
    if (message.isEmpty()) {
        return plan;
    }
    if (isProjectPath(message)) {
        plan.kind = EMessageKind::Project;
        plan.paths << message;
        return plan;
    }
    if (message.endsWith(QLatin1String(".lif"))) {
        plan.kind = EMessageKind::JobFile;
        plan.paths << message;
        return plan;
    }
    const QString lower = message.toLower();
    for (const char* e : kImageEndings) {
        const QString ending = QLatin1String(e);
        const QList<int> ends = pathEnds(lower, ending);
        // A single path that ends the message is taken whole, so blanks inside it do not split it,
        // e.g. "/my pics/x.jpg".
        if (ends.size() == 1 && lower.endsWith(ending)) {
            plan.kind = EMessageKind::OneImage;
            plan.paths << message;
            plan.fromPlugin = ending == QLatin1String(".ppm") || ending == QLatin1String(".pfm");
            return plan;
        }
        if (ends.size() >= 2) {
            plan.kind = EMessageKind::Images;
            plan.paths = splitPaths(message, ends);
            return plan;
        }
    }
    return plan;
}
