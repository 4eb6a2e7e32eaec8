// Preset thumbnails: one chain run on the series' preview reduced to a tile's
// box, and the worker that renders them off the GUI thread one job at a time.
#pragma once

#include "PresetsHost.h"

#include "postprocessing/CPostProcessing.h"
#include "postprocessing/PostProcessingHost.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QThread>

#include <atomic>
#include <memory>
#include <vector>

#include "HDRPresetGroupBox.h"

struct SThumbnail {
    std::vector<uint16_t> pixels;  // RGB48
    int width = 0;
    int height = 0;
    QImage picture;         // the result drawn for display
    bool complete = false;  // false when stopped or failed
    int runTimeMs = -1;     // the chain run's time; -1 when it did not run
    // The error the run ended with (0: none). A run that was stopped ends
    // without one and is worth running again; one that failed would only
    // fail again on the same picture and chain.
    int32_t error = 0;

    bool failed() const { return error != 0; }
};

// What a thumbnail's chain run asks of the program, taken from the installed
// host on the GUI thread when the job is made (the post-processing dock's
// film type, the luminance weights, the series' depth map size), so that the
// run on the worker reads no window state. The run time is kept for the GUI
// thread to report; messages, noise display and document bookkeeping belong
// to main-image runs only.
class CThumbnailRunHost : public IPostProcessingHost {
public:
    // GUI thread: asks the installed host and hands its luminance weights to
    // the engine once, under the engine lock, to read them back.
    explicit CThumbnailRunHost(CExposureSeries* series);

    bool hasDock() const override { return m_bDock; }
    bool hasKernel(const QString&) const override { return true; }
    int currentFilmType() const override { return m_iFilmType; }
    float filmIntensity() const override { return m_fFilmIntensity; }
    float filmGraining() const override { return m_fFilmGraining; }
    bool isAutoLuminanceWeights() const override { return m_bAutoWeights; }
    int denoiseViewMode() const override { return 0; }
    float differenceAmount() const override { return 0.0f; }
    float sourceNoiseLevel() const override { return 0.0f; }
    void showResultNoise(const QString&, float) override {}
    // Sets the weights taken on the GUI thread (the run holds the lock).
    void applyLuminanceWeights() override;
    void beginDocumentRun() override {}
    void refreshAfterCancel() override {}
    const uint16_t* masterExposureImage(int* width, int* height) override;
    bool depthMapSize(CExposureSeries* series, int* width, int* height) override;
    void addHighestRunTime(int milliseconds) override { m_iRunTime.store(milliseconds); }
    void setFrameColour(uint8_t, uint8_t, uint8_t) override {}
    void showCritical(const QString&, const QString&) override {}

    // The last run's time in milliseconds (-1 before the first), reset.
    int takeRunTime() { return m_iRunTime.exchange(-1); }

private:
    bool m_bDock = false;
    int m_iFilmType = 0;
    float m_fFilmIntensity = 0.0f;
    float m_fFilmGraining = 0.0f;
    bool m_bAutoWeights = false;
    float m_afWeights[3] = {};
    CExposureSeries* m_pSeries = nullptr;
    bool m_bDepthMap = false;
    int m_iDepthWidth = 0;
    int m_iDepthHeight = 0;
    std::atomic<int> m_iRunTime{-1};
};

// Reduces the preview into the box (keeping its aspect, never enlarging),
// runs the chain over it in thumbnail mode and draws the result for display
// (with the display gamma when set); all under the run lock. runHost: what
// the run asks instead of the installed host (off the GUI thread), or null.
SThumbnail renderThumbnail(CPostProcessing& chain, const SPresetImage& preview, QSize box,
                           int fullWidth, int fullHeight, const std::atomic<bool>* stop,
                           bool displayGamma = false, CThumbnailRunHost* runHost = nullptr);

// A preview image kept for the jobs of one generation.
struct SPreviewCopy {
    std::vector<uint16_t> pixels;
    int width = 0;
    int height = 0;
    int fullWidth = 0;
    int fullHeight = 0;
    SPresetImage image() const { return {pixels.data(), width, height}; }
};

// One job: up to two tiles, each with its own copy of the chain.
struct SThumbnailTask {
    QPointer<HDRPresetGroupBox> tile;
    CPostProcessing chain;
    QSize box;
};

class CThumbnailJob : public QObject {
    Q_OBJECT
public:
    CThumbnailJob(std::shared_ptr<const SPreviewCopy> preview, std::vector<SThumbnailTask> tasks,
                  int generation, bool displayGamma, std::unique_ptr<CThumbnailRunHost> runHost);

    std::atomic<bool> m_bStop{false};
    const int m_iGeneration;

signals:
    // Emitted from the worker thread per finished tile (queued to the GUI).
    void thumbnailReady(int generation, QPointer<HDRPresetGroupBox> tile,
                        std::shared_ptr<SThumbnail> thumbnail);
    void finished();

public slots:
    void run();

private:
    std::shared_ptr<const SPreviewCopy> m_pPreview;
    std::vector<SThumbnailTask> m_tasks;
    bool m_bDisplayGamma;
    std::unique_ptr<CThumbnailRunHost> m_pRunHost;
};

// The thread the jobs run on; one job at a time.
class CThumbnailWorker : public QObject {
    Q_OBJECT
public:
    explicit CThumbnailWorker(QObject* parent = nullptr);
    ~CThumbnailWorker() override;

    bool isBusy() const { return m_pJob != nullptr; }
    // Starts the job on the worker thread; results arrive through ready().
    void start(std::unique_ptr<CThumbnailJob> job);
    // Sets the running job's stop flag and waits for it at most the time.
    // True when no job is running any more.
    bool stop(int milliseconds);
    // Waits without stopping (tests).
    bool wait(int milliseconds);

signals:
    void ready(int generation, QPointer<HDRPresetGroupBox> tile,
               std::shared_ptr<SThumbnail> thumbnail);
    // The job ended and the worker takes the next one.
    void idle();

private:
    void jobFinished();

    QThread m_Thread;
    CThumbnailJob* m_pJob = nullptr;
};
