/*
 * Sets stored orientations in place. setExifBlockOrientation walks the first image directory of a
 * TIFF structure through CTiffBytes and writes the given value. uprightXmpPacket rewrites single
 * digits of an XMP packet to 1. Neither changes the length of its data.
 */
#include "OrientationTags.h"

#include <QRegularExpression>
#include <QtEndian>

namespace {

constexpr uint16_t kOrientationTag = 0x0112;
constexpr uint16_t kShortType = 3;
constexpr int kEntrySize = 12;

// Reads and writes the TIFF structure of an EXIF block in its byte order.
class CTiffBytes {
public:
    // Offsets count from base, the first byte of the TIFF header. The block is held by reference
    // and must outlive the object. read16, read32 and write16 check no bounds, so callers call
    // holds first.
    CTiffBytes(QByteArray& block, qsizetype base, bool littleEndian)
        : m_Block(block), m_iBase(base), m_bLittle(littleEndian)
    {
    }
    bool holds(qint64 offset, qint64 size) const
    {
        return offset >= 0 && m_iBase + offset + size <= m_Block.size();
    }
    uint16_t read16(qint64 offset) const
    {
        const auto* p = reinterpret_cast<const uchar*>(m_Block.constData() + m_iBase + offset);
        return m_bLittle ? qFromLittleEndian<uint16_t>(p) : qFromBigEndian<uint16_t>(p);
    }
    uint32_t read32(qint64 offset) const
    {
        const auto* p = reinterpret_cast<const uchar*>(m_Block.constData() + m_iBase + offset);
        return m_bLittle ? qFromLittleEndian<uint32_t>(p) : qFromBigEndian<uint32_t>(p);
    }
    void write16(qint64 offset, uint16_t value)
    {
        auto* p = reinterpret_cast<uchar*>(m_Block.data() + m_iBase + offset);
        m_bLittle ? qToLittleEndian(value, p) : qToBigEndian(value, p);
    }

private:
    QByteArray& m_Block;
    qsizetype m_iBase;
    bool m_bLittle;
};

}  // namespace

bool setExifBlockOrientation(QByteArray& block, uint16_t orientation)
{
    const qsizetype base = block.startsWith(QByteArray("Exif\0\0", 6)) ? 6 : 0;
    // Eight bytes hold the byte order mark, the magic number and the offset of the first
    // directory, which read32(4) takes.
    if (block.size() < base + 8)
        return false;
    // The two bytes must be "II" (little endian) or "MM" (big endian).
    const char order = block[base];
    if (block[base + 1] != order || (order != 'I' && order != 'M'))
        return false;
    CTiffBytes tiff(block, base, order == 'I');
    const qint64 directory = tiff.read32(4);
    if (!tiff.holds(directory, 2))
        return false;
    const int entries = tiff.read16(directory);
    for (int i = 0; i < entries; ++i) {
        // Each entry holds a tag, a type, a count and a four-byte value field. A short value sits
        // in the first two bytes of that field, which write16 changes. Every entry is
        // bounds-checked before it is read, so a cut directory returns false before anything is
        // written.
        const qint64 entry = directory + 2 + qint64(i) * kEntrySize;
        if (!tiff.holds(entry, kEntrySize))
            return false;
        if (tiff.read16(entry) == kOrientationTag && tiff.read16(entry + 2) == kShortType &&
            tiff.read32(entry + 4) >= 1) {
            tiff.write16(entry + 8, orientation);
            return true;
        }
    }
    return false;
}

QByteArray uprightXmpPacket(const QByteArray& packet)
{
    // Matches a digit from 2 to 8 that is not followed by another digit and comes after an
    // attribute quote or an element's opening tag. A value that is already 1 is left alone.
    static const QRegularExpression value(
        QStringLiteral(R"((tiff:Orientation\s*=\s*["']|<tiff:Orientation>\s*)[2-8](?=\D))"));
    // Latin-1 keeps every byte as one character, whatever the packet's encoding.
    const QString text = QString::fromLatin1(packet);
    QByteArray upright = packet;
    for (const QRegularExpressionMatch& match : value.globalMatch(text))
        upright[match.capturedEnd(1)] = '1';
    return upright;
}
