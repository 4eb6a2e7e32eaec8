/*
 * Decodes image files with FreeImage on worker threads. readableImageType picks a readable format.
 * loadImageByType decodes the file, recording the RAW preview luminance and the library's
 * complaints about lost data. Each CLoadThread handles one file. CImageLoader runs its threads in
 * rounds of at most m_iMaxThreads, announcing each file and reporting the finished fraction. It
 * then collects bitmaps and luminances in the order files were added and reports any partial
 * reads.
 */
#include "ImageLoader.h"

#include "ExposureHelpers.h"
#include "FreeImageConvert.h"
#include "ModelHost.h"
#include "ExposureTexts.h"
#include "ThreadRounds.h"

#include "GUI/Progress.h"
#include "app/ImageLibraryMessages.h"
#include "app/StartupLog.h"
#include "MP_NamedFile.h"
#include "MP_State.h"
#include "image/MP_Statistics.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

namespace {

// The average luminance of the camera's embedded preview; -1 when the preview
// or its buffer cannot be had.
float rawPreviewLuminance(const QByteArray& name)
{
    // RAW_PREVIEW opens only the camera's embedded preview, which is a separate load from the full
    // development that follows.
    FIBITMAP* preview = FreeImage_Load(FIF_RAW, name.constData(), RAW_PREVIEW);
    if (!preview)
        return -1.0f;
    float luminance = -1.0f;
    const int64_t width = FreeImage_GetWidth(preview), height = FreeImage_GetHeight(preview);
    // Six bytes per pixel: a 1600 x 1064 preview needs 1600 x 1064 x 6 = 10,214,400 bytes.
    auto* buffer = static_cast<uint16_t*>(std::malloc(size_t(width * height * 3) * 2));
    // A pixel type the conversion does not take gives a non-zero result, so -1 is returned.
    if (buffer && own_FreeImage_ConvertToRGB16(preview, buffer, false) == 0)
        luminance = MP_UI_GetAverageLuminance(float(width), float(height), buffer);
    std::free(buffer);
    FreeImage_Unload(preview);
    return luminance;
}

// The messages that tell of picture data the library may not have read,
// joined; the others (warnings on a whole file) stand in its log only.
QString lostDataMessages(FREE_IMAGE_FORMAT format, const QStringList& messages)
{
    // JPEG messages are tested with mayMeanLostJpegData; every other format uses
    // meansLostPictureData.
    const auto tells = format == FIF_JPEG ? mayMeanLostJpegData : meansLostPictureData;
    QStringList lost;
    for (const QString& message : messages)
        if (tells(message))
            lost << message;
    return lost.join(QStringLiteral(" "));
}

}  // namespace

FREE_IMAGE_FORMAT readableImageType(const QByteArray& name)
{
    // The library opens what it is given and would wait on a pipe; a file
    // that is missing fails to load as before.
    const QString path = QFile::decodeName(name);
    // Only an existing path that is not a regular file is refused here. A missing path goes on and
    // fails later, in the load.
    if (QFileInfo::exists(path) && !MP_IsRegularFile(path))
        return FIF_UNKNOWN;
    // The content signature is tried first and the file name second, and the format must also
    // support reading.
    FREE_IMAGE_FORMAT format = FreeImage_GetFileType(name.constData(), 0);
    if (format == FIF_UNKNOWN)
        format = FreeImage_GetFIFFromFilename(name.constData());
    return format != FIF_UNKNOWN && FreeImage_FIFSupportsReading(format) ? format : FIF_UNKNOWN;
}

FIBITMAP* loadImageByType(const QByteArray& name, FREE_IMAGE_FORMAT format, float* rawPreviewLuminanceOut,
                          QString* complaint)
{
    // A JPEG is decoded as stored, as every other type: the EXIF orientation
    // is applied once, after loading, and only when the user asks for it.
    int flags = 0;
    if (format == FIF_JPEG)
        flags = JPEG_ACCURATE;
    // The preview luminance is written out only when it was obtained; otherwise the caller's value
    // stays as it was.
    if (format == FIF_RAW) {
        const float luminance = rawPreviewLuminance(name);
        if (luminance != -1.0f && rawPreviewLuminanceOut)
            *rawPreviewLuminanceOut = luminance;
    }
    QElapsedTimer clock;
    clock.start();
    // The listener gathers the library's messages for as long as it lives, which spans the
    // FreeImage_Load call.
    const CImageLibraryListener listener;
    // RAW always loads with RAW_DEFAULT, so the JPEG flag applies only to JPEG files.
    FIBITMAP* bitmap = FreeImage_Load(format, name.constData(), format == FIF_RAW ? RAW_DEFAULT : flags);
    if (MP_GetTimingLog())
        std::printf("%6.2f ms Load: %s\n", double(clock.nsecsElapsed()) / 1e6, name.constData());
    // The complaint is filled only for a bitmap that was returned. It stays empty when no message
    // told of lost data.
    if (bitmap && complaint)
        *complaint = lostDataMessages(format, listener.messages());
    return bitmap;
}

