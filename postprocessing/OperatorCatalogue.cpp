/*
 * Turns operator catalogue XML into SCatalogueOperator records and chain operators. addFile opens
 * and parses a file. addDocument filters each operator element (visible, version 2 or less, kernel
 * built, kernel not yet seen), reads its template from the element's attributes, and reads its
 * controls one tag kind at a time while timing each kind. startingParameters later turns each
 * control into a parameter row by kind, and makeChainOperator appends those rows to a copy of the
 * template.
 */
#include "OperatorCatalogue.h"
#include "XmlFile.h"

#include "MP_Dispatcher.h"
#include "MP_Timer.h"
#include "views/SplinePresets.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// An absent attribute reads as empty text, so flag gives false and integer and real give 0.
bool flag(const QDomElement& e, const char* name) { return e.attribute(QLatin1String(name)) == QLatin1String("1"); }
int integer(const QDomElement& e, const char* name) { return e.attribute(QLatin1String(name)).toInt(); }
float real(const QDomElement& e, const char* name) { return e.attribute(QLatin1String(name)).toFloat(); }
QString text(const QDomElement& e, const char* name) { return e.attribute(QLatin1String(name)); }

// The control tags in parameter order with their row kinds.
struct SControlTag {
    const char* tag;
    int kind;
};
// Controls are collected tag by tag in this order. Parameter order therefore groups all sliders
// first, then positions, lines, curves, colours, combos and geometries, whatever their order in
// the file.
const SControlTag kControlTags[] = {{"slider", eSLIDER}, {"position", ePOS},  {"line", eLINE},
                                    {"spline", eSPLINE}, {"color", eCOLOR},  {"combo", eCOMBO},
                                    {"geometry", eGEO}};

SCatalogueControl readControl(const QDomElement& e, int kind)
{
    SCatalogueControl c;
    c.kind = kind;
    // Hidden controls are still read and still get a row, so a row's index matches its control's
    // position whether or not it is shown.
    c.hidden = !flag(e, "visible") || integer(e, "version") > 2;
    c.name = text(e, "name");
    c.tooltip = text(e, "tooltip");
    c.low = text(e, "low");
    c.high = text(e, "high");
    c.unit = text(e, "unit");
    c.style = text(e, "style");
    c.min = integer(e, "min");
    c.max = integer(e, "max");
    c.grating = integer(e, "grating");
    c.defaultValue = real(e, "default");
    c.isRadius = flag(e, "isradius");
    c.hasTexture = flag(e, "hastexture");
    c.positionType = integer(e, "type");
    c.x = real(e, "x");
    c.y = real(e, "y");
    c.x1 = real(e, "x1");
    c.y1 = real(e, "y1");
    c.x2 = real(e, "x2");
    c.y2 = real(e, "y2");
    c.splineCategory = integer(e, "category");
    // The same "default" attribute is read as a fraction for sliders and as an integer preset
    // index for curves. A fractional text such as 0.5 gives 0 here, because toInt fails on it.
    c.splineDefault = integer(e, "default");
    c.splineColour = integer(e, "color");
    c.r = real(e, "r");
    c.g = real(e, "g");
    c.b = real(e, "b");
    return c;
}

// Times (ms) and counts of one catalogue's reading: init, base, then the
// seven control kinds by kind value.
struct SReadTiming {
    double ms[9] = {};
    int count[9] = {};
};

QVector<SCatalogueControl> readControls(const QDomElement& op, SReadTiming& timing)
{
    QVector<SCatalogueControl> controls;
    for (const SControlTag& tag : kControlTags) {
        const double start = MP_GetPerfCounter();
        const QDomNodeList elements = op.elementsByTagName(QLatin1String(tag.tag));
        for (int i = 0; i < elements.size(); ++i)
            controls.append(readControl(elements.at(i).toElement(), tag.kind));
        // The slot is 2 + kind, matching printTiming's label table, which lists the seven kinds
        // from slot 2 on.
        timing.ms[2 + tag.kind] += MP_GetElapsedMs(start);
        timing.count[2 + tag.kind] += int(elements.size());
    }
    return controls;
}

