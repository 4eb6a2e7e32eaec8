// The records of an operator chain: the kinds of control, one control's
// values and one operator with its switches and controls.
#pragma once

#include "MP_Core.h"

#include <QString>
#include <QVarLengthArray>

#include <cstdint>

// The kind of one control and so how many of its values are used.
enum EPostProcessingParameterType : int {
    eSLIDER = 0,  // 1: position 0..1
    ePOS = 1,     // 2: x, y
    eSPLINE = 2,  // 12: six curve points x0, y0 ... x5, y5
    eCOLOR = 3,   // 5: x, y on the colour field, then r, g, b
    eLINE = 4,    // 4: x1, y1, x2, y2
    eCOMBO = 5,   // 2: layer mode id, opacity in percent
    eGEO = 6      // 256: 32 geometry sets of 8 values
};

// Number of values a kind uses; 0 for a value that names no kind.
int parameterValueCount(int kind);

enum EOperatorCategory : int {
    eCategoryTonemapping = 0,
    eCategoryEnhance = 1,
    eCategoryGeometry = 2,
    eCategoryExposure = 3,
    eCategoryColor = 4,
    eCategorySmooth = 5,
    eCategoryArtwork = 6
};

// One control row: values beyond the kind's count stay 0.
struct SPostProcessingParameter {
    int eType = eSLIDER;
    float pfValues[MP_MAX_PARAMETERSETS] = {};
};

struct SPostProcessingOperator {
    QString kernel;           // "MP_calcPixel" + the kernel's name
    uint32_t kernelHash = 0;  // qHash(kernel)
    QString name;             // translated display name
    int eType = eCategoryTonemapping;
    bool bActive = true;
    int iprecalcSmooth = 0;   // > 0: local-contrast pass before the kernel
    bool bReadBWPoint = false;
    bool bCalcBW = false;
    bool bCalcGradation = false;
    bool bPano = false;
    // Parameter k is control row k of the kernel's parameter block; sliders,
    // positions, lines, splines, colours, combos, geometries.
    QVarLengthArray<SPostProcessingParameter, 256> parameters;
};

// The hash every list and template uses for a kernel name.
uint32_t kernelNameHash(const QString& kernel);
