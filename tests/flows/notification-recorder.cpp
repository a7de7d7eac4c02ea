// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
//
//   notification-recorder --out FILE [--tap]
//
// A desktop notification service on the session bus that writes every call it gets to
// FILE, as a JSON array rewritten after each call (so that it is whole whenever the
// recorder is stopped). FILE holds "[]" once the service's name is taken. With --tap it
// taps each notification as soon as it has answered it, as a customer would.
#include "fakenotificationservice.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QTimer>
#include <cstdio>

namespace {
bool writeRecord(const QString &path, const QJsonArray &calls)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(calls).toJson(QJsonDocument::Indented));
    return file.commit();
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Where the calls are written."),
                                 QStringLiteral("file"));
    const QCommandLineOption tap(QStringLiteral("tap"), QStringLiteral("Tap each notification."));
    parser.addOptions({out, tap});
    parser.process(app);
    const QString path = parser.value(out);
    if (path.isEmpty()) {
        std::fprintf(stderr, "notification-recorder: --out FILE is needed\n");
        return 2;
    }

    FakeNotificationService service;
    QJsonArray calls;
    const bool tapEach = parser.isSet(tap);
    service.setOnReceived([&](const FakeNotificationService::Received &r) {
        calls.append(FakeNotificationService::toJson(r));
        if (!writeRecord(path, calls))
            std::fprintf(stderr, "notification-recorder: cannot write %s\n", qPrintable(path));
        if (tapEach && r.member == QLatin1String("Notify")) {
            const uint id = r.id;
            // After the answer to Notify has gone out.
            QTimer::singleShot(0, &service, [&service, id] { service.tap(id); });
        }
    });
    QString error;
    if (!service.start(&error)) {
        std::fprintf(stderr, "notification-recorder: %s\n", qPrintable(error));
        return 1;
    }
    if (!writeRecord(path, calls)) {
        std::fprintf(stderr, "notification-recorder: cannot write %s\n", qPrintable(path));
        return 1;
    }
    return QCoreApplication::exec();
}
