// What the timeline dock needs of the main window: the free space for undo
// points, where to show a hover preview, and the undo commands it starts.
// The main window implements it; tests fake it.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

class ITimelineHost
{
public:
    virtual ~ITimelineHost() = default;

    // Free space in GB (bytes / 2^30) of the drive that holds the per-user
    // program folder; below 0 when the query fails.
    virtual double freeUndoSpaceGB() const = 0;
    // The main window's frame and the size of its hover preview pictures.
    virtual QRect mainWindowGeometry() const = 0;
    virtual QSize hoverPreviewSize() const = 0;

    // Replaces the document by undo point i, keeping the history; changes
    // made since the last point become the newest point first when there are
    // more than 3. False when point i cannot be read: it stays, the user has
    // been told and the document is the one before.
    virtual bool readUndoSnapshot(int index) = 0;
    // Deletes undo point i and renumbers the later ones; the dock's entry is
    // taken out through HDRTimelineDockWidget::removeEntry.
    virtual void deleteUndoPoint(int index) = 0;

    // "Sicherheitsabfragen immer anzeigen" of the options.
    virtual bool safetyPromptsEnabled() const = 0;
    // A question box with "Ja" and "Nein"; true for "Ja".
    virtual bool askQuestion(const QString& title, const QString& text) = 0;
};
