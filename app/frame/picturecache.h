// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QNetworkAccessManager>
#include <QQmlNetworkAccessManagerFactory>
#include <QString>

/// The network access of the QML engine (product pictures): every manager it makes keeps
/// what it fetched in one bounded disk cache and reads a picture from there before asking
/// the network again. The image loader makes its managers on its own thread; create()
/// only builds objects and shares no state, so that is safe.
class PictureNetworkFactory : public QQmlNetworkAccessManagerFactory
{
public:
    static constexpr qint64 DefaultMaxBytes = 50LL * 1024 * 1024;

    explicit PictureNetworkFactory(QString cacheDirectory, qint64 maxBytes = DefaultMaxBytes);

    QNetworkAccessManager *create(QObject *parent) override;

    [[nodiscard]] QString cacheDirectory() const { return m_directory; }
    [[nodiscard]] qint64 maxBytes() const { return m_maxBytes; }

    /// Where the cache lives: beside the private storage when that was pointed elsewhere
    /// (tests, flows), else in the platform's cache location.
    [[nodiscard]] static QString directoryFor(const QString &storageDirectory);

private:
    QString m_directory;
    qint64 m_maxBytes;
};

/// A manager whose plain GET requests take a stored answer when there is one (pictures
/// rarely change, and the service sends no caching headers for them).
class PictureNetworkAccess : public QNetworkAccessManager
{
    Q_OBJECT
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *outgoingData) override;
};
