// The image browser "Bilddaten-Browser": lists the images of a folder, shows
// each as a series with a denoised preview and hands the one the user picks
// to the main window. The listing runs on a worker, the decoding on idle
// load threads one at a time; everything else on the GUI thread.
#pragma once

#include "BrowserFiles.h"
#include "BrowserLeftOut.h"
#include "model/CExposureSeries.h"

#include <FreeImage.h>

#include "GUI/Dialogs.h"

#include <QMutex>
#include <QStringList>
#include <QVarLengthArray>
#include <QVector>

#include <atomic>
#include <memory>

class HDRBatchExposureWidget;
class HDRBatchSeriesList;
class HDRBatchLoadThread;
class HDRBatchPreviewsThread;
class HDROperatorDockWidget;
class HDRPresetsDockWidget;
class IBatchWindowHost;
class CExposureBatch;
class CPacedUpdate;
class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QTimer;
class QVBoxLayout;

namespace GUI {
class CComboBox;
class QLineEditExt;
}  // namespace GUI

class HDRBatchWindow : public HDRInfoDialog
{
    Q_OBJECT
public:
    HDRBatchWindow(QWidget* parent, HDROperatorDockWidget* hdrOperatorDock, HDRPresetsDockWidget* presetsDock,
                   IBatchWindowHost* host = nullptr);
    ~HDRBatchWindow() override;

    void setHost(IBatchWindowHost* host) { m_pHost = host; }
    void setBrowserMode(int mode);
    void setHdr32Mode(bool on) { m_bHdr32Mode = on; }
    void setStartFolder(const QString& folder) { m_StartFolder = folder; }

    int visibleSeriesCount() const;
    HDRBatchExposureWidget* addSeriesWidget(CExposureBatch* exposure);
    void clearSeries();
    void scanSourceFolder();
    bool startNextLoadThreads();
    void stopLoadThreads();
    void startPreviews();
    void stopPreviews();
    void DoShowBatchWindowActions();
    void DoLeaveBatchWindowActions();

    // State the tests and the main window read.
    bool isScanning() const { return m_bScanning; }
    bool isLoading() const { return m_bLoading; }
    const QVarLengthArray<HDRBatchExposureWidget*, 256>& seriesWidgets() const { return m_SeriesWidgets; }
    const QVector<HDRBatchLoadThread*>& loadThreads() const { return m_LoadThreads; }
    HDRBatchPreviewsThread* previewsThread() const { return m_pPreviewsThread; }

    QStringList m_SelectedFiles;
    VecSExp m_ProjectFiles;

    // Controls (reachable for the tests).
    QGroupBox* m_pFilterGroupBox = nullptr;
    QCheckBox* m_pRecursiveCheckBox = nullptr;
    GUI::QLineEditExt* m_pSourcePathLineEdit = nullptr;
    QPushButton* m_pSourceButton = nullptr;
    GUI::CComboBox* m_pMatchModeComboBox = nullptr;
    GUI::CComboBox* m_pExtensionComboBox = nullptr;
    GUI::QLineEditExt* m_pTextFilterLineEdit = nullptr;
    QPushButton* m_pResetFilterButton = nullptr;
    QGroupBox* m_pSeriesGroupBox = nullptr;
    QScrollArea* m_pSeriesScrollArea = nullptr;
    HDRBatchSeriesList* m_pSeriesList = nullptr;
    QLabel* m_pStatusLabel = nullptr;
    QProgressBar* m_pProgressBar = nullptr;
    QPushButton* m_pCloseBrowserButton = nullptr;

public slots:
    void selectSource();
    void pathChanged(const QString& text);
    void filterTextChanged();
    void resetFilterClicked();
    void extensionSelected(int index);
    void recursiveClicked();
    void matchModeSelected(int index);
    void contextMenuOpenSeriesAsProject();
    void calculatePreview(quint32 index);
    void previewsThreadFinished();
    void defaultClicked();
    void cancelClicked();
    void done(int result) override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildSourceGroup(QVBoxLayout* column);
    void buildFilterGroup(QVBoxLayout* column);
    void buildSeriesGroup(QVBoxLayout* column);
    void rescan();
    void cancelScan();
    void scanFinished(quint64 generation, const Browser::SScanResult& result);
    void loadThreadFinished(HDRBatchLoadThread* thread, quint64 generation);
    void previewSignalled(quint64 generation, quint32 index);
    void takeLoadedImage(const QString& path, FIBITMAP* bitmap, float previewLuminance,
                         quint64 generation);
    void noteLeftOut(const QString& path, Browser::ELeftOut why);
    // How many files the scan left out, by reason.
    QString leftOutText() const;
    void setStatus(const QString& text);
    void flushPendingSeries();
    void updateSeriesTitle(int count);

    IBatchWindowHost* m_pHost = nullptr;
    int m_iSavedPanoramaMode = 0;
    int m_iSavedStructureType = 0;
    int m_iSavedTimingLog = 0;
    int m_iSavedTonemappingMultipleMode = 0;
    QString m_SeriesTitle;
    QVarLengthArray<HDRBatchExposureWidget*, 256> m_SeriesWidgets;
    QString m_StartFolder;
    bool m_bLoading = false;
    QString m_SourcePath;
    QVector<HDRBatchLoadThread*> m_LoadThreads;
    // Threads before this index have been started.
    qsizetype m_iNextLoadThread = 0;
    int m_iLoadedCount = 0;
    int m_iRunningLoadThreads = 0;
    // Files of this scan that gave no series.
    Browser::SLeftOutCount m_LeftOut;
    bool m_bTakingImage = false;
    HDRBatchPreviewsThread* m_pPreviewsThread = nullptr;
    // Advanced by every stop of a preview pass.
    quint64 m_uPreviewGeneration = 0;
    // Signals that arrived while a preview ran the event loop, and whether
    // the pass ended meanwhile.
    QVector<quint32> m_WaitingPreviews;
    bool m_bCalculatingPreview = false;
    bool m_bPreviewPassEnded = false;
    QRecursiveMutex m_Mutex;
    QString m_FilterText;
    int m_iBrowserMode = 0;
    bool m_bHdr32Mode = false;
    QString m_sKeptInfoHtml;

    // The listing on its worker: the running scan's cancel flag and the
    // generation that tells its result apart from a cancelled one's. Load
    // reports carry the load generation, which every stop advances.
    std::shared_ptr<std::atomic_bool> m_pScanCancel;
    quint64 m_uScanGeneration = 0;
    quint64 m_uLoadGeneration = 0;
    bool m_bScanning = false;

    // New series wait here for at most 100 ms before they enter the list
    // together: every insertion at the top moves all series below it, so
    // one placement per batch instead of one per image.
    QVector<HDRBatchExposureWidget*> m_PendingSeries;
    QTimer* m_pLayoutTimer = nullptr;
    // The count in the series title follows the loading at most every 40 ms:
    // each new title repaints the whole series group.
    CPacedUpdate* m_pTitleUpdate = nullptr;
};
