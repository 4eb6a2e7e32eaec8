// Keystone and stretch steps of the perspective remaps, shared by the
// trapezoid kernel and the RAW geometry correction. Each step maps a source
// position (X, Y) of an image of W x H in place; a value of 0 leaves it.
#pragma once

// Keystone along the vertical axis by k (-1..1): the rows move along a
// convex (k < 0) or concave (k > 0) curve, and each row samples a width
// narrowed by twice the inset, up to a quarter of the width on each side
// (at the top edge for k < 0, at the bottom edge for k > 0). Called with
// the axes exchanged it is the keystone along the horizontal axis.
inline void MP_KeystoneStep(float k, float W, float H, float* X, float* Y)
{
    if (k < 0.0f) {
        const float s = -k;
        *Y = H * s * (2.0f / (2.0f - *Y / H) - 1.0f) + (1.0f - s) * *Y;
        const float inset = 0.25f * W * s * (1.0f - *Y / H);
        *X = inset + (*X / W) * (W - 2.0f * inset);
    } else if (k > 0.0f) {
        *Y = H * k * (1.0f - (2.0f / (*Y / H + 1.0f) - 1.0f)) + (1.0f - k) * *Y;
        const float inset = 0.25f * W * k * (*Y / H);
        *X = inset + (*X / W) * (W - 2.0f * inset);
    }
}

// Stretch along one axis of length L by k (-1..1): anchored at the far
// edge for k < 0, at the near edge for k > 0.
inline void MP_StretchStep(float k, float L, float* v)
{
    if (k < 0.0f)
        *v = L - (1.0f + 0.5f * k) * (L - *v);
    else if (k > 0.0f)
        *v = (1.0f - 0.5f * k) * *v;
}

// The four steps in order: vertical keystone k[0], horizontal keystone
// k[1], vertical stretch k[2], horizontal stretch k[3].
inline void MP_KeystonePosition(const float k[4], float W, float H, float* X, float* Y)
{
    MP_KeystoneStep(k[0], W, H, X, Y);
    MP_KeystoneStep(k[1], H, W, Y, X);
    MP_StretchStep(k[2], H, Y);
    MP_StretchStep(k[3], W, X);
}
