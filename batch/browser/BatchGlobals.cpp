/*
 * Defines the browser's shared state with the header's defaults, and hides the hover preview.
 */
#include "BatchGlobals.h"

#include <QLabel>

bool g_bBatchDenoiseAuto = true;
int g_iBatchDenoiseStrength = 1;
QLabel* g_pHoverPreviewLabel = nullptr;
HDRExposureLabel* g_pHoverLabel = nullptr;
bool g_bBatchMenuOpen = false;

void hideHoverPreview()
{
    if (g_pHoverPreviewLabel)
        g_pHoverPreviewLabel->hide();
    g_pHoverLabel = nullptr;
}
