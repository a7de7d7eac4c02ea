// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "picturecache.h"

#include <QDir>
#include <QNetworkDiskCache>
#include <QNetworkRequest>
#include <QStandardPaths>

PictureNetworkFactory::PictureNetworkFactory(QString cacheDirectory, qint64 maxBytes)
    : m_directory(std::move(cacheDirectory)), m_maxBytes(maxBytes)
{
}

QNetworkAccessManager *PictureNetworkFactory::create(QObject *parent)
{
    auto *manager = new PictureNetworkAccess(parent);
    if (!m_directory.isEmpty()) {
        auto *cache = new QNetworkDiskCache(manager);
        cache->setCacheDirectory(m_directory);
        cache->setMaximumCacheSize(m_maxBytes);
        manager->setCache(cache);
    }
    return manager;
}

QString PictureNetworkFactory::directoryFor(const QString &storageDirectory)
{
    if (!storageDirectory.isEmpty())
        return QDir(storageDirectory).filePath(QStringLiteral("picture-cache"));
    const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return base.isEmpty() ? QString() : QDir(base).filePath(QStringLiteral("pictures"));
}

QNetworkReply *PictureNetworkAccess::createRequest(Operation op, const QNetworkRequest &request,
                                                   QIODevice *outgoingData)
{
    // Without validators or an expiry the cached copy never counts as fresh, so a stored
    // picture is read with AlwaysCache; one not stored yet goes to the network (and in).
    if (op == GetOperation && cache() && !request.attribute(QNetworkRequest::CacheLoadControlAttribute).isValid()
        && cache()->metaData(request.url()).isValid()) {
        QNetworkRequest cached(request);
        cached.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysCache);
        return QNetworkAccessManager::createRequest(op, cached, outgoingData);
    }
    return QNetworkAccessManager::createRequest(op, request, outgoingData);
}
