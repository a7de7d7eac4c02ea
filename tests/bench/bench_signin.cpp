// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// Sign-in tap to Home: the app's frame offscreen against a fresh zelto-service. Each run is
// a fresh launch (own storage, own session: the WSDLs are fetched again), the address and
// the password are typed, the Sign In button is clicked with the mouse, and the run ends
// with the first frame swapped that shows the Home screen. The service's request log gives
// the calls of that chain, their arrival times and any service-side delay; the client's
// share is the whole time less the service's delays.
//
//   build/tests/bench/bench_signin [RUNS] [SERVICE_DELAY_MS]   (defaults 7, 0; Release build)
// SERVICE_DELAY_MS holds every sign-in answer back that long (/_control/delay), as a
// distant service would.
#include "app/frame/appinstance.h"
#include "app/settings.h"
#include "platform/credentialstore.h"
#include "platform/deviceinfo.h"
#include "platform/privatestorage.h"
#include "platform/urlopener.h"
#include "benchsupport.h"

#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <atomic>
#include <cstdio>
#include <memory>

// Starts one Service for the whole process, then launches a new AppInstance for every run of the
// loop in main. Two handlers on the window share due and homeAt: one marks that Home is in the
// scene, the other stamps the next swapped frame. The service appends to one log across the runs,
// so each run picks its own entries by the time between tap and frame. That works because app,
// service and log use the same machine's wall clock. The run's differences go into four vectors,
// and their medians are printed at the end.
Q_IMPORT_QML_PLUGIN(ZeltoPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_ViewsPlugin)

namespace {

int g_suppressed = 0;
void quietHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Qt aborts after the handler returns from a fatal message, so a qFatal() in main prints its
    // reason here and then ends the program.
    if (type == QtFatalMsg || type == QtCriticalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
    else
        ++g_suppressed;
}

struct Service
{
    QProcess process;
    QString runDir;
    int httpPort = 0;

    // Port 0 lets the system choose free ports, so the HTTP port has to be read back from the
    // service's output. False when the ready line does not come within spinUntil's limit or no
    // port number can be read from it.
    bool start(const QString &dir)
    {
        runDir = dir;
        process.setProgram(QStringLiteral(ZELTO_SERVICE_BINARY));
        process.setArguments({QStringLiteral("--run-dir"), dir, QStringLiteral("--http-port"), QStringLiteral("0"),
                              QStringLiteral("--https-port"), QStringLiteral("0"), QStringLiteral("--quiet")});
        process.start();
        QByteArray out;
        // Output can arrive in pieces and each read returns only the new bytes, so they are
        // collected until the ready line has its newline; otherwise half a port number could be
        // parsed.
        if (!Bench::spinUntil([&] {
                out += process.readAllStandardOutput();
                return out.contains("ready ") && out.indexOf('\n', out.indexOf("ready ")) >= 0;
            }))
            return false;
        // Takes the digits between "http=" and the next space: "http=41234 " gives 41234. "https="
        // does not match, because of its s.
        const qsizetype at = out.indexOf("http=") + 5;
        httpPort = out.mid(at, out.indexOf(' ', at) - at).toInt();
        return httpPort > 0;
    }
    /// Posts a JSON body to a control path; true when it is accepted.
    bool control(QNetworkAccessManager &nam, const QString &path, const QByteArray &json)
    {
        QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(httpPort).arg(path)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        QNetworkReply *reply = nam.post(request, json);
        // The reply advances only while the event loop runs. If the limit passes first there is no
        // status attribute, it reads as 0, and the result is false.
        Bench::spinUntil([&] { return reply->isFinished(); });
        const bool ok = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
        reply->deleteLater();
        return ok;
    }
    // Asks the process to end and gives it three seconds; QProcess's own destructor kills it if it
    // is still running after that.
    ~Service()
    {
        process.terminate();
        process.waitForFinished(3000);
    }
};

struct LogEntry
{
    QDateTime time;
    QString method;
    QString operation;
    int delayMs = 0;
};

// Reads one JSON object per line, in file order. A blank or incomplete line parses to an empty
// object and is skipped; a file that cannot be opened gives an empty list.
QList<LogEntry> readLog(const QString &path)
{
    QList<LogEntry> entries;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return entries;
    while (!f.atEnd()) {
        const QJsonObject o = QJsonDocument::fromJson(f.readLine()).object();
        if (o.isEmpty())
            continue;
        entries.append({QDateTime::fromString(o.value(QStringLiteral("time")).toString(), Qt::ISODateWithMs),
                        o.value(QStringLiteral("method")).toString(), o.value(QStringLiteral("operation")).toString(),
                        o.value(QStringLiteral("delayMs")).toInt()});
    }
    return entries;
}

// What typing leaves behind: the field's text (the typing is not part of the figure).
void type(QQuickItem *field, const QString &text)
{
    field->setProperty("text", text);
}

// The mouse event needs window coordinates, so the item's centre is mapped to the scene: an 80 x
// 40 button at (100, 200) is clicked at (140, 220).
void click(QQuickWindow *window, QQuickItem *item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
}

} // namespace

