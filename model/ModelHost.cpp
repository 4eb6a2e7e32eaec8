/*
 * Supplies the model's host through a global atomic pointer and falls back to a built-in neutral
 * host while none is installed. The neutral host reads and writes the session's preview and
 * real-time flags, and answers the rest with fixed values and empty actions.
 */
#include "ModelHost.h"

#include "app/SessionState.h"

#include <atomic>

namespace {

// Until the program installs its host: the session's preview mode, and
// neutral answers for what the windows decide.
class CNeutralHost : public IModelHost
{
public:
    bool previewMode() const override { return CSessionState::instance()->m_bPreviewMode; }
    void applyLuminanceWeights() override {}
    bool displayGamma() const override { return false; }
    FIBITMAP* applyExifOrientation(FIBITMAP* bitmap) override { return bitmap; }
    SImportOptions importOptions() const override { return {}; }
    int saveModeFlags() const override { return 8; }
    FIBITMAP* loadImageToFiBitmap(const QString&, float*) override { return nullptr; }
    void writeJpeg8(const QString&, const uint16_t*, int, int, int) override {}
    void setPreviewMode(bool on) override { CSessionState::instance()->m_bPreviewMode = on; }
    bool realTimeMode() const override { return CSessionState::instance()->m_bRealTimeMode; }
    void documentChanged() override {}
    void refreshPendingPreview() override {}
    void refreshCompareDock() override {}
    bool postProcessingVisible() const override { return false; }
    float deghostIntensity() const override { return 0.5f; }
    bool hasPostProcessingDock() const override { return false; }
    void showSourceNoise(float, const QString&) override {}
    void showColourNoise(const QString&) override {}
    void setIsoLabel(int) override {}
    void recordLargestImage(int64_t) override {}
    QString importApplication() const override { return QString(); }
    void criticalMessage(const QString&, const QString&) override {}
};

// Lives for the whole program, so the reference modelHost returns from it never dangles.
CNeutralHost g_neutral;
// Atomic, so loader threads calling modelHost see either the old host or the new one while the
// program installs a host.
std::atomic<IModelHost*> g_host{nullptr};

}  // namespace

IModelHost& modelHost()
{
    IModelHost* host = g_host.load();
    // A null pointer selects the neutral host, both before installation and after
    // setModelHost(nullptr).
    return host ? *host : g_neutral;
}

// Stores the pointer only, so the caller keeps the host alive while it is installed.
void setModelHost(IModelHost* host) { g_host.store(host); }
