// The image library's messages of one decode: the library reports a file it
// read only in part (a cut-off JPEG, a TIFF strip that is missing) through its
// message callback and still hands back a picture. A listener collects the
// messages the library sends on its own thread while it lives; the program's
// callback (freeImageMessageHandler) passes each message on to it.
#pragma once

#include <QStringList>

class CImageLibraryListener {
public:
    CImageLibraryListener();
    ~CImageLibraryListener();
    CImageLibraryListener(const CImageLibraryListener&) = delete;
    CImageLibraryListener& operator=(const CImageLibraryListener&) = delete;

    // The messages in the order they came; empty when the library was silent.
    const QStringList& messages() const { return m_Messages; }

private:
    friend void noteImageLibraryMessage(const char* message);

    CImageLibraryListener* m_pOuter;
    QStringList m_Messages;
};

// Hands a message of the image library to the listener of the calling
// thread; nothing when none listens there.
void noteImageLibraryMessage(const char* message);

// Whether a message says that picture data is missing from the picture the
// library handed back: the file or a stretch of its data ends early, or
// coded data did not decode. A warning on a whole file (stray bytes before a
// marker, an unknown marker or revision) says nothing of the kind.
bool meansLostPictureData(const QString& message);

// Whether a message sent while a JPEG was decoded leaves it open that picture
// data was lost. The JPEG decoder passes on only the first warning of a file,
// so any of its messages may hide a later one (the file ends early); only
// stray bytes found before the end marker, once all picture data was read,
// hide nothing. The library's own note on a thumbnail segment is no message
// of the decoder.
bool mayMeanLostJpegData(const QString& message);
