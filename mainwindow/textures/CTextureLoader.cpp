/*
 * Loads raw texture files into the engine's numbered slots. LoadAllTextures marks each requested
 * group's fixed slots as needed, then hands every list entry of that group to loadTextureFile.
 * That method loads only slots whose needed flag is on. It reads the whole file into a temporary
 * block, allocates the slot, copies the data, and may halve the texture and drop it to 8 bits.
 * Blocks come from malloc, so the slot's old block is released with free whenever a new one
 * replaces it. All slot changes happen while the engine run lock is held.
 */
#include "CTextureLoader.h"

#include "engine/MP_State.h"
#include "engine/MP_Textures.h"
#include "engine/MP_Timer.h"
#include "engine/analysis/views/MP_Display.h"
#include "engine/image/MP_Resample.h"
#include "model/EngineRunLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>

namespace {

// Blocks are malloc'd, and release() later hands them to the slots, so free is the matching
// release.
struct SFree
{
    void operator()(uint8_t* block) const { std::free(block); }
};
using SBlock = std::unique_ptr<uint8_t, SFree>;

SBlock allocBlock(int64_t bytes)
{
    // A size of zero or less gives null, which callers treat like a failed allocation.
    return SBlock(bytes > 0 ? static_cast<uint8_t*>(std::malloc(size_t(bytes))) : nullptr);
}

// Replaces the slot's block with a new one of the given size, keeping its flag.
void replaceBlock(int slot, int width, int height, SBlock block, int bytesPerPixel)
{
    // The old block is freed before the slot takes over the new one, so the slot never holds two.
    std::free(MP_GetTextureData(uint32_t(slot)));
    MP_SetTexture(uint32_t(slot), width, height, block.release(), bytesPerPixel);
}

// Halves a 16-bit RGB slot in place of the old block; on failure it stays.
void halveSlot(int slot, int& width, int& height)
{
    // Odd sizes lose the last row or column: 993 becomes 496.
    const int w2 = width / 2;
    const int h2 = height / 2;
    SBlock block = allocBlock(int64_t(w2) * h2 * 6);
    if (!block) {
        return;
    }
    // The scaler reads the old block while the new one is still separate, so the replacement has
    // to come after it.
    MP_UI_zoomPreviewPictureMT(float(w2), float(h2), float(w2), float(width), float(height), 0.0f, 0.0f,
                               float(width), float(height),
                               reinterpret_cast<const uint16_t*>(MP_GetTextureData(uint32_t(slot))),
                               reinterpret_cast<uint16_t*>(block.get()));
    replaceBlock(slot, w2, h2, std::move(block), 6);
    // The caller's sizes are updated so that a following 8-bit step works on the halved size.
    width = w2;
    height = h2;
}

// Keeps the high byte of every 16-bit sample; on failure the slot stays 16-bit.
void reduceSlotTo8Bit(int slot, int width, int height)
{
    // 3 bytes per pixel: 512 x 512 needs 786,432 bytes.
    SBlock block = allocBlock(int64_t(width) * height * 3);
    if (!block) {
        return;
    }
    MP_RGB48ToRGB24(width, height, reinterpret_cast<const uint16_t*>(MP_GetTextureData(uint32_t(slot))),
                    block.get());
    replaceBlock(slot, width, height, std::move(block), 3);
}

}  // namespace

CTextureLoader::CTextureLoader(const QString& settingsPath, const QString& programFolder)
    : m_settingsPath(settingsPath)
    , m_programFolder(programFolder)
{
}

// Without a stream set, the lines go to std::cout.
std::ostream& CTextureLoader::log() const { return m_pLog ? *m_pLog : std::cout; }

QString CTextureLoader::resolveTextureFile(const QString& fileName) const
{
    // The add-on folder comes first, so a user file overrides the program's file of the same name.
    const QString candidates[] = {m_settingsPath + QStringLiteral("Addons/textures/") + fileName,
                                  QDir(m_programFolder).filePath(QStringLiteral("textures/") + fileName)};
    for (const QString& path : candidates) {
        // isFile skips a directory that has the name.
        if (QFileInfo(path).isFile()) {
            return path;
        }
    }
    return QString();
}

