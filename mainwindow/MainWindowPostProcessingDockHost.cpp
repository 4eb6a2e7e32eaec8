/*
 * Implements IPostProcessingDockHost by forwarding the dock's requests to the main window, its
 * documents, the presets dock and tool windows such as the geometry painter, texture selector and
 * stencil painter. It registers itself on construction and unregisters on destruction only while
 * it is still the installed host. Most calls check their target for null and fall back to a
 * neutral answer, because the dock calls some of them while it and its neighbours are still being
 * built. The fallbacks are an unchanged value, 0, false or an empty string. Every preset call goes
 * through presets(), which reads the window's presets dock afresh each time.
 */
#include "MainWindowPostProcessingDockHost.h"

#include "HDRMainWindow.h"
#include "MainWindowPresetsHost.h"
#include "documents/CDocuments.h"
#include "postprocessing/options/HDROptionsWindow.h"
#include "postprocessing/CPostProcessing.h"
#include "postprocessing/presets/HDRPresetGroupBox.h"
#include "postprocessing/presets/HDRPresetsDockWidget.h"

#include "GUI/StyleSheet.h"
#include "app/windows/CTextureSelector.h"
#include "views/CGeometryPainter.h"
#include "views/HDRImagePreview.h"
#include "views/PreviewLabel.h"
#include "views/ViewsHost.h"
#include "views/tools/CStencilPainter.h"

#include <QLabel>
#include <QPushButton>

CMainWindowPostProcessingDockHost::CMainWindowPostProcessingDockHost(HDRMainWindow* window) : m_pWindow(window)
{
    setPostProcessingDockHost(this);
}

CMainWindowPostProcessingDockHost::~CMainWindowPostProcessingDockHost()
{
    if (&postProcessingDockHost() == this)
        setPostProcessingDockHost(nullptr);
}

// The dock clicks its own buttons while it is built, before the window holds it.
void CMainWindowPostProcessingDockHost::highlightDock()
{
    // Without this check, the button clicks made during the dock's construction would reach a
    // window that does not hold the dock yet.
    if (m_pWindow->m_pPostProcessingDockWidget)
        m_pWindow->highlightPostProcessingDockWidget();
}

QString CMainWindowPostProcessingDockHost::expandStyleSheet(const QString& sheet) { return ::expandStyleSheet(sheet); }

void CMainWindowPostProcessingDockHost::setGreenButtonStyle(QPushButton* button)
{
    m_pWindow->setGreenButtonStyle(button);
}

void CMainWindowPostProcessingDockHost::setRedButtonStyle(QPushButton* button) { m_pWindow->setRedButtonStyle(button); }

bool CMainWindowPostProcessingDockHost::askQuestion(QWidget* parent, const QString& title, const QString& text)
{
    // Both button captions go through HDRMainWindow::tr, so their translation uses the main
    // window's context.
    return runQuestionBox(parent, title, text, HDRMainWindow::tr("Ja"), HDRMainWindow::tr("Nein"));
}

void CMainWindowPostProcessingDockHost::togglePreviewModeButton()
{
    // Does nothing if either the preview or its button is missing.
    if (m_pWindow->m_pImagePreview && m_pWindow->m_pImagePreview->previewModeButton())
        m_pWindow->m_pImagePreview->previewModeButton()->toggle();
}

int CMainWindowPostProcessingDockHost::showGeometryPainter(HDRPositionPicker* picker, const QString& name)
{
    // Returns 1 only when the painter exists and Show returns true; otherwise 0.
    return m_pWindow->m_pGeometryPainter && m_pWindow->m_pGeometryPainter->Show(picker, name) ? 1 : 0;
}

int CMainWindowPostProcessingDockHost::chooseTexture(int minimum, int maximum, int value)
{
    // Without a selector the passed value comes back unchanged.
    return m_pWindow->m_pTextureSelector ? m_pWindow->m_pTextureSelector->selectTexture(minimum, maximum, value)
                                         : value;
}

// The dock's own state follows the change; no exposure view or stage switch.
void CMainWindowPostProcessingDockHost::recalculateSeries() { m_pWindow->recalculateSeries(false); }

const uint16_t* CMainWindowPostProcessingDockHost::masterExposureImage(int* width, int* height)
{
    // Both pointers are dereferenced, so they must be non-null.
    return m_pWindow->masterExposureImage(*width, *height);
}

const uint16_t* CMainWindowPostProcessingDockHost::resultImageBuffer(int* width, int* height)
{
    // Both pointers are dereferenced; size is 0×0 and the result null when no result is shown.
    return m_pWindow->resultImageBuffer(*width, *height);
}

bool CMainWindowPostProcessingDockHost::isMouseOverPreviewImage()
{
    // True only if the preview, its image label and the mouse over that label all hold.
    return m_pWindow->m_pImagePreview && m_pWindow->m_pImagePreview->imageLabel() &&
           m_pWindow->m_pImagePreview->imageLabel()->underMouse();
}

void CMainWindowPostProcessingDockHost::exportToHostApplication() { m_pWindow->documents()->exportToHostApplication(); }