// The ten timing lines at the end of a catalogue.
void printTiming(const SReadTiming& t)
{
    static const char* const labels[9] = {" init    ", " base    ", " eSLIDER ", " ePOS    ",
                                          " eSPLINE ", " eCOLOR  ", " eLINE   ", " eCOMBO  ",
                                          " eGEO    "};
    // The slots print as init, base, eCOMBO, eGEO, eSLIDER, eSPLINE, eLINE, ePOS, eCOLOR. The
    // total sums the truncated whole milliseconds, so it can fall below the exact sum.
    static const int order[9] = {0, 1, 7, 8, 2, 4, 6, 3, 5};  // init, base, combo, geo, ...
    int total = 0;
    for (int i : order) {
        std::printf("%s%d ms (%d)\n", labels[i], int(t.ms[i]), t.count[i]);
        total += int(t.ms[i]);
    }
    std::printf(" total   %d ms\n", total);
    std::fflush(stdout);
}

SPostProcessingOperator readTemplate(const QDomElement& e)
{
    SPostProcessingOperator t;
    t.kernel = text(e, "kernel");
    t.kernelHash = kernelNameHash(t.kernel);
    // The name is translated in the "PPOperators.xml" context, the same one the dock pages use for
    // captions.
    t.name = QCoreApplication::translate("PPOperators.xml", text(e, "name").toUtf8().constData());
    // An unknown type word gives -1, clamped here to 0 (tonemapping). The raw word is kept
    // separately as typeWord, which drives the list colour and grouping.
    t.eType = std::max(0, operatorCategoryOfWord(text(e, "type")));
    t.iprecalcSmooth = integer(e, "precalcSmooth");
    t.bReadBWPoint = flag(e, "readBWpoint");
    t.bCalcBW = flag(e, "calcBW");
    t.bCalcGradation = flag(e, "calcGradation");
    t.bPano = flag(e, "pano");
    return t;
}

}  // namespace

int operatorCategoryOfWord(const QString& word)
{
    static const char* const words[] = {"tonemapping", "enhance", "geometry", "exposure",
                                        "color",       "smooth",  "artwork"};
    for (int i = 0; i < 7; ++i)
        if (word == QLatin1String(words[i]))
            return i;
    return -1;
}

void COperatorCatalogue::addDocument(const QDomDocument& document)
{
    SReadTiming timing;
    const QDomNodeList elements = document.elementsByTagName(QStringLiteral("operator"));
    // count[0] counts every operator element, offered or not; count[1] counts only those that
    // become records.
    timing.count[0] = int(elements.size());
    for (int i = 0; i < elements.size(); ++i) {
        double start = MP_GetPerfCounter();
        const QDomElement e = elements.at(i).toElement();
        const bool offered = flag(e, "visible") && integer(e, "version") <= 2;
        timing.ms[0] += MP_GetElapsedMs(start);
        if (!offered)
            continue;
        start = MP_GetPerfCounter();
        const QString kernel = text(e, "kernel");
        // A kernel already accepted, in any letter case and from any earlier document, is skipped
        // silently, so the first description of a kernel wins.
        if (hasKernel(kernel))
            continue;
        if (!MP_IsKernelBuilt(kernel.toLatin1().constData())) {
            std::printf("%s - kernel not built, operator not offered\n", qPrintable(kernel));
            continue;
        }
        SCatalogueOperator op{readTemplate(e), text(e, "type"), {}};
        // m_kernels and m_operators are appended in the same pass with no exit between, so
        // indexOfKernel's result also indexes operators().
        m_kernels.append(kernel);
        if (!m_typeWords.contains(op.typeWord))
            m_typeWords.append(op.typeWord);
        timing.ms[1] += MP_GetElapsedMs(start);
        ++timing.count[1];
        op.controls = readControls(e, timing);
        m_operators.append(op);
    }
    printTiming(timing);
}

