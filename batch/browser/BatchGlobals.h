// Program-wide state of the image browser shared by the window and its series
// widgets; GUI thread only.
#pragma once

class QLabel;
class HDRExposureLabel;

// Automatic denoising of the previews and its strength (0 soft, 1 balanced,
// 2 grainy); the browser's defaults set true and 1.
extern bool g_bBatchDenoiseAuto;
extern int g_iBatchDenoiseStrength;

// The floating enlarged thumbnail, the label it shows, and whether a series'
// context menu is open.
extern QLabel* g_pHoverPreviewLabel;
extern HDRExposureLabel* g_pHoverLabel;
extern bool g_bBatchMenuOpen;

// Hides the enlarged thumbnail and forgets its label.
void hideHoverPreview();
