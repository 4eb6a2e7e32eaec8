// Preset thumbnails: one chain run on the series' preview reduced to a tile's
// box, and the worker that renders them off the GUI thread one job at a time.
#pragma once

#include "PresetsHost.h"

#include "postprocessing/CPostProcessing.h"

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
};

// Reduces the preview into the box (keeping its aspect, never enlarging),
// runs the chain over it in thumbnail mode and draws the result for display
// (with the display gamma when set); all under the run lock.
SThumbnail renderThumbnail(CPostProcessing& chain, const SPresetImage& preview, QSize box,
                           int fullWidth, int fullHeight, const std::atomic<bool>* stop,
                           bool displayGamma = false);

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
                  int generation, bool displayGamma);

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