void COperatorCatalogue::addFile(const QString& path, bool builtIn)
{
    QDomDocument document;
    const EXmlRead read =
        readXmlFile(path, builtIn ? QStringLiteral("PPOperators.xml") : path, &document);
    if (read == EXmlRead::Missing)
        return;
    if (read == EXmlRead::Parsed && !builtIn) {
        std::printf("Addon XML %s successful\n", qPrintable(path));
        std::fflush(stdout);
    }
    addDocument(document);
}

void COperatorCatalogue::addBuiltIn()
{
    // Registers the resource holding the embedded catalogue before its path is opened.
    Q_INIT_RESOURCE(mppostprocessing);
    addFile(QStringLiteral(":/operators/PPOperators.xml"), true);
}

bool COperatorCatalogue::hasKernel(const QString& kernel) const
{
    return m_kernels.contains(kernel, Qt::CaseInsensitive);
}

// Uses the same case-insensitive match as hasKernel; returns -1 when no record has the kernel.
int COperatorCatalogue::indexOfKernel(const QString& kernel) const
{
    for (int i = 0; i < m_kernels.size(); ++i)
        if (m_kernels[i].compare(kernel, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool builtInSplinePreset(int family, int index, float* values)
{
    // Preset indices are 1-based. Index 0, an index above SPLINE_PRESETS, or an unknown family
    // returns false and leaves values untouched.
    if (family < 0 || family >= SPLINE_FAMILIES || index < 1 || index > SPLINE_PRESETS)
        return false;
    const SPickerBlock block = splinePreset(family, index);
    // Copies MP_MAX_PARAMETERSETS values, so the caller's buffer must hold at least that many.
    std::copy(block.v, block.v + MP_MAX_PARAMETERSETS, values);
    return true;
}

// Snaps the default to a whole step of the range. For example, min 0, max 200, default 0.337:
// range 200, 200 × 0.337 = 67.4, truncated to 67, result 0.335. When max ≤ min the range would be
// zero or negative, so 0 is returned.
float sliderStartValue(int min, int max, float defaultValue)
{
    if (max <= min)
        return 0.0f;
    const double range = double(max) - double(min);
    const double whole = std::trunc(range * double(defaultValue));
    return float(whole / range);
}

static SPostProcessingParameter startingRow(const SCatalogueControl& c,
                                            const SplinePresetLookup& splinePreset)
{
    SPostProcessingParameter row;
    row.eType = c.kind;
    float* v = row.pfValues;
    // eGEO and any unlisted kind set no values, so their rows start as constructed.
    switch (c.kind) {
    case eSLIDER: v[0] = sliderStartValue(c.min, c.max, c.defaultValue); break;
    case ePOS: v[0] = c.x; v[1] = c.y; break;
    case eLINE: v[0] = c.x1; v[1] = c.y1; v[2] = c.x2; v[3] = c.y2; break;
    case eSPLINE:
        // Without a lookup, a curve row keeps its constructed values. A lookup that finds no
        // preset returns false and leaves the values as they were.
        if (splinePreset)
            splinePreset(c.splineCategory, c.splineDefault, v);
        break;
    // A colour goes into values 2 to 4, not 0 to 2.
    case eCOLOR: v[2] = c.r; v[3] = c.g; v[4] = c.b; break;
    // The combo row's value 1 starts at 100, the same value the page's opacity spin box starts at.
    case eCOMBO: v[1] = 100.0f; break;
    default: break;
    }
    return row;
}

QVector<SPostProcessingParameter> startingParameters(const SCatalogueOperator& op,
                                                     const SplinePresetLookup& splinePreset)
{
    QVector<SPostProcessingParameter> rows;
    for (const SCatalogueControl& c : op.controls)
        rows.append(startingRow(c, splinePreset));
    return rows;
}

SPostProcessingOperator makeChainOperator(const SCatalogueOperator& op,
                                          const SplinePresetLookup& splinePreset)
{
    // The template holds no parameter rows, so the result's rows are exactly the starting rows in
    // parameter order.
    SPostProcessingOperator chainOp = op.templ;
    for (const SPostProcessingParameter& row : startingParameters(op, splinePreset))
        chainOp.parameters.append(row);
    return chainOp;
}
