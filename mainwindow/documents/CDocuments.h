// The main window's document commands: opening images, saving the result,
// projects, undo points, messages and sending. The main window owns one and
// forwards its slots; everything it needs of the window goes through the host.
#pragma once

#include "model/CExposureSeries.h"  // VecSExp

#include <QString>
#include <QStringList>

#include <cstdint>

class IDocumentHost;
struct SCropData;

class CDocuments
{
public:
    explicit CDocuments(IDocumentHost* host) : m_pHost(host) {}

    // Saving the result image. An empty path asks the user; the send flag
    // marks a save made for sending. True when the file was written.
    bool saveResultImage(const QString& path = QString(), bool send = false);
    bool writeResultImage(const QString& path, const uint16_t* image, unsigned quality, bool blend,
                          int width, int height, const QString& masterPath, const SCropData* crop);

    // Opening images; newDocument closes an open document first.
    void loadImageFromAction(const QString& path = QString(), bool newDocument = true);
    void loadImage(const QString& path = QString(), bool newDocument = true);
    void loadExposureLatitude(const QStringList& files = QStringList(), bool newDocument = true);
    void loadExposureLatitudeVecSExp(VecSExp& images, bool newDocument = true);
    void afterImagesLoaded(bool fromProject, bool postProcessingStage, bool resetDenoise);
    void exposureSeriesBrowse();
    void realTimeModeToggled(bool on);
    void applyPendingFit();
    void setFitPending() { m_bFitPending = true; }
    QString openCurveFileDialog();
    QString saveCurveFileDialog();
    // "Alle Dateien (*.*)" and the image types, joined by ";;".
    static QString openFileFilter();

private:
    QString askSingleImage();
    QStringList askSeriesImages();
    QString curveFileDialog(bool save);
    VecSExp readableImages(const QStringList& files);
    QString askResultPath(SCropData* crop, bool* useCrop, bool send);
    bool offerFullSize(bool send);

    IDocumentHost* m_pHost;
    bool m_bFitPending = true;
};
