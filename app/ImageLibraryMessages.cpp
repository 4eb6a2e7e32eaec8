#include "ImageLibraryMessages.h"

namespace {

// The innermost listener of each thread.
thread_local CImageLibraryListener* t_pListener = nullptr;

}  // namespace

CImageLibraryListener::CImageLibraryListener() : m_pOuter(t_pListener) { t_pListener = this; }

CImageLibraryListener::~CImageLibraryListener() { t_pListener = m_pOuter; }

void noteImageLibraryMessage(const char* message)
{
    if (t_pListener && message)
        t_pListener->m_Messages.append(QString::fromLocal8Bit(message).trimmed());
}
