// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// Every operation under every way the service can fail, against the stand-in service's
// fault control: the call ends (no hang), with its failure or, for an answer slower than
// usual but within the time limit, its success; the busy overlay is down, the cart keeps
// its quantities and the service holds each order change at most once. Each fault also
// meets the WSDL fetch that comes before the operation's first call: then the call never
// went out, so it is never taken for one that may have reached the service.
//
// Operations with a rule of a session object of their own (the order road for
// UpdateOrders, the sign-in chain for GetInfoDeviceDays and GetAllOrders) run through
// it; the others run as calls on the session's endpoints.
#include "app/ordersubmission.h"
#include "app/settings.h"
#include "app/signincontroller.h"
#include "app/zeltomobile.h"
#include "services/operations.h"
#include "services/readers.h"
#include "services/resultdocument.h"
#include "services/soap.h"
#include "servicerun.h"
#include "../../unit/services/closedport.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <memory>

namespace {

/// The call time limit of the matrix, short so that the whole run stays short; the slow
/// answer is held back half of it, the late one one and a half times it.
constexpr int CallLimitMs = 2000;
constexpr int SlowMs = CallLimitMs / 2;
constexpr int LateMs = CallLimitMs * 3 / 2;
/// Longest a row may take: three order loads with their pauses, or four order sends.
constexpr int RowLimitMs = 40000;

const QStringList &operations()
{
    static const QStringList ops {
        "GetInfoDeviceDays", "CheckVersion", "GetAllOrders", "UpdateOrders", "GetCalendar", "CheckPostalCodeZip",
        "APISignup", "UpdatePay", "categorygroup", "subcategorygroups", "subcategories", "GetProductsLtd",
        "SearchProductsLtd", "GetStandingOrdersID", "UpdateStandingOrders", "GetLegal", "GetAbout", "GetContactInfo",
    };
    return ops;
}

/// What goes wrong, and the fault kind a bare call reports for it ("" for success).
struct FaultCase
{
    const char *name;
    const char *mode;  ///< /_control/fail mode; "" for the two delays and the refused connection
    int delayMs;       ///< /_control/delay of every answer
    const char *kind;
};
const QList<FaultCase> &faults()
{
    static const QList<FaultCase> list {
        { "refused", "", 0, "Refused" },
        { "reset before the answer", "reset", 0, "Reset" },
        { "reset mid-answer", "close", 0, "Reset" },
        { "http 500", "http500", 0, "HttpStatus" },
        { "soap fault", "soapfault", 0, "Fault" },
        { "garbage page", "garbage", 0, "NotSoap" },
        { "truncated envelope", "malformed", 0, "Malformed" },
        { "not an envelope", "notsoap", 0, "NotSoap" },
        { "malformed result", "badresult", 0, "" },
        { "slow within the limit", "", SlowMs, "" },
        { "late beyond the limit", "", LateMs, "Timeout" },
    };
    return list;
}

/// The customer's quantities, line by line: what the customer chose.
QStringList quantities(const ZELTO_Mobile &app)
{
    QStringList out;
    for (const ProductPtr &line : app.shoppingCart.source())
        out << QStringLiteral("%1 %2 %3").arg(line->Item_Code, line->DeliveryDate, Records::numberText(line->Qty));
    return out;
}

const QVariantList device { "Linux", "13", "Pixel 7", 1080, 2400 };

} // namespace

class TestFaultMatrix : public QObject
{
    Q_OBJECT
    ServiceRun m_run;
    Settings m_settings;
    ClosedPort m_deadPort;
    Settings m_deadSettings; ///< both ports refuse

    [[nodiscard]] QStringList storedLines(const QString &prefix) const
    {
        QStringList out;
        for (const QByteArray &line : m_run.controlGet(QStringLiteral("orders")).split('\n')) {
            if (QString::fromUtf8(line).startsWith(prefix))
                out << QString::fromUtf8(line).mid(prefix.size());
        }
        return out;
    }
    [[nodiscard]] int sendsOf(const QString &operation, qsizetype from) const
    {
        int n = 0;
        for (const QJsonObject &e : m_run.calls(from))
            n += e.value(QStringLiteral("operation")).toString() == operation ? 1 : 0;
        return n;
    }

