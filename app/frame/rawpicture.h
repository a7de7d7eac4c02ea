// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>

/// A picture stored as its pixels, for the small pictures the first frame shows (the tab
/// icons): showing one costs a copy, not a PNG decode, and needs no image reader (whose
/// first use reads the metadata of every image format plugin).
///
/// Layout: "ZRGB", width and height as 32-bit little-endian numbers, then width x height
/// pixels of premultiplied RGBA, 8 bits each, row after row.
namespace RawPicture {

/// Pictures above this edge stay PNG: their pixels would weigh more than their decoding.
inline constexpr int MaxEdge = 256;

/// The raw form of `image`; empty for a null image or one above MaxEdge.
[[nodiscard]] QByteArray encode(const QImage &image);
/// The picture in `raw`; a null image when `raw` is not a whole raw picture.
[[nodiscard]] QImage decode(const QByteArray &raw);

} // namespace RawPicture
