// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// The three https operations refuse a server whose certificate comes from an authority
// the session does not trust, or names another host, whether it answers the WSDL fetch
// or only the call after a good WSDL fetch: nothing (no password, no card number)
// reaches it. Over real sockets: a relay on 127.0.0.1 leads first to the stand-in
// service, then to an impostor that records what it could read.

#include "loopbackserver.h"
#include "servicerun.h"
#include "services/operations.h"
#include "services/soap.h"

#include <QDir>
#include <QTest>
#include <memory>

namespace {

const QString Password = QStringLiteral("demo-pass-1");
const QString CardNumber = QStringLiteral("4111111111111111");

/// A plain TCP relay: every connection is piped to the current target port on 127.0.0.1.
/// Switching the target cuts the connections open so far, so that the next request
/// needs a new handshake with the new target.
class Relay : public QTcpServer
{
public:
    explicit Relay(quint16 target) : m_target(target)
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *in = nextPendingConnection())
                pipe(in);
        });
    }

    void setTarget(quint16 target)
    {
        m_target = target;
        for (const QPointer<QTcpSocket> &s : std::exchange(m_open, {})) {
            if (s)
                s->abort();
        }
    }

private:
    void pipe(QTcpSocket *in)
    {
        auto *out = new QTcpSocket(in);
        m_open << in << out;
        connect(in, &QTcpSocket::readyRead, out, [in, out] {
            if (out->state() == QAbstractSocket::ConnectedState)
                out->write(in->readAll());
        });
        connect(out, &QTcpSocket::connected, in, [in, out] { out->write(in->readAll()); });
        connect(out, &QTcpSocket::readyRead, in, [in, out] { in->write(out->readAll()); });
        connect(out, &QTcpSocket::disconnected, in, [in] { in->disconnectFromHost(); });
        connect(in, &QTcpSocket::disconnected, in, [in, out] {
            out->disconnectFromHost();
            in->deleteLater();
        });
        out->connectToHost(QHostAddress::LocalHost, m_target);
    }

    quint16 m_target;
    QList<QPointer<QTcpSocket>> m_open;
};

/// A TLS server with a given certificate and key, which records every request it read.
class Impostor : public QSslServer
{
public:
    Impostor(const QByteArray &certificatePem, const QByteArray &keyPem)
    {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificateChain(QSslCertificate::fromData(certificatePem, QSsl::Pem));
        tls.setPrivateKey(QSslKey(keyPem, QSsl::Ec, QSsl::Pem));
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        setSslConfiguration(tls);
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QSslServer::startedEncryptionHandshake, this, [this] { ++handshakes; });
        connect(this, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *s = nextPendingConnection())
                serveLoopback(s, &requests, &m_handler);
        });
    }
    [[nodiscard]] bool isUsable() const { return isListening() && !sslConfiguration().localCertificate().isNull(); }

    QList<LoopbackRequest> requests;
    int handshakes = 0;