    static SoapCall *callOperation(const QString &op, SoapClient &c, const Credentials &cr)
    {
        if (op == QLatin1String("CheckVersion"))
            return Operations::CheckVersion(c, cr, QStringLiteral("1.1.14"), QStringLiteral("127.0.0.1"), device);
        if (op == QLatin1String("GetCalendar"))
            return Operations::GetCalendar(c, cr, 1001, 1, QStringLiteral("Tuesday"), QStringLiteral("Tuesday"), QStringLiteral("N"));
        if (op == QLatin1String("CheckPostalCodeZip"))
            return Operations::CheckPostalCodeZip(c, cr, QStringLiteral("V5K 0A1"));
        if (op == QLatin1String("APISignup"))
            return Operations::APISignup(c, cr,
                                         QStringLiteral("<Customer><FirstName>Ann</FirstName><LastName>Lee</LastName>"
                                                        "<Email>ann.matrix@zelto.example</Email><Password>matrix-pass-1</Password>"
                                                        "<PostalCode>V5K 0A1</PostalCode></Customer>"),
                                         QStringLiteral("Quick"));
        if (op == QLatin1String("UpdatePay"))
            return Operations::UpdatePay(c, cr, 1,
                                         QStringLiteral("<Customer><CustCode>ZC1001</CustCode><CCNumber>4111111111111111</CCNumber>"
                                                        "<CCExpiry>12/30</CCExpiry></Customer>"));
        if (op == QLatin1String("categorygroup"))
            return Operations::categorygroup(c, cr);
        if (op == QLatin1String("subcategorygroups"))
            return Operations::subcategorygroups(c, cr, 1);
        if (op == QLatin1String("subcategories"))
            return Operations::subcategories(c, cr, 1, 11);
        if (op == QLatin1String("GetProductsLtd"))
            return Operations::GetProductsLtd(c, cr, 1, 999, QDate::currentDate().toString(Qt::ISODate), QStringLiteral("All"), 1,
                                              200, QStringLiteral("R"));
        if (op == QLatin1String("SearchProductsLtd"))
            return Operations::SearchProductsLtd(c, cr, 1, QDate::currentDate().toString(Qt::ISODate), QStringLiteral("apple"), 1,
                                                 200, QStringLiteral("R"));
        if (op == QLatin1String("GetStandingOrdersID"))
            return Operations::GetStandingOrdersID(c, cr, QStringLiteral("ZC1001"), 1001, 1400);
        if (op == QLatin1String("UpdateStandingOrders"))
            return Operations::UpdateStandingOrders(c, cr, 1, QStringLiteral("<salesorders><orders/></salesorders>"));
        if (op == QLatin1String("GetLegal"))
            return Operations::GetLegal(c, cr);
        if (op == QLatin1String("GetAbout"))
            return Operations::GetAbout(c, cr);
        if (op == QLatin1String("GetContactInfo"))
            return Operations::GetContactInfo(c, 1);
        return nullptr;
    }
    static QString ZELTO_Mobile::*endpointOf(const QString &op)
    {
        static const QHash<QString, QString ZELTO_Mobile::*> table {
            { "CheckVersion", &ZELTO_Mobile::wsdlGetCheckVersion },
            { "GetCalendar", &ZELTO_Mobile::wsdlGetCalendar },
            { "CheckPostalCodeZip", &ZELTO_Mobile::wsdlCheckPostalCodeZip },
            { "APISignup", &ZELTO_Mobile::wsdlQuickFullSignup },
            { "UpdatePay", &ZELTO_Mobile::wsdlUpdatePay },
            { "categorygroup", &ZELTO_Mobile::wsdlGetcategorygroup },
            { "subcategorygroups", &ZELTO_Mobile::wsdlGetsubcategorygroups },
            { "subcategories", &ZELTO_Mobile::wsdlGetSubCategories },
            { "GetProductsLtd", &ZELTO_Mobile::wsdlGetProducts },
            { "SearchProductsLtd", &ZELTO_Mobile::wsdlSearchProducts },
            { "GetStandingOrdersID", &ZELTO_Mobile::wsdlGetStandingOrders },
            { "UpdateStandingOrders", &ZELTO_Mobile::wsdlUpdateStandingOrders },
            { "GetLegal", &ZELTO_Mobile::wsdlGetLegal },
            { "GetAbout", &ZELTO_Mobile::wsdlAboutUs },
            { "GetContactInfo", &ZELTO_Mobile::wsdlGetContactUs },
        };
        return table.value(op);
    }

