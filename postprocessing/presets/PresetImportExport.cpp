// Importing preset files into the user's presets (after sorting out damaged,
// incompatible, present and add-on files) and exporting the selected preset.
#include "HDRPresetsDockWidget.h"

#include "HDRPresetGroupBox.h"
#include "PresetFolders.h"
#include "PresetsHost.h"

#include "engine/MP_WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

// The codes checkPresetFile returns; kFaulty shares the value of kNoTimeStamp, so a file without a
// time stamp and a damaged file are reported together.
enum ECheck { kImported = 0, kNoTimeStamp = 1, kNoName = 2, kNoCategory = 3, kIncompatible = 4,
              kPresent = 5, kAddon = 6, kFaulty = kNoTimeStamp };

// Files over 1 << 20 bytes are faulty before they are parsed; chains with more than 256 operators
// are faulty after parsing.
constexpr qint64 kMaxPresetBytes = 1 << 20;
constexpr int kMaxOperators = 256;

// Limits of a row value by its kind; values are read back from thousandths,
// so a limit holds to half a thousandth.
bool valueInRange(int kind, int index, float value)
{
    // Only an upper limit is checked: 1 by default, 31 for a combo's first value and 100 for its
    // others, 2 for each eGEO value whose index is a multiple of 8 (0, 8, 16...). Against a limit
    // of 1, 1.0004 passes and 1.0006 fails.
    float limit = 1.0f;
    if (kind == eCOMBO)
        limit = index == 0 ? 31.0f : 100.0f;
    else if (kind == eGEO && index % 8 == 0)
        limit = 2.0f;
    return value <= limit + 0.0005f;
}

bool chainInRange(const CPostProcessing& chain)
{
    // Only the first parameterValueCount values of each row are checked, and the first value out
    // of range ends the scan.
    for (const SPostProcessingOperator& op : chain.operators)
        for (const SPostProcessingParameter& row : op.parameters)
            for (int i = 0; i < parameterValueCount(row.eType); ++i)
                if (!valueInRange(row.eType, i, row.pfValues[i]))
                    return false;
    return true;
}

// The file's chain as the preset reader takes it: faulty when too large,
// unparsable, too long or out of range; incompatible with an unknown
// operator.
int readerCheck(const QString& path)
{
    CPostProcessing chain;
    chain.setFilePath(path);
    if (!chain.readPreset())
        return kIncompatible;
    if (chain.operators.size() > kMaxOperators || !chainInRange(chain))
        return kFaulty;
    return kImported;
}

bool sameHeader(const QSettings& a, const QSettings& b)
{
    // A key missing from both files reads as an empty string on both sides, so it counts as equal.
    for (const char* key : {"TimeStamp", "DisplayName", "Category"})
        if (a.value(QLatin1String(key)).toString() != b.value(QLatin1String(key)).toString())
            return false;
    return true;
}

bool isInstalled(const QSettings& file)
{
    IPresetsHost& host = presetsHost();
    // Each folder is listed with its own file pattern, and every listed file is opened and
    // compared, so each imported file costs one read per installed preset.
    const QString folders[] = {host.systemPresetsPath(), host.settingsPath()};
    const QString patterns[] = {systemPresetPattern(), QLatin1String(kUserPresetPattern)};
    for (int k = 0; k < 2; ++k)
        for (const QString& name : presetFilesIn(folders[k], patterns[k]))
            if (sameHeader(file, QSettings(folders[k] + name, QSettings::IniFormat)))
                return true;
    return false;
}

}  // namespace

int HDRPresetsDockWidget::checkPresetFile(const QString& path)
{
    // The size test comes first, so an oversized file is never parsed.
    if (QFileInfo(path).size() > kMaxPresetBytes)
        return kFaulty;
    const QSettings file(path, QSettings::IniFormat);
    if (file.status() != QSettings::NoError)
        return kFaulty;
    // The header tests run in order and a later test overwrites an earlier code: a file with no
    // time stamp, name or category ends as kNoCategory. importPresetFile reports all three as
    // faulty.
    int code = kImported;
    if (!file.contains(QStringLiteral("TimeStamp")))
        code = kNoTimeStamp;
    if (!file.contains(QStringLiteral("DisplayName")))
        code = kNoName;
    if (!file.contains(QStringLiteral("Category")))
        code = kNoCategory;
    const QStringList versionKeys{QStringLiteral("VersionFamily"), QStringLiteral("VersionMajor"),
                                  QStringLiteral("VersionMinor"), QStringLiteral("VersionBuild")};
    // Runs only when all four keys are present. The number is major*10000000 + minor*100000 +
    // build, so 1, 2, 3 gives 10200003. Another family or a larger number makes the file
    // incompatible and overrides any missing-key code.
    if (std::all_of(versionKeys.cbegin(), versionKeys.cend(),
                    [&](const QString& key) { return file.contains(key); })) {
        const qint64 version = file.value(versionKeys[1]).toLongLong() * 10000000 +
                               file.value(versionKeys[2]).toLongLong() * 100000 +
                               file.value(versionKeys[3]).toLongLong();
        if (file.value(versionKeys[0]).toInt() != 5 || version > 12102653)
            code = kIncompatible;
    }
    // The next three tests run only while the file is still good, so the first one that fails
    // decides: add-on by path, then the reader, then a match with an installed preset.
    if (code == kImported && path.contains(QLatin1String("pp_va_")))
        code = kAddon;
    if (code == kImported)
        code = readerCheck(path);
    if (code == kImported && isInstalled(file))
        code = kPresent;
    return code;
}

