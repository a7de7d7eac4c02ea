// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QQuickImageProvider>
#include <QString>

class QQmlEngine;

/// The app's own pictures (compiled into the resources) for QML, as image://zelto/<path>.
///
/// A qrc: or file: image makes Qt Quick's reader ask every image format plugin whether it
/// reads the file, which loads all of them and the libraries behind them (TIFF, WebP,
/// SVG, ...) before the first frame; the bundled pictures are all PNG and need none of
/// them. Pictures are decoded at the size asked for (sourceSize), never above their own; a
/// picture that also comes as raw pixels (<name>.rgba beside <name>.png, the tab icons) is
/// copied from those instead of decoded.
class BundledPictureProvider : public QQuickImageProvider
{
public:
    static constexpr const char *Name = "zelto";

    BundledPictureProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

    /// Gives `engine` this provider unless it has one. Qt initialises a static plugin for
    /// the first engine of a process only, so whoever makes an engine calls this.
    static void addTo(QQmlEngine *engine);

    /// `id` is the resource path without ":/", e.g. "assets/zeltoPics/logo.png".
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    /// Whether `path` names a picture of the resources that this provider serves.
    [[nodiscard]] static bool serves(const QString &path);

    /// The decoded size for `requestedSize` (a zero side follows the other one): at least
    /// the asked size in both directions, so the item only ever scales down, and never
    /// more than the picture's own size.
    [[nodiscard]] static QSize decodedSize(const QSize &pictureSize, const QSize &requestedSize);
};