QString decodeFailureText(const QString& path)
{
    const QString name = fileNameFromPath(path) + QStringLiteral(": ");
    const QString log = freeImageLogPath();
    // The log path is named only once the library has actually written the log file.
    if (!QFile::exists(log))
        return name + SExposureText::tr("Datei konnte nicht geladen werden.");
    return name + QCoreApplication::translate("CLoadThread",
                                              "Datei konnte nicht geladen werden. Meldungen der "
                                              "Bildbibliothek: %1")
                      .arg(QDir::toNativeSeparators(log));
}

QString partialReadText(const QString& path, const QString& complaint)
{
    return fileNameFromPath(path) + QStringLiteral(": ") +
           QCoreApplication::translate("CLoadThread",
                                       "Die Bildbibliothek hat die Datei nur teilweise oder fehlerhaft "
                                       "gelesen, das Bild kann unvollständig sein. Meldung der "
                                       "Bildbibliothek: %1")
               .arg(complaint);
}

CLoadThread::CLoadThread(const QString& path, bool load, bool turnUpright)
    : m_sPath(path), m_bLoad(load), m_bTurnUpright(turnUpright)
{
}

void CLoadThread::run()
{
    // The file system's own encoding of the name, so that any name opens.
    const QByteArray name = QFile::encodeName(m_sPath);
    const FREE_IMAGE_FORMAT format = readableImageType(name);
    // A non-image is reported as a severity 2 line on progress level 1, and the result stays null.
    if (format == FIF_UNKNOWN) {
        progressText(1, fileNameFromPath(m_sPath) + QStringLiteral(": ") +
                            QCoreApplication::translate("CLoadThread", "Datei ist kein Bild"), 2);
        return;
    }
    // Check-only threads leave the kCheckedImage marker instead of a bitmap, and nothing is
    // decoded.
    if (!m_bLoad) {
        m_pResult = kCheckedImage;
        return;
    }
    FIBITMAP* bitmap = loadImageByType(name, format, &m_fRawPreviewLuminance, &m_sComplaint);
    if (bitmap)
        m_pResult = m_bTurnUpright ? modelHost().applyExifOrientation(bitmap) : bitmap;
}

CImageLoader::~CImageLoader()
{
    // Each thread is waited for before it is deleted. After Run the list is empty, so this loop
    // only matters when Run never ran.
    for (CLoadThread* thread : m_Threads) {
        thread->wait();
        delete thread;
    }
}

void CImageLoader::AddFile(const QString& path, bool load, bool turnUpright)
{
    m_Threads.append(new CLoadThread(path, load, turnUpright));
}

std::vector<QThread*> CImageLoader::threadList() const
{
    return std::vector<QThread*>(m_Threads.begin(), m_Threads.end());
}

bool CImageLoader::AnyPending() const
{
    // A thread counts as pending when it has neither started nor finished.
    for (const CLoadThread* thread : m_Threads)
        if (!thread->isRunning() && !thread->isFinished())
            return true;
    return false;
}

bool CImageLoader::AllFinished() const { return allThreadsFinished(threadList()); }

void CImageLoader::ReportProgress() const
{
    int finished = 0;
    for (const CLoadThread* thread : m_Threads)
        finished += thread->isFinished() ? 1 : 0;
    // The empty check avoids a division by zero. For example, 3 of 4 finished reports 0.75.
    if (!m_Threads.isEmpty())
        progressFraction(1, float(finished) / float(m_Threads.size()));
}

void CImageLoader::announce(const CLoadThread* thread) const
{
    const QString what = thread->m_bLoad ? QCoreApplication::translate("CImageLoader", "Lade Bild")
                                         : QCoreApplication::translate("CImageLoader", "Prüfe Datei");
    progressText(1, what + QStringLiteral(": ") + fileNameFromPath(thread->m_sPath), 0);
}

void CImageLoader::Run()
{
    beginProgressLevel(1, false);
    progressText(1, QCoreApplication::translate("CImageLoader", "Ladevorgang"), 0);
    setProgressTitle(QCoreApplication::translate("ProgressWindowTitle", "Bilder laden"));
    SRoundHooks hooks;
    hooks.beforeStart = [this](QThread* thread) { announce(static_cast<CLoadThread*>(thread)); };
    hooks.afterWait = [this] { ReportProgress(); };
    // announce runs before each thread starts and ReportProgress after each wait.
    runThreadsInRounds(threadList(), m_iMaxThreads, hooks);
    // Results follow the order files were added, not the order they finished. They are appended to
    // whatever the vectors already hold.
    for (const CLoadThread* thread : m_Threads) {
        m_Bitmaps.append(thread->m_pResult);
        m_RawPreviewLuminances.append(thread->m_fRawPreviewLuminance);
        // A picture the library read only in part is shown, never silently.
        if (thread->m_pResult && !thread->m_sComplaint.isEmpty())
            progressText(1, partialReadText(thread->m_sPath, thread->m_sComplaint), 2);
    }
    // Only the thread objects are deleted here; the bitmaps stay in m_Bitmaps for the caller.
    qDeleteAll(m_Threads);
    m_Threads.clear();
}
