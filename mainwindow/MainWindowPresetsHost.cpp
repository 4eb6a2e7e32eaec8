/*
 * Implements the presets interface by forwarding each request to the main window, the current
 * exposure series, the options window, the statistics, the engine's state functions or Qt dialogs.
 * The constructor installs the object as the global presets host, and the destructor removes it
 * only while it is still the installed one. Series and master queries look up
 * CExposureSeries::current() on every call and answer with empty values when nothing is loaded: an
 * empty image, a size of 0, an ISO of -1 or an empty string. A free hook can take over
 * fatalNoPresets before the base behaviour runs.
 */
#include "MainWindowPresetsHost.h"

#include "HDRMainWindow.h"

#include "GUI/Dialogs.h"
#include "GUI/StyleSheet.h"
#include "MP_State.h"
#include "app/SessionState.h"
#include "app/UrlOpener.h"
#include "documents/LastSaveSettings.h"
#include "model/CExposure.h"
#include "model/CExposureSeries.h"
#include "model/ModelHost.h"
#include "batch/statistic/HDRStatistic.h"
#include "documents/CDocuments.h"
#include "postprocessing/options/HDROptionsWindow.h"
#include "views/HDRImagePreview.h"
#include "views/ViewsHost.h"
#include "views/tools/HDRAlgorithmBrowser.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QPushButton>

namespace {
// Set through setFatalNoPresetsHook; while it is null, fatalNoPresets falls back to the base
// class.
FatalNoPresetsHook g_fatalHook = nullptr;

// Master exposure of the current series, or null when no series is current; the series may also
// hold a null master, so callers check the result.
CExposure* master()
{
    CExposureSeries* series = CExposureSeries::current();
    return series ? series->m_pMaster : nullptr;
}
}  // namespace

// A plain pointer store; passing nullptr restores the default behaviour.
void setFatalNoPresetsHook(FatalNoPresetsHook hook) { g_fatalHook = hook; }

CMainWindowPresetsHost::CMainWindowPresetsHost(HDRMainWindow* window) : m_pWindow(window)
{
    // Registers at construction, so the presets code can reach the window as soon as this host
    // exists.
    setPresetsHost(this);
}

CMainWindowPresetsHost::~CMainWindowPresetsHost()
{
    // Another host may have been installed since; clearing only our own registration leaves a
    // newer host in place.
    if (&presetsHost() == this)
        setPresetsHost(nullptr);
}

QString CMainWindowPresetsHost::settingsPath() { return m_pWindow->settingsPath(); }

QString CMainWindowPresetsHost::expandStyleSheet(const QString& sheet)
{
    return ::expandStyleSheet(sheet);
}

bool CMainWindowPresetsHost::safetyPrompts() { return m_pWindow->safetyPromptsEnabled(); }

QString CMainWindowPresetsHost::presetsPath()
{
    // Empty while the global options window has not been created.
    return g_pOptionsWindow ? g_pOptionsWindow->presetsPath() : QString();
}

bool CMainWindowPresetsHost::isAddonLoaded(int index) { return m_pWindow->isAddonLoaded(index); }

QString CMainWindowPresetsHost::addonPresetFolder(int index)
{
    return m_pWindow->addonPresetFolder(index);
}

void CMainWindowPresetsHost::countUsage(const char* counter)
{
    // Skipped without a statistic object; otherwise the counter named by the Latin-1 string grows
    // by 1.
    if (HDRStatistic* statistic = m_pWindow->hdrStatistic())
        statistic->add(QLatin1String(counter), 1);
}

QString CMainWindowPresetsHost::readLastSaveSetting(const QString& key)
{
    return ::readLastSaveSetting(key);
}

void CMainWindowPresetsHost::homepage() { m_pWindow->homepage(); }

QString CMainWindowPresetsHost::homepageUnavailableReason()
{
    return m_pWindow->homepageUnavailableReason();
}

CExposureSeries* CMainWindowPresetsHost::exposureSeries() { return CExposureSeries::current(); }

SPresetImage CMainWindowPresetsHost::seriesPreviewImage()
{
    CExposureSeries* series = CExposureSeries::current();
    // An empty SPresetImage stands for "no series".
    if (!series)
        return SPresetImage();
    // Hands out the series' own preview buffer and sizes; the image stays valid only as long as
    // the series keeps that buffer.
    return {series->m_pPreviewImage, series->m_iPreviewWidth, series->m_iPreviewHeight};
}

int CMainWindowPresetsHost::seriesFullWidth()
{
    CExposureSeries* series = CExposureSeries::current();
    // 0 without a series, and the same for the height below.
    return series ? series->m_iWidth : 0;
}

int CMainWindowPresetsHost::seriesFullHeight()
{
    CExposureSeries* series = CExposureSeries::current();
    return series ? series->m_iHeight : 0;
}

SPresetImage CMainWindowPresetsHost::currentImage()
{
    int width = 0, height = 0;
    // The window fills in width and height; a null pointer becomes an empty image whatever sizes
    // were reported.
    const uint16_t* image = m_pWindow->currentImage(width, height);
    return image ? SPresetImage{image, width, height} : SPresetImage();
}

SPresetImage CMainWindowPresetsHost::masterExposureImage()
{
    int width = 0, height = 0;
    const uint16_t* image = m_pWindow->masterExposureImage(width, height);
    return image ? SPresetImage{image, width, height} : SPresetImage();
}

QString CMainWindowPresetsHost::masterCameraModel()
{
    CExposure* exposure = master();
    return exposure ? exposure->CameraModel() : QString();
}

int CMainWindowPresetsHost::masterIso()
{
    CExposure* exposure = master();
    // -1 marks a missing series or master, apart from any real ISO value.
    return exposure ? exposure->m_iISO : -1;
}

