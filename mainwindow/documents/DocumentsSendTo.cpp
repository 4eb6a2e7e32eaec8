// The send-to commands: which program receives the result and in which
// format; the writing and the start are saveResultImageAndSendTo's.
#include "CDocuments.h"

#include "IDocumentHost.h"
#include "mainwindow/MainWindowText.h"

#include <QCoreApplication>

namespace {

// The number of external editor slots; an index outside 0 to 3 is ignored.
constexpr int kExternalEditors = 4;

}  // namespace

// Example projects are not sent anywhere; true when refused.
bool CDocuments::refuseExampleExport()
{
    if (!m_bExampleProject) {
        return false;
    }
    m_pHost->showInformation(
        SMainWindowText::tr("Export nicht möglich"),
        SMainWindowText::tr("Beispielprojekte können nicht exportiert werden."));
    return true;
}

QString CDocuments::sendExtension() const
{
    // Index 0 gives ".tif", 1 gives ".jpg", and any other value, negative included, gives ".tiff".
    switch (m_pHost->sendFormatIndex()) {
    case 0:
        return ".tif";
    case 1:
        return ".jpg";
    default:
        return ".tiff";
    }
}

void CDocuments::sendResultImageTo()
{
    if (refuseExampleExport()) {
        return;
    }
    QString program = m_pHost->currentExternalEditorPath();
    // In filter mode an empty program is passed on, since saveResultImageAndSendTo then closes the
    // window without starting one. Outside it, cancelling the editor choice sends nothing.
    if (!m_pHost->isFilterPluginMode() && program.isEmpty()) {
        m_pHost->chooseExternalEditor();
        program = m_pHost->currentExternalEditorPath();
        if (program.isEmpty()) {
            return;
        }
    }
    saveResultImageAndSendTo(program, m_pHost->sendBesideSource(), sendExtension());
}

void CDocuments::sendResultImageToEditor(int index)
{
    // An out-of-range index keeps the current editor and still sends.
    if (index >= 0 && index < kExternalEditors) {
        m_pHost->setExternalEditorIndex(index);
    }
    sendResultImageTo();
}

void CDocuments::sendResultImageToOrvik()
{
    if (refuseExampleExport()) {
        return;
    }
    const QStringList programs = m_pHost->familyPrograms();
    const int index = m_pHost->familyProgramIndex();
    // An index outside the list sends nothing and shows no message.
    if (index < 0 || index >= programs.size()) {
        return;
    }
    saveResultImageAndSendTo(programs[index], m_pHost->sendBesideSource(), sendExtension());
}