// The add-ons' operator catalogues lie in the per-user folder.
bool CMainWindowPostProcessingDockHost::isAddonLoaded(int index) { return m_pWindow->isAddonLoaded(index); }

QString CMainWindowPostProcessingDockHost::addonOperatorXml(int index)
{
    const QString name = m_pWindow->addonOperatorXml(index);
    // An empty name yields an empty string rather than the bare folder. For example, "a.xml"
    // becomes settingsPath() + "Addons/xml/a.xml".
    return name.isEmpty() ? QString() : m_pWindow->settingsPath() + QStringLiteral("Addons/xml/") + name;
}

void CMainWindowPostProcessingDockHost::closeMainWindow() { m_pWindow->close(); }

bool CMainWindowPostProcessingDockHost::safetyQuestions() { return m_pWindow->safetyPromptsEnabled(); }

// The options window's sliders take the weights in their steps and hand those
// to the engine; the dock sets its first weights before that window exists.
void CMainWindowPostProcessingDockHost::setLuminanceWeights(float red, float green, float blue)
{
    // Without the options window, the interface's own implementation takes the weights.
    if (m_pWindow->m_pOptionsWindow)
        m_pWindow->m_pOptionsWindow->setLuminanceWeights(red, green, blue);
    else
        IPostProcessingDockHost::setLuminanceWeights(red, green, blue);
}

HDRPresetsDockWidget* CMainWindowPostProcessingDockHost::presets() const
{
    return m_pWindow->m_pPresetsDockWidget;
}

QString CMainWindowPostProcessingDockHost::presetTitlePrefix(int filterButton)
{
    return presets() ? presets()->filterButtonCaption(filterButton) : QString();
}

bool CMainWindowPostProcessingDockHost::findPresetTile(const QString& title, bool* highlighted)
{
    // highlighted may be null; when no tile matches it is set to false.
    const HDRPresetGroupBox* tile = presets() ? presets()->findPresetGroupBoxByTitle(title) : nullptr;
    if (highlighted)
        *highlighted = tile && tile->isHighlighted();
    return tile != nullptr;
}

void CMainWindowPostProcessingDockHost::selectPresetTile(const QString& title)
{
    // Only selects when a tile with that exact title is found.
    if (HDRPresetGroupBox* tile = presets() ? presets()->findPresetGroupBoxByTitle(title) : nullptr)
        presets()->selectPresetGroupBox(tile);
}

void CMainWindowPostProcessingDockHost::scrollPresetsToSelected()
{
    if (presets())
        presets()->scrollToSelected();
}

void CMainWindowPostProcessingDockHost::holdResultDisplay(bool on) { m_pWindow->holdResultDisplay(on); }
void CMainWindowPostProcessingDockHost::showHeldResult() { m_pWindow->showHeldResult(); }
void CMainWindowPostProcessingDockHost::repaintPreview()
{
    // update() queues a repaint of the label instead of drawing at once.
    if (m_pWindow->m_pImagePreview)
        m_pWindow->m_pImagePreview->label()->update();
}

void CMainWindowPostProcessingDockHost::clickPresetFilterButton(int filterButton)
{
    if (presets())
        presets()->clickFilterButton(filterButton);
}

bool CMainWindowPostProcessingDockHost::isPresetFilterButtonChecked(int filterButton)
{
    return presets() && presets()->isFilterButtonChecked(filterButton);
}

void CMainWindowPostProcessingDockHost::activateFirstVisiblePreset()
{
    if (presets())
        presets()->activateFirstVisiblePreset();
}

void CMainWindowPostProcessingDockHost::stopPresetPreviews()
{
    if (presets())
        presets()->stopPreviewCreation();
}

void CMainWindowPostProcessingDockHost::updatePresetPreviews(bool onlyHighlighted)
{
    if (presets())
        presets()->updatePresetPreviews(onlyHighlighted);
}

void CMainWindowPostProcessingDockHost::setGreyScaleForAll(float colour, float saturation)
{
    if (presets())
        presets()->setGreyScaleForAll(colour, saturation);
}

void CMainWindowPostProcessingDockHost::setFilmTypeForAll(int filmType)
{
    if (presets())
        presets()->setFilmTypeForAll(filmType);
}

// The painter reads the result buffer while it is open and never writes it.
bool CMainWindowPostProcessingDockHost::showStencilPainter()
{
    int width = 0, height = 0;
    // Opens only when resultImageBuffer yields a buffer, that is when a series and a stage exist
    // and the exposure dock is hidden; otherwise returns false.
    if (!m_pWindow->resultImageBuffer(width, height))
        return false;
    // The buffer passed is the same one resultImageBuffer returned, with its size.
    return m_pWindow->m_pStencilPainter->Show(CPostProcessing::buffer(), width, height);
}

int CMainWindowPostProcessingDockHost::runVariantBrowser(const QVector<const uint8_t*>& pictures, int width,
                                                         int height, const QStringList& names)
{
    // Assumes the presets host exists.
    return m_pWindow->m_pPresetsHost->runVariantBrowser(pictures, width, height, names);
}

void CMainWindowPostProcessingDockHost::countUse(const char* counter) { m_pWindow->countUse(counter); }
