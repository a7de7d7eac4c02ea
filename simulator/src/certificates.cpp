// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "certificates.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

namespace {

// Builds a two-level certificate chain by running the openssl tool three times in order: a
// self-signed CA, a host key with its signing request, then the host certificate signed by that
// CA. Each step reads files written by earlier ones, so the first failure ends the sequence. The
// helper blocks for up to 10 seconds for the start and 60 for the finish, and reports failure
// through the error text.
bool run(const QStringList &args, QString *error)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("openssl"), args);
    if (!p.waitForStarted(10000)) {
        *error = QStringLiteral("cannot start openssl: %1").arg(p.errorString());
        return false;
    }
    // With its standard input closed, an openssl that asks a question reads end of file instead of
    // waiting out the time limit.
    p.closeWriteChannel();
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = QStringLiteral("openssl %1 failed: %2").arg(args.value(0), QString::fromLocal8Bit(p.readAll()));
        return false;
    }
    return true;
}

} // namespace

bool makeCertificates(const QString &dirPath, QString *error)
{
    const QDir dir(dirPath);
    const QString ca = dir.filePath(QStringLiteral("ca.pem"));
    const QString caKey = dir.filePath(QStringLiteral("ca.key"));
    const QString host = dir.filePath(QStringLiteral("host.pem"));
    const QString hostKey = dir.filePath(QStringLiteral("host.key"));
    const QString csr = dir.filePath(QStringLiteral("host.csr"));
    const QString ext = dir.filePath(QStringLiteral("host.ext"));

    QFile extFile(ext);
    if (!extFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = QStringLiteral("cannot write %1").arg(ext);
        return false;
    }
    // These extensions reach the host certificate only through -extfile in the last step. Clients
    // compare the address they dial with subjectAltName, so a further listening address needs an
    // entry here too.
    extFile.write("basicConstraints=critical,CA:FALSE\n"
                  "keyUsage=critical,digitalSignature,keyEncipherment\n"
                  "extendedKeyUsage=serverAuth\n"
                  "subjectAltName=IP:127.0.0.1,IP:127.0.0.2,DNS:localhost\n");
    extFile.close();

    // Shared by both key-making calls: a P-256 key, written without a passphrase so that nothing
    // prompts for one.
    const QStringList ec = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                            QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    if (!run(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec
                     + QStringList{QStringLiteral("-keyout"), caKey, QStringLiteral("-out"), ca,
                                   QStringLiteral("-days"), QStringLiteral("30"), QStringLiteral("-subj"),
                                   QStringLiteral("/O=Zelto test/CN=Zelto stand-in service CA"),
                                   QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                                   QStringLiteral("-addext"), QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")},
             error))
        return false;
    if (!run(QStringList{QStringLiteral("req")} + ec
                     + QStringList{QStringLiteral("-keyout"), hostKey, QStringLiteral("-out"), csr,
                                   QStringLiteral("-subj"), QStringLiteral("/O=Zelto test/CN=localhost")},
             error))
        return false;
    // The shift keeps the serial below 2^62.
    const QString serial = QString::number(QRandomGenerator::system()->generate64() >> 2);
    if (!run({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), csr, QStringLiteral("-CA"), ca,
              QStringLiteral("-CAkey"), caKey, QStringLiteral("-set_serial"), serial, QStringLiteral("-days"),
              QStringLiteral("30"), QStringLiteral("-extfile"), ext, QStringLiteral("-out"), host},
             error))
        return false;
    // The request and extension file are needed only for signing; an earlier failure leaves them
    // in the directory.
    QFile::remove(csr);
    QFile::remove(ext);
    return true;
}
