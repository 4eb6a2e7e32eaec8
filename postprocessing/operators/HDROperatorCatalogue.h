// The catalogue of merge operators the HDR operator dock offers, read from
// ":/operators/HDROperators.xml": for each offered operator its name, its
// engine kernel and its parameter sliders.
#pragma once

#include <QString>

#include <vector>

struct SHDRParameterInfo {
    bool visible = false;  // "visible" is "1"
    int order = 0;         // place on the page
    QString type, style, tooltip, name, low, high, unit;
    int minimum = 0, maximum = 0;
    float defaultPosition = 0.0f;  // 0..1
    int grating = 0;
};

struct SHDROperatorInfo {
    QString name;  // untranslated
    QString kernel;
    // In document order: the index is the parameter's row in the block.
    std::vector<SHDRParameterInfo> parameters;
};

// The operators offered ("visible" is "1" and "version" at most 200), in
// document order. A file that does not parse prints its error line and
// gives none.
std::vector<SHDROperatorInfo> readHDROperatorCatalogue(const QString& path);

// The catalogue the dock reads; tests point it at fixture files.
QString hdrOperatorCataloguePath();
void setHDROperatorCataloguePath(const QString& path);