bool CMainWindowPresetsHost::previewMode() { return CSessionState::instance()->m_bPreviewMode; }

bool CMainWindowPresetsHost::displayGamma()
{
    // Gamma counts only when the model host asks for it and the engine is in an edit mode other
    // than 0.
    return modelHost().displayGamma() && MP_GetEditMode() != 0;
}

void CMainWindowPresetsHost::togglePreviewMode()
{
    // Toggling the button lets its own handlers switch the mode; nothing happens without a preview
    // or its button.
    if (m_pWindow->m_pImagePreview && m_pWindow->m_pImagePreview->previewModeButton())
        m_pWindow->m_pImagePreview->previewModeButton()->toggle();
}

// No master file and no crop: the options decide the JPEG quality unless it
// lies in 1..99.
bool CMainWindowPresetsHost::writeResultImage(const QString& path, const SPresetImage& image,
                                              int quality)
{
    // An invalid image or a missing documents module returns false without writing anything.
    if (!image.isValid() || !m_pWindow->documents())
        return false;
    return m_pWindow->documents()->writeResultImage(path, image.pixels, unsigned(quality), false,
                                                    image.width, image.height, QString(),
                                                    nullptr);
}

// The pictures stay the caller's: the browser lets go of them when it closes.
int CMainWindowPresetsHost::runVariantBrowser(const QVector<const uint8_t*>& pictures, int width,
                                              int height, const QStringList& names)
{
    // -1 when the window has no browser.
    HDRAlgorithmBrowser* browser = m_pWindow->m_pAlgorithmBrowser;
    if (!browser)
        return -1;
    // The count is set first, then picture k goes to slot k; every variant shares one width and
    // height.
    browser->m_iVariantCount = int(pictures.size());
    for (int k = 0; k < pictures.size(); ++k)
        browser->setVariantImage(pictures[k], k, width, height);
    browser->setPreviewItems(names);
    // Modal; the chosen index is read from the browser only after the user closes it.
    browser->exec();
    return browser->m_iChosenIndex;
}

void CMainWindowPresetsHost::setThumbnailMode(int mode) { MP_SetThumbnailMode(mode); }
void CMainWindowPresetsHost::setThumbnailProgress(float fraction) { MP_SetThumbnailProgress(fraction); }
// The engine takes the time as a float with the same value.
void CMainWindowPresetsHost::setThumbnailTime(int milliseconds) { MP_SetThumbnailTime(float(milliseconds)); }
// Any nonzero engine flag counts as an abort.
bool CMainWindowPresetsHost::userAbort() { return MP_GetUserAbort() != 0; }
void CMainWindowPresetsHost::clearUserAbort() { MP_SetUserAbort(0); }
// Handles pending Qt events, so the window can repaint and take an abort click during long loops.
void CMainWindowPresetsHost::processEvents() { QCoreApplication::processEvents(); }

bool CMainWindowPresetsHost::askQuestion(QWidget* parent, const QString& title,
                                         const QString& text, const QString& yes,
                                         const QString& no, const QString& styleSheet)
{
    // Without a style sheet the shared question helper is used; otherwise a message box carries
    // that sheet.
    if (styleSheet.isEmpty())
        return runQuestionBox(parent, title, text, yes, no);
    HDRMessageBox box(parent, QMessageBox::Question, title, text, yes, no);
    box.setStyleSheet(styleSheet);
    box.exec();
    return box.isAccepted();
}

void CMainWindowPresetsHost::showInformation(QWidget* parent, const QString& title,
                                             const QString& text, const QString& button,
                                             const QString& styleSheet)
{
    // The given button text goes in the second button slot, the first stays empty; rich text lets
    // the message contain markup.
    HDRMessageBox box(parent, QMessageBox::Information, title, text, QString(), button);
    box.setTextFormat(Qt::RichText);
    if (!styleSheet.isEmpty())
        box.setStyleSheet(styleSheet);
    box.exec();
}

bool CMainWindowPresetsHost::askText(QWidget* parent, const QString& title, const QString& label,
                                     QString* text, const QString& okText,
                                     const QString& cancelText, const QString& styleSheet)
{
    // The dialog starts with the current *text, so text must not be null.
    HDRInputDialog dialog(parent, title, label, *text, okText, cancelText);
    dialog.setStyleSheet(styleSheet);
    // Only an exec() result of 1 writes back; on any other result *text keeps its old value.
    if (dialog.exec() != 1)
        return false;
    *text = dialog.textValue();
    return true;
}

QStringList CMainWindowPresetsHost::openFileNames(QWidget* parent, const QString& title,
                                                  const QString& folder, const QString& filter)
{
    // The filter also serves as the initially selected filter; Qt writes the user's choice into
    // selected, which is then dropped.
    QString selected = filter;
    return QFileDialog::getOpenFileNames(parent, title, folder, filter, &selected);
}

QString CMainWindowPresetsHost::saveFileName(QWidget* parent, const QString& title,
                                             const QString& proposal, const QString& filter)
{
    QString selected = filter;
    return QFileDialog::getSaveFileName(parent, title, proposal, filter, &selected);
}

QString CMainWindowPresetsHost::existingFolder(QWidget* parent, const QString& title,
                                               const QString& folder)
{
    // Qt returns an empty string when the user cancels.
    return QFileDialog::getExistingDirectory(parent, title, folder, QFileDialog::ShowDirsOnly);
}

void CMainWindowPresetsHost::openUrl(const QUrl& url) { openExternalUrl(url); }

void CMainWindowPresetsHost::fatalNoPresets(const QString& title, const QString& text)
{
    // The hook fully replaces the base behaviour; the base is not called as well.
    if (g_fatalHook)
        g_fatalHook(title, text);
    else
        IPresetsHost::fatalNoPresets(title, text);
}
