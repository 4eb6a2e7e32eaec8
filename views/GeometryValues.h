// One geometry set's values as an editor keeps them, and the set's
// interaction state.
#pragma once

#include "GUI/Helpers.h"

enum EGeometryDirection {
    eGEOMETRY_EMPTY = 0,
    eGEOMETRY_POSITIVE = 1,
    eGEOMETRY_NEGATIVE = 2,
};

enum EGeometryState {
    eIDLE = 0,
    eHOVERED = 1,  // the mouse rests near the centre
    eSELECTED = 2,
    eMOVING = 3,    // the centre is dragged
    eRESIZING = 4,  // a handle is dragged
};

inline bool isSelectedState(int state) { return state >= eSELECTED && state <= eRESIZING; }
inline bool isActiveState(int state) { return state >= eHOVERED && state <= eRESIZING; }

// Direction and the seven values of a geometry record (each 0..1): half
// width, half height, sharpness, exponent, strength, centre x, centre y.
struct SGeometryValues {
    int direction = eGEOMETRY_EMPTY;
    SRangedValue halfWidth;
    SRangedValue halfHeight;
    SRangedValue sharpness;
    SRangedValue exponent;
    SRangedValue strength;
    SRangedValue centerX;
    SRangedValue centerY;

    void clear() { *this = SGeometryValues(); }
    // The eight values of the record, the direction as 0, 1 or 2.
    void toRecord(float record[8]) const;
    // Direction rounded half away from zero (1 positive, 2 negative, else
    // empty); the others clamped into 0..1; a value that is not a finite
    // number reads as 0.
    void fromRecord(const float record[8]);
};
