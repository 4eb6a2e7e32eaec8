// Fuzz target: the reader of the job files the host plug-ins leave for the
// program. "@DIR@" in an input stands for the job file's own (private)
// folder, so that the seeds reach the checks after the parser. An accepted
// job names only bare files inside that folder.
#include "FuzzFiles.h"
#include "mainwindow/documents/JobFileReader.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString& privateFolder()
{
    static QString folder;
    if (folder.isEmpty()) {
        const char* tmp = std::getenv("TMPDIR");
        QByteArray pattern = QByteArray(tmp && *tmp ? tmp : "/tmp") + "/mireval-fuzz-job-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            std::abort();
        ::chmod(pattern.constData(), 0700);
        folder = QDir(QString::fromLocal8Bit(pattern)).canonicalPath();
        std::atexit([] { QDir(folder).removeRecursively(); });
    }
    return folder;
}

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "fuzz_job_file: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString& folder = privateFolder();
    QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    text.replace("@DIR@", QFile::encodeName(folder));
    const QString path = folder + "/Data.lif";
    fuzz_files::WriteScratch(QFile::encodeName(path).toStdString(),
                             reinterpret_cast<const uint8_t*>(text.constData()), size_t(text.size()));
    SJobFile job;
    QString error;
    const bool accepted = readJobFile(path, &job, &error);
    if (accepted != error.isEmpty())
        fail("the message does not match the answer");
    if (!accepted)
        return 0;
    if (job.imageCount < 0 || job.imageCount > 9999)
        fail("image count out of range");
    for (const QString& image : job.images) {
        const QString name = image.mid(folder.size() + 1);
        if (!image.startsWith(folder + "/") || name.isEmpty() || name.contains('/') || name == ".." ||
            name == ".")
            fail("an image outside the job's folder");
    }
    if (!job.exportPath.isEmpty() && QDir(job.exportPath).canonicalPath() != folder)
        fail("an export folder other than the job's");
    if (!job.exportImage.isEmpty() && (job.exportImage.contains('/') || job.exportImage.startsWith("..")))
        fail("an export name outside the job's folder");
    return 0;
}
