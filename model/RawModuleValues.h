// The values of the RAW module: 75 float values and 2 flags, each named by
// an enumerator whose name is also its settings name, and the block of 77
// consecutive 32-bit words (floats 0..66, the autofit flag, floats 67..74,
// the panorama flag) that the development chain takes by value.
#pragma once

#include <QString>

#include <cstdint>
#include <cstring>

enum ERawModuleFloatValue : int {
    eWHITEBALANCE_TEMPERATURE = 0,
    eWHITEBALANCE_RED = 1,
    eWHITEBALANCE_GREEN = 2,
    eWHITEBALANCE_BLUE = 3,
    eDENOISE_QUALITY = 4,
    eDENOISE_NOISE = 5,
    eDENOISE_COLORCLOUDS = 6,
    eDENOISE_BANDING = 7,
    eDENOISE_SMOOTH = 8,
    eDENOISE_HOTPIXEL = 9,
    eDENOISE_SHARPEN = 10,
    eCOLORBALANCE_CR = 11,
    eCOLORBALANCE_MG = 12,
    eCOLORBALANCE_YB = 13,
    eCOLORBALANCE_WHITE = 14,
    eCOLORBALANCE_WHITE_CR = 15,
    eCOLORBALANCE_WHITE_MG = 16,
    eCOLORBALANCE_WHITE_YB = 17,
    eCOLORBALANCE_BLACK = 18,
    eCOLORBALANCE_BLACK_CR = 19,
    eCOLORBALANCE_BLACK_MG = 20,
    eCOLORBALANCE_BLACK_YB = 21,
    eEXPOSE_BRILLIANCE = 22,
    eEXPOSE_GAMMA = 23,
    eEXPOSE_DYN_BRIGHTNESS = 24,
    eEXPOSE_CONTRAST = 25,
    eEXPOSE_SHADOWS = 26,
    eEXPOSE_LIGHTS = 27,
    eEXPOSE_BLACKPOINT = 28,
    eEXPOSE_WHITEPOINT = 29,
    eDETAIL_CLARITY = 30,
    eDETAIL_CLARITY_SHADOWS = 31,
    eDETAIL_CLARITY_MIDTONES = 32,
    eDETAIL_CLARITY_LIGHTS = 33,
    eDETAIL_MICRODETAIL = 34,
    eDETAIL_MICRODETAIL_SHADOWS = 35,
    eDETAIL_MICRODETAIL_MIDTONES = 36,
    eDETAIL_MICRODETAIL_LIGHTS = 37,
    eCOLOR_CA_GREEN = 38,
    eCOLOR_CA_BLUE = 39,
    eCOLOR_CA_RED = 40,
    eCOLOR_ABERRATION = 41,
    eCOLOR_DYNAMIC = 42,
    eCOLOR_INTENSITY = 43,
    eCOLOR_SHADOWS = 44,
    eCOLOR_LIGHTS = 45,
    ePALETTE_RED = 46,
    ePALETTE_ORANGE = 47,
    ePALETTE_YELLOW = 48,
    ePALETTE_GREEN = 49,
    ePALETTE_CYAN = 50,
    ePALETTE_BLUE = 51,
    ePALETTE_PURPLE = 52,
    ePALETTE_MAGENTA = 53,
    eDISTORTION_VIGNETTE = 54,
    eDISTORTION_LENS = 55,
    eDISTORTION_ROTATE = 56,
    eDISTORTION_VERTICAL = 57,
    eDISTORTION_HORIZONTAL = 58,
    eDISTORTION_ZOOM = 59,
    eDISTORTION_TRAPEZH = 60,
    eDISTORTION_TRAPEZV = 61,
    eDISTORTION_STRETCHV = 62,
    eDISTORTION_STRETCHH = 63,
    eDISTORTION_ASPECT = 64,
    eDISTORTION_SCROLLH = 65,
    eDISTORTION_SCROLLV = 66,
    eFX_FOG = 67,
    eFX_HIGHLIGHTS = 68,
    eFX_SEPIA = 69,
    eFX_GRAIN = 70,
    eFX_ND_TOP = 71,
    eFX_ND_BOTTOM = 72,
    eFX_ND_LEFT = 73,
    eFX_ND_RIGHT = 74,
    eRAW_FLOAT_VALUE_COUNT = 75,
};

enum ERawModuleBoolValue : int {
    eDISTORTION_AUTOFIT = 0,
    ePANORAMA_MODE = 1,
};

// "eWHITEBALANCE_TEMPERATURE" .. "eFX_ND_RIGHT"; "___UNKNOWN___" otherwise.
QString rawModuleFloatValueName(ERawModuleFloatValue id);
// "eDISTORTION_AUTOFIT", "ePANORAMA_MODE"; "___UNKNOWN___" otherwise.
QString rawModuleBoolValueName(ERawModuleBoolValue id);

struct SRawValueBlock
{
    static constexpr int kWords = 77;
    uint32_t words[kWords] = {};

    // Word of a float value: id for 0..66, id + 1 for 67..74, -1 otherwise.
    static int placeOf(ERawModuleFloatValue id);
    // Word of a flag: 67 and 76, -1 otherwise.
    static int placeOf(ERawModuleBoolValue id);

    // The stored value clamped to 0..1; 0 for an id without storage.
    float value(ERawModuleFloatValue id) const;
    // Stores the value clamped to 0..1; ids without storage are ignored.
    void setValue(ERawModuleFloatValue id, float v);
    // Any non-zero word reads as true.
    bool flag(ERawModuleBoolValue id) const;
    void setFlag(ERawModuleBoolValue id, bool on);
};
static_assert(sizeof(SRawValueBlock) == 308, "the value block is 77 words");
