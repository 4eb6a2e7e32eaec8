// The operator catalogue read into plain records: for every offered
// operator its template (kernel, category, switches) and its control
// elements in parameter order, from which the dock builds its items and
// pages and a chain operator gets its starting rows.
#pragma once

#include "PostProcessingTypes.h"

#include <QDomDocument>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// One control element of a catalogue operator (its kind is the parameter
// kind of its row).
struct SCatalogueControl {
    int kind = eSLIDER;
    bool hidden = false;  // visible off or version above 2
    QString name;         // caption (source text of the translation)
    QString tooltip;
    // Slider.
    QString low, high, unit, style;
    int min = 0, max = 0, grating = 0;
    float defaultValue = 0.0f;  // fraction of the range
    bool isRadius = false, hasTexture = false;
    // Position and line.
    int positionType = 0;
    float x = 0.0f, y = 0.0f, x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
    // Curve: preset family, preset index, colour mode.
    int splineCategory = 0, splineDefault = 0, splineColour = 0;
    // Colour.
    float r = 0.0f, g = 0.0f, b = 0.0f;
};

struct SCatalogueOperator {
    SPostProcessingOperator templ;  // no parameters
    QString typeWord;               // the category word as written
    QVector<SCatalogueControl> controls;  // parameter order
};

// The 256 values of a curve preset (family, index) as a curve picker holds
// them; false when there is no such preset.
using SplinePresetLookup = std::function<bool(int family, int index, float* values)>;

// The curve pickers' built-in presets.
bool builtInSplinePreset(int family, int index, float* values);

class COperatorCatalogue {
public:
    // Reads one catalogue document: every visible operator of version 2 or
    // less whose kernel the engine has built and that no earlier accepted
    // description names (in any letter case) becomes a record.
    void addDocument(const QDomDocument& document);
    // Opens and parses a catalogue file and adds it; a file that cannot be
    // opened adds nothing silently, one that does not parse prints its
    // error ("PPOperators.xml" names the built-in one) and adds what was read.
    void addFile(const QString& path, bool builtIn);
    // The catalogue in the program's resources.
    void addBuiltIn();

    bool hasKernel(const QString& kernel) const;  // letter case ignored
    int indexOfKernel(const QString& kernel) const;
    const QVector<SCatalogueOperator>& operators() const { return m_operators; }
    // Category words in order of first appearance.
    const QStringList& typeWords() const { return m_typeWords; }

private:
    QVector<SCatalogueOperator> m_operators;
    QStringList m_kernels;
    QStringList m_typeWords;
};

// The category value of a type word; -1 for a word outside the seven.
int operatorCategoryOfWord(const QString& word);

// A slider's starting row value: (D - min) / (max - min) with
// D = min + trunc((max - min) x default) (the default a float, the product
// in double).
float sliderStartValue(int min, int max, float defaultValue);

// The rows a chain operator starts with, in parameter order.
QVector<SPostProcessingParameter> startingParameters(const SCatalogueOperator& op,
                                                     const SplinePresetLookup& splinePreset);
// A chain operator made from a catalogue record, with its starting rows.
SPostProcessingOperator makeChainOperator(const SCatalogueOperator& op,
                                          const SplinePresetLookup& splinePreset);
