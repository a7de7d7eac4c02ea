// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "privatestorage.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
// Override shared by all the static methods. While it is empty, directory() asks the platform on
// each call; changing it redirects later calls but moves no files already written.
QString s_directory;

// Both separators are refused on every platform, so "a\b" fails on Linux too. "." and ".." hold no
// separator but would resolve to directories, hence their own tests.
bool isPlainName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QChar(0));
}
} // namespace

void PrivateStorage::setDirectory(const QString &dir)
{
    s_directory = dir;
}

QString PrivateStorage::directory()
{
    if (!s_directory.isEmpty())
        return s_directory;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString PrivateStorage::filePath(const QString &name)
{
    if (!isPlainName(name))
        return {};
    return QDir(directory()).filePath(name);
}

bool PrivateStorage::exists(const QString &name)
{
    const QString path = filePath(name);
    return !path.isEmpty() && QFile::exists(path);
}

std::optional<QByteArray> PrivateStorage::read(const QString &name)
{
    const QString path = filePath(name);
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // An empty file gives an empty byte array, which callers can tell apart from nullopt.
    return file.readAll();
}

bool PrivateStorage::write(const QString &name, const QByteArray &content)
{
    const QString path = filePath(name);
    // mkpath also succeeds when the directory already exists, so the first write creates it and
    // later ones pass through.
    if (path.isEmpty() || !QDir().mkpath(directory()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A short write or -1 both fail this comparison; cancelling keeps the previous file as it was.
    if (file.write(content) != content.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool PrivateStorage::remove(const QString &name)
{
    const QString path = filePath(name);
    if (path.isEmpty())
        return false;
    // A file that is already absent counts as removed, so removing twice succeeds.
    if (!QFile::exists(path))
        return true;
    return QFile::remove(path);
}

bool PrivateStorage::rename(const QString &from, const QString &to)
{
    const QString source = filePath(from);
    const QString target = filePath(to);
    if (source.isEmpty() || target.isEmpty() || !QFile::exists(source))
        return false;
    if (QFile::exists(target) && !QFile::remove(target))
        return false;
    return QFile::rename(source, target);
}
