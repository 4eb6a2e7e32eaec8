#include "ImageLibraryMessages.h"

#include <QRegularExpression>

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

bool mayMeanLostJpegData(const QString& message)
{
    // The decoder's words for bytes it skipped before the end marker (0xd9);
    // before any other marker they may come ahead of lost data.
    static const QRegularExpression strayBeforeEnd(
        QStringLiteral("^Corrupt JPEG data: \\d+ extraneous bytes before marker 0xd9$"));
    // FreeImage's own note while it reads a JFXX thumbnail segment of a file
    // without the JFIF revision that defines it.
    static const QLatin1String thumbnailNote("Warning: non-standard JFXX segment");
    return message != thumbnailNote && !strayBeforeEnd.match(message).hasMatch();
}
