// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// The SOAP client and the eighteen operations against the stand-in service over real
// sockets: argument order as the service logs it, addressing, the WSDL cache, TLS and
// injected faults.

#include "closedport.h"
#include "loopbackserver.h" // CallOutcome
#include "servicerun.h"
#include "services/operations.h"
#include "services/readers.h"
#include "services/soap.h"

#include <QTest>
#include <memory>

namespace {

// Calls the client's SOAP operations over real sockets and checks both ends: the outcome the
// client reports and the request the service logged. The endpoint table gives each operation its
// path and scheme, and the current host completes the address at the moment of a call. Before each
// test the service is reset, a new session starts with no WSDL documents held, and the log
// position is noted, so counts cover that test alone. The tests then start a call, wait for its
// outcome, and look into the log for what arrived.
struct Endpoint
{
    // Includes the ?wsdl query, as this is the address of the WSDL document. Calls that are not
    // posted there use the part before the question mark.
    const char *path;
    // Selects both the scheme and the port, since the service listens on a separate port for each.
    bool https;
};

// The endpoint paths of the service, as the client's endpoint table holds them at start.
const QHash<QString, Endpoint> &endpoints()
{
    // Built once, on the first call. A name that is not in the table comes back from value() as an
    // Endpoint with a null path and plain http, so a new operation needs its entry here.
    static const QHash<QString, Endpoint> table {
        { "UpdateOrders", { "/api/UpdateOrders.cfc?wsdl", false } },
        { "GetAllOrders", { "/api/GetAllOrdersList.cfc?wsdl", false } },
        { "GetAbout", { "/api/GetAbout.cfc?wsdl", false } },
        { "UpdatePay", { "/api/UpdatePay.cfc?wsdl", true } },
        { "APISignup", { "/api/APISignup.cfc?wsdl", true } },
        { "CheckPostalCodeZip", { "/api/CheckPostalCodeZip.cfc?wsdl", false } },
        { "categorygroup", { "/api/Getcategorygroup.cfc?wsdl", false } },
        { "GetProductsLtd", { "/api/GetProductsLtd.cfc?wsdl", false } },
        { "SearchProductsLtd", { "/api/SearchProductsltd.cfc?wsdl", false } },
        { "GetStandingOrdersID", { "/api/GetStandingOrdersID.cfc?wsdl", false } },
        { "subcategorygroups", { "/api/Getsubcategorygroups.cfc?wsdl", false } },
        { "subcategories", { "/api/GetSubCategories.cfc?wsdl", false } },
        { "GetLegal", { "/api/GetLegal.cfc?wsdl", false } },
        { "GetContactInfo", { "/api/GetContactInfo.cfc?wsdl", false } },
        { "GetInfoDeviceDays", { "/api/GetInfoDeviceDays.cfc?wsdl", true } },
        { "UpdateStandingOrders", { "/api/UpdateStandingOrders.cfc?wsdl", false } },
        { "GetCalendar", { "/api/GetCalendar.cfc?wsdl", false } },
        { "CheckVersion", { "/api/CheckVersion.cfc?wsdl", false } },
    };
    return table;
}

// Passed as one list but sent as five separate arguments, which is how they appear in the expected
// logs: "Linux", "13", "Pixel 7", "1080", "2400".
const QVariantList device { "Linux", "13", "Pixel 7", 1080, 2400 };
const QString Doc = QStringLiteral("<doc>"); // a document argument: the log masks its content
// What the log shows in place of a credential or a password, so the tests can check the position
// of a secret but not its value.
const QString Secret = QStringLiteral("***");

// Turns the logged arguments into text, so a number such as 1001 and the string "1001" compare as
// equal. An entry without arguments gives an empty list.
QStringList logArgs(const QJsonObject &entry)
{
    QStringList out;
    for (const QJsonValue &v : entry.value(QStringLiteral("args")).toArray())
        out << v.toVariant().toString();
    return out;
}

} // namespace

// The service process lives for the whole class; the session, the host and the log position are
// set again by init(). Clients made in a test point to the session, so they must be gone before
// the next init() replaces it, which local variables ensure.
class TestSoapService : public QObject
{
    Q_OBJECT

