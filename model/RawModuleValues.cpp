/*
 * Keeps the RAW module's values in a block of 32-bit words. Float values are stored as their bits
 * and clamped to 0..1 on both read and write, and flags are stored as 0 or 1. placeOf maps each id
 * to its word: ids up to 66 keep their number and later float ids move up by one, so word 67 holds
 * the autofit flag and the panorama flag sits at word 76. The name lookups give an id's enum name
 * as text, or "___UNKNOWN___" for an unknown id.
 */
#include "RawModuleValues.h"

#include <algorithm>

namespace {

// Indexed by float id, so its order must match the enum: entry 5 is the name of id 5.
const char* const kFloatNames[eRAW_FLOAT_VALUE_COUNT] = {
    "eWHITEBALANCE_TEMPERATURE",
    "eWHITEBALANCE_RED",
    "eWHITEBALANCE_GREEN",
    "eWHITEBALANCE_BLUE",
    "eDENOISE_QUALITY",
    "eDENOISE_NOISE",
    "eDENOISE_COLORCLOUDS",
    "eDENOISE_BANDING",
    "eDENOISE_SMOOTH",
    "eDENOISE_HOTPIXEL",
    "eDENOISE_SHARPEN",
    "eCOLORBALANCE_CR",
    "eCOLORBALANCE_MG",
    "eCOLORBALANCE_YB",
    "eCOLORBALANCE_WHITE",
    "eCOLORBALANCE_WHITE_CR",
    "eCOLORBALANCE_WHITE_MG",
    "eCOLORBALANCE_WHITE_YB",
    "eCOLORBALANCE_BLACK",
    "eCOLORBALANCE_BLACK_CR",
    "eCOLORBALANCE_BLACK_MG",
    "eCOLORBALANCE_BLACK_YB",
    "eEXPOSE_BRILLIANCE",
    "eEXPOSE_GAMMA",
    "eEXPOSE_DYN_BRIGHTNESS",
    "eEXPOSE_CONTRAST",
    "eEXPOSE_SHADOWS",
    "eEXPOSE_LIGHTS",
    "eEXPOSE_BLACKPOINT",
    "eEXPOSE_WHITEPOINT",
    "eDETAIL_CLARITY",
    "eDETAIL_CLARITY_SHADOWS",
    "eDETAIL_CLARITY_MIDTONES",
    "eDETAIL_CLARITY_LIGHTS",
    "eDETAIL_MICRODETAIL",
    "eDETAIL_MICRODETAIL_SHADOWS",
    "eDETAIL_MICRODETAIL_MIDTONES",
    "eDETAIL_MICRODETAIL_LIGHTS",
    "eCOLOR_CA_GREEN",
    "eCOLOR_CA_BLUE",
    "eCOLOR_CA_RED",
    "eCOLOR_ABERRATION",
    "eCOLOR_DYNAMIC",
    "eCOLOR_INTENSITY",
    "eCOLOR_SHADOWS",
    "eCOLOR_LIGHTS",
    "ePALETTE_RED",
    "ePALETTE_ORANGE",
    "ePALETTE_YELLOW",
    "ePALETTE_GREEN",
    "ePALETTE_CYAN",
    "ePALETTE_BLUE",
    "ePALETTE_PURPLE",
    "ePALETTE_MAGENTA",
    "eDISTORTION_VIGNETTE",
    "eDISTORTION_LENS",
    "eDISTORTION_ROTATE",
    "eDISTORTION_VERTICAL",
    "eDISTORTION_HORIZONTAL",
    "eDISTORTION_ZOOM",
    "eDISTORTION_TRAPEZH",
    "eDISTORTION_TRAPEZV",
    "eDISTORTION_STRETCHV",
    "eDISTORTION_STRETCHH",
    "eDISTORTION_ASPECT",
    "eDISTORTION_SCROLLH",
    "eDISTORTION_SCROLLV",
    "eFX_FOG",
    "eFX_HIGHLIGHTS",
    "eFX_SEPIA",
    "eFX_GRAIN",
    "eFX_ND_TOP",
    "eFX_ND_BOTTOM",
    "eFX_ND_LEFT",
    "eFX_ND_RIGHT",
};

// Reinterprets the word's bits as a float, instead of converting its integer value.
float wordAsFloat(uint32_t word)
{
    float v;
    std::memcpy(&v, &word, 4);
    return v;
}

}  // namespace

QString rawModuleFloatValueName(ERawModuleFloatValue id)
{
    if (id < 0 || id >= eRAW_FLOAT_VALUE_COUNT)
        return QStringLiteral("___UNKNOWN___");
    return QString::fromLatin1(kFloatNames[id]);
}

QString rawModuleBoolValueName(ERawModuleBoolValue id)
{
    switch (id) {
    case eDISTORTION_AUTOFIT:
        return QStringLiteral("eDISTORTION_AUTOFIT");
    case ePANORAMA_MODE:
        return QStringLiteral("ePANORAMA_MODE");
    }
    return QStringLiteral("___UNKNOWN___");
}

int SRawValueBlock::placeOf(ERawModuleFloatValue id)
{
    if (id < 0 || id >= eRAW_FLOAT_VALUE_COUNT)
        return -1;
    // For example, eDISTORTION_SCROLLV at 66 stays at word 66, eFX_FOG at 67 moves to word 68, and
    // eFX_ND_RIGHT at 74 moves to word 75.
    return id <= 66 ? int(id) : int(id) + 1;
}

int SRawValueBlock::placeOf(ERawModuleBoolValue id)
{
    // Any other flag id gives -1, which flag reads as off and setFlag ignores.
    return id == eDISTORTION_AUTOFIT ? 67 : (id == ePANORAMA_MODE ? 76 : -1);
}

float SRawValueBlock::value(ERawModuleFloatValue id) const
{
    const int place = placeOf(id);
    // An id out of range reads as 0.
    if (place < 0)
        return 0.0f;
    // For example, a stored 1.5 reads as 1 and -0.2 reads as 0.
    const float v = wordAsFloat(words[place]);
    return v >= 0.0f ? std::min(v, 1.0f) : 0.0f;  // also for a word that is not a number
}

void SRawValueBlock::setValue(ERawModuleFloatValue id, float v)
{
    const int place = placeOf(id);
    if (place < 0)
        return;
    // Clamps before storing, so a value written here always lies within 0..1, and a NaN is stored
    // as 0.
    const float clamped = v >= 0.0f ? std::min(v, 1.0f) : 0.0f;
    std::memcpy(&words[place], &clamped, 4);
}

bool SRawValueBlock::flag(ERawModuleBoolValue id) const
{
    const int place = placeOf(id);
    // Any non-zero word counts as on, even though setFlag writes only 1 or 0.
    return place >= 0 && words[place] != 0;
}

void SRawValueBlock::setFlag(ERawModuleBoolValue id, bool on)
{
    const int place = placeOf(id);
    if (place >= 0)
        words[place] = on ? 1u : 0u;
}
