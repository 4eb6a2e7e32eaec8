// Files of the source folder the browser lists no picture of, and why: the
// reason of each file and the count by reason the window tells the user.
#pragma once

#include <FreeImage.h>

#include <QString>

namespace Browser {

enum class ELeftOut {
    eNONE,
    // A side under the browser's smallest side.
    eTOO_SMALL,
    // Empty, not readable, or a picture its decoder could not decode.
    eUNREADABLE,
    // Contents no decoder recognises.
    eNOT_A_PICTURE,
};

// Why a file gave no picture; contentType is the type its contents were
// recognised as (FIF_UNKNOWN when none).
ELeftOut whyNoPicture(const QString& path, FREE_IMAGE_FORMAT contentType);

// The reason as the log names it.
const char* leftOutLogName(ELeftOut why);

struct SLeftOutCount {
    int tooSmall = 0;
    int unreadable = 0;
    int notAPicture = 0;

    void add(ELeftOut why);
    int total() const { return tooSmall + unreadable + notAPicture; }
};

}  // namespace Browser
