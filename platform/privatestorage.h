// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

/// The app's private storage directory. Every file the app keeps goes through here.
/// Names are plain file names ("cart.xml"); anything with a path separator is refused.
class PrivateStorage
{
public:
    /// Points the storage elsewhere (--storage DIR, tests). Empty: the platform default.
    static void setDirectory(const QString &dir);
    [[nodiscard]] static QString directory();
    /// Full path of a file in the storage, or empty for an unsafe name.
    [[nodiscard]] static QString filePath(const QString &name);

    [[nodiscard]] static bool exists(const QString &name);
    /// The whole content, or nothing when the file is missing or unreadable.
    [[nodiscard]] static std::optional<QByteArray> read(const QString &name);
    /// Replaces the file atomically (written aside, then renamed); false on any failure.
    static bool write(const QString &name, const QByteArray &content);
    /// Deletes the file; true when it is gone afterwards.
    static bool remove(const QString &name);
    /// Renames a file within the storage (an existing `to` is replaced); false on failure.
    static bool rename(const QString &from, const QString &to);
};
