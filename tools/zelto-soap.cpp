// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// zelto-soap: calls one operation of a SOAP service with the app's client and prints its
// result string (exit 0) or the fault's reason (exit 1).
//
//   zelto-soap [--settings FILE] [--post-to-wsdl] WSDL_ADDRESS OPERATION [ARG...]
//
// An argument @FILE sends the text of FILE. The settings file (INI, [General] group)
// supplies extraCaCertificates, the PEM file of additional trusted authorities, and
// callTimeout, the call's time limit in seconds (30 without it).

#include "app/settings.h"
#include "services/soap.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

// Runs one call from start to end: the command line is parsed, the session gets its limits and
// certificates, the arguments are collected, and then the event loop runs until the call reports
// back. Two handlers share the local status with main and end the loop. Wrong usage or unreadable
// input returns 2 before a call is made, so a script can tell it from a failed call, which gives
// 1.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zelto-soap"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Calls one SOAP operation and prints its result."));
    parser.addHelpOption();
    // Everything after the first positional argument is taken as it stands, so an operation
    // argument such as -5 is sent and not parsed as an option. The tool's own options must
    // therefore come before the WSDL address.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption settingsOption(QStringLiteral("settings"), QStringLiteral("Settings file (INI)."),
                                            QStringLiteral("FILE"));
    const QCommandLineOption postToWsdlOption(QStringLiteral("post-to-wsdl"),
                                              QStringLiteral("Post to the WSDL address instead of the service address."));
    const QCommandLineOption maxBytesOption(QStringLiteral("max-bytes"), QStringLiteral("Largest accepted answer."),
                                            QStringLiteral("BYTES"));
    parser.addOptions({ settingsOption, postToWsdlOption, maxBytesOption });
    parser.addPositionalArgument(QStringLiteral("wsdl"), QStringLiteral("WSDL address (http or https)."));
    parser.addPositionalArgument(QStringLiteral("operation"), QStringLiteral("Operation name."));
    parser.addPositionalArgument(QStringLiteral("args"), QStringLiteral("Arguments in order; @FILE sends a file's text."),
                                 QStringLiteral("[ARG...]"));
    parser.process(app);

    QTextStream err(stderr);
    QTextStream out(stdout);
    const QStringList positional = parser.positionalArguments();
    if (positional.size() < 2) {
        err << parser.helpText();
        return 2;
    }

    SoapSession session;
    if (parser.isSet(settingsOption)) {
        // Read as the app reads it.
        Settings settings;
        QString error;
        if (!settings.loadFile(parser.value(settingsOption), &error)) {
            err << "Cannot read the settings file " << parser.value(settingsOption) << Qt::endl;
            return 2;
        }
        // A time limit of 0 is how the settings report an unusable value, so it is turned away
        // here and never reaches the session.
        if (settings.callTimeoutMs() == 0) {
            err << "callTimeout is not a number of seconds above 0: " << settings.callTimeout << Qt::endl;
            return 2;
        }
        session.setCallTimeoutMs(settings.callTimeoutMs());
        const QString ca = settings.extraCaCertificates;
        if (!ca.isEmpty() && !session.setExtraCaCertificates(ca, &error)) {
            err << error << Qt::endl;
            return 2;
        }
    }
    if (parser.isSet(maxBytesOption))
        session.setMaxResponseBytes(parser.value(maxBytesOption).toLongLong());

    QVariantList args;
    // Positions 0 and 1 hold the address and the operation; with "W Op a @b" the loop sees "a" and
    // "@b".
    for (qsizetype i = 2; i < positional.size(); ++i) {
        const QString &a = positional.at(i);
        // A lone "@" names no file and is sent as text.
        if (a.startsWith(u'@') && a.size() > 1) {
            QFile f(a.mid(1));
            if (!f.open(QIODevice::ReadOnly)) {
                err << "Cannot read " << f.fileName() << ": " << f.errorString() << Qt::endl;
                return 2;
            }
            // The file's whole content is sent, a final line break included.
            args << QString::fromUtf8(f.readAll());
        } else {
            args << a;
        }
    }

    // The client gets a pointer to the session, which is declared earlier and so is destroyed
    // after it.
    SoapClient client(&session, positional.at(0));
    client.setPostToWsdl(parser.isSet(postToWsdlOption));
    SoapCall *call = client.call(positional.at(1), args);
    int status = 1;
    // Both handlers capture locals by reference, which holds because main stays in exec() while
    // they run. They must run inside that loop, since quit() has no effect before it starts.
    QObject::connect(call, &SoapCall::finished, &app, [&](const QString &result) {
        out << result << Qt::endl;
        status = 0;
        app.quit();
    });
    QObject::connect(call, &SoapCall::failed, &app, [&](const SoapFault &fault) {
        err << fault.reason << Qt::endl;
        status = 1;
        app.quit();
    });
    app.exec();
    return status;
}
