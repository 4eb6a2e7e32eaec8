// Preset files: one chain in a Qt INI settings file. Keys and groups are
// matched without regard to letter case when reading, so the file is first
// read into a map of lower-case keys.
#include "CPostProcessing.h"
#include "PostProcessingHost.h"

#include "engine/MP_WholeFile.h"

#include <QCoreApplication>
#include <QHash>
#include <QSettings>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

// The keys of an INI file under their lower-case names.
class CIniView {
public:
    explicit CIniView(const QString& path)
    {
        QSettings settings(path, QSettings::IniFormat);
        for (const QString& key : settings.allKeys()) {
            const QString lower = key.toLower();
            if (!m_values.contains(lower))
                m_values.insert(lower, settings.value(key));
        }
    }
    QVariant value(const QString& key) const { return m_values.value(key.toLower()); }
    bool contains(const QString& key) const { return m_values.contains(key.toLower()); }
    // Names of the groups directly below prefix ("" or "a/b/"), sorted.
    QStringList childGroups(const QString& prefix) const
    {
        QStringList names;
        const QString lower = prefix.toLower();
        for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
            if (!it.key().startsWith(lower))
                continue;
            const int slash = it.key().indexOf(QLatin1Char('/'), lower.size());
            if (slash > 0)
                names.append(it.key().mid(lower.size(), slash - lower.size()));
        }
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        return names;
    }

private:
    QHash<QString, QVariant> m_values;
};

QString operatorGroupName(int k) { return QString::asprintf("Operator_%06i", k); }

// An operator's parameters beyond these have no group in the file.
constexpr int kParameterGroups = 16;

// The value in thousandths, rounded to the nearest, as an unsigned number;
// a value outside what the encoding holds (negative, not a number, too
// large) is stored at its limit. Rounding (not cutting off) keeps a value
// that is a float just below a thousandth at that thousandth, so that a
// read value is written back unchanged.
uint32_t encodeValue(float value)
{
    const double scaled = std::round(double(value) * 1000.0);
    if (!(scaled > 0.0))
        return 0;
    if (scaled >= 4294967295.0)
        return 4294967295u;
    return uint32_t(scaled);
}

// The float nearest to stored / 1000: the value a control of thousandths
// (or of a range they divide) gives for that setting.
float decodeValue(uint32_t stored) { return float(double(stored) / 1000.0); }

// A value its thousandths do not give back as the same float (a step of a
// range finer than a thousandth: 1/2000 of a -1000..1000 slider, 1/13500 of
// the colour temperature; a step of a range a thousandth does not divide:
// 1/499 of a 1..500 slider) is also kept exactly in a second key of its
// array element, "fValue", beside its nearest thousandth in "uiValue".
// Readers that know only "uiValue" ignore it and read the thousandth as
// before; a value of whole thousandths has no such key, so its file is what
// it always was.
const QLatin1String kExactKey("fValue");

// True for a value whose thousandths the encoding holds without cutting
// them to its limits: finite, 0 or more, at most the largest stored number.
bool withinEncoding(float value)
{
    return std::isfinite(value) && value >= 0.0f && std::round(double(value) * 1000.0) <= 4294967295.0;
}

// True for a value the thousandths do not give back as the same float.
bool needsExactKey(float value)
{
    return withinEncoding(value) && decodeValue(encodeValue(value)) != value;
}

// The shortest decimal that reads back as the same float.
QString exactText(float value)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof(text), value);
    return QString::fromLatin1(text, int(result.ptr - text));
}

// The value of an "fValue" text that is one float and nothing else and lies
// at the stored thousandth; any other text is not taken, so the key never
// says anything else than "uiValue" does, only more precisely.
std::optional<float> exactValue(const QVariant& text, uint32_t stored)
{
    if (!text.isValid())
        return std::nullopt;
    const QByteArray bytes = text.toString().toLatin1();
    float value = 0.0f;
    const auto result = std::from_chars(bytes.cbegin(), bytes.cend(), value);
    if (result.ec != std::errc() || result.ptr != bytes.cend() || !withinEncoding(value) ||
        encodeValue(value) != stored)
        return std::nullopt;
    return value;
}

// Values up to and including the last that the file holds: one whose
// thousandths are not 0 or that is kept exactly. A value stored as 0 (0
// itself, below 0) is left out, as the reader takes a missing value for 0.
int usedValueCount(const SPostProcessingParameter& parameter)
{
    int count = MP_MAX_PARAMETERSETS;
    while (count > 0 && encodeValue(parameter.pfValues[count - 1]) == 0 &&
           !needsExactKey(parameter.pfValues[count - 1]))
        --count;
    return count;
}

