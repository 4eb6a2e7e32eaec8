// The source image whose metadata a written file receives, and the owner
// of FreeImage bitmaps within one write.
#pragma once

#include <FreeImage.h>

#include <QString>

#include <memory>

class IDocumentHost;

struct SBitmapFree
{
    void operator()(FIBITMAP* b) const { FreeImage_Unload(b); }
};
using BitmapPtr = std::unique_ptr<FIBITMAP, SBitmapFree>;

// Loads the master by content (else by name); RAW masters decode only their
// preview. Null for an empty path or an image FreeImage cannot read.
FIBITMAP* loadMasterBitmap(const QString& masterPath);
// The master's metadata with its orientation set to upright (kept when the
// host's master exposure keeps its file's orientation), 300 dpi, then
// the series master exposure's DPI when there is one, then the program tags.
void copyMasterMetadata(IDocumentHost* host, FIBITMAP* bitmap, FIBITMAP* master);
