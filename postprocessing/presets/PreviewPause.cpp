/*
 * Counts nested pauses; only the outermost enter and exit touch the timer.
 */
#include "PreviewPause.h"

#include <QTimer>

void CPreviewPause::enter()
{
    if (m_iDepth == 0)
        m_Timer.stop();
    ++m_iDepth;
}

void CPreviewPause::exit()
{
    if (m_iDepth > 0)
        --m_iDepth;
    if (m_iDepth == 0)
        m_Timer.start(20);
}
