// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "rawpicture.h"

#include <QtEndian>
#include <cstring>

namespace RawPicture {

namespace {
// Converts an image to a flat byte array and back: a 12-byte header, then the pixel rows without
// gaps. Both directions use one fixed pixel format, so rows are copied without touching single
// pixels.
constexpr char Magic[4] = {'Z', 'R', 'G', 'B'};
constexpr qsizetype HeaderSize = 12;
} // namespace

QByteArray encode(const QImage &image)
{
    if (image.isNull() || image.width() > MaxEdge || image.height() > MaxEdge)
        return {};
    const QImage pixels = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    const qsizetype row = qsizetype(pixels.width()) * 4;
    QByteArray raw(HeaderSize + row * pixels.height(), Qt::Uninitialized);
    char *out = raw.data();
    std::memcpy(out, Magic, sizeof Magic);
    qToLittleEndian<quint32>(quint32(pixels.width()), out + 4);
    qToLittleEndian<quint32>(quint32(pixels.height()), out + 8);
    // Row by row, since a QImage may have padding after its scan lines, while the stored rows have
    // none.
    for (int y = 0; y < pixels.height(); ++y)
        std::memcpy(out + HeaderSize + y * row, pixels.constScanLine(y), size_t(row));
    return raw;
}

QImage decode(const QByteArray &raw)
{
    if (raw.size() < HeaderSize || std::memcmp(raw.constData(), Magic, sizeof Magic) != 0)
        return {};
    const quint32 width = qFromLittleEndian<quint32>(raw.constData() + 4);
    const quint32 height = qFromLittleEndian<quint32>(raw.constData() + 8);
    // The edges are checked before the size is worked out, which keeps the product small. A 24x24
    // picture must have exactly 12 + 24 * 24 * 4 = 2316 bytes; one byte more or less gives a null
    // image.
    if (width == 0 || height == 0 || width > MaxEdge || height > MaxEdge
        || raw.size() != HeaderSize + qsizetype(width) * height * 4)
        return {};
    QImage image(int(width), int(height), QImage::Format_RGBA8888_Premultiplied);
    const qsizetype row = qsizetype(width) * 4;
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), raw.constData() + HeaderSize + y * row, size_t(row));
    return image;
}

} // namespace RawPicture
