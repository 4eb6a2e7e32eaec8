/*
 * Converts between SOptionsRecord and the flat list of keys stored in "options.ini", and reads and
 * writes that file. optionsToEntries fixes the key order used for writing. optionsFromEntries
 * applies the map returned by readOptionsFile onto a caller-supplied record. writeOptionsFile
 * hands the entries to MP_WriteIniWhole, which replaces the file's content.
 */
#include "OptionsFile.h"

#include "engine/MP_WholeFile.h"

#include <QDir>
#include <QSettings>

namespace {

// The index order matches SOptionsRecord::paths. kEditorKeys matches editors and the 0..3 range of
// externalIndex.
const char* const kPathKeys[] = {"paths/projects", "paths/series", "paths/single",
                                 "paths/results", "paths/presets"};
const char* const kEditorKeys[] = {"external/editor", "external/editor_cs6",
                                   "external/editor_lr4", "external/editor_ele11"};

// Stores 2 or 0, the values of Qt's checked and unchecked states. Read back as bool, the stored
// "0" gives false and "2" gives true.
int checkState(bool checked) { return checked ? 2 : 0; }

// Reads key into value when the key is stored; otherwise value stays.
template <typename T>
void readPresent(const QVariantMap& stored, const char* key, T& value)
{
    const auto it = stored.constFind(QLatin1String(key));
    if (it != stored.constEnd())
        value = it->value<T>();
}

// The first editor is always overwritten and becomes empty when its key is missing. The other
// three keep their current value. externalIndex is reset to 0 before reading, so a missing key
// gives 0, and an out-of-range value such as 7 also falls back to 0.
void readExternal(const QVariantMap& stored, SOptionsRecord& options)
{
    readPresent(stored, "external/useoriginalpath", options.useOriginalPath);
    readPresent(stored, "external/saveformat", options.saveFormat);
    options.externalIndex = 0;
    options.editors[0] = stored.value(QLatin1String(kEditorKeys[0])).toString();
    for (int n = 1; n < 4; ++n)
        readPresent(stored, kEditorKeys[n], options.editors[n]);
    readPresent(stored, "external/index", options.externalIndex);
    if (options.externalIndex < 0 || options.externalIndex > 3)
        options.externalIndex = 0;
    readPresent(stored, "external/exportprefix", options.exportPrefix);
    readPresent(stored, "external/exportsuffix", options.exportSuffix);
}

void readFileFormats(const QVariantMap& stored, SOptionsRecord& options)
{
    readPresent(stored, "fileformat/m_pFFjpgQualitySlider", options.jpgPosition);
    readPresent(stored, "fileformat/m_pFFjpgProgressiveCheckBox", options.jpgProgressive);
    readPresent(stored, "fileformat/m_pFFjpgOptimizeCheckBox", options.jpgOptimize);
    readPresent(stored, "fileformat/m_pFFtifCompressionComboBox", options.tifCompression);
    readPresent(stored, "fileformat/m_pFFpngCompressionComboBox", options.pngCompression);
    readPresent(stored, "fileformat/m_pFFpngInterlaceCheckBox", options.pngInterlace);
}

} // namespace

// Writes 27 entries: 5 paths, 2 export flags, 4 editors, 3 more export keys, 2 gamma, OpenCL, 3
// undo, tooltips and 6 file-format keys. This matches the reserve above.
SOptionsEntries optionsToEntries(const SOptionsRecord& o)
{
    SOptionsEntries entries;
    entries.reserve(27);
    const auto add = [&entries](const char* key, const QVariant& value) {
        entries.append({QLatin1String(key), value});
    };
    for (int n = 0; n < 5; ++n)
        add(kPathKeys[n], o.paths[n]);
    add("external/useoriginalpath", o.useOriginalPath);
    add("external/saveformat", o.saveFormat);
    for (int n = 0; n < 4; ++n)
        add(kEditorKeys[n], o.editors[n]);
    add("external/index", o.externalIndex);
    add("external/exportprefix", o.exportPrefix);
    add("external/exportsuffix", o.exportSuffix);
    add("gamma/value", o.gamma);
    add("gamma/view", o.gammaView);
    add("OpenCL/activated", checkState(o.openCL));
    add("compression/undosave", o.undoSave);
    add("compression/undoamountindex", o.undoAmountIndex);
    add("compression/undosafetymem", o.undoSafetyGiB);
    add("ToolTips/enabled", checkState(o.toolTips));
    add("fileformat/m_pFFjpgQualitySlider", o.jpgPosition);
    add("fileformat/m_pFFjpgProgressiveCheckBox", o.jpgProgressive);
    add("fileformat/m_pFFjpgOptimizeCheckBox", o.jpgOptimize);
    add("fileformat/m_pFFtifCompressionComboBox", o.tifCompression);
    add("fileformat/m_pFFpngCompressionComboBox", o.pngCompression);
    add("fileformat/m_pFFpngInterlaceCheckBox", o.pngInterlace);
    return entries;
}

// The record is taken by value, changed and returned, so the caller's copy is untouched. Paths
// always come from the map and become empty when missing.
SOptionsRecord optionsFromEntries(const QVariantMap& stored, SOptionsRecord options,
                                  bool openCLEnabled)
{
    for (int n = 0; n < 5; ++n)
        options.paths[n] = stored.value(QLatin1String(kPathKeys[n])).toString();
    readExternal(stored, options);
    if (stored.contains(QStringLiteral("gamma/value")))
        options.gamma = stored.value(QStringLiteral("gamma/value")).toFloat();
    options.gammaView = stored.value(QStringLiteral("gamma/view")).toBool();
    // When openCLEnabled is false the result is false whatever is stored. When it is true, a
    // missing key counts as on.
    options.openCL = openCLEnabled && stored.value(QStringLiteral("OpenCL/activated"), true).toBool();
    readPresent(stored, "compression/undosave", options.undoSave);
    readPresent(stored, "compression/undoamountindex", options.undoAmountIndex);
    readPresent(stored, "compression/undosafetymem", options.undoSafetyGiB);
    readPresent(stored, "ToolTips/enabled", options.toolTips);
    readFileFormats(stored, options);
    return options;
}

QString optionsFilePath(const QString& settingsFolder)
{
    return QDir(settingsFolder).filePath(QStringLiteral("options.ini"));
}

// Values arrive as QSettings returns them from the INI file, usually strings. The readers above
// convert them.
QVariantMap readOptionsFile(const QString& path)
{
    QVariantMap stored;
    const QSettings settings(path, QSettings::IniFormat);
    for (const QString& key : settings.allKeys())
        stored.insert(key, settings.value(key));
    return stored;
}

bool writeOptionsFile(const QString& path, const SOptionsRecord& options, QString* error)
{
    const SOptionsEntries entries = optionsToEntries(options);
    return MP_WriteIniWhole(
        path,
        [&entries](QSettings& settings) {
            for (const auto& [key, value] : entries)
                settings.setValue(key, value);
        },
        MP_IniReplace, error);
}