QString HDRPresetsDockWidget::startFolder() const
{
    IPresetsHost& host = presetsHost();
    const QString folder = host.presetsPath();
    // Dialogs open in the presets folder, or in the last dialog path when the host reports no
    // presets folder.
    return folder.isEmpty() ? host.readLastSaveSetting(QStringLiteral("lastDialogPath")) : folder;
}

// The report section of a chosen file (0 imported, 1 already present, 2
// incompatible, 3 faulty, 4 add-on), a good one copied into the user's
// presets first; -1 for a good file whose copy the folder did not take,
// which is no section's: the first such copy and why go into *unwritten.
int HDRPresetsDockWidget::importPresetFile(const QString& path, QString* unwritten)
{
    switch (checkPresetFile(path)) {
    case kImported: break;
    case kPresent: return 1;
    case kIncompatible: return 2;
    case kAddon: return 4;
    default: return 3;
    }
    // The tile is made from the copy at a fresh path in the user's folder, not from the chosen
    // file.
    const QString target = createNewPresetFilePath();
    QString why;
    if (!MP_CopyFileWhole(path, target, &why)) {
        // Only the first failed copy is kept for the message; files whose copy failed are left out
        // of every section.
        if (unwritten->isEmpty())
            *unwritten = tr("Die Datei \"%1\" konnte nicht geschrieben werden: %2")
                             .arg(target.toHtmlEscaped(), why.toHtmlEscaped());
        return -1;
    }
    presetsHost().countUsage("m_iPresetsImported");
    createNewPresetFromFilePath(target);
    return 0;
}

void HDRPresetsDockWidget::importButtonClicked()
{
    IPresetsHost& host = presetsHost();
    const QStringList paths =
        host.openFileNames(this, tr("Presets importieren"), startFolder(), QStringLiteral("ini (*.ini)"));
    if (paths.isEmpty())
        return;
    // Sections in report order: imported, present, incompatible, faulty, add-on.
    QStringList sections{
        QStringLiteral("<font color=\"#5fbf5f\">") + tr("Importierte Presets:"),
        QStringLiteral("<font color=\"#bf5f5f\">") + tr("Bereits vorhandene Presets:"),
        QStringLiteral("<font color=\"#bf5f5f\">") + tr("Inkompatible Presets:"),
        QStringLiteral("<font color=\"#bf5f5f\">") + tr("Fehlerhafte Presets:"),
        QStringLiteral("<font color=\"#bf5f5f\">") + tr("Zu Addons gehörende Presets:")};
    int counts[5] = {};
    QString unwritten;
    for (QString path : paths) {
        // Backslashes become slashes so that the name taken below is whatever follows the last
        // '/'.
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const int section = importPresetFile(path, &unwritten);
        if (section < 0)
            continue;
        const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1).toHtmlEscaped();
        // Each file adds one line to its section; lines in the incompatible section carry one more
        // space after the dash.
        sections[section] += QLatin1String(section == 2 ? "<br/> -  " : "<br/> - ") + name;
        ++counts[section];
    }
    QStringList shown;
    // Empty sections are left out, and each shown section is closed with </font>.
    for (int k = 0; k < 5; ++k)
        if (counts[k] > 0)
            shown.append(sections[k] + QStringLiteral("</font>"));
    FillFilterTagComboBoxFromPresets();
    // Nothing to report when no chosen file could be copied: the box below
    // tells why.
    if (!shown.isEmpty())
        host.showInformation(this, tr("Preset Import Messagetitle"),
                             shown.join(QStringLiteral("<br/><br/>")), tr("Ok"),
                             QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
    if (!unwritten.isEmpty())
        reportFileError(unwritten);
}

void HDRPresetsDockWidget::exportButtonClicked()
{
    // Without a highlighted tile the click does nothing. The proposed name is the preset's
    // category and name, or a translated default when that is empty.
    HDRPresetGroupBox* tile = lastHighlightedTile();
    if (!tile)
        return;
    IPresetsHost& host = presetsHost();
    QString proposal = tile->m_pPostProcessing->categoryAndName();
    if (proposal.isEmpty())
        proposal = tr("MyPreset");
    const QString path = host.saveFileName(this, tr("Preset exportieren"),
                                           startFolder() + QLatin1Char('/') + proposal,
                                           QStringLiteral("ini (*.ini)"));
    if (path.isEmpty())
        return;
    if (tile->m_pPostProcessing->writePresetTo(path, true))
        host.countUsage("m_iPresetsExported");
    else
        reportFileError(tr("Die Datei \"%1\" konnte nicht geschrieben werden.")
                            .arg(path.toHtmlEscaped()));
}
