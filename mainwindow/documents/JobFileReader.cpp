/*
 * Reads a host plug-in's job file into an SJobFile and refuses the job unless it passes every
 * check. readJobFile reads at most kMaxJobFileBytes, streams the XML and hands each start element
 * to readElement, which fills the field of the same name. checkJob then requires that the job
 * file's folder is private and that the import and export folders are that very folder, and it
 * requires bare file names. Last, each image name is joined to the import folder and checked as a
 * file. The job is reset at the start of each call.
 */
#include "JobFileReader.h"

#include "OpenablePaths.h"

#include "engine/MP_NamedFile.h"
#include "mainwindow/MainWindowText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// ImageCount is clamped to this, so every image index below it has exactly four digits.
constexpr int kMaxJobImages = 9999;
// The largest a job file can be: 9999 image names of 255 bytes, each
// character escaped as "&amp;" at the most, beside the folders.
constexpr qint64 kMaxJobFileBytes = 16 * 1024 * 1024;
// The host name the filter plug-in writes; hostApplicationName maps it to the name the program
// shows.
const char* const kNeutralHost = "ImageEditorHost";

// Takes the element the reader stands on by its local name, wherever it is nested. A matched
// element is read to its end together with the text of its children, so the elements inside it are
// never visited. An unmatched element is left open, and the reader walks into its children. If one
// of the five string elements appears twice, the last text is kept.
void readElement(QXmlStreamReader& xml, SJobFile* job)
{
    const QString name = xml.name().toString();
    QString* fields[] = {&job->sourceApplication, &job->pluginType, &job->importPath, &job->exportPath,
                         &job->exportImage};
    const char* names[] = {"SourceApplication", "PluginType", "ImportPath", "ExportPath", "ExportImage"};
    for (int i = 0; i < 5; ++i) {
        if (name == QLatin1String(names[i])) {
            *fields[i] = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            return;
        }
    }
    if (name == QLatin1String("ImageCount")) {
        bool ok = false;
        const qlonglong count = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed().toLongLong(&ok);
        // A count that does not parse gives 0, so no images are taken. A count out of range is
        // clamped, e.g. "12000" gives 9999 and "-4" gives 0.
        job->imageCount = ok ? int(std::clamp<qlonglong>(count, 0, kMaxJobImages)) : 0;
    } else if (name == QLatin1String("SourcePath")) {
        const QString value = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        // E.g. "D:/shots" becomes "D:/shots/"; "NA" gives an empty path.
        job->sourcePath = value == QLatin1String("NA") ? QString() : value + "/";
    } else if (name.size() == 9 && name.startsWith(QLatin1String("Image"))) {
        bool ok = false;
        const int index = name.mid(5).toInt(&ok);
        if (ok && index >= 0 && index < job->imageCount && name == QString::asprintf("Image%04d", index)) {
            job->images << xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
}

// A name that stays inside the folder it is joined to: not empty, not "." or "..", and with no
// separator of either kind.
bool isBareName(const QString& name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\\');
}

// A real folder of this user that nobody else may write into.
bool isPrivateFolder(const QString& folder)
{
    // lstat does not follow a link, so a symbolic link to a folder fails S_ISDIR.
    struct stat st {};
    const QByteArray path = QFile::encodeName(folder);
    return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The value must be a folder, must not itself be a link, and must resolve to the canonical folder.
// Because both sides are canonical, a spelling with ".." that leads to the same folder also
// matches.
bool namesFolder(const QString& value, const QString& folder)
{
    return !value.isEmpty() && QFileInfo(value).isDir() && !QFileInfo(value).isSymLink() &&
           QFileInfo(value).canonicalFilePath() == folder;
}

// Returns the first reason the job is refused, as a translated message, or an empty string when
// the job is accepted. An empty ImportPath passes only when no image is named. ExportImage must be
// a bare name ending in ".ppm" or ".pfm", compared with case.
QString checkJob(const SJobFile& job, const QString& folder)
{
    if (!isPrivateFolder(folder)) {
        return SMainWindowText::tr("Der Ordner der Auftragsdatei ist nicht privat:") + " " + folder;
    }
    if ((!job.importPath.isEmpty() || !job.images.isEmpty()) && !namesFolder(job.importPath, folder)) {
        return SMainWindowText::tr("ImportPath ist nicht der Ordner der Auftragsdatei:") + " " +
               job.importPath;
    }
    if (!job.exportPath.isEmpty() && !namesFolder(job.exportPath, folder)) {
        return SMainWindowText::tr("ExportPath ist nicht der Ordner der Auftragsdatei:") + " " +
               job.exportPath;
    }
    for (const QString& name : job.images) {
        if (!isBareName(name)) {
            return SMainWindowText::tr("Ungültiger Bildname in der Auftragsdatei:") + " " + name;
        }
    }
    if (!job.exportImage.isEmpty() &&
        (!isBareName(job.exportImage) ||
         !(job.exportImage.endsWith(".ppm") || job.exportImage.endsWith(".pfm")))) {
        return SMainWindowText::tr("Ungültiger ExportImage-Name in der Auftragsdatei:") + " " +
               job.exportImage;
    }
    return {};
}

}  // namespace

QString hostApplicationName(const QString& sourceApplication)
{
    return sourceApplication == QLatin1String(kNeutralHost) ? QString("Photoshop") : sourceApplication;
}

bool readJobFile(const QString& path, SJobFile* job, QString* error)
{
    *job = SJobFile{};
    QByteArray text;
    MP_ReadNamedFile(path, kMaxJobFileBytes, &text);
    QXmlStreamReader xml(text);
    while (!xml.atEnd() && !xml.hasError()) {
        if (xml.readNext() == QXmlStreamReader::StartElement) {
            readElement(xml, job);
        }
    }
    // Only a syntax error refuses the file. A document that merely stops early keeps the elements
    // read until then, and an empty text ends the same way.
    if (xml.error() != QXmlStreamReader::NoError && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
        std::printf("Invalid token found\n");
        *error = SMainWindowText::tr("Die Auftragsdatei ist fehlerhaft:") + " " + xml.errorString();
        return false;
    }
    // The job file's folder as a canonical path. If it cannot be resolved, the path is empty and
    // isPrivateFolder refuses it.
    const QString folder = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
    *error = checkJob(*job, folder);
    if (!error->isEmpty()) {
        return false;
    }
    // The file check runs on the joined path, and the first refused file ends the reading with its
    // message.
    for (QString& name : job->images) {
        name = job->importPath + "/" + name;
        // Something else than a picture file inside the job's folder is
        // told as a missing one.
        if (MP_IsRefusedNamedFile(name, MP_kAnyFileSize)) {
            *error = unreadableFileText(name);
            return false;
        }
    }
    return true;
}