private:
    LoopbackHandler m_handler = [](const LoopbackRequest &) { return LoopbackServer::response(200, "text/xml", "<x/>"); };
};

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestTlsRefusal : public QObject
{
    Q_OBJECT

    ServiceRun m_run;
    QTemporaryDir m_certs;
    std::unique_ptr<Impostor> m_untrusted; ///< self-signed: an authority nobody trusts
    std::unique_ptr<Impostor> m_otherHost; ///< the service's own authority, another host's name
    Credentials m_credentials;

    SoapCall *call(const QString &operation, SoapClient &client) const
    {
        if (operation == QLatin1String("GetInfoDeviceDays"))
            return Operations::GetInfoDeviceDays(client, m_credentials, QStringLiteral("demo@zelto.example"), Password,
                                                 QStringLiteral("1.1.14"), QStringLiteral("127.0.0.1"),
                                                 { "Linux", "13", "Pixel 7", 1080, 2400 });
        if (operation == QLatin1String("APISignup"))
            return Operations::APISignup(client, m_credentials,
                                         QStringLiteral("<Customer><Email>tls@zelto.example</Email><Password>%1</Password>"
                                                        "</Customer>")
                                             .arg(Password),
                                         QStringLiteral("Quick"));
        return Operations::UpdatePay(client, m_credentials, 1,
                                     QStringLiteral("<Customer><CC_Number>%1</CC_Number></Customer>").arg(CardNumber));
    }

    [[nodiscard]] int serviceRequests(const QString &path) const
    {
        int n = 0;
        for (const QJsonObject &e : m_run.calls(0))
            n += e.value(QStringLiteral("path")).toString().startsWith(path);
        return n;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_run.start(&error), qPrintable(error));
        m_credentials = { m_run.produce, m_run.grocery };
        QVERIFY(m_certs.isValid());
        // A certificate for another host, issued by the service's own throwaway authority.
        const QString runDir = QFileInfo(m_run.caFile).absolutePath();
        QProcess openssl;
        openssl.setWorkingDirectory(m_certs.path());
        openssl.start(QStringLiteral("openssl"),
                      { QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                        QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                        QStringLiteral("-keyout"), QStringLiteral("other.key"), QStringLiteral("-out"),
                        QStringLiteral("other.pem"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                        QStringLiteral("/CN=other.zelto.example"), QStringLiteral("-addext"),
                        QStringLiteral("subjectAltName=DNS:other.zelto.example"), QStringLiteral("-CA"), m_run.caFile,
                        QStringLiteral("-CAkey"), QDir(runDir).filePath(QStringLiteral("ca.key")) });
        QVERIFY(openssl.waitForFinished(30000));
        QVERIFY2(openssl.exitStatus() == QProcess::NormalExit && openssl.exitCode() == 0,
                 openssl.readAllStandardError().constData());
        m_otherHost = std::make_unique<Impostor>(readFile(m_certs.filePath(QStringLiteral("other.pem"))),
                                                 readFile(m_certs.filePath(QStringLiteral("other.key"))));
        const QByteArray loopback = readFile(TlsLoopbackServer::tlsFile());
        m_untrusted = std::make_unique<Impostor>(loopback, loopback);
        QVERIFY(m_otherHost->isUsable());
        QVERIFY(m_untrusted->isUsable());
    }

    void refused_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("otherHost");
        QTest::addColumn<bool>("afterGoodWsdl");
        const std::pair<const char *, const char *> operations[] = {
            { "GetInfoDeviceDays", "/api/GetInfoDeviceDays.cfc" },
            { "APISignup", "/api/APISignup.cfc" },
            { "UpdatePay", "/api/UpdatePay.cfc" },
        };
        for (const auto &[op, path] : operations) {
            for (const bool otherHost : { false, true }) {
                for (const bool afterGoodWsdl : { false, true }) {
                    QTest::addRow("%s, %s, %s", op, otherHost ? "another host" : "untrusted authority",
                                  afterGoodWsdl ? "on the call" : "on the WSDL")
                        << QString::fromLatin1(op) << QString::fromLatin1(path) << otherHost << afterGoodWsdl;
                }
            }
        }
    }

    void refused()
    {
        QFETCH(QString, operation);
        QFETCH(QString, path);
        QFETCH(bool, otherHost);
        QFETCH(bool, afterGoodWsdl);

        Impostor *impostor = otherHost ? m_otherHost.get() : m_untrusted.get();
        impostor->requests.clear();
        impostor->handshakes = 0;
        SoapSession session; // its own WSDL cache and connections
        QString error;
        QVERIFY2(session.setExtraCaCertificates(m_run.caFile, &error), qPrintable(error));
        Relay relay(quint16(afterGoodWsdl ? m_run.httpsPort : impostor->serverPort()));
        QVERIFY(relay.isListening());
        SoapClient client(&session, QStringLiteral("https://127.0.0.1:%1%2?wsdl").arg(relay.serverPort()).arg(path));
        const int before = serviceRequests(path);

        if (afterGoodWsdl) {
            // A call that reaches the service puts the WSDL into the session's cache.
            auto good = CallOutcome::watch(call(operation, client));
            QTRY_VERIFY_WITH_TIMEOUT(good->done, 20000);
            QVERIFY2(good->fault.isNull(), qPrintable(good->fault.reason));
            QCOMPARE(serviceRequests(path), before + 2); // the WSDL and the call
            // As when the service has closed an idle connection: the call needs a new one.
            session.networkAccessManager()->clearConnectionCache();
            relay.setTarget(impostor->serverPort());
        }

        auto o = CallOutcome::watch(call(operation, client));
        QTRY_VERIFY_WITH_TIMEOUT(o->done, 20000);
        QCOMPARE(SoapFault::kindName(o->fault.kind), QStringLiteral("Tls"));
        QVERIFY(!o->fault.maybeDelivered);
        QVERIFY(!o->fault.reason.isEmpty());
        QVERIFY(!o->fault.reason.contains(Password));
        QVERIFY(!o->fault.reason.contains(CardNumber));
        // The impostor was reached and read nothing.
        QVERIFY(impostor->handshakes > 0);
        QCOMPARE(impostor->requests.size(), 0);
        QCOMPARE(serviceRequests(path), before + (afterGoodWsdl ? 2 : 0));
    }
};

QTEST_GUILESS_MAIN(TestTlsRefusal)
#include "tst_tlsrefusal.moc"
