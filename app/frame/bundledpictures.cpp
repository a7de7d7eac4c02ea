// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "bundledpictures.h"

#include "rawpicture.h"

#include <QFile>
#include <QImageReader>
#include <QQmlEngine>
#include <algorithm>
#include <cmath>

// Serves PNG pictures from the Qt resources to QML, no larger than the picture itself. A request
// first has to pass the path check; then raw pixels stored beside the PNG are tried, and when they
// are missing or do not decode, the PNG itself is read. Both ways size their result through the
// same calculation and report the picture's own size, not the scaled one, to the caller. Once
// registered, the provider belongs to the engine.
void BundledPictureProvider::addTo(QQmlEngine *engine)
{
    const QString name = QLatin1String(Name);
    if (engine && !engine->imageProvider(name))
        engine->addImageProvider(name, new BundledPictureProvider);
}

bool BundledPictureProvider::serves(const QString &path)
{
    return !path.isEmpty() && !path.contains(QLatin1String("..")) && !path.startsWith(QLatin1Char('/'))
        && path.endsWith(QLatin1String(".png")) && QFile::exists(QStringLiteral(":/") + path);
}

QSize BundledPictureProvider::decodedSize(const QSize &pictureSize, const QSize &requestedSize)
{
    if (pictureSize.isEmpty())
        return pictureSize;
    const double w = requestedSize.width() > 0 ? double(requestedSize.width()) / pictureSize.width() : 0.0;
    const double h = requestedSize.height() > 0 ? double(requestedSize.height()) / pictureSize.height() : 0.0;
    // The larger ratio wins, so both sides reach the request: a 200x100 picture asked for at 50x50
    // gives max(0.25, 0.5) = 0.5 and is decoded at 100x50.
    const double scale = std::max(w, h);
    if (scale <= 0.0 || scale >= 1.0)
        return pictureSize;
    return QSize(std::max(1, int(std::ceil(pictureSize.width() * scale))),
                 std::max(1, int(std::ceil(pictureSize.height() * scale))));
}

QImage BundledPictureProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    if (!serves(id))
        return {};
    // Cutting four characters fits because serves() has checked for the ".png" ending.
    QFile rawFile(QStringLiteral(":/") + id.chopped(4) + QStringLiteral(".rgba"));
    if (rawFile.open(QIODevice::ReadOnly)) {
        const QImage raw = RawPicture::decode(rawFile.readAll());
        if (!raw.isNull()) {
            if (size)
                *size = raw.size();
            const QSize wanted = decodedSize(raw.size(), requestedSize);
            return wanted == raw.size() ? raw : raw.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
    }
    QImageReader reader(QStringLiteral(":/") + id, "png");
    // Told the format, the reader would still ask every plugin whether it reads PNG.
    reader.setAutoDetectImageFormat(false);
    const QSize own = reader.size();
    if (size)
        *size = own;
    const QSize wanted = decodedSize(own, requestedSize);
    if (wanted != own)
        reader.setScaledSize(wanted);
    return reader.read();
}
