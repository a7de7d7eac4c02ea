// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// Answer to list: the real product list screen (ProductsPage in the app's frame, offscreen)
// asks for a subcategory; a loopback server thread sends a recorded 200-product
// GetProductsLtd answer. Measured: from the moment the last byte of that answer has been
// handed to the kernel to the first frame swapped that shows the list's rows; also when the
// rows reached the list (the answer read, parsed and in the model). Median of the runs.
//
//   build/tests/bench/bench_productlist [RUNS]      (default 21; Release build)
#include "app/frame/appinstance.h"
#include "app/frame/tabframe.h"
#include "app/frame/navigator.h"
#include "app/settings.h"
#include "app/zeltomobile.h"
#include "platform/credentialstore.h"
#include "platform/deviceinfo.h"
#include "platform/privatestorage.h"
#include "platform/urlopener.h"
#include "services/records.h"
#include "views/shop/productsview.h"
#include "benchsupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

Q_IMPORT_QML_PLUGIN(ZeltoPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_ViewsPlugin)

namespace {

using Clock = std::chrono::steady_clock;

QByteArray readFile(const char *path)
{
    QFile f(QString::fromUtf8(path));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", path);
    return f.readAll();
}

/// A blocking HTTP/1.1 server on its own thread: the WSDL for a GET with "wsdl", the
/// recorded answer for a GetProductsLtd POST, 404 for anything else (pictures). Plain
/// sockets, so that the time of the answer's last byte is the return of its last send().
class AnswerServer
{
public:
    AnswerServer(QByteArray wsdlTemplate, QByteArray answer) : m_wsdl(std::move(wsdlTemplate)), m_answer(std::move(answer))
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr {};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0
            || ::listen(m_listener, 16) != 0)
            qFatal("cannot listen on loopback");
        socklen_t len = sizeof addr;
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        m_wsdl.replace("@ADDRESS@", QByteArray("http://127.0.0.1:") + QByteArray::number(m_port)
                                        + "/api/GetProductsltd.cfc");
        m_acceptor = std::thread([this] { acceptLoop(); });
    }
    ~AnswerServer()
    {
        m_stopping = true;
        ::shutdown(m_listener, SHUT_RDWR);
        ::close(m_listener);
        m_acceptor.join();
        for (std::thread &t : m_connections)
            t.join();
    }
    [[nodiscard]] int port() const { return m_port; }
    /// When the last answer's last byte was sent; 0 while none was.
    [[nodiscard]] Clock::rep lastAnswerSent() const { return m_lastSent.load(); }
    void resetLastAnswer() { m_lastSent = 0; }

private:
    void acceptLoop()
    {
        while (!m_stopping) {
            const int fd = ::accept(m_listener, nullptr, nullptr);
            if (fd < 0)
                return;
            m_connections.emplace_back([this, fd] { serve(fd); });
        }
    }
    void serve(int fd)
    {
        std::string in;
        char buf[65536];
        for (;;) {
            const size_t headerEnd = in.find("\r\n\r\n");
            if (headerEnd == std::string::npos) {
                const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
                if (n <= 0)
                    break;
                in.append(buf, size_t(n));
                continue;
            }
            const QByteArray head = QByteArray::fromStdString(in.substr(0, headerEnd)).toLower();
            qsizetype length = 0;
            if (const qsizetype at = head.indexOf("content-length:"); at >= 0)
                length = head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toLongLong();
            while (in.size() < headerEnd + 4 + size_t(length)) {
                const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
                if (n <= 0)
                    break;
                in.append(buf, size_t(n));
            }
            const std::string body = in.substr(headerEnd + 4, size_t(length));
            in.erase(0, headerEnd + 4 + size_t(length));
            const bool answer = head.startsWith("post") && body.find("GetProductsLtd") != std::string::npos;
            if (head.startsWith("get") && head.left(head.indexOf('\n')).contains("wsdl"))
                reply(fd, 200, m_wsdl, false);
            else if (answer)
                reply(fd, 200, m_answer, true);
            else
                reply(fd, 404, QByteArray("Not Found\n"), false);
        }
        ::close(fd);
    }
    void reply(int fd, int status, const QByteArray &body, bool timed)
    {
        QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Not Found")
            + "\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " + QByteArray::number(body.size())
            + "\r\nConnection: keep-alive\r\n\r\n" + body;
        qsizetype sent = 0;
        while (sent < out.size()) {
            const ssize_t n = ::send(fd, out.constData() + sent, size_t(out.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                return;
            sent += n;
        }
        if (timed)
            m_lastSent = Clock::now().time_since_epoch().count();
    }

    QByteArray m_wsdl;
    QByteArray m_answer;
    int m_listener = -1;
    int m_port = 0;
    std::atomic_bool m_stopping {false};
    std::atomic<Clock::rep> m_lastSent {0};
    std::thread m_acceptor;
    std::vector<std::thread> m_connections;
};

// The answer's pictures point at a host that is not there: their load failures are counted,
// not printed between the figures.
int g_suppressed = 0;
void quietHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg || type == QtCriticalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        return;
    }
    ++g_suppressed;
}

double ms(Clock::rep from, Clock::rep to)
{
    return std::chrono::duration<double, std::milli>(Clock::duration(to - from)).count();
}

} // namespace