int main(int argc, char **argv)
{
    // Must be set before QGuiApplication is constructed, which is when the platform plugin is
    // chosen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    qInstallMessageHandler(quietHandler);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    // Text that is not a number reads as 0 and becomes 1 run.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const int serviceDelay = argc > 2 ? std::max(0, std::atoi(argv[2])) : 0;

    // Declared before the service so that it is destroyed after it: the directory goes only once
    // the process has been stopped.
    QTemporaryDir work;
    Service service;
    if (!service.start(work.filePath(QStringLiteral("service"))))
        qFatal("zelto-service did not start (%s)", ZELTO_SERVICE_BINARY);
    QNetworkAccessManager nam;
    QString settingsError;
    const Settings settings = Settings::fromArguments(
        {QStringLiteral("bench"), QStringLiteral("--settings"), service.runDir + QStringLiteral("/client.ini")},
        &settingsError);
    if (!settingsError.isEmpty())
        qFatal("%s", qPrintable(settingsError));
    const QString logPath = service.runDir + QStringLiteral("/requests.jsonl");

    std::vector<double> totals, clientShares, toFirstRequest, afterLastRequest;
    int calls = 0;
    // One launch more than asked for: 7 runs make 8 launches, and run 0 is not measured.
    for (int run = 0; run <= runs; ++run) {
        if (serviceDelay > 0) {
            for (const char *op : {"GetInfoDeviceDays", "GetAllOrders"}) {
                const QByteArray body = QByteArray("{\"operation\":\"") + op + "\",\"host\":\"any\",\"count\":1,\"ms\":"
                    + QByteArray::number(serviceDelay) + "}";
                if (!service.control(nam, QStringLiteral("/_control/delay"), body))
                    qFatal("the delay was not accepted");
            }
        }
        // The options hold plain pointers to these locals, so they must outlive the instance; it
        // is reset before the end of each measured run.
        QTemporaryDir storage;
        PrivateStorage::setDirectory(storage.path());
        Settings launch = settings;
        launch.storageDirectory = storage.path();
        MemoryCredentialStore credentials;
        RecordingUrlOpener opener;
        FakeDeviceInfo device;
        device.pretendIPhone();
        AppInstance::Options options;
        options.settings = launch;
        options.credentials = &credentials;
        options.urlOpener = &opener;
        options.deviceInfo = &device;
        auto instance = std::make_unique<AppInstance>(options);
        if (!instance->start())
            qFatal("the frame did not load");
        QQuickWindow *window = instance->window();
        QQuickItem *root = window->contentItem();
        QQuickItem *button = nullptr;
        // The button can exist before it is laid out; with no width yet, its centre would not be a
        // point to click.
        if (!Bench::spinUntil([&] {
                button = Bench::findItem(root, QStringLiteral("loginBtn"));
                return button && button->isVisible() && button->width() > 0;
            }))
            qFatal("no sign-in screen");
        type(Bench::findItem(root, QStringLiteral("emailInput")), QStringLiteral("demo@zelto.example"));
        type(Bench::findItem(root, QStringLiteral("passInput")), QStringLiteral("demo-pass-1"));
        // The condition is never true, so this simply runs events for 100 ms.
        Bench::spinUntil([] { return false; }, 100); // settle: the typing's frames are over

        // Atomic because frameSwapped may be emitted on the render thread while the GUI thread
        // reads and writes these.
        std::atomic_bool due {false};
        std::atomic<qint64> homeAt {0};
        QObject context;
        // Emitted on the GUI thread before the scene is synchronized for rendering, so items may
        // be searched here and what is visible now is in the frame that follows.
        QObject::connect(window, &QQuickWindow::afterAnimating, &context, [&] {
            if (!due) {
                QQuickItem *home = Bench::findItem(root, QStringLiteral("WelcomePage"));
                due = home && home->isVisible();
            }
        });
        // The direct connection takes the time in the thread that swapped, without waiting for the
        // event loop. The check for 0 keeps the first such frame.
        QObject::connect(
            window, &QQuickWindow::frameSwapped, &context,
            [&] {
                if (due && homeAt == 0)
                    homeAt = QDateTime::currentMSecsSinceEpoch();
            },
            Qt::DirectConnection);
        const qint64 logSize = QFileInfo(logPath).size();
        // Taken before the click, so the work done while the click is delivered counts.
        const qint64 tapAt = QDateTime::currentMSecsSinceEpoch();
        click(window, button);
        if (!Bench::spinUntil([&] { return homeAt != 0; }, 30000))
            qFatal("Home did not show");
        // The handlers capture this run's locals by reference and are cut off before the window is
        // torn down.
        QObject::disconnect(window, nullptr, &context, nullptr);

        QList<LogEntry> chain;
        for (const LogEntry &e : readLog(logPath)) {
            const qint64 t = e.time.toMSecsSinceEpoch();
            if (t >= tapAt && t <= homeAt)
                chain.append(e);
        }
        (void)logSize;
        // Also guards constFirst() and constLast() below, which need a non-empty list.
        if (chain.isEmpty())
            qFatal("no request of the sign-in chain in the log");
        qint64 delays = 0;
        for (const LogEntry &e : chain)
            delays += e.delayMs;
        instance.reset();
        if (run == 0) {
            std::printf("sign-in chain (%lld requests):", static_cast<long long>(chain.size()));
            for (const LogEntry &e : chain)
                std::printf(" %s %s;", qPrintable(e.method), qPrintable(e.operation));
            std::printf("\n");
            continue; // the first launch also warms the caches of the process
        }
        calls = int(chain.size());
        // Example: tap at 1000, requests at 1010 and 1120 delayed 100 ms each, Home at 1245. The
        // total is 245, the client's share 45, the time to the first request 10, and from the last
        // answer to Home 1245 - 1120 - 100 = 25.
        const double total = double(homeAt - tapAt);
        totals.push_back(total);
        clientShares.push_back(total - double(delays));
        toFirstRequest.push_back(double(chain.constFirst().time.toMSecsSinceEpoch() - tapAt));
        afterLastRequest.push_back(double(homeAt - chain.constLast().time.toMSecsSinceEpoch() - chain.constLast().delayMs));
    }
    std::printf("sign-in tap to Home shown, %zu runs, %d requests, service delay %d ms per sign-in answer:\n",
                totals.size(), calls, serviceDelay);
    std::printf("  tap -> Home frame: median %.0f ms\n", Bench::median(totals));
    std::printf("  less the service's own time (its delays): median %.0f ms (goal <= 50)\n", Bench::median(clientShares));
    std::printf("  tap -> first request at the service: median %.0f ms; last answer -> Home frame: median %.0f ms\n",
                Bench::median(toFirstRequest), Bench::median(afterLastRequest));
    std::printf("  (times from the request log at 1 ms resolution; %d messages of the run not shown)\n", g_suppressed);
    return 0;
}
