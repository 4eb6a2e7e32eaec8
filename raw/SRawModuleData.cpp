/*
 * Resets, compares and persists one profile's values and header. Store writes the header keys,
 * then each float value in id order, then the two flags; Restore resets, reads the header with
 * fallbacks, then reads the same values in the same order. Value reads and writes depend on
 * CRawModuleValueContainer::current(): without one they do nothing and log nothing, so Restore
 * then keeps the reset values, while an inactive id is skipped on write and takes its default on
 * read. validateHeader checks a restored header against the expected hash.
 */
#include "SRawModuleData.h"

#include "CRawModuleValueContainer.h"
#include "GUI/Helpers.h"

#include <QSettings>
#include <QTextStream>

// The name and hash of a reset profile and the fallback when the header lacks them, so
// validateHeader rejects such a profile.
const char* const kRawEmptyName = "___EMPTY___";

namespace {

QString paramKey(const QString& name) { return QStringLiteral("Param/") + name; }

void logLine(const QString& text) { QTextStream(stdout) << text << Qt::endl; }

}  // namespace

void SRawModuleData::reset()
{
    iVersionMajor = 1;
    iVersionMinor = 0;
    strName = QString::fromLatin1(kRawEmptyName);
    strHash = QString::fromLatin1(kRawEmptyName);
    // The block is replaced by a default-constructed one, dropping every value and flag.
    m_Block = SRawValueBlock();
}

float* SRawModuleData::valuePtr(ERawModuleFloatValue id)
{
    const int place = SRawValueBlock::placeOf(id);
    // An id without a place in the block gives a null pointer, which callers must check.
    return place < 0 ? nullptr : reinterpret_cast<float*>(&m_Block.words[place]);
}

bool SRawModuleData::isEqual(const SRawModuleData& other) const
{
    // Each float id is compared, but only the two flags that Store writes.
    for (int id = 0; id < eRAW_FLOAT_VALUE_COUNT; ++id) {
        const auto v = ERawModuleFloatValue(id);
        if (!fuzzyEqual(getValue(v), other.getValue(v)))
            return false;
    }
    return getFlag(eDISTORTION_AUTOFIT) == other.getFlag(eDISTORTION_AUTOFIT) &&
           getFlag(ePANORAMA_MODE) == other.getFlag(ePANORAMA_MODE);
}

namespace {

// One value under its key while it is active, else the skip line.
template <typename Id>
void writeActive(Id id, const QString& name, const QVariant& value, QSettings* settings)
{
    // Shared by both overloads, so a float value and a flag follow the same active-or-skip rule.
    const CRawModuleValueContainer* container = CRawModuleValueContainer::current();
    if (!container)
        return;
    if (container->isActive(id))
        settings->setValue(paramKey(name), value);
    else
        logLine("  SRawModuleData::WriteToSettings() -> Skipping unused value '" + name + "'.");
}

}  // namespace

void SRawModuleData::WriteToSettings(ERawModuleFloatValue id, QSettings* settings) const
{
    writeActive(id, rawModuleFloatValueName(id), QVariant(getValue(id)), settings);
}

void SRawModuleData::WriteToSettings(ERawModuleBoolValue id, QSettings* settings) const
{
    writeActive(id, rawModuleBoolValueName(id), QVariant(getFlag(id)), settings);
}

void SRawModuleData::ReadFromSettings(ERawModuleFloatValue id, QSettings* settings,
                                      const SRawModuleData* defaults)
{
    const CRawModuleValueContainer* container = CRawModuleValueContainer::current();
    if (!container)
        return;
    const QString name = rawModuleFloatValueName(id);
    // Without defaults, a skipped or missing value becomes 0.0 (false for a flag).
    const float d = defaults ? defaults->getValue(id) : 0.0f;
    if (!container->isActive(id)) {
        logLine("  SRawModuleData::ReadFromSettings() -> Skipping unused value '" + name +
                "' -> Using default.");
        setValue(id, d);
        return;
    }
    // A missing key yields the default itself, so it reads back as d.
    const QVariant stored = settings->value(paramKey(name), QVariant(d));
    bool ok = false;
    const float v = stored.toFloat(&ok);
    if (!ok) {
        // A damaged entry keeps the default: 0.0 would be an extreme value
        // for most controls (1000 K for the temperature).
        logLine("  SRawModuleData::ReadFromSettings() -> No number in '" + paramKey(name) +
                "' of '" + settings->fileName() + "' -> Using default.");
        setValue(id, d);
        return;
    }
    setValue(id, v);
}

void SRawModuleData::ReadFromSettings(ERawModuleBoolValue id, QSettings* settings,
                                      const SRawModuleData* defaults)
{
    const CRawModuleValueContainer* container = CRawModuleValueContainer::current();
    if (!container)
        return;
    const QString name = rawModuleBoolValueName(id);
    const bool d = defaults ? defaults->getFlag(id) : false;
    if (!container->isActive(id)) {
        logLine("  SRawModuleData::ReadFromSettings() -> Skipping unused value '" + name +
                "' -> Using default.");
        setFlag(id, d);
        return;
    }
    setFlag(id, settings->value(paramKey(name), QVariant(d)).toBool());
}

void SRawModuleData::Store(QSettings* settings) const
{
    settings->setValue("Header/iVersionMajor", iVersionMajor);
    settings->setValue("Header/iVersionMinor", iVersionMinor);
    settings->setValue("Header/strName", strName);
    settings->setValue("Header/strHash", strHash);
    logLine("SRawModuleData::Store() -> File: " + settings->fileName());
    for (int id = 0; id < eRAW_FLOAT_VALUE_COUNT; ++id)
        WriteToSettings(ERawModuleFloatValue(id), settings);
    WriteToSettings(eDISTORTION_AUTOFIT, settings);
    WriteToSettings(ePANORAMA_MODE, settings);
}

void SRawModuleData::Restore(QSettings* settings, const SRawModuleData* defaults)
{
    // Resetting first means a missing container leaves every value at its reset state, not at what
    // the object held before.
    reset();
    const QString empty = QString::fromLatin1(kRawEmptyName);
    // A missing version reads as 0, which validateHeader rejects.
    iVersionMajor = settings->value("Header/iVersionMajor", 0).toInt();
    iVersionMinor = settings->value("Header/iVersionMinor", 0).toInt();
    strName = settings->value("Header/strName", empty).toString();
    strHash = settings->value("Header/strHash", empty).toString();
    logLine("SRawModuleData::Restore() -> File: " + settings->fileName());
    for (int id = 0; id < eRAW_FLOAT_VALUE_COUNT; ++id)
        ReadFromSettings(ERawModuleFloatValue(id), settings, defaults);
    ReadFromSettings(eDISTORTION_AUTOFIT, settings, defaults);
    ReadFromSettings(ePANORAMA_MODE, settings, defaults);
}

bool SRawModuleData::validateHeader(const QString& expectedHash) const
{
    // The checks run in this order; only the first failure is logged.
    if (strName == QLatin1String(kRawEmptyName)) {
        logLine("strName isn't valid: " + strName);
        return false;
    }
    if (strHash != expectedHash) {
        logLine("strHash isn't valid: " + strHash);
        return false;
    }
    if (iVersionMajor < 1) {
        logLine("iVersionMajor isn't valid: " + QString::number(iVersionMajor));
        return false;
    }
    return true;
}
