/*
 * Supplies the default behaviour of the dock host and the process-wide lookup of the installed
 * one. The defaults show questions as message boxes, pass luminance weights straight to the engine
 * and report no images. postProcessingDockHost() falls back to a function-local neutral instance
 * while none is set, so callers get a usable reference.
 */
#include "PostProcessingDockHost.h"

#include "GUI/Dialogs.h"
#include "GUI/StyleSheet.h"
#include "MP_State.h"

namespace {

// Never deleted here; setPostProcessingDockHost(nullptr) sends callers back to the neutral host.
IPostProcessingDockHost* g_pHost = nullptr;

}  // namespace

QString IPostProcessingDockHost::expandStyleSheet(const QString& sheet)
{
    return ::expandStyleSheet(sheet);
}

bool IPostProcessingDockHost::askQuestion(QWidget* parent, const QString& title, const QString& text)
{
    HDRMessageBox box(parent, QMessageBox::Question, title, text, QObject::tr("Ja"), QObject::tr("Nein"));
    box.setStyleSheet(QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
    box.exec();
    return box.isAccepted();
}

// Both sizes are zeroed with the null pointer, so a caller reading them sees an empty image.
const uint16_t* IPostProcessingDockHost::masterExposureImage(int* width, int* height)
{
    *width = *height = 0;
    return nullptr;
}

const uint16_t* IPostProcessingDockHost::resultImageBuffer(int* width, int* height)
{
    *width = *height = 0;
    return nullptr;
}

void IPostProcessingDockHost::setLuminanceWeights(float red, float green, float blue)
{
    MP_SetLumWeights(red, green, blue);
}

IPostProcessingDockHost& postProcessingDockHost()
{
    static IPostProcessingDockHost neutral;
    return g_pHost ? *g_pHost : neutral;
}

void setPostProcessingDockHost(IPostProcessingDockHost* host) { g_pHost = host; }