    /// The demo customer signed in, with the service's orders in the cart.
    bool signInDemo(ZELTO_Mobile &app, SoapSession &session)
    {
        auto customer = std::make_shared<zeltoUser>();
        customer->CustCode = QStringLiteral("ZC1001");
        customer->CustID = 1001;
        customer->Location = 1;
        customer->Email = QStringLiteral("demo@zelto.example");
        customer->DeliveryDay = QStringLiteral("Tuesday");
        app.setUser(customer);
        SoapClient orders(&session, app.wsdlGetAllOrders);
        SoapCall *load = Operations::GetAllOrders(orders, Credentials { app.produce, app.grocery }, QStringLiteral("ZC1001"), 1001);
        QSignalSpy loaded(load, &SoapCall::finished);
        if (!loaded.wait(20000))
            return false;
        for (const ProductPtr &line : Readers::orderLines(ResultDocument::parse(loaded.at(0).at(0).toString()))) {
            if (!line->Item_Code.isEmpty())
                app.shoppingCart.append(line);
        }
        app.setOrdersLoaded(true);
        return !app.shoppingCart.source().isEmpty();
    }

    /// Makes the next answers of `operation` fail or wait as the case says (both hosts,
    /// until the next reset). A failed answer follows the work done: the service carries
    /// the call out first, so a change that reached it shows in its state.
    bool inject(const FaultCase &f, const QString &operation, bool onWsdl)
    {
        const QString on = onWsdl ? QStringLiteral("wsdl") : QStringLiteral("call");
        if (f.delayMs > 0)
            return m_run.control(QStringLiteral("delay"), { { "operation", operation }, { "host", "any" }, { "on", on },
                                                            { "ms", f.delayMs }, { "count", -1 } });
        if (*f.mode)
            return m_run.control(QStringLiteral("fail"), { { "operation", operation }, { "host", "any" }, { "on", on },
                                                           { "mode", f.mode }, { "count", -1 }, { "apply", true } });
        return true;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QString error;
        QVERIFY2(m_run.start(&error), qPrintable(error));
        QVERIFY2(m_settings.loadFile(m_run.clientIni(), &error), qPrintable(error));
        m_deadSettings = m_settings;
        QVERIFY(m_deadPort.port() != 0);
        const QString port = QString::number(m_deadPort.port());
        m_deadSettings.httpPort = port;
        m_deadSettings.httpsPort = port;
    }

