/*
 * Defines the shared pick-mode and preview-label globals, the crop setting's defaults and the
 * QRect conversion.
 */
#include "ViewTypes.h"

int g_iPickMode = -1;
QLabel* g_pPreviewLabel = nullptr;

SCropData::SCropData() : strText(""), strFont("Arial") { Reset(); }

void SCropData::Reset()
{
    bCropUsed = false;
    bTextBottom = true;
    bTextBackground = false;
    bCenterMark = false;
    bSpiralFlipX = false;
    bSpiralFlipY = false;
    bSpiralDivisions = true;
    fAspectRatio = -1.0f;
    fHelperFraction = -1.0f;
    iHelperMode = 0;
    iTextSize = 1;
    strText = "";
    strFont = "Arial";
    rFrame = SRangedRect();
    // By default the frame covers the whole image.
    rFrame.setValues(0.0f, 0.0f, 1.0f, 1.0f);
}

SRangedRectI rangedRect(const QRect& r)
{
    SRangedRectI q;
    // QRect's right and bottom are inclusive, so a rect 10 wide starting at 0 gives the range
    // 0..9.
    q.setRanges(r.left(), r.right(), r.top(), r.bottom());
    q.setValues(r.left(), r.top(), r.right(), r.bottom());
    return q;
}
