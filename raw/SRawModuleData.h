// The RAW module's values with the header of a camera profile: the 77-word
// value block the development chain takes by value, then the camera text,
// the name hash and the profile format version. Values are written to and
// read from settings only while they are active for the current image.
#pragma once

#include "model/RawModuleValues.h"

#include <QString>

class QSettings;
class CRawModuleValueContainer;

struct SRawModuleData {
    SRawValueBlock m_Block;
    QString strName;
    QString strHash;
    int32_t iVersionMajor = 1;
    int32_t iVersionMinor = 0;

    SRawModuleData() { reset(); }

    void reset();

    float* valuePtr(ERawModuleFloatValue id);
    float getValue(ERawModuleFloatValue id) const { return m_Block.value(id); }
    void setValue(ERawModuleFloatValue id, float v) { m_Block.setValue(id, v); }
    bool getFlag(ERawModuleBoolValue id) const { return m_Block.flag(id); }
    void setFlag(ERawModuleBoolValue id, bool on) { m_Block.setFlag(id, on); }

    // Equal values (each within single-precision epsilon) and flags; names,
    // hashes and versions take no part.
    bool isEqual(const SRawModuleData& other) const;

    // One value under "Param/<name>", only while its id is active in the
    // current value container (see CRawModuleValueContainer::current).
    void WriteToSettings(ERawModuleFloatValue id, QSettings* settings) const;
    void WriteToSettings(ERawModuleBoolValue id, QSettings* settings) const;
    void ReadFromSettings(ERawModuleFloatValue id, QSettings* settings,
                          const SRawModuleData* defaults);
    void ReadFromSettings(ERawModuleBoolValue id, QSettings* settings,
                          const SRawModuleData* defaults);

    // The header and every active value.
    void Store(QSettings* settings) const;
    // Resets, then reads the header and every value (defaults for missing
    // and inactive ones).
    void Restore(QSettings* settings, const SRawModuleData* defaults);
    bool validateHeader(const QString& expectedHash) const;
};

extern const char* const kRawEmptyName;  // "___EMPTY___"
