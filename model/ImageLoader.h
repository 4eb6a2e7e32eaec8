// Decoding image files on worker threads, at most two at a time, with the
// results handed back in the order the files were added.
#pragma once

#include <FreeImage.h>

#include <QString>
#include <QThread>
#include <QVector>

#include <vector>

// The file's type by its content, then by its name; FIF_UNKNOWN when it is
// no image FreeImage can read, or no regular file (a named pipe, a device),
// which is never opened. The name is in the file system's encoding.
FREE_IMAGE_FORMAT readableImageType(const QByteArray& name);
// Decodes a file of a known type (JPEG accurate and as stored, whatever its
// EXIF orientation; RAW developed in full after the average luminance of its
// embedded preview went to *rawPreviewLuminance, which stays as it was when
// the preview cannot be had). Null when decoding fails. When complaint is
// given it receives what the image library said of picture data it could not
// read, or may not have read, while it decoded a picture it did hand back
// (empty when it read it all): such a picture may be read only in part. Its
// warnings on a whole file go to its log only.
FIBITMAP* loadImageByType(const QByteArray& name, FREE_IMAGE_FORMAT format, float* rawPreviewLuminance,
                          QString* complaint = nullptr);

// The progress line for a file the image library could not decode: its
// name and the failure, and, once the library has written its log, the full
// path of that log, where the library's reasons stand.
QString decodeFailureText(const QString& path);
// The progress line for a picture the image library decoded only in part:
// its name, the warning and the library's own words.
QString partialReadText(const QString& path, const QString& complaint);

// The value a check-only thread leaves for a file that is an image.
inline FIBITMAP* const kCheckedImage = reinterpret_cast<FIBITMAP*>(1);

class CLoadThread : public QThread
{
public:
    CLoadThread(const QString& path, bool load, bool turnUpright = true);

    FIBITMAP* m_pResult = nullptr;
    float m_fRawPreviewLuminance = -1.0f;
    // What the image library said while decoding the picture it handed back.
    QString m_sComplaint;
    QString m_sPath;
    bool m_bLoad = true;
    // Off: the picture as the file stores it, whatever its EXIF orientation.
    bool m_bTurnUpright = true;

protected:
    void run() override;
};

class CImageLoader
{
public:
    CImageLoader() = default;
    ~CImageLoader();
    CImageLoader(const CImageLoader&) = delete;
    CImageLoader& operator=(const CImageLoader&) = delete;

    // turnUpright off leaves a loaded picture as its file stores it, for a
    // caller that turns it upright later (ModelHost::applyExifOrientation).
    void AddFile(const QString& path, bool load, bool turnUpright = true);
    // Loads all added files; fills the two result vectors in AddFile order.
    // A picture the image library read only in part is reported as an error
    // line naming the file (partialReadText) and handed back all the same.
    void Run();
    bool AnyPending() const;
    bool AllFinished() const;
    void ReportProgress() const;

    int m_iMaxThreads = 2;
    QVector<CLoadThread*> m_Threads;
    // The caller takes the bitmaps over (null: not loaded; kCheckedImage:
    // checked only).
    QVector<FIBITMAP*> m_Bitmaps;
    QVector<float> m_RawPreviewLuminances;

private:
    std::vector<QThread*> threadList() const;
    void announce(const CLoadThread* thread) const;
};
