/*
 * Classifies a file that gave no picture and tallies the reasons: whyNoPicture picks the reason,
 * SLeftOutCount::add counts it and leftOutLogName names it for the log.
 */
#include "BrowserLeftOut.h"

#include <QFileInfo>

namespace Browser {

ELeftOut whyNoPicture(const QString& path, FREE_IMAGE_FORMAT contentType)
{
    // An empty or unreadable file has no contents to recognise.
    const QFileInfo file(path);
    // Contents recognised as a known type that still gave no picture mean its decoder failed, so
    // that case counts as unreadable too.
    if (!file.isReadable() || file.size() == 0 || contentType != FIF_UNKNOWN)
        return ELeftOut::eUNREADABLE;
    return ELeftOut::eNOT_A_PICTURE;
}

const char* leftOutLogName(ELeftOut why)
{
    switch (why) {
    case ELeftOut::eTOO_SMALL: return "too small";
    case ELeftOut::eUNREADABLE: return "unreadable";
    case ELeftOut::eNOT_A_PICTURE: return "not a picture";
    case ELeftOut::eNONE: break;
    }
    // eNONE gets an empty name, and add counts nothing for it.
    return "";
}

void SLeftOutCount::add(ELeftOut why)
{
    switch (why) {
    case ELeftOut::eTOO_SMALL: ++tooSmall; break;
    case ELeftOut::eUNREADABLE: ++unreadable; break;
    case ELeftOut::eNOT_A_PICTURE: ++notAPicture; break;
    case ELeftOut::eNONE: break;
    }
}

}  // namespace Browser