void writeParameter(QSettings& settings, const SPostProcessingParameter& parameter)
{
    settings.setValue(QStringLiteral("eType"), parameter.eType);
    const int count = usedValueCount(parameter);
    settings.beginWriteArray(QStringLiteral("pfValues"), count);
    for (int i = 0; i < count; ++i) {
        const float value = parameter.pfValues[i];
        const uint32_t stored = encodeValue(value);
        const bool exact = needsExactKey(value);
        if (stored == 0 && !exact)
            continue;
        settings.setArrayIndex(i);
        if (stored != 0)
            settings.setValue(QStringLiteral("uiValue"), stored);
        if (exact)
            settings.setValue(kExactKey, exactText(value));
    }
    settings.endArray();
}

int writtenParameterCount(const SPostProcessingOperator& op)
{
    return std::min(int(op.parameters.size()), kParameterGroups);
}

void writeOperator(QSettings& settings, const SPostProcessingOperator& op)
{
    settings.setValue(QStringLiteral("Kernel"), op.kernel);
    settings.setValue(QStringLiteral("eType"), op.eType);
    settings.setValue(QStringLiteral("bActive"), op.bActive);
    settings.setValue(QStringLiteral("iprecalcSmooth"), op.iprecalcSmooth);
    settings.setValue(QStringLiteral("bReadBWPoint"), op.bReadBWPoint);
    settings.setValue(QStringLiteral("bCalcBW"), op.bCalcBW);
    settings.setValue(QStringLiteral("bCalcGradation"), op.bCalcGradation);
    for (int j = 0; j < writtenParameterCount(op); ++j) {
        settings.beginGroup(presetParameterGroupName(j));
        writeParameter(settings, op.parameters[j]);
        settings.endGroup();
    }
}

// Whether two values are stored alike: the same thousandths and, where
// those do not give a value back, the same value.
bool sameStoredValue(float a, float b)
{
    const bool exact = needsExactKey(a);
    return encodeValue(a) == encodeValue(b) && exact == needsExactKey(b) && (!exact || a == b);
}

bool sameStoredParameter(const SPostProcessingParameter& a, const SPostProcessingParameter& b)
{
    if (a.eType != b.eType)
        return false;
    for (int i = 0; i < MP_MAX_PARAMETERSETS; ++i)
        if (!sameStoredValue(a.pfValues[i], b.pfValues[i]))
            return false;
    return true;
}

bool sameStoredOperator(const SPostProcessingOperator& a, const SPostProcessingOperator& b)
{
    if (a.kernel != b.kernel || a.eType != b.eType || a.bActive != b.bActive ||
        a.iprecalcSmooth != b.iprecalcSmooth || a.bReadBWPoint != b.bReadBWPoint ||
        a.bCalcBW != b.bCalcBW || a.bCalcGradation != b.bCalcGradation ||
        writtenParameterCount(a) != writtenParameterCount(b))
        return false;
    for (int j = 0; j < writtenParameterCount(a); ++j)
        if (!sameStoredParameter(a.parameters[j], b.parameters[j]))
            return false;
    return true;
}

// Reads one parameter subgroup; false for a kind that names none.
bool readParameter(const CIniView& ini, const QString& prefix, SPostProcessingParameter* parameter)
{
    parameter->eType = ini.value(prefix + QStringLiteral("eType")).toInt();
    const int kindCount = parameterValueCount(parameter->eType);
    if (kindCount == 0)
        return false;
    const QString array = prefix + QStringLiteral("pfValues/");
    const int count = std::clamp(ini.value(array + QStringLiteral("size")).toInt(), 0, kindCount);
    for (int i = 0; i < count; ++i) {
        const QString element = array + QString::number(i + 1) + QLatin1Char('/');
        const uint32_t stored = ini.value(element + QStringLiteral("uiValue")).toUInt();
        parameter->pfValues[i] =
            exactValue(ini.value(element + kExactKey), stored).value_or(decodeValue(stored));
    }
    return true;
}

void readParameters(const CIniView& ini, const QString& prefix, SPostProcessingOperator* op)
{
    const QStringList groups = ini.childGroups(prefix);
    bool geometrySeen = false;
    for (int j = 0; j < groups.size(); ++j) {
        const QString name = presetParameterGroupName(j);
        if (name.isEmpty() || groups[j] != name.toLower())
            break;
        SPostProcessingParameter parameter;
        if (!readParameter(ini, prefix + name + QLatin1Char('/'), &parameter))
            continue;
        geometrySeen = geometrySeen || parameter.eType == eGEO;
        op->parameters.append(parameter);
    }
    if (!geometrySeen) {
        std::printf("%s - added missing eGEO Param\n", qPrintable(op->kernel));
        SPostProcessingParameter geometry;
        geometry.eType = eGEO;
        op->parameters.append(geometry);
    }
}

}  // namespace

QString presetParameterGroupName(int j)
{
    if (j < 0 || j >= kParameterGroups)
        return QString();
    return QStringLiteral("Parameter_") + QString::number(j, 16);
}

bool sameStoredOperators(const QVector<SPostProcessingOperator>& a,
                         const QVector<SPostProcessingOperator>& b)
{
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(), sameStoredOperator);
}