using Bench::findItem;
using Bench::median;
using Bench::spinUntil;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    qInstallMessageHandler(quietHandler);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;

    AnswerServer server(readFile(ZELTO_BENCH_WSDL), readFile(ZELTO_BENCH_DATA));
    QTemporaryDir storage;
    PrivateStorage::setDirectory(storage.path());
    Settings settings;
    settings.set(QStringLiteral("canServer"), QStringLiteral("127.0.0.1"));
    settings.set(QStringLiteral("usServer"), QStringLiteral("127.0.0.1"));
    settings.set(QStringLiteral("httpPort"), QString::number(server.port()));
    settings.set(QStringLiteral("httpsPort"), QStringLiteral("1"));
    settings.storageDirectory = storage.path();

    MemoryCredentialStore credentials;
    RecordingUrlOpener opener;
    FakeDeviceInfo device;
    device.pretendIPhone();
    AppInstance::Options options;
    options.settings = settings;
    options.credentials = &credentials;
    options.urlOpener = &opener;
    options.deviceInfo = &device;
    AppInstance instance(options);
    if (!instance.start())
        qFatal("the frame did not load: %s", qPrintable(instance.errors().join(QLatin1Char('\n'))));
    QQuickWindow *window = instance.window();
    if (!spinUntil([&] { return findItem(window->contentItem(), QStringLiteral("loginBtn")) != nullptr; }))
        qFatal("no sign-in screen");

    // Signed in as the answer's customer, for the answer's order week (the sign-in screen
    // clears the customer when it is created, so only now).
    ZELTO_Mobile *app = instance.app();
    auto customer = std::make_shared<zeltoUser>();
    customer->CustCode = QStringLiteral("ZC1001");
    customer->CustID = 1001;
    customer->Location = 1;
    customer->CustPriceLevel = QStringLiteral("1");
    customer->DeliveryDay = QStringLiteral("Tuesday");
    app->setUser(customer);
    app->orderWeekId = 1409;
    app->setSelectedDeliveryDate(QDateTime(QDate(2027, 1, 5), QTime(0, 0)));
    app->setSelectedDeadline(QDateTime(QDate(2027, 1, 4), QTime(15, 10)));
    Navigator *shop = instance.frame()->shoptab();
    const QVariantList subcategory {111, QStringLiteral("Fruit"), QStringLiteral("Apples & Pears")};
    // The tab shows only its top screen: push first, so the categories are never asked for.
    shop->pushView(QStringLiteral("ProductsView"), subcategory);
    instance.frame()->setSelectedIndex(ZELTO_Mobile::SHOP_TAB);

    // The frame that follows a check after polish shows what the check saw.
    std::atomic<Clock::rep> rowsShownAt {0}, rowsFrameAt {0};
    std::atomic_bool due {false};
    QPointer<QQuickItem> list;
    QObject::connect(window, &QQuickWindow::afterAnimating, window, [&] {
        if (!due && list && list->property("count").toInt() > 0 && server.lastAnswerSent() != 0)
            due = true;
    });
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&] {
            if (due && rowsFrameAt == 0)
                rowsFrameAt = Clock::now().time_since_epoch().count();
        },
        Qt::DirectConnection);

    std::vector<double> toFrame, toRows;
    int shownRows = 0;
    QPointer<QQuickItem> previousPage;
    for (int run = 0; run <= runs; ++run) {
        if (run > 0) {
            list = nullptr;
            shop->pushView(QStringLiteral("ProductsView"), subcategory);
        }
        server.resetLastAnswer();
        due = false;
        rowsShownAt = 0;
        rowsFrameAt = 0;
        // The new screen's list, found before its answer can be there (two round trips at
        // least on the first run, one after).
        if (!spinUntil([&] {
                QQuickItem *page = findItem(window->contentItem(), QStringLiteral("ProductsPage"));
                if (!page || page == previousPage)
                    return false; // the last run's screen goes once the push is over
                previousPage = page;
                list = findItem(page, QStringLiteral("list"));
                return list != nullptr;
            }))
            qFatal("no product list");
        if (list->property("count").toInt() != 0) {
            std::fprintf(stderr, "run %d: the rows came before the list was found; skipped\n", run);
            continue;
        }
        // When the rows reach the model: the answer read, parsed and taken over.
        auto *view = previousPage->findChild<ProductsView *>();
        if (!view)
            qFatal("no products view");
        QObject probe;
        auto filled = [&] {
            if (rowsShownAt == 0 && view->productModel()->rowCount() > 0)
                rowsShownAt = Clock::now().time_since_epoch().count();
        };
        QObject::connect(view->productModel(), &QAbstractItemModel::modelReset, &probe, filled);
        QObject::connect(view->productModel(), &QAbstractItemModel::rowsInserted, &probe, filled);
        if (!spinUntil([&] { return rowsFrameAt != 0; }))
            qFatal("the list did not show its rows: %s", qPrintable(instance.errors().join(QLatin1Char('\n'))));
        shownRows = list->property("count").toInt();
        if (run == 0)
            continue; // the first run also loads the WSDL and creates the delegates' types
        toFrame.push_back(ms(server.lastAnswerSent(), rowsFrameAt));
        toRows.push_back(ms(server.lastAnswerSent(), rowsShownAt));
    }
    if (toFrame.empty())
        qFatal("no run was measured");
    std::printf("answer to list (200-product answer, %d rows in the list), %zu runs:\n", shownRows, toFrame.size());
    std::printf("  last byte sent -> first frame with the rows: median %.2f ms, min %.2f, max %.2f (goal <= 16.7)\n",
                median(toFrame), *std::min_element(toFrame.begin(), toFrame.end()),
                *std::max_element(toFrame.begin(), toFrame.end()));
    std::printf("  of which last byte sent -> rows in the list's model: median %.2f ms\n", median(toRows));
    std::printf("  (%d messages of the run not shown: the pictures' host is not there)\n", g_suppressed);
    return 0;
}
