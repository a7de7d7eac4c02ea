// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "app/frame/appinstance.h"
#include "app/frame/firstframe.h"
#include "app/frame/flowrunner.h"
#include "app/signincontroller.h"
#include "platform/credentialstore.h"
#include "platform/deviceinfo.h"
#include "platform/heaptuning.h"
#include "platform/privatestorage.h"
#include "platform/urlopener.h"

#include <QCommandLineParser>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQuickStyle>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>
#include <memory>
#include <thread>

// Starts the app in one of three modes: a scripted UI flow, a self-test that loads the pages, or
// the normal interactive run. The command line is parsed first; the settings, the storage
// directory and the three platform services follow from it and reach the flow runner or the app
// instance through one Options value. A flow or an interactive run returns the event loop's
// status, while the self-test returns without entering the loop.
Q_IMPORT_QML_PLUGIN(ZeltoPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_ViewsPlugin)

namespace {

// Matching is exact and case-sensitive, and every other non-empty text falls through to the
// iPhone: "ipad" gives an iPad, but "iPad" gives an iPhone.
std::unique_ptr<DeviceInfo> makeDeviceInfo(const QString &pretend)
{
    if (pretend.isEmpty())
        return std::make_unique<SystemDeviceInfo>();
    auto fake = std::make_unique<FakeDeviceInfo>();
    if (pretend == QLatin1String("ipad"))
        fake->pretendIPad();
    else if (pretend == QLatin1String("android"))
        fake->pretendAndroid();
    else
        fake->pretendIPhone();
    return fake;
}
}

int main(int argc, char **argv)
{
    HeapTuning::apply();
    // Without a display, flows, the self-test and the demo tour run offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("zelto-mobile"));
    QGuiApplication::setOrganizationName(QStringLiteral("Zelto"));
    QGuiApplication::setApplicationVersion(QStringLiteral("1.1.14"));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    // The font database (fontconfig's configuration and caches) is first wanted by the style
    // while the QML engine loads the frame's types on its own thread, with the UI thread
    // waiting. Read here on a thread of its own, it is no longer on the way to the first frame.
    const std::jthread fontWarmUp([] { (void)QFontDatabase::families(); });

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Zelto Mobile, the grocery delivery app."));
    parser.addHelpOption();
    Settings::addCommandLineOptions(parser);
    const QCommandLineOption selfTest(QStringLiteral("self-test"),
                                      QStringLiteral("Load every page offscreen and quit (0: all loaded)."));
    const QCommandLineOption flow(QStringLiteral("flow"), QStringLiteral("Run a UI flow (YAML) and quit."),
                                  QStringLiteral("FILE"));
    const QCommandLineOption env(QStringList {QStringLiteral("e"), QStringLiteral("env")},
                                 QStringLiteral("A ${NAME} value for the flow."), QStringLiteral("NAME=VALUE"));
    const QCommandLineOption screenshots(QStringLiteral("screenshots"),
                                         QStringLiteral("Directory of the flow's screenshots."), QStringLiteral("DIR"));
    const QCommandLineOption memoryCredentials(
        QStringLiteral("memory-credentials"),
        QStringLiteral("Keep the remembered password in memory only (tests without a keyring)."));
    const QCommandLineOption pretend(QStringLiteral("pretend-device"),
                                     QStringLiteral("Describe the device as ipad, iphone or android (tests)."),
                                     QStringLiteral("KIND"));
    const QCommandLineOption firstFrameExit(
        QStringLiteral("first-frame-exit"),
        QStringLiteral("Quit right after the first frame that shows the sign-in button (start-up timing)."));
    const QCommandLineOption homeFrameExit(
        QStringLiteral("home-frame-exit"),
        QStringLiteral("Quit right after the first frame that shows Home with the customer's name, the calendar "
                       "and the cart badge (start-up timing of a remembered sign-in)."));
    parser.addOptions({selfTest, flow, env, screenshots, memoryCredentials, pretend, firstFrameExit, homeFrameExit});
    parser.process(application);

    QString settingsError;
    Settings settings = Settings::fromArguments(QGuiApplication::arguments(), &settingsError);
    if (!settingsError.isEmpty()) {
        std::fprintf(stderr, "zelto: %s\n", qPrintable(settingsError));
        return 2;
    }

    const bool selfTesting = parser.isSet(selfTest);
    QTemporaryDir scratch;
    if (selfTesting)
        settings.storageDirectory = scratch.path();
    PrivateStorage::setDirectory(settings.storageDirectory);

    std::unique_ptr<CredentialStore> credentials;
    bool returning = false;
    if (selfTesting || parser.isSet(memoryCredentials)) {
        credentials = std::make_unique<MemoryCredentialStore>();
    } else {
        auto keychain = std::make_unique<KeychainCredentialStore>(QStringLiteral("zelto-mobile"),
                                                                  QStringLiteral("remembered-password"));
        // A returning customer's password is on its way from the storage while the QML loads.
        if (!parser.isSet(flow) && SignInController::remembersStoredPassword()) {
            keychain->prefetchRead();
            returning = true;
        }
        credentials = std::move(keychain);
    }
    std::unique_ptr<UrlOpener> urlOpener;
    if (parser.isSet(flow) || selfTesting)
        urlOpener = std::make_unique<RecordingUrlOpener>();
    else
        urlOpener = std::make_unique<DesktopUrlOpener>();
    std::unique_ptr<DeviceInfo> deviceInfo = makeDeviceInfo(parser.value(pretend));

    AppInstance::Options options;
    options.settings = settings;
    options.credentials = credentials.get();
    options.urlOpener = urlOpener.get();
    options.deviceInfo = deviceInfo.get();
    options.returningCustomer = returning;
    // A returning customer's first service call follows at once: the TLS backend (a plugin and
    // its library) and its default configuration load beside the QML, not in front of that
    // call. A launch to the sign-in form loads them after its first frame, which loading
    // libraries beside it would delay.
    std::jthread tlsWarmUp;
    if (returning)
        tlsWarmUp = std::jthread([] { (void)QSslConfiguration::defaultConfiguration(); });

    if (parser.isSet(flow)) {
        FlowRunner runner(options, parser.value(flow));
        runner.setVariables(parser.values(env));
        runner.setScreenshotDirectory(parser.value(screenshots));
        QTimer::singleShot(0, &runner, &FlowRunner::run);
        return QGuiApplication::exec();
    }

    auto instance = std::make_unique<AppInstance>(options);
    const bool started = instance->start();
    if (selfTesting) {
        // Let the tabs create their first screens, as they do after start-up.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const bool pagesLoaded = started && instance->loadEveryPage();
        for (const QString &error : instance->errors())
            std::fprintf(stderr, "%s\n", qPrintable(error));
        if (pagesLoaded)
            std::printf("self-test: %lld pages loaded\n", static_cast<long long>(AppInstance::pageUrls().size()));
        return pagesLoaded && instance->errors().isEmpty() ? 0 : 1;
    }
    if (!started) {
        for (const QString &error : instance->errors())
            std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    if (parser.isSet(firstFrameExit))
        FirstFrame::exitAfter(instance->window(), QStringLiteral("loginBtn"));
    if (parser.isSet(homeFrameExit))
        FirstFrame::exitAfterAll(instance->window(), {QStringLiteral("lblCustomerName"), QStringLiteral("btnSelectDay"),
                                                      QStringLiteral("cartBadgeText")});
    QObject::connect(&application, &QGuiApplication::aboutToQuit, instance.get(), &AppInstance::exit);
    const int status = QGuiApplication::exec();
    instance.reset();
    return status;
}
