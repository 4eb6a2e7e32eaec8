// One loaded image file of an exposure series: the two images of IExposure
// with per-pixel weight maps (derived data of the exposure blend) and
// correction maps (the user's painted corrections and ghost marks), its
// flags, brightness values and EXIF facts.
#pragma once

#include "IExposure.h"

#include <FreeImage.h>

#include "image/MP_FreeImage.h"

#include <QMap>
#include <QPixmap>
#include <QString>

#include <optional>

class CExposure : public IExposure
{
public:
    CExposure();
    ~CExposure() override;

    bool Allocate() override;
    void Clear() override;
    // Takes path, name and sizes from the bitmap (which stays with the caller).
    virtual bool SetImage(const QString& path, FIBITMAP* bitmap);
    // Allocates, converts (taking the bitmap) and measures the brightness.
    virtual bool Load(FIBITMAP* bitmap, float rawPreviewLuminance);
    // Conversion to the working format and the import steps; takes the bitmap.
    virtual bool Convert(FIBITMAP* bitmap, float rawPreviewLuminance);

    void MatchRawPreviewLuminance(float previewLuminance);
    void ReExpose(float value);
    bool ReExposeFrom(CExposure* source, float value);
    bool Reload();

    // Crops to [left, right) x [top, bottom); a rectangle outside the image
    // changes nothing.
    void CropBuffers(int left, int top, int right, int bottom, bool rebuildPreview);
    void RotateLeft();
    void RotateRight();
    void Mirror();
    void Flip();
    // The preview image and preview correction map from the full ones.
    void MakePreview();
    void MakePreviewImage();
    void MakeMapPreview();

    QPixmap PlanesPixmap(int targetWidth, int targetHeight);

    QString FileName() const { return m_sFileName; }
    QString FilePath() const { return m_sFilePath; }
    QString CameraModel() const { return m_sCameraModel; }

    // EXIF: caption map by FreeImage metadata model, read on first demand.
    const QMap<int, QString>& Exif();
    const QMap<int, QString>& ExifTables() const { return m_ExifTables; }
    void LoadExif();
    void ExifSectionsHtml(FIBITMAP* bitmap);
    void ExifHtml(const QString& caption, FIBITMAP* bitmap, FREE_IMAGE_MDMODEL model);
    void SetGpsTexts(const QString& latitudeRef, const QString& longitudeRef, const QString& latitude,
                     const QString& longitude);
    QString GpsLatitudeDecimal() const;
    QString GpsLongitudeDecimal() const;
    void ReadCaptureTime(FIBITMAP* bitmap);

    // The current size's maps.
    uint16_t* currentWeightMap() const;
    int16_t* currentCorrectionMap() const;

    QString m_sFilePath;
    QString m_sFileName;
    QMap<int, QString> m_ExifCaptions;
    QMap<int, QString> m_ExifTables;
    bool m_bExifLoaded = false;
    // How a float picture's values were mapped into 16 bits when it was
    // converted; none for other pictures.
    std::optional<SFloatRange> m_FloatRange;
    float AvgLuminance = 0.0f;
    float GlobalWeight = 0.5f;
    int m_iCaptureTime = -1;
    int m_iISO = -1;
    int m_iResolutionX = 0;
    int m_iResolutionY = 0;
    QString m_sCameraMaker;
    QString m_sCameraModel;
    float m_fExposureTime = 0.0f;
    QString m_sGpsLatitudeRef, m_sGpsLongitudeRef, m_sGpsLatitude, m_sGpsLongitude;
    QString m_sDateTime, m_sDateTimeOriginal;
    uint16_t* m_pWeightMap = nullptr;
    int16_t* m_pCorrectionMap = nullptr;
    uint16_t* m_pPreviewWeightMap = nullptr;
    int16_t* m_pPreviewCorrectionMap = nullptr;
    bool m_bCorrectionMapsCleared = false;
    bool Master = false;
    bool Dark = false;
    bool Flat = false;
    bool Active = true;
    bool Synthetic = false;
    float ExposureValue = 0.5f;
    bool m_bSyntheticPreview = false;
    // The EXIF orientation (2..8) the picture keeps from its file: it was
    // loaded as the file stores it, not turned upright, and has not been
    // turned since, so a file written of it says the same. 0 when it is
    // upright as it is.
    int m_iFileOrientation = 0;
    // Never reused within a run, unlike the object's address.
    const uint64_t m_uSerial;

protected:
    void releaseWeightMaps();
    void releaseCorrectionMaps();
    // Progress message about this exposure's file.
    void reportFileError(const QString& text) const;

private:
    void importSteps();
    template <typename Transform>
    void transformAll(Transform transform, bool swapSides);
};

// Seconds of a FreeImage bitmap's capture time for the batch window.
int captureTimeOf(FIBITMAP* bitmap);
// The EXIF "Orientation" 1..8 a bitmap carries; 0 without a readable one.
int exifOrientationOf(FIBITMAP* bitmap);