bool CPostProcessing::writePreset(bool asUserPreset, QString* error)
{
    if (filePath.isEmpty()) {
        if (error)
            *error = QStringLiteral("no file name");
        return false;
    }
    // The whole file is written anew beside the previous one and replaces it
    // only once every key is on the disk.
    return MP_WriteIniWhole(
        filePath, [this, asUserPreset](QSettings& settings) { writePresetKeys(settings, asUserPreset); },
        MP_IniReplace, error);
}

void CPostProcessing::writePresetKeys(QSettings& settings, bool asUserPreset) const
{
    const bool freshStamp = asUserPreset && category != QLatin1String("user");
    settings.setValue(QStringLiteral("TimeStamp"),
                      uint32_t(freshStamp ? currentUtcTimeT() : timeStamp));
    settings.setValue(QStringLiteral("DisplayName"), displayName);
    settings.setValue(QStringLiteral("Category"), asUserPreset ? QStringLiteral("user") : category);
    settings.setValue(QStringLiteral("SearchTag"), searchTag);
    // A preset made a user preset keeps its name in the window's language;
    // a file handed out (asUserPreset) is no restored preset of a project.
    if (translateName || freshStamp)
        settings.setValue(QStringLiteral("TranslateName"), true);
    if (!restoredFrom.isEmpty() && !asUserPreset) {
        settings.setValue(QStringLiteral("RestoredFrom"), restoredFrom);
        settings.setValue(QStringLiteral("RestoredFromTimeStamp"), restoredFromTimeStamp);
    }
    settings.setValue(QStringLiteral("VersionMajor"), 1);
    settings.setValue(QStringLiteral("VersionMinor"), 21);
    settings.setValue(QStringLiteral("VersionBuild"), 2653);
    settings.setValue(QStringLiteral("VersionFamily"), 5);
    for (int k = 0; k < operators.size(); ++k) {
        settings.beginGroup(operatorGroupName(k));
        writeOperator(settings, operators[k]);
        settings.endGroup();
    }
}

bool CPostProcessing::writePresetTo(const QString& path, bool asUserPreset, QString* error)
{
    const QString previous = filePath;
    filePath = path;
    const bool written = writePreset(asUserPreset, error);
    filePath = previous;
    return written;
}

void CPostProcessing::readOperators(const QString& path)
{
    const QString previousPath = filePath;
    const bool previousOnly = readOperatorsOnly;
    filePath = path;
    readOperatorsOnly = true;
    readPreset();
    filePath = previousPath;
    readOperatorsOnly = previousOnly;
}

bool CPostProcessing::readPreset()
{
    const CIniView ini(filePath);
    if (!readOperatorsOnly) {
        operators.clear();
        timeStamp = ini.value(QStringLiteral("TimeStamp")).toInt();
        displayName = ini.value(QStringLiteral("DisplayName")).toString();
        category = ini.value(QStringLiteral("Category")).toString();
        searchTag = ini.value(QStringLiteral("SearchTag")).toString();
        translatedSearchTag.clear();
        if (ini.contains(QStringLiteral("SearchTag")))
            translatedSearchTag =
                QCoreApplication::translate("PPPresetCategory", searchTag.toUtf8().constData());
        else
            searchTag = QString();
        translateName = ini.value(QStringLiteral("TranslateName")).toBool();
        restoredFrom = ini.value(QStringLiteral("RestoredFrom")).toString();
        restoredFromTimeStamp = ini.value(QStringLiteral("RestoredFromTimeStamp")).toInt();
    }
    bool result = true;
    const IPostProcessingHost& host = postProcessingHost();
    const QStringList groups = ini.childGroups(QString());
    for (int k = 0; k < groups.size() && groups[k] == operatorGroupName(k).toLower(); ++k) {
        const QString prefix = operatorGroupName(k) + QLatin1Char('/');
        SPostProcessingOperator op;
        op.kernel = ini.value(prefix + QStringLiteral("Kernel")).toString();
        if (host.hasDock() && !host.hasKernel(op.kernel)) {
            std::printf("%s - Missing Effect: %s\n", qPrintable(filePath), qPrintable(op.kernel));
            result = false;
            continue;
        }
        op.kernelHash = kernelNameHash(op.kernel);
        op.eType = ini.value(prefix + QStringLiteral("eType")).toInt();
        op.bActive = ini.value(prefix + QStringLiteral("bActive")).toBool();
        op.iprecalcSmooth = ini.value(prefix + QStringLiteral("iprecalcSmooth")).toInt();
        op.bReadBWPoint = ini.value(prefix + QStringLiteral("bReadBWPoint")).toBool();
        op.bCalcBW = ini.value(prefix + QStringLiteral("bCalcBW")).toBool();
        op.bCalcGradation = ini.value(prefix + QStringLiteral("bCalcGradation")).toBool();
        readParameters(ini, prefix, &op);
        operators.append(op);
    }
    std::fflush(stdout);
    return result;
}
