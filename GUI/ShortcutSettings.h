// Reader of the configurable keyboard shortcuts ("shortcuts.ini" in the
// "settings" folder of the program folder). It records every key it hands
// out, per group and action, so the shortcut overview lists exactly the keys
// in force.
#pragma once

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <QVariant>

class QShortcut;
class QWidget;

struct SShortcutAction
{
    QString name;
    QList<QKeySequence> sequences;
};

struct SShortcutGroup
{
    QString name;
    QList<SShortcutAction*> actions;
};

class CShortcutSettings
{
public:
    explicit CShortcutSettings(const QString& path);
    ~CShortcutSettings();
    CShortcutSettings(const CShortcutSettings&) = delete;
    CShortcutSettings& operator=(const CShortcutSettings&) = delete;

    // The file's place below the current directory.
    static QString defaultPath();

    void setGroup(const QString& group) { m_sGroup = group; }
    QKeySequence keySequence(const QString& action, int modifiers);
    QShortcut* createShortcut(QWidget* parent, const QString& action, int modifiers);
    int sequenceCount(const QString& group, const QString& action) const;
    QKeySequence sequenceAt(const QString& group, const QString& action, int index) const;
    const QList<SShortcutGroup*>& recorded() const { return m_Recorded; }

private:
    static QKeySequence parseValue(const QString& value, int modifiers);
    void record(const QString& action, const QKeySequence& sequence);
    const SShortcutAction* findAction(const QString& group, const QString& action) const;

    // Every key of the file, as read when the reader was made.
    QHash<QString, QVariant> m_Values;
    QString m_sGroup;
    QList<SShortcutGroup*> m_Recorded;
};