    ServiceRun m_run;
    // Holds the WSDL documents, the extra authority and the time limit, so replacing it keeps what
    // one test sets from reaching the next.
    std::unique_ptr<SoapSession> m_session;
    Credentials m_credentials;
    QString m_host; ///< the host every endpoint currently points to (the server switch)
    // Size of the request log when the test began; soapCalls() and wsdlFetches() look only at
    // entries from here on.
    qsizetype m_logStart = 0;

    // Reads m_host on each call, so the same operation gives another address after the host has
    // been switched.
    [[nodiscard]] QString endpoint(const QString &operation) const
    {
        const Endpoint e = endpoints().value(operation);
        return m_run.address(m_host, e.https, QString::fromLatin1(e.path));
    }

    /// A client that follows the current host, as a screen's service client does.
    std::unique_ptr<SoapClient> client(const QString &operation, SoapSession *session = nullptr)
    {
        // The client gets a function and not a finished address. It asks for the endpoint when it
        // needs it, which is why a client made before a host switch follows the switch. The name
        // is captured by copy, as the caller's string may be gone by then.
        return std::make_unique<SoapClient>(session ? session : m_session.get(),
                                            [this, operation] { return endpoint(operation); });
    }

    /// The log entries of SOAP calls (not WSDL fetches) since init().
    [[nodiscard]] QList<QJsonObject> soapCalls() const
    {
        QList<QJsonObject> out;
        for (const QJsonObject &e : m_run.calls(m_logStart)) {
            // WSDL documents are fetched with GET and operations are sent with POST, so the method
            // tells the two apart.
            if (e.value(QStringLiteral("method")).toString() == QLatin1String("POST"))
                out << e;
        }
        return out;
    }

    // Counts fetches of exactly this path, query included. The host is not compared, so fetches
    // from both hosts add up.
    [[nodiscard]] int wsdlFetches(const QString &path) const
    {
        int n = 0;
        for (const QJsonObject &e : m_run.calls(m_logStart))
            n += e.value(QStringLiteral("method")).toString() == QLatin1String("GET")
                && e.value(QStringLiteral("path")).toString() == path;
        return n;
    }

