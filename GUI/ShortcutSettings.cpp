/*
 * Reads an INI file of shortcut keys once into a flat key/value map, then turns entries of the
 * current group into key sequences on demand. Callers choose a group with setGroup before calling
 * keySequence or createShortcut; with no group set, both give nothing. Each non-empty sequence
 * handed out is recorded per group and action in heap-allocated group and action lists. The object
 * owns these lists and frees them in its destructor; sequenceCount, sequenceAt and recorded read
 * them back. A value is a "QKeySequence::" standard-key name, a "Qt::" key name from a small
 * table, or plain key-sequence text.
 */
#include "ShortcutSettings.h"

#include <QDir>
#include <QMetaEnum>
#include <QSettings>
#include <QShortcut>
#include <QWidget>

namespace {

// Pairs a key name, as written after "Qt::" in the file, with its Qt key code.
struct SKeyName
{
    const char* name;
    int code;
};

// Only these eight names are recognised; keyCodeOf gives 0 for any other "Qt::" name.
const SKeyName kKeyNames[] = {
    {"Key_Left", Qt::Key_Left},   {"Key_Right", Qt::Key_Right}, {"Key_Up", Qt::Key_Up},
    {"Key_Down", Qt::Key_Down},   {"Key_Plus", Qt::Key_Plus},   {"Key_Minus", Qt::Key_Minus},
    {"Key_Space", Qt::Key_Space}, {"Key_Enter", Qt::Key_Enter},
};

const QLatin1String kStandardPrefix("QKeySequence::");
const QLatin1String kKeyPrefix("Qt::");

// The standard keys from HelpContents (1) to Quit (65).
QKeySequence standardKey(const QString& name)
{
    // For example, "Copy" from "QKeySequence::Copy" resolves through Qt's meta-enum to the
    // platform's copy keys; modifiers are not applied to standard keys.
    const QMetaEnum keys = QMetaEnum::fromType<QKeySequence::StandardKey>();
    bool ok = false;
    // keyToValue needs Latin-1 bytes and clears ok for names the enum does not contain, which then
    // yields an empty sequence.
    const int value = keys.keyToValue(name.toLatin1().constData(), &ok);
    if (!ok || value < QKeySequence::HelpContents || value > QKeySequence::Quit)
        return QKeySequence();
    return QKeySequence(QKeySequence::StandardKey(value));
}

int keyCodeOf(const QString& name)
{
    // Linear, case-sensitive search for an exact match, so "key_left" is not found.
    for (const SKeyName& key : kKeyNames) {
        if (name == QLatin1String(key.name))
            return key.code;
    }
    return 0;
}

}  // namespace

// The file is read once: no settings object stays open on it, so nothing
// can write back what it held.
CShortcutSettings::CShortcutSettings(const QString& path)
{
    // For an INI file, QSettings reports keys in sections as "section/key", which is the form
    // keySequence builds for its lookup.
    const QSettings settings(path, QSettings::IniFormat);
    for (const QString& key : settings.allKeys())
        m_Values.insert(key, settings.value(key));
}

CShortcutSettings::~CShortcutSettings()
{
    // Actions are freed before their group because the group only holds raw pointers to them;
    // pointers taken from recorded() are invalid after this.
    for (SShortcutGroup* group : m_Recorded) {
        qDeleteAll(group->actions);
        delete group;
    }
}

QString CShortcutSettings::defaultPath()
{
    // The current directory is read at each call, so changing it in between gives a different
    // path.
    return QDir::currentPath() + QStringLiteral("/settings/") + QStringLiteral("shortcuts.ini");
}

// For example, "Qt::Key_Left" with Ctrl in modifiers gives Ctrl+Left, and "Ctrl+Q" with no
// modifiers gives Ctrl+Q.
QKeySequence CShortcutSettings::parseValue(const QString& value, int modifiers)
{
    if (value.startsWith(kStandardPrefix))
        return standardKey(value.mid(kStandardPrefix.size()));
    if (value.startsWith(kKeyPrefix))
        return QKeySequence(keyCodeOf(value.mid(kKeyPrefix.size())) + modifiers);
    const QKeySequence parsed(value);
    // Only the first key of a multi-key text is kept, so the joined "Ctrl+Q, X" becomes Ctrl+Q
    // plus the modifiers; text that parses to nothing contributes 0.
    const int first = parsed.isEmpty() ? 0 : parsed[0].toCombined();
    return QKeySequence(first + modifiers);
}