    void matrix_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("fault"); // index into faults()
        QTest::addColumn<bool>("onWsdl");
        for (const QString &op : operations()) {
            for (qsizetype i = 0; i < faults().size(); ++i)
                QTest::addRow("%s, %s", qPrintable(op), faults()[i].name) << op << int(i) << false;
        }
        // A refused connection refuses the WSDL fetch already (the rows above); a result
        // document has no place in a WSDL answer.
        for (const QString &op : operations()) {
            for (qsizetype i = 0; i < faults().size(); ++i) {
                const QByteArrayView name(faults()[i].name);
                if (name != "refused" && name != "malformed result")
                    QTest::addRow("%s, wsdl %s", qPrintable(op), faults()[i].name) << op << int(i) << true;
            }
        }
    }
    void matrix()
    {
        QFETCH(QString, operation);
        QFETCH(int, fault);
        QFETCH(bool, onWsdl);
        const FaultCase &f = faults()[fault];
        const bool portClosed = QByteArrayView(f.name) == "refused";
        const bool wsdlFails = onWsdl && (f.delayMs == 0 || f.delayMs > CallLimitMs);
        // Without its WSDL the call is never made: nothing can have reached the service.
        const bool refused = portClosed || wsdlFails;
        const bool succeeds = onWsdl ? !wsdlFails : QByteArrayView(f.kind).isEmpty();
        QVERIFY(m_run.control(QStringLiteral("reset")));

        SoapSession session;
        QString error;
        QVERIFY2(session.setExtraCaCertificates(m_run.caFile, &error), qPrintable(error));
        session.setCallTimeoutMs(CallLimitMs);
        ZELTO_Mobile app(m_settings);
        QSignalSpy busyChanges(app.busyIndicatorAlert, &BusyIndicatorPopup::openedChanged);
        const bool signInRoad = operation == QLatin1String("GetInfoDeviceDays") || operation == QLatin1String("GetAllOrders");
        if (!signInRoad)
            QVERIFY(signInDemo(app, session));

        ProductPtr spinach;
        QString date;
        if (operation == QLatin1String("UpdateOrders")) {
            for (const ProductPtr &line : app.shoppingCart.source()) {
                if (line->Item_Code == QLatin1String("P1012"))
                    spinach = line;
            }
            QVERIFY(spinach);
            date = spinach->DeliveryDate;
            app.setSelectedDeliveryDate(QDateTime(QDate::fromString(date, Qt::ISODate), QTime(0, 0)));
            spinach->Qty = 3; // one tap of check-out sends +2
        }
        const QStringList cartBefore = quantities(app);
        const QByteArray ordersBefore = m_run.controlGet(QStringLiteral("orders"));

        QVERIFY(inject(f, operation, onWsdl));
        if (portClosed)
            app.applySettings(m_deadSettings);
        const qsizetype from = m_run.log().size();

        if (operation == QLatin1String("UpdateOrders")) {
            auto *submission = new OrderSubmission(&app, &session, OrderSubmission::Road::Cart);
            QSignalSpy ended(submission, &OrderSubmission::ended);
            QSignalSpy failed(submission, &OrderSubmission::failedAfterRetries);
            QVERIFY(submission->start(QString()));
            QVERIFY(app.busyIndicatorAlert->isOpened());
            QVERIFY(!submission->start(QString())); // a second tap while it runs
            QTRY_VERIFY_WITH_TIMEOUT(ended.size() == 1 || failed.size() == 1, RowLimitMs);
            if (failed.size() == 1) {
                QVERIFY(!app.busyIndicatorAlert->isOpened());
                submission->giveUp();
                QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, RowLimitMs);
            }
            // The change reached the service once, or (nothing ever arrived) not at all and
            // is still the customer's to send.
            if (refused) {
                QCOMPARE(failed.size(), 1);
                QCOMPARE(storedLines(QStringLiteral("ZC1001 %1 P1012 ").arg(date)), QStringList { "1" });
                QVERIFY(Records::hasUnsentChange(*spinach));
            } else {
                QCOMPARE(failed.size(), 0);
                QCOMPARE(storedLines(QStringLiteral("ZC1001 %1 P1012 ").arg(date)), QStringList { "3" });
                QCOMPARE(sendsOf(operation, from), 1);
                QVERIFY2(!Records::hasUnsentChange(*spinach), "the applied change would be sent again");
            }
            QCOMPARE(quantities(app), cartBefore);
            // Every other stored line is as it was.
            QStringList before = QString::fromUtf8(ordersBefore).split('\n');
            QStringList after = QString::fromUtf8(m_run.controlGet(QStringLiteral("orders"))).split('\n');
            before.removeIf([](const QString &l) { return l.contains(QLatin1String(" P1012 ")); });
            after.removeIf([](const QString &l) { return l.contains(QLatin1String(" P1012 ")); });
            QCOMPARE(after, before);
        } else if (signInRoad) {
            SignInController controller(&app, &session, nullptr);
            QSignalSpy controls(&controller, &SignInController::loginControlsNeeded);
            QSignalSpy messages(&controller, &SignInController::messageShown);
            QSignalSpy loaded(&controller, &SignInController::ordersLoaded);
            QSignalSpy notLoaded(&controller, &SignInController::ordersNotLoaded);
            if (portClosed && operation == QLatin1String("GetAllOrders")) {
                // Sign-in goes through; only the order load meets the closed port.
                app.applySettings(m_settings);
                connect(&app, &ZELTO_Mobile::endpointsChanged, &controller, [&app, this] {
                    if (app.IsLoggedIn())
                        app.wsdlGetAllOrders = QStringLiteral("http://%1:%2/api/GetAllOrdersList.cfc?wsdl")
                                                   .arg(m_settings.canServer, m_deadSettings.httpPort);
                });
            }
            controller.startSignInAttempt(QStringLiteral("demo@zelto.example"), QStringLiteral("demo-pass-1"));
            QVERIFY(app.busyIndicatorAlert->isOpened());
            QTRY_VERIFY_WITH_TIMEOUT(controls.size() + loaded.size() + notLoaded.size() > 0, RowLimitMs);
            QVERIFY(!app.busyIndicatorAlert->isOpened());
            if (succeeds && f.delayMs > 0) {
                QCOMPARE(loaded.size(), 1);
                QVERIFY(app.IsLoggedIn());
                QVERIFY(app.ordersLoaded());
            } else if (operation == QLatin1String("GetInfoDeviceDays")) {
                QCOMPARE(controls.size(), 1);
                QVERIFY(!app.IsLoggedIn());
                QCOMPARE(messages.size(), 1);
                QCOMPARE(messages.at(0).at(0).toString(), SignInController::NoConnectionText);
                QCOMPARE(quantities(app), cartBefore);
            } else {
                // Signed in, the orders not loaded: nothing may be sent until a load succeeds.
                QCOMPARE(notLoaded.size(), 1);
                QCOMPARE(loaded.size(), 0);
                QVERIFY(app.IsLoggedIn());
                QVERIFY(!app.ordersLoaded());
                QCOMPARE(quantities(app), cartBefore);
                if (!refused)
                    QCOMPARE(sendsOf(operation, from), SignInController::OrderLoadTries);
                if (wsdlFails)
                    QCOMPARE(sendsOf(operation, from), 0);
            }
            QCOMPARE(m_run.controlGet(QStringLiteral("orders")), ordersBefore);
        } else {
            SoapClient client(&session, [&app, operation] { return app.*endpointOf(operation); });
            SoapCall *call = callOperation(operation, client, Credentials { app.produce, app.grocery });
            QVERIFY(call);
            QSignalSpy finished(call, &SoapCall::finished);
            QSignalSpy failed(call, &SoapCall::failed);
            QTRY_VERIFY_WITH_TIMEOUT(finished.size() + failed.size() > 0, RowLimitMs);
            QCOMPARE(finished.size() + failed.size(), 1);
            if (succeeds) {
                QCOMPARE(failed.size(), 0);
                if (QByteArrayView(f.mode) == "badresult") {
                    // The envelope was sound, its document is not: nothing reads as a record.
                    const ResultDocument doc = ResultDocument::parse(finished.at(0).at(0).toString());
                    QVERIFY(!doc.isXml());
                    QVERIFY(!Readers::isOkText(doc));
                    QVERIFY(Readers::catalogueProducts(doc).isEmpty());
                    QVERIFY(Readers::categories(doc).isEmpty());
                    QVERIFY(Readers::calendarDays(doc).isEmpty());
                    QVERIFY(Readers::standingOrderItems(doc).isEmpty());
                    QVERIFY(!Readers::versionCheck(doc).mayProceed());
                    QVERIFY(!Readers::postalCheck(doc).isServed());
                    QVERIFY(!Readers::signupAnswer(doc).success);
                }
            } else {
                QCOMPARE(finished.size(), 0);
                const SoapFault fault = failed.at(0).at(0).value<SoapFault>();
                if (!onWsdl)
                    QCOMPARE(SoapFault::kindName(fault.kind), QString::fromLatin1(f.kind));
                QVERIFY(!fault.reason.isEmpty());
                QCOMPARE(fault.maybeDelivered, !refused && QByteArrayView(f.kind) != "Refused");
                QCOMPARE(sendsOf(operation, from), refused ? 0 : 1);
            }
            QVERIFY(!app.busyIndicatorAlert->isOpened());
            QCOMPARE(quantities(app), cartBefore);
            QCOMPARE(m_run.controlGet(QStringLiteral("orders")), ordersBefore);
        }
        // The overlay went down as many times as it came up.
        QVERIFY(!app.busyIndicatorAlert->isOpened());
        QCOMPARE(busyChanges.size() % 2, 0);
    }
};

QTEST_GUILESS_MAIN(TestFaultMatrix)
#include "tst_faultmatrix.moc"
