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

bool meansLostPictureData(const QString& message)
{
    static const char* const kLost[] = {
        "premature end",        // the file or a data segment ends early (JPEG)
        "instead of RST",       // rows skipped up to the next restart marker (JPEG)
        "bad Huffman code",     // coded data that does not decode (JPEG)
        "bad arithmetic code",  // the same in arithmetic coding (JPEG)
        "may be incomplete",    // strips or tiles missing (TIFF)
        "truncated",
    };
    for (const char* lost : kLost)
        if (message.contains(QLatin1String(lost), Qt::CaseInsensitive))
            return true;
    return false;
}
