// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "pictures.h"

#include <QBuffer>
#include <QColor>
#include <QCryptographicHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

// Renders a fixed-size PNG made of plain shapes. An MD5 hash of the name picks the shape, so the
// same name and colour give the same picture on each call. The bytes are encoded in memory and
// returned.
QByteArray drawPicture(const QString &name, const QString &colour)
{
    const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5);
    QColor base(colour);
    // An empty or unparsable colour falls back to a hue from the first hash byte: 128 gives 128 *
    // 359 / 255 = 180. The unsigned cast keeps the hue from going negative.
    if (!base.isValid())
        base = QColor::fromHsv(static_cast<unsigned char>(hash.at(0)) * 359 / 255, 170, 210);
    QImage img(160, 160, QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(250, 248, 242));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Text needs a font database, which a plain console process lacks; shapes only.
    p.setPen(Qt::NoPen);
    p.setBrush(base.lighter(160));
    p.drawRoundedRect(QRectF(8, 8, 144, 144), 18, 18);
    p.setBrush(base);
    const int variant = static_cast<unsigned char>(hash.at(1)) % 3;
    if (variant == 0) {
        p.drawEllipse(QRectF(34, 40, 92, 92));
    } else if (variant == 1) {
        p.drawRoundedRect(QRectF(44, 30, 72, 106), 12, 12);
    } else {
        QPainterPath path;
        path.moveTo(80, 28);
        path.cubicTo(140, 50, 130, 130, 80, 136);
        path.cubicTo(30, 130, 20, 50, 80, 28);
        p.drawPath(path);
    }
    p.setBrush(QColor(70, 130, 50));
    p.drawEllipse(QRectF(84, 22, 26, 14));
    // Painting must end before the image is saved.
    p.end();
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return png;
}
