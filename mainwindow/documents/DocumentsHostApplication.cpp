// The host program that started the document through a plug-in job, and
// sending the result back to it.
#include "CDocuments.h"

#include "IDocumentHost.h"

#include <cstdio>

namespace {

// The external editor that stands for a host program; -1 for none.
int hostEditorIndex(const QString& application)
{
    if (application == QLatin1String("Photoshop")) {
        return 1;
    }
    if (application == QLatin1String("Lightroom")) {
        return 2;
    }
    if (application == QLatin1String("Photoshop Elements")) {
        return 3;
    }
    return -1;
}

}  // namespace

void CDocuments::setImportApplication(const QString& application, const QString& pluginType)
{
    m_sImportApplication = application;
    m_sPluginType = pluginType;
    m_pHost->showImportApplication(application, pluginType);
    std::printf("Set ImportApplication: %s\n", qPrintable(application));
}

void CDocuments::exportToHostApplication()
{
    const int editor = hostEditorIndex(m_sImportApplication);
    if (editor < 0) {
        return;
    }
    const bool preview = m_pHost->previewMode();
    if (preview) {
        m_pHost->togglePreviewModeButton();
    }
    sendResultImageToEditor(editor);
    if (m_pHost->previewMode() != preview) {
        m_pHost->togglePreviewModeButton();
    }
}
