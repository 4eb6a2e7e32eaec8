// The timeline dock's view of the main window: free space of the per-user
// folder, the hover preview's place, and the undo commands.
#pragma once

#include "documents/ITimelineHost.h"

class HDRMainWindow;

class CMainWindowTimelineHost : public ITimelineHost
{
public:
    explicit CMainWindowTimelineHost(HDRMainWindow* window) : m_pWindow(window) {}

    double freeUndoSpaceGB() const override;
    QRect mainWindowGeometry() const override;
    QSize hoverPreviewSize() const override;
    bool readUndoSnapshot(int index) override;
    void deleteUndoPoint(int index) override;
    bool safetyPromptsEnabled() const override;
    bool askQuestion(const QString& title, const QString& text) override;

private:
    HDRMainWindow* m_pWindow;
};
