// The send-to slots of the main window: the result goes to an external
// editor or to the chosen family program through the documents module.
#include "HDRMainWindow.h"
#include "MainWindowDocumentHost.h"

#include "GUI/Controls.h"
#include "documents/CDocuments.h"
#include "postprocessing/options/HDROptionsWindow.h"

void HDRMainWindow::sendResultImageTo() { m_pDocuments->sendResultImageTo(); }
void HDRMainWindow::sendResultImageToNo1() { m_pDocuments->sendResultImageToEditor(0); }
void HDRMainWindow::sendResultImageToNo2() { m_pDocuments->sendResultImageToEditor(1); }
void HDRMainWindow::sendResultImageToNo3() { m_pDocuments->sendResultImageToEditor(2); }
void HDRMainWindow::sendResultImageToNo4() { m_pDocuments->sendResultImageToEditor(3); }
void HDRMainWindow::sendResultImageToOrvik() { m_pDocuments->sendResultImageToOrvik(); }

// The name the options window gives external editor 0..3.
QString HDRMainWindow::editorName(int index) const
{
    return m_pOptionsWindow ? m_pOptionsWindow->editorName(index) : QString();
}

// What the documents module's sending reads of the options window and of the
// family programs.
QString CMainWindowDocumentHost::currentExternalEditorPath() const
{
    return m_pWindow->m_pOptionsWindow->currentExternalEditorPath();
}

void CMainWindowDocumentHost::setExternalEditorIndex(int index)
{
    m_pWindow->m_pOptionsWindow->setExternalEditorIndex(index);
}

// The program dialog of the current editor, then the options applied and
// stored.
void CMainWindowDocumentHost::chooseExternalEditor()
{
    m_pWindow->m_pOptionsWindow->selectExternalClicked();
    m_pWindow->m_pOptionsWindow->applyClicked();
}

int CMainWindowDocumentHost::sendFormatIndex() const
{
    return m_pWindow->m_pOptionsWindow->exportFormatIndex();
}
bool CMainWindowDocumentHost::sendBesideSource() const
{
    return m_pWindow->m_pOptionsWindow->useOriginalPath();
}
QStringList CMainWindowDocumentHost::familyPrograms() const
{
    return m_pWindow->m_slOrvikApplications;
}

int CMainWindowDocumentHost::familyProgramIndex() const
{
    return m_pWindow->orvikComboBox ? m_pWindow->orvikComboBox->currentIndex() : -1;
}