bool CTextureLoader::loadTextureFile(const QString& fileName, int slot, int width, int height,
                                     int bytesPerPixel, int displayMode, bool halve, bool toRGB24)
{
    // Out-of-range and unneeded slots are refused before any file is touched.
    if (slot < 0 || slot >= MP_MAX_TEXTURES || !MP_GetTextureNeeded(uint32_t(slot))) {
        return false;
    }
    // 512 x 512 x 6 is 1,572,864 bytes. The read must deliver all of them; any further bytes in
    // the file are not read.
    const int64_t bytes = int64_t(width) * height * bytesPerPixel;
    const QString path = resolveTextureFile(fileName);
    if (path.isEmpty()) {
        log() << "Texture not found: " << fileName.toStdString() << std::endl;
        return false;
    }
    QFile file(path);
    // Reading into a separate block first means a short or unreadable file leaves the slot
    // untouched.
    SBlock pixels = allocBlock(bytes);
    if (!pixels || !file.open(QIODevice::ReadOnly) || file.read(reinterpret_cast<char*>(pixels.get()), bytes) != bytes) {
        log() << "Texture not loaded (missing bytes or unreadable): " << QDir::toNativeSeparators(path).toStdString()
              << std::endl;
        return false;
    }
    MP_AllocTexture(uint32_t(slot), width, height, bytesPerPixel, displayMode);
    uint8_t* data = MP_GetTextureData(uint32_t(slot));
    if (!data) {
        return false;
    }
    // The file data is copied in exactly as stored, with no conversion.
    std::memcpy(data, pixels.get(), size_t(bytes));
    // The temporary block is released before halving and reduction allocate their own blocks.
    pixels.reset();
    // Halving applies only to 16-bit data at least 2 x 2, so neither new side becomes zero.
    if (bytesPerPixel == 6 && halve && width >= 2 && height >= 2) {
        halveSlot(slot, width, height);
    }
    // This runs after halving, on the halved size.
    if (bytesPerPixel == 6 && toRGB24) {
        reduceSlotTo8Bit(slot, width, height);
    }
    return true;
}

// The slots change only while no chain runs: a preset preview may be
// running one on its thread.
void CTextureLoader::LoadAllTextures(const STextureGroups& requested)
{
    const CEngineRunGuard engine(&engineRunLock());
    const double start = MP_GetPerfCounter();
    for (int g = 0; g < kTextureGroupCount; ++g) {
        if (!requested[size_t(g)]) {
            continue;
        }
        const ETextureGroup group = static_cast<ETextureGroup>(g);
        // loadTextureFile skips slots whose needed flag is off. Only these fixed slots are
        // switched on here; every other flag keeps its value.
        for (int slot : fixedTextureSlots(group)) {
            MP_SetTextureNeeded(uint32_t(slot), 1);
        }
        for (const STextureEntry& e : textureList()) {
            if (e.group == group) {
                // Every entry is read as 6 bytes per pixel. A failed entry only logs, and loading
                // goes on.
                loadTextureFile(QString::fromStdString(e.fileName), e.slot, e.width, e.height, 6,
                                e.displayMode, e.halved, e.toRGB24);
            }
        }
    }
    if (MP_GetTimingLog()) {
        // Bytes divided by 1048576 give MB.
        log() << int64_t(MP_GetElapsedMs(start))
              << " ms - LoadAllTextures - Texture Memory: " << MP_GetTextureMemory() / 1048576.0 << " MB"
              << std::endl;
    }
    // Set even when some files failed to load.
    m_bTexturesLoaded = true;
}

void CTextureLoader::FreeAllTextures()
{
    const CEngineRunGuard engine(&engineRunLock());
    MP_FreeAllTextures();
    m_bTexturesLoaded = false;
    log() << "FreeAllTextures - Texture Memory: " << MP_GetTextureMemory() / 1048576.0 << " MB" << std::endl;
}