QKeySequence CShortcutSettings::keySequence(const QString& action, int modifiers)
{
    if (m_sGroup.isEmpty())
        return QKeySequence();
    // The lookup key has the "group/action" form of m_Values; a missing key gives an invalid
    // QVariant, whose text is empty.
    const QVariant raw = m_Values.value(QStringLiteral("%1/%2").arg(m_sGroup, action));
    // The INI reader splits unquoted text at commas ("Ctrl+Q, X"); such a
    // value is a key-sequence text of several keys and is joined again.
    const QString value = raw.typeId() == QMetaType::QStringList ? raw.toStringList().join(QStringLiteral(", "))
                                                                 : raw.toString();
    if (value.isEmpty())
        return QKeySequence();
    const QKeySequence sequence = parseValue(value, modifiers);
    // Only non-empty sequences are recorded, so the overview never lists an action whose key is
    // missing or unparseable.
    if (!sequence.isEmpty())
        record(action, sequence);
    return sequence;
}

QShortcut* CShortcutSettings::createShortcut(QWidget* parent, const QString& action, int modifiers)
{
    const QKeySequence sequence = keySequence(action, modifiers);
    if (sequence.isEmpty())
        return nullptr;
    // The shortcut is a child of parent and is deleted with it; the window context keeps it active
    // while parent's window is active, not only while parent has focus.
    auto* shortcut = new QShortcut(sequence, parent);
    shortcut->setContext(Qt::WindowShortcut);
    return shortcut;
}

void CShortcutSettings::record(const QString& action, const QKeySequence& sequence)
{
    // Guards against direct calls; keySequence already ensures a group and a non-empty sequence.
    if (m_sGroup.isEmpty() || action.isEmpty() || sequence.isEmpty())
        return;
    SShortcutGroup* group = nullptr;
    // Groups and their actions keep the order in which they were first recorded.
    for (SShortcutGroup* g : m_Recorded) {
        if (g->name == m_sGroup) {
            group = g;
            break;
        }
    }
    if (!group) {
        group = new SShortcutGroup{m_sGroup, {}};
        m_Recorded.append(group);
    }
    SShortcutAction* entry = nullptr;
    for (SShortcutAction* a : group->actions) {
        if (a->name == action) {
            entry = a;
            break;
        }
    }
    if (!entry) {
        entry = new SShortcutAction{action, {}};
        group->actions.append(entry);
    }
    // Asking for the same action twice with the same result adds nothing, but the same action
    // asked with different modifiers (for example 0 and Shift) stores two sequences.
    if (!entry->sequences.contains(sequence))
        entry->sequences.append(sequence);
}

// Gives nullptr when the group or the action was never recorded; both callers below treat that as
// zero sequences.
const SShortcutAction* CShortcutSettings::findAction(const QString& group, const QString& action) const
{
    for (const SShortcutGroup* g : m_Recorded) {
        if (g->name != group)
            continue;
        for (const SShortcutAction* a : g->actions) {
            if (a->name == action)
                return a;
        }
    }
    return nullptr;
}

int CShortcutSettings::sequenceCount(const QString& group, const QString& action) const
{
    const SShortcutAction* a = findAction(group, action);
    return a ? int(a->sequences.size()) : 0;
}

QKeySequence CShortcutSettings::sequenceAt(const QString& group, const QString& action, int index) const
{
    const SShortcutAction* a = findAction(group, action);
    // An out-of-range index, including any index for an unrecorded action, gives an empty sequence
    // rather than failing.
    if (!a || index < 0 || index >= a->sequences.size())
        return QKeySequence();
    return a->sequences[index];
}
