// The frame of every processing run of the main window: a progress window
// for the length of the work, and the pause of the preset thumbnails. Both
// end on every path out of the scope.
#pragma once

#include <memory>

class HDRProgressThread;

class CProgressRun
{
public:
    CProgressRun(int levels, int showDelayMs);
    ~CProgressRun();
    CProgressRun(const CProgressRun&) = delete;
    CProgressRun& operator=(const CProgressRun&) = delete;
    // Opens level 5 titled for a chain run ("Berechne Post Processing").
    static void beginChainLevel();

private:
    std::unique_ptr<HDRProgressThread> m_pProgress;
};

// Holds the preset thumbnails' timer while the main image is computed; the
// outermost pause restarts it 20 ms after it ends.
class CThumbnailPause
{
public:
    CThumbnailPause();
    ~CThumbnailPause();
    CThumbnailPause(const CThumbnailPause&) = delete;
    CThumbnailPause& operator=(const CThumbnailPause&) = delete;
};
