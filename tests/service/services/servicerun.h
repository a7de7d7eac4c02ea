// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

// One run of the stand-in service for a test: started on ports the system picks in a
// temporary run directory, with its settings file, request log and control path.

#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class ServiceRun
{
public:
    ~ServiceRun() { stop(); }

    /// Starts the service; false (with `error`) when it does not become ready.
    bool start(QString *error)
    {
        if (!m_dir.isValid()) {
            *error = QStringLiteral("no temporary directory");
            return false;
        }
        m_process.setProgram(QStringLiteral(ZELTO_SERVICE_BIN));
        m_process.setArguments(QStringList { QStringLiteral("--run-dir"), m_dir.path(), QStringLiteral("--http-port"),
                                             QStringLiteral("0"), QStringLiteral("--https-port"), QStringLiteral("0"),
                                             QStringLiteral("--quiet") }
                               + extraArguments);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start();
        if (!m_process.waitForStarted(10000)) {
            *error = m_process.errorString();
            return false;
        }
        QByteArray out;
        while (!out.contains('\n')) {
            if (!m_process.waitForReadyRead(30000)) {
                *error = QString::fromUtf8(m_process.readAllStandardError());
                return false;
            }
            out += m_process.readAllStandardOutput();
        }
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("ready http=(\\d+) https=(\\d+)")).match(QString::fromUtf8(out));
        if (!m.hasMatch()) {
            *error = QString::fromUtf8(out);
            return false;
        }
        httpPort = m.captured(1).toInt();
        httpsPort = m.captured(2).toInt();
        const QRegularExpressionMatch c =
            QRegularExpression(QStringLiteral("ready .* control=(\\d+)")).match(QString::fromUtf8(out));
        controlPort = c.hasMatch() ? c.captured(1).toInt() : 0;
        QSettings ini(m_dir.filePath(QStringLiteral("client.ini")), QSettings::IniFormat);
        canServer = ini.value(QStringLiteral("canServer")).toString();
        usServer = ini.value(QStringLiteral("usServer")).toString();
        produce = ini.value(QStringLiteral("produce")).toString();
        grocery = ini.value(QStringLiteral("grocery")).toString();
        caFile = ini.value(QStringLiteral("extraCaCertificates")).toString();
        return true;
    }

    void stop()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(10000))
                m_process.kill();
        }
    }

    [[nodiscard]] QString clientIni() const { return m_dir.filePath(QStringLiteral("client.ini")); }

    /// scheme://host:port/path for one host of the service.
    [[nodiscard]] QString address(const QString &host, bool https, const QString &path) const
    {
        return QStringLiteral("%1://%2:%3%4").arg(https ? u"https" : u"http", host).arg(https ? httpsPort : httpPort).arg(path);
    }

    /// Sends a control request and waits for its answer (test code only); to the control
    /// port when the service has one.
    bool control(const QString &name, const QJsonObject &body = {})
    {
        QNetworkAccessManager nam;
        QNetworkRequest request(controlUrl(name));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        QNetworkReply *reply = nam.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const bool ok = reply->error() == QNetworkReply::NoError;
        reply->deleteLater();
        return ok;
    }

    /// GET of a control path (its state dumps, e.g. "orders"), its body (test code only).
    [[nodiscard]] QByteArray controlGet(const QString &name) const
    {
        QNetworkAccessManager nam;
        QNetworkReply *reply = nam.get(QNetworkRequest(controlUrl(name)));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const QByteArray body = reply->readAll();
        reply->deleteLater();
        return body;
    }

    [[nodiscard]] QUrl controlUrl(const QString &name) const
    {
        const QString path = QStringLiteral("/_control/") + name;
        return QUrl(controlPort ? QStringLiteral("http://127.0.0.1:%1%2").arg(controlPort).arg(path)
                                : address(QStringLiteral("127.0.0.1"), false, path));
    }

    /// The request log so far, one object per request.
    [[nodiscard]] QList<QJsonObject> log() const
    {
        QList<QJsonObject> out;
        QFile f(m_dir.filePath(QStringLiteral("requests.jsonl")));
        if (!f.open(QIODevice::ReadOnly))
            return out;
        for (const QByteArray &line : f.readAll().split('\n')) {
            if (!line.trimmed().isEmpty())
                out << QJsonDocument::fromJson(line).object();
        }
        return out;
    }

    /// Log entries after the first `from`, without control requests.
    [[nodiscard]] QList<QJsonObject> calls(qsizetype from) const
    {
        QList<QJsonObject> out;
        const QList<QJsonObject> all = log();
        for (qsizetype i = from; i < all.size(); ++i) {
            if (all[i].value(QStringLiteral("operation")).toString() != QLatin1String("control")
                && !all[i].value(QStringLiteral("path")).toString().startsWith(QLatin1String("/_control/")))
                out << all[i];
        }
        return out;
    }

    /// More options for the service, set before start() (e.g. "--control-port", "0").
    QStringList extraArguments;
    int httpPort = 0;
    int httpsPort = 0;
    /// The port of the control path alone, when extraArguments asked for one; else 0.
    int controlPort = 0;
    QString canServer;
    QString usServer;
    QString produce;
    QString grocery;
    QString caFile;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
};