    // Starts an operation by name with fixed arguments. The rows of everyOperation_data() list
    // what the service must log for these values, so change both together.
    SoapCall *callOperation(const QString &op, SoapClient &c)
    {
        const Credentials &cr = m_credentials;
        if (op == QLatin1String("GetInfoDeviceDays"))
            return Operations::GetInfoDeviceDays(c, cr, QStringLiteral("demo@zelto.example"), QStringLiteral("demo-pass-1"),
                                                 QStringLiteral("1.1.14"), QStringLiteral("127.0.0.1"), device);
        if (op == QLatin1String("CheckVersion"))
            return Operations::CheckVersion(c, cr, QStringLiteral("1.1.14"), QStringLiteral("127.0.0.1"), device);
        // The last argument sends the call to the WSDL address; it is not logged as an argument.
        // onlyTheFiveGoToTheWsdlAddress() makes the same call without it and expects the plain
        // path.
        if (op == QLatin1String("GetAllOrders"))
            return Operations::GetAllOrders(c, cr, QStringLiteral("ZC1001"), 1001, true);
        if (op == QLatin1String("UpdateOrders"))
            return Operations::UpdateOrders(c, cr, 1, QStringLiteral("<salesorders><orders/></salesorders>"));
        if (op == QLatin1String("GetCalendar"))
            return Operations::GetCalendar(c, cr, 1001, 1, QStringLiteral("Tuesday"), QStringLiteral("Tuesday"), QStringLiteral("N"));
        if (op == QLatin1String("CheckPostalCodeZip"))
            return Operations::CheckPostalCodeZip(c, cr, QStringLiteral("V5K 0A1"));
        // With "Quick" the call goes to the WSDL address; other modes go to the plain one.
        if (op == QLatin1String("APISignup"))
            return Operations::APISignup(c, cr, QStringLiteral("<Customer><FirstName>A</FirstName></Customer>"), QStringLiteral("Quick"));
        if (op == QLatin1String("UpdatePay"))
            return Operations::UpdatePay(c, cr, 1, QStringLiteral("<Customer><CCNumber>4111111111111111</CCNumber></Customer>"));
        if (op == QLatin1String("categorygroup"))
            return Operations::categorygroup(c, cr);
        if (op == QLatin1String("subcategorygroups"))
            return Operations::subcategorygroups(c, cr, 1);
        if (op == QLatin1String("subcategories"))
            return Operations::subcategories(c, cr, 1, 11);
        if (op == QLatin1String("GetProductsLtd"))
            return Operations::GetProductsLtd(c, cr, 1, 999, QStringLiteral("2026-12-29"), QStringLiteral("All"), 1, 200, QStringLiteral("R"));
        // The spaces around the search text are deliberate test data: the log must show " apple "
        // unchanged, so trimming anywhere on the way would be noticed.
        if (op == QLatin1String("SearchProductsLtd"))
            return Operations::SearchProductsLtd(c, cr, 1, QStringLiteral("2026-12-29"), QStringLiteral(" apple "), 1, 200, QStringLiteral("R"));
        if (op == QLatin1String("GetStandingOrdersID"))
            return Operations::GetStandingOrdersID(c, cr, QStringLiteral("ZC1001"), 1001, 1400);
        if (op == QLatin1String("UpdateStandingOrders"))
            return Operations::UpdateStandingOrders(c, cr, 1, QStringLiteral("<salesorders><orders/></salesorders>"));
        if (op == QLatin1String("GetLegal"))
            return Operations::GetLegal(c, cr);
        if (op == QLatin1String("GetAbout"))
            return Operations::GetAbout(c, cr);
        if (op == QLatin1String("GetContactInfo"))
            return Operations::GetContactInfo(c, 2);
        // Ends the test program at once, so a row with a misspelt name cannot pass unnoticed.
        qFatal("unknown operation");
    }

private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_run.start(&error), qPrintable(error));
        m_credentials = { m_run.produce, m_run.grocery };
        QVERIFY(m_credentials.produce.size() == 44 || !m_credentials.produce.isEmpty());
    }

    // Runs before each test function and each data row.
    void init()
    {
        // Drops faults and delays that an earlier test armed and did not use up.
        QVERIFY(m_run.control(QStringLiteral("reset")));
        m_session = std::make_unique<SoapSession>();
        QString error;
        QVERIFY2(m_session->setExtraCaCertificates(m_run.caFile, &error), qPrintable(error));
        // Every test begins on the Canadian host, also after one that switched to the other.
        m_host = m_run.canServer;
        // Taken last, so that nothing done during the preparation is counted.
        m_logStart = m_run.log().size();
    }

    void everyOperation_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("args");
        // Whether the POST keeps the ?wsdl query. This is true in five rows, for the operations
        // that are posted to the address of their WSDL document.
        QTest::addColumn<bool>("toWsdl");
        QTest::addColumn<QString>("root"); // expected root element; "" plain text; "*" any answer
        QTest::newRow("GetInfoDeviceDays") << "GetInfoDeviceDays"
            << QStringList { Secret, Secret, "demo@zelto.example", Secret, "1.1.14", "127.0.0.1", "Linux", "13", "Pixel 7", "1080", "2400" }
            << true << "Customer";
        QTest::newRow("CheckVersion") << "CheckVersion"
            << QStringList { Secret, Secret, "1.1.14", "127.0.0.1", "Linux", "13", "Pixel 7", "1080", "2400" } << false << "Version";
        QTest::newRow("GetAllOrders") << "GetAllOrders" << QStringList { Secret, Secret, "ZC1001", "1001" } << true << "Orders";
        // The answer's root element is left open with "*", but the answer must still parse without
        // an error.
        QTest::newRow("UpdateOrders") << "UpdateOrders" << QStringList { Secret, Secret, "1", Doc } << false << "*";
        QTest::newRow("GetCalendar") << "GetCalendar"
            << QStringList { Secret, Secret, "1001", "1", "Tuesday", "Tuesday", "N" } << false << "Calendar";
        QTest::newRow("CheckPostalCodeZip") << "CheckPostalCodeZip" << QStringList { Secret, Secret, "V5K 0A1" } << true << "PostalCodeZip";
        QTest::newRow("APISignup") << "APISignup" << QStringList { Secret, Secret, Doc, "Quick" } << true << "*";
        QTest::newRow("UpdatePay") << "UpdatePay" << QStringList { Secret, Secret, "1", Doc } << true << "*";
        // The "All" is added by the operation itself: callOperation() passes nothing but the
        // credentials.
        QTest::newRow("categorygroup") << "categorygroup" << QStringList { Secret, Secret, "All" } << false << "CatGroups";
        QTest::newRow("subcategorygroups") << "subcategorygroups" << QStringList { Secret, Secret, "1", "All" } << false << "SubCatGroups";
        QTest::newRow("subcategories") << "subcategories" << QStringList { Secret, Secret, "1", "11" } << false << "SubCategoriesList";
        QTest::newRow("GetProductsLtd") << "GetProductsLtd"
            << QStringList { Secret, Secret, "1", "999", "2026-12-29", "All", "1", "200", "R" } << false << "Products";
        QTest::newRow("SearchProductsLtd") << "SearchProductsLtd"
            << QStringList { Secret, Secret, "1", "2026-12-29", " apple ", "1", "200", "R" } << false << "Products";
        QTest::newRow("GetStandingOrdersID") << "GetStandingOrdersID" << QStringList { Secret, Secret, "ZC1001", "1001", "1400" }
                                             << false << "StandingOrders";
        QTest::newRow("UpdateStandingOrders") << "UpdateStandingOrders" << QStringList { Secret, Secret, "1", Doc } << false << "*";
        QTest::newRow("GetLegal") << "GetLegal" << QStringList { Secret, Secret } << false << "";
        QTest::newRow("GetAbout") << "GetAbout" << QStringList { Secret, Secret } << false << "About";
        // The one operation without credentials, so its single argument comes first in the log.
        QTest::newRow("GetContactInfo") << "GetContactInfo" << QStringList { "2" } << false << "Contact";
    }
    // Sends one operation and checks it from both sides: the answer parses to the expected kind of
    // document, and the service saw one POST with the right arguments in the right order, at the
    // right path, scheme and host.
    void everyOperation()
    {
        QFETCH(QString, operation);
        QFETCH(QStringList, args);
        QFETCH(bool, toWsdl);
        QFETCH(QString, root);
        auto c = client(operation);
        auto o = CallOutcome::watch(callOperation(operation, *c));
        QTRY_VERIFY_WITH_TIMEOUT(o->done, 20000);
        QVERIFY2(o->ok, qPrintable(o->fault.reason));
        const ResultDocument doc = ResultDocument::parse(o->result);
        QVERIFY(!doc.isError());
        if (root.isEmpty())
            QVERIFY(!doc.isXml() && !doc.text().isEmpty());
        else if (root != QLatin1String("*"))
            QCOMPARE(doc.rootName(), root);

        // Repeated for a while, because the log is a file written by another process and may lag
        // behind the answer.
        QTRY_COMPARE(soapCalls().size(), 1);
        const QJsonObject entry = soapCalls().first();
        QCOMPARE(entry.value(QStringLiteral("operation")).toString(), operation);
        QStringList logged = logArgs(entry);
        // Has to come before the loop, which indexes the logged list with positions of the
        // expected one.
        QCOMPARE(logged.size(), args.size());
        // Where a document is expected, the logged text is replaced with the same marker. This
        // leaves the position and number of the arguments checked, but not the content of the
        // document.
        for (qsizetype i = 0; i < args.size(); ++i) {
            if (args[i] == Doc)
                logged[i] = Doc;
        }
        QCOMPARE(logged, args);
        const QString path = QString::fromLatin1(endpoints().value(operation).path);
        // Without the query, "/api/GetAbout.cfc?wsdl" becomes "/api/GetAbout.cfc".
        QCOMPARE(entry.value(QStringLiteral("path")).toString(), toWsdl ? path : path.section(u'?', 0, 0));
        QCOMPARE(entry.value(QStringLiteral("scheme")).toString(),
                 endpoints().value(operation).https ? QStringLiteral("https") : QStringLiteral("http"));
        QCOMPARE(entry.value(QStringLiteral("host")).toString(), QStringLiteral("ca"));
    }

    // A customer of the other country signs in: the first host refuses, the second accepts, and
    // the order call after it must go to the second host too, although its client was made before
    // the switch.
    void signInCanadianThenUs()
    {
        auto login = client(QStringLiteral("GetInfoDeviceDays"));
        auto orders = client(QStringLiteral("GetAllOrders"));
        auto signIn = [&] {
            return CallOutcome::watch(Operations::GetInfoDeviceDays(*login, m_credentials, QStringLiteral("us@zelto.example"),
                                                                    QStringLiteral("demo-pass-2"), QStringLiteral("1.1.14"),
                                                                    QStringLiteral("127.0.0.1"), device));
        };
        auto first = signIn();
        QTRY_VERIFY_WITH_TIMEOUT(first->done, 20000);
        QVERIFY2(first->ok, qPrintable(first->fault.reason));
        // A refused sign-in is not a fault. The call succeeds and its answer is a text for the
        // user, so the decision lies with isSignInSuccess() and not with `ok`.
        const ResultDocument refusal = ResultDocument::parse(first->result);
        QVERIFY(!Readers::isSignInSuccess(refusal));
        QVERIFY(!refusal.text().isEmpty());

        m_host = m_run.usServer; // switchServers(usServer): clients made before follow
        auto second = signIn();
        QTRY_VERIFY_WITH_TIMEOUT(second->done, 20000);
        QVERIFY2(second->ok, qPrintable(second->fault.reason));
        const ResultDocument answer = ResultDocument::parse(second->result);
        QVERIFY(Readers::isSignInSuccess(answer));
        // The password is handed in beside the answer, and the customer object must carry it for
        // later use.
        const zeltoUserPtr user = Readers::customer(answer, QStringLiteral("demo-pass-2"));
        QCOMPARE(user->Location, 3);
        QCOMPARE(user->Password, QStringLiteral("demo-pass-2"));
        QVERIFY(!Readers::signInDays(answer).isEmpty());

        auto lines = CallOutcome::watch(Operations::GetAllOrders(*orders, m_credentials, user->CustCode, user->CustID, true));
        QTRY_VERIFY_WITH_TIMEOUT(lines->done, 20000);
        QVERIFY2(lines->ok, qPrintable(lines->fault.reason));
        QVERIFY(!Readers::orderLines(ResultDocument::parse(lines->result), Readers::ItemCodes::SkipEmpty).isEmpty());

        QTRY_COMPARE(soapCalls().size(), 3);
        const QList<QJsonObject> calls = soapCalls();
        // The log keeps the order of arrival: the refused sign-in, the accepted one, then the
        // orders.
        QCOMPARE(calls[0].value(QStringLiteral("host")).toString(), QStringLiteral("ca"));
        QCOMPARE(calls[1].value(QStringLiteral("host")).toString(), QStringLiteral("us"));
        QCOMPARE(calls[2].value(QStringLiteral("host")).toString(), QStringLiteral("us"));
        QCOMPARE(calls[2].value(QStringLiteral("path")).toString(), QStringLiteral("/api/GetAllOrdersList.cfc?wsdl"));
    }

    // Sign-ups in another mode than "Quick" and order loads without the extra argument belong to
    // the plain address, even when the client is set to post to the WSDL address.
    void onlyTheFiveGoToTheWsdlAddress()
    {
        auto signup = client(QStringLiteral("APISignup"));
        auto orders = client(QStringLiteral("GetAllOrders"));
        // Whatever a client's own default, the operations say where each call goes.
        signup->setPostToWsdl(true);
        orders->setPostToWsdl(true);
        QList<std::shared_ptr<CallOutcome>> outcomes;
        // Two spellings, so the choice cannot rest on one exact form of the word.
        for (const char *mode : { "FULL", "Full" })
            outcomes << CallOutcome::watch(Operations::APISignup(*signup, m_credentials, QStringLiteral("<Customer/>"),
                                                                 QString::fromLatin1(mode)));
        outcomes << CallOutcome::watch(Operations::GetAllOrders(*orders, m_credentials, QStringLiteral("ZC1001"), 1001));
        QTRY_VERIFY_WITH_TIMEOUT(outcomes[0]->done && outcomes[1]->done && outcomes[2]->done, 20000);
        // Waiting for all three entries matters, because the loop below would pass on an empty
        // list.
        QTRY_COMPARE(soapCalls().size(), 3);
        for (const QJsonObject &call : soapCalls())
            QVERIFY2(!call.value(QStringLiteral("path")).toString().endsWith(QLatin1String("?wsdl")),
                     qPrintable(call.value(QStringLiteral("path")).toString()));
    }

    // A WSDL document is held per address in the session, not per client. Two clients that start
    // together share one fetch, and a later call uses the document already held.
    void oneWsdlFetchPerAddress()
    {
        auto a = client(QStringLiteral("GetAbout"));
        auto b = client(QStringLiteral("GetAbout"));
        auto first = CallOutcome::watch(Operations::GetAbout(*a, m_credentials));
        // Started before the first call can have finished, so this covers a fetch that is still
        // under way.
        auto second = CallOutcome::watch(Operations::GetAbout(*b, m_credentials));
        QTRY_VERIFY_WITH_TIMEOUT(first->done && second->done, 20000);
        auto third = CallOutcome::watch(Operations::GetAbout(*a, m_credentials));
        QTRY_VERIFY_WITH_TIMEOUT(third->done, 20000);
        QVERIFY(first->ok && second->ok && third->ok);
        QTRY_COMPARE(soapCalls().size(), 3);
        QCOMPARE(wsdlFetches(QStringLiteral("/api/GetAbout.cfc?wsdl")), 1);
        // Another host is another address, fetched once too.
        m_host = m_run.usServer;
        auto us = CallOutcome::watch(Operations::GetAbout(*a, m_credentials));
        QTRY_VERIFY_WITH_TIMEOUT(us->done, 20000);
        // The path is the same on both hosts, so the count goes from 1 to 2 with the fetch from
        // the second host.
        QCOMPARE(wsdlFetches(QStringLiteral("/api/GetAbout.cfc?wsdl")), 2);
        // The session's own count must agree with what the service saw.
        QCOMPARE(m_session->wsdlFetchCount(), 2);
    }

    // Each row gives a way to fail and how the client must name it, so that callers can tell a
    // service fault from a broken connection or an unreadable answer.
    void injectedFaults_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("count");
        // Whether the POST or the earlier fetch of the WSDL document fails.
        QTest::addColumn<QString>("on");
        QTest::addColumn<QString>("kind");
        // The HTTP status the client must report. It is 0 when the connection broke before a
        // status line came, and 200 when the status was good but the rest was cut off or
        // unreadable.
        QTest::addColumn<int>("status");
        QTest::newRow("soap fault") << "soapfault" << 1 << "call" << "Fault" << 500;
        QTest::newRow("http 500") << "http500" << 1 << "call" << "HttpStatus" << 500;
        QTest::newRow("close mid-answer") << "close" << 1 << "call" << "Reset" << 200;
        // Three resets are armed although one is expected to be used, so a silent repeat would run
        // into a reset as well.
        QTest::newRow("reset") << "reset" << 3 << "call" << "Reset" << 0;
        QTest::newRow("garbage html 200") << "garbage" << 1 << "call" << "NotSoap" << 200;
        QTest::newRow("malformed") << "malformed" << 1 << "call" << "Malformed" << 200;
        QTest::newRow("not soap") << "notsoap" << 1 << "call" << "NotSoap" << 200;
        QTest::newRow("wsdl http 500") << "http500" << 1 << "wsdl" << "Wsdl" << 500;
        QTest::newRow("wsdl garbage") << "garbage" << 1 << "wsdl" << "Wsdl" << 200;
        // A connection lost during the fetch is reported as Reset and not as Wsdl, which is left
        // for an answer that arrived but is of no use.
        QTest::newRow("wsdl closed") << "close" << 1 << "wsdl" << "Reset" << 200;
    }
    void injectedFaults()
    {
        QFETCH(QString, mode);
        QFETCH(int, count);
        QFETCH(QString, on);
        QFETCH(QString, kind);
        QFETCH(int, status);
        QVERIFY(m_run.control(QStringLiteral("fail"), { { "operation", on == QLatin1String("wsdl") ? "*" : "GetCalendar" },
                                                        { "host", "ca" }, { "count", count }, { "mode", mode }, { "on", on } }));
        auto c = client(QStringLiteral("GetCalendar"));
        auto o = CallOutcome::watch(callOperation(QStringLiteral("GetCalendar"), *c));
        QTRY_VERIFY_WITH_TIMEOUT(o->done, 20000);
        QVERIFY(!o->ok);
        // Compared by name, so a failing row prints a readable kind.
        QCOMPARE(SoapFault::kindName(o->fault.kind), kind);
        QCOMPARE(o->fault.httpStatus, status);
        QVERIFY(!o->fault.reason.isEmpty());
        if (kind == QLatin1String("Fault"))
            QVERIFY(!o->fault.faultstring.isEmpty());
        // Once the service is well again the next call goes through: nothing of the fault
        // sticks in the client. (Reset first: not every injected failure is used up; a
        // POST whose connection was reset is not sent again.)
        QVERIFY(m_run.control(QStringLiteral("reset")));
        // Uses the same client and session as the failed call. In the rows that broke the fetch,
        // the document has to be fetched anew, so a failed fetch must not be kept.
        auto again = CallOutcome::watch(callOperation(QStringLiteral("GetCalendar"), *c));
        QTRY_VERIFY_WITH_TIMEOUT(again->done, 20000);
        QVERIFY2(again->ok, qPrintable(again->fault.reason));
    }

    void resetOrderUpdateIsNotPostedAgain()
    {
        // The service resets the connection before answering: the order may have been
        // taken, so the client reports it and never posts it a second time by itself.
        QVERIFY(m_run.control(QStringLiteral("fail"), { { "operation", "UpdateOrders" }, { "host", "ca" }, { "count", 3 },
                                                        { "mode", "reset" } }));
        auto c = client(QStringLiteral("UpdateOrders"));
        auto o = CallOutcome::watch(callOperation(QStringLiteral("UpdateOrders"), *c));
        QTRY_VERIFY_WITH_TIMEOUT(o->done, 20000);
        QVERIFY(!o->ok);
        QCOMPARE(SoapFault::kindName(o->fault.kind), QStringLiteral("Reset"));
        // Tells the caller that the order may have reached the service, so it should look at the
        // stored orders before sending again.
        QVERIFY(o->fault.maybeDelivered);
        QTRY_COMPARE(soapCalls().size(), 1);
        // Gives a second POST that might be waiting in the event loop a chance to go out before
        // the count is checked again.
        QCoreApplication::processEvents();
        QCOMPARE(soapCalls().size(), 1);
        QCOMPARE(soapCalls().first().value(QStringLiteral("injected")).toString(), QStringLiteral("reset"));
    }

    // One wrong credential is enough for a refusal, which arrives as a SOAP fault with status 500
    // and not as an HTTP 401.
    void wrongCredentials()
    {
        auto c = client(QStringLiteral("GetLegal"));
        auto o = CallOutcome::watch(Operations::GetLegal(*c, { QStringLiteral("wrong"), m_run.grocery }));
        QTRY_VERIFY_WITH_TIMEOUT(o->done, 20000);
        QCOMPARE(SoapFault::kindName(o->fault.kind), QStringLiteral("Fault"));
        QCOMPARE(o->fault.httpStatus, 500);
        QVERIFY(!o->fault.faultcode.isEmpty());
        QVERIFY(!o->fault.faultstring.isEmpty());
    }

    void operationMissingFromWsdl()
    {
        // The legal service's WSDL does not declare GetAbout.
        SoapClient c(m_session.get(), endpoint(QStringLiteral("GetLegal")));
        auto o = CallOutcome::watch(c.call(QStringLiteral("GetAbout"), { m_run.produce, m_run.grocery }));
        QTRY_VERIFY_WITH_TIMEOUT(o->done, 20000);
        QCOMPARE(SoapFault::kindName(o->fault.kind), QStringLiteral("NoOperation"));
        // The client looks the operation up in the WSDL document first and fails there, so nothing
        // is posted.
        QCOMPARE(soapCalls().size(), 0);
    }

    void untrustedCertificate()
    {
        SoapSession plain; // system authorities only: the service's throwaway CA is unknown
        auto c = client(QStringLiteral("GetInfoDeviceDays"), &plain);
        auto o = CallOutcome::watch(callOperation(QStringLiteral("GetInfoDeviceDays"), *c));
        QTRY_VERIFY_WITH_TIMEOUT(o->done, 20000);
        QCOMPARE(SoapFault::kindName(o->fault.kind), QStringLiteral("Tls"));
        QVERIFY(!o->fault.reason.isEmpty());
        // The connection fails before anything can be posted, so the sign-in data does not reach
        // the service.
        QCOMPARE(soapCalls().size(), 0);
    }

    // Asks for a path that exists, but with the wrong scheme and port.
    void httpsServiceOnHttpPort()
    {
        // The three https services are not on the HTTP port: the WSDL fetch fails there.
        SoapClient c(m_session.get(), m_run.address(m_host, false, QStringLiteral("/api/GetInfoDeviceDays.cfc?wsdl")));
        auto o = CallOutcome::watch(callOperation(QStringLiteral("GetInfoDeviceDays"), c));
        QTRY_VERIFY_WITH_TIMEOUT(o->done, 20000);
        QCOMPARE(SoapFault::kindName(o->fault.kind), QStringLiteral("Wsdl"));
        QCOMPARE(o->fault.httpStatus, 404);
    }

    void noConnection()
    {
        const ClosedPort closed;
        const quint16 port = closed.port();
        QVERIFY(port != 0);
        // A fixed address on a port where nothing listens, independent of the endpoint table and
        // the host.
        SoapClient c(m_session.get(), QStringLiteral("http://127.0.0.1:%1/api/GetAbout.cfc?wsdl").arg(port));
        auto o = CallOutcome::watch(Operations::GetAbout(c, m_credentials));
        QTRY_VERIFY_WITH_TIMEOUT(o->done, 20000);
        // Kept apart from Reset: a refused connection means that the request cannot have been
        // delivered.
        QCOMPARE(SoapFault::kindName(o->fault.kind), QStringLiteral("Refused"));
    }

    // An answer that takes 1.5 seconds is slow but not a failure; the session has no short limit
    // set here.
    void delayedAnswerStillArrives()
    {
        QVERIFY(m_run.control(QStringLiteral("delay"), { { "operation", "GetAbout" }, { "ms", 1500 }, { "count", 1 } }));
        auto c = client(QStringLiteral("GetAbout"));
        auto o = CallOutcome::watch(Operations::GetAbout(*c, m_credentials));
        QTRY_VERIFY_WITH_TIMEOUT(o->done, 20000);
        QVERIFY2(o->ok, qPrintable(o->fault.reason));
        QVERIFY(!Readers::aboutText(ResultDocument::parse(o->result)).isEmpty());
    }

    void timeLimit_data()
    {
        // The limit has to cover both steps of a call, the fetch of the WSDL document and the
        // POST.
        QTest::addColumn<QString>("on");
        QTest::newRow("answer held back") << "call";
        QTest::newRow("WSDL document held back") << "wsdl";
    }
    void timeLimit()
    {
        QFETCH(QString, on);
        // The service holds the answer far longer than the limit.
        QVERIFY(m_run.control(QStringLiteral("delay"),
                              { { "operation", on == QLatin1String("wsdl") ? "*" : "GetAbout" }, { "ms", 20000 }, { "count", 1 },
                                { "on", on } }));
        // Set on the session, so it also holds for the client made after it. The next init()
        // replaces the session and with it this limit.
        m_session->setCallTimeoutMs(500);
        auto c = client(QStringLiteral("GetAbout"));
        auto o = CallOutcome::watch(Operations::GetAbout(*c, m_credentials));
        // The three times depend on each other: the limit is 500 ms, this wait 15 s and the
        // service's delay 20 s. A call that ended only when the answer came would miss the 15 s
        // and fail the test.
        QTRY_VERIFY_WITH_TIMEOUT(o->done, 15000);
        QVERIFY(!o->ok);
        QCOMPARE(SoapFault::kindName(o->fault.kind), QStringLiteral("Timeout"));
        QVERIFY(!o->fault.reason.isEmpty());
        // The next call, answered at once, goes through on the same session.
        auto again = CallOutcome::watch(Operations::GetAbout(*c, m_credentials));
        // The delay was armed for one request, so this one is answered at once and stays within
        // the 500 ms.
        QTRY_VERIFY_WITH_TIMEOUT(again->done, 15000);
        QVERIFY2(again->ok, qPrintable(again->fault.reason));
    }

    void cleanupTestCase()
    {
        // The session goes first, while the service is still running, so its connections are
        // closed from this side.
        m_session.reset();
        m_run.stop();
    }
};

// Needs only a QCoreApplication: the event loop drives the sockets and the service process, and no
// window is opened.
QTEST_GUILESS_MAIN(TestSoapService)
#include "tst_soapservice.moc"
