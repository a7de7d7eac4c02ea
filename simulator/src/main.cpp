// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// zelto-service: the stand-in delivery service with its Canadian (127.0.0.1) and US (127.0.0.2) hosts.
#include "certificates.h"
#include "clock.h"
#include "httpfront.h"
#include "requestlog.h"
#include "store.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSettings>
#include <QSocketNotifier>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Filled by socketpair() in main before the handlers are installed: the signal handler writes to
// end 0, and the event loop watches end 1.
int g_signalFd[2] = {-1, -1};

// Runs in signal context, where Qt calls are not allowed, so it only writes one byte with the
// async-signal-safe write(). The quit itself happens in main's notifier, on the event loop.
void onSignal(int)
{
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(g_signalFd[0], &c, 1);
}

// Returns the exit code 1, so that main can print the reason and leave in one statement.
int fail(const QString &message)
{
    std::fprintf(stderr, "zelto-service: %s\n", qPrintable(message));
    return 1;
}

} // namespace

// Each stage needs the one before it: options, fixture, certificates, listening sockets, then
// client.ini, which holds the ports really bound. The ready line comes last, so whoever waits for
// it finds the file written and the ports open. Any failure on the way ends the process with 1.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zelto-service"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in ZELTO delivery service (both hosts)."));
    parser.addHelpOption();
    const QCommandLineOption runDirOpt(QStringLiteral("run-dir"), QStringLiteral("Directory for certificates, client.ini and the request log."), QStringLiteral("DIR"));
    const QCommandLineOption httpOpt(QStringLiteral("http-port"), QStringLiteral("HTTP port of both hosts (0: pick one)."), QStringLiteral("N"), QStringLiteral("18080"));
    const QCommandLineOption httpsOpt(QStringLiteral("https-port"), QStringLiteral("HTTPS port of both hosts (0: pick one)."), QStringLiteral("N"), QStringLiteral("18443"));
    const QCommandLineOption fixtureOpt(QStringLiteral("fixture"), QStringLiteral("Fixture JSON file instead of the built-in one."), QStringLiteral("FILE"));
    const QCommandLineOption nowOpt(QStringLiteral("now"), QStringLiteral("Start the service's clock at this ISO 8601 moment."), QStringLiteral("ISO8601"));
    const QCommandLineOption produceOpt(QStringLiteral("produce"), QStringLiteral("The produce credential string."), QStringLiteral("TEXT"));
    const QCommandLineOption groceryOpt(QStringLiteral("grocery"), QStringLiteral("The grocery credential string."), QStringLiteral("TEXT"));
    const QCommandLineOption controlOpt(QStringLiteral("control-port"), QStringLiteral("A port of its own for the control path, which stays up while /_control/listen has closed the service's ports (0: pick one)."), QStringLiteral("N"));
    const QCommandLineOption quietOpt(QStringLiteral("quiet"), QStringLiteral("Do not print requests on stderr."));
    parser.addOptions({runDirOpt, httpOpt, httpsOpt, fixtureOpt, nowOpt, produceOpt, groceryOpt, controlOpt, quietOpt});
    parser.process(app);

    if (!parser.isSet(runDirOpt))
        return fail(QStringLiteral("--run-dir DIR is required"));
    // Made absolute because the path of ca.pem goes into client.ini, whose reader may have another
    // working directory.
    const QString runDir = QFileInfo(parser.value(runDirOpt)).absoluteFilePath();
    if (!QDir().mkpath(runDir))
        return fail(QStringLiteral("cannot create %1").arg(runDir));
    bool okHttp = false;
    bool okHttps = false;
    // Parsed wider than a port, so that the range check below sees the real number. Cast to
    // quint16 unchecked, 65536 would become 0 and silently mean "pick one".
    const uint httpPort = parser.value(httpOpt).toUInt(&okHttp);
    const uint httpsPort = parser.value(httpsOpt).toUInt(&okHttps);
    // Starts out true because this option has no default: leaving it out is valid and skips the
    // parsing.
    bool okControl = true;
    const uint controlPort = parser.isSet(controlOpt) ? parser.value(controlOpt).toUInt(&okControl) : 0;
    if (!okHttp || !okHttps || !okControl || httpPort > 65535 || httpsPort > 65535 || controlPort > 65535)
        return fail(QStringLiteral("ports must be numbers from 0 to 65535"));
    if (parser.isSet(nowOpt)) {
        const QDateTime now = QDateTime::fromString(parser.value(nowOpt), Qt::ISODateWithMs);
        if (!now.isValid())
            return fail(QStringLiteral("--now needs an ISO 8601 date and time"));
        Clock::pin(now);
    }

    // A path starting with ":/" names a Qt resource, so the default fixture needs no file on disk.
    QFile fixtureFile(parser.isSet(fixtureOpt) ? parser.value(fixtureOpt)
                                               : QStringLiteral(":/zelto-service/fixture.json"));
    if (!fixtureFile.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read the fixture %1").arg(fixtureFile.fileName()));
    QJsonParseError perr{};
    const QJsonDocument fixture = QJsonDocument::fromJson(fixtureFile.readAll(), &perr);
    // Valid JSON is not enough: a file holding just [] parses without error but is refused here,
    // as the store loads an object.
    if (perr.error != QJsonParseError::NoError || !fixture.isObject())
        return fail(QStringLiteral("fixture: %1 at offset %2").arg(perr.errorString()).arg(perr.offset));
    Store store;
    store.setCredentials(parser.value(produceOpt), parser.value(groceryOpt));
    QString error;
    if (!store.load(fixture.object(), &error))
        return fail(QStringLiteral("fixture: %1").arg(error));

    // Has to come before the reads below, which expect host.pem and host.key in the run directory.
    if (!makeCertificates(runDir, &error))
        return fail(error);
    const auto certs = QSslCertificate::fromPath(QDir(runDir).filePath(QStringLiteral("host.pem")));
    QFile keyFile(QDir(runDir).filePath(QStringLiteral("host.key")));
    if (certs.isEmpty() || !keyFile.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read the host certificate"));
    // The algorithm must match the key in the file; a key of another kind, such as RSA, comes out
    // null.
    const QSslKey key(&keyFile, QSsl::Ec);
    if (key.isNull())
        return fail(QStringLiteral("cannot read the host key"));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(certs.first());
    tls.setPrivateKey(key);
    // Clients are not asked for a certificate of their own.
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);

    RequestLog log;
    if (!log.open(QDir(runDir).filePath(QStringLiteral("requests.jsonl"))))
        return fail(QStringLiteral("cannot write the request log"));

    // Declared after the store and the log, whose addresses it is given, so it is destroyed before
    // them.
    HttpFront front(&store, &log);
    front.setQuiet(parser.isSet(quietOpt));
    if (!front.listen(static_cast<quint16>(httpPort), static_cast<quint16>(httpsPort), tls, &error))
        return fail(error);
    // Tests the option and not the number, since 0 is also a valid request for a port picked by
    // the system.
    if (parser.isSet(controlOpt) && !front.listenControl(static_cast<quint16>(controlPort), &error))
        return fail(error);
    // Only possible after listen(): with --http-port 0 the real port is not known earlier.
    store.setImageBase(QStringLiteral("ca"), QStringLiteral("http://127.0.0.1:%1").arg(front.httpPort()));
    store.setImageBase(QStringLiteral("us"), QStringLiteral("http://127.0.0.2:%1").arg(front.httpPort()));
    front.drawPictures();

    {
        const QString ini = QDir(runDir).filePath(QStringLiteral("client.ini"));
        // QSettings merges into an existing file, so keys left from an earlier run would otherwise
        // survive.
        QFile::remove(ini);
        QSettings settings(ini, QSettings::IniFormat);
        settings.setValue(QStringLiteral("canServer"), QStringLiteral("127.0.0.1"));
        settings.setValue(QStringLiteral("usServer"), QStringLiteral("127.0.0.2"));
        settings.setValue(QStringLiteral("httpPort"), front.httpPort());
        settings.setValue(QStringLiteral("httpsPort"), front.httpsPort());
        settings.setValue(QStringLiteral("produce"), store.produce());
        settings.setValue(QStringLiteral("grocery"), store.grocery());
        settings.setValue(QStringLiteral("extraCaCertificates"), QDir(runDir).filePath(QStringLiteral("ca.pem")));
        // Writes the file now instead of at some later point, so that status() can report a failed
        // write.
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return fail(QStringLiteral("cannot write %1").arg(ini));
    }

    // Must precede the sigaction() calls, or an early signal would write to descriptor -1 and be
    // lost.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalFd) != 0)
        return fail(QStringLiteral("cannot set up signal handling"));
    QSocketNotifier notifier(g_signalFd[1], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, [] {
        char c = 0;
        // Takes the byte out of the socket; while it stays unread, the notifier keeps firing.
        [[maybe_unused]] const auto n = ::read(g_signalFd[1], &c, 1);
        QCoreApplication::quit();
    });
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    // System calls interrupted by the handler are resumed where possible instead of failing with
    // EINTR.
    sa.sa_flags = SA_RESTART;
    // A signal that arrives before exec() is not lost: its byte waits in the socket until the
    // event loop starts.
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    // A reader that went away must not kill the service when a request line is printed.
    std::signal(SIGPIPE, SIG_IGN);

    if (parser.isSet(controlOpt))
        std::printf("ready http=%u https=%u control=%u\n", front.httpPort(), front.httpsPort(), front.controlPort());
    else
        std::printf("ready http=%u https=%u\n", front.httpPort(), front.httpsPort());
    // Into a pipe stdout is fully buffered, so without the flush a waiting parent process would
    // not see the ready line.
    std::fflush(stdout);
    return app.exec();
}
