/*
 * Turns a list of images into the bytes of one icon file in two passes. The first encodes every
 * image as PNG in memory, because each directory entry needs the length of its data and where it
 * starts; the second writes header, entries and PNG data in list order. An oversized or
 * unencodable image ends the work with an empty result before any output is built.
 */
#include "IcoFile.h"

#include <QBuffer>

namespace kwaro::tools {

namespace {

constexpr int HeaderSize = 6;
constexpr int EntrySize = 16;
constexpr int LargestSide = 256;

// Lowest byte first: 0x1234 in two bytes becomes 0x34, 0x12.
void AppendLittleEndian(QByteArray &out, quint32 value, int bytes)
{
    for (int k = 0; k < bytes; ++k)
        out.append(static_cast<char>((value >> (8 * k)) & 0xFF));
}

// A side of 256 is written as 0: the entry has one byte for it.
char Side(int pixels) { return static_cast<char>(pixels == LargestSide ? 0 : pixels); }

}  // namespace

QByteArray IcoFile(const QList<QImage> &images)
{
    QList<QByteArray> pngs;
    for (const QImage &image : images) {
        if (image.width() > LargestSide || image.height() > LargestSide)
            return QByteArray();
        QByteArray png;
        QBuffer buffer(&png);
        if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
            return QByteArray();
        pngs.append(png);
    }

    QByteArray ico;
    AppendLittleEndian(ico, 0, 2);  // reserved
    AppendLittleEndian(ico, 1, 2);  // an icon, not a cursor
    AppendLittleEndian(ico, quint32(images.size()), 2);
    // Image data starts behind all the entries: with 8 images the first PNG is at 6 + 16 * 8 =
    // 134.
    quint32 offset = HeaderSize + EntrySize * quint32(images.size());
    for (qsizetype k = 0; k < images.size(); ++k) {
        ico.append(Side(images[k].width()));
        ico.append(Side(images[k].height()));
        ico.append('\0');               // no palette
        ico.append('\0');               // reserved
        AppendLittleEndian(ico, 1, 2);  // colour planes
        AppendLittleEndian(ico, 32, 2); // bits per pixel
        AppendLittleEndian(ico, quint32(pngs[k].size()), 4);
        AppendLittleEndian(ico, offset, 4);
        offset += quint32(pngs[k].size());
    }
    for (const QByteArray &png : pngs)
        ico.append(png);
    return ico;
}

}  // namespace kwaro::tools
