// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// The catalogue's kept answers against the stand-in service over real sockets: once the
// service's ports are closed (nothing listens: refused) a catalogue call gets the answer
// it last had, for the same customer and arguments only; a service that answers, even
// with a fault, is never replaced by a kept answer; calls that change the order are never
// kept nor answered from the store.
#include "servicerun.h"
#include "services/operations.h"
#include "services/readers.h"
#include "services/resultdocument.h"
#include "services/soap.h"

#include <QDirIterator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// Flat copy of how a call ended. All flags start false, so a call that hasn't ended reads as not
// ok and not kept. The result has meaning when ok is true, the fault when ended is true and ok is
// false.
struct Outcome
{
    bool ended = false;
    bool ok = false;
    bool kept = false;
    QByteArray result;
    SoapFault fault;
};

// Turns the asynchronous call into a blocking one: it connects to both end signals, then runs the
// event loop for up to 30 seconds. On a timeout it returns an Outcome with ended still false, so
// the callers' checks on ok fail as they do for a fault.
Outcome await(SoapCall *call)
{
    // Shared with both lambdas, because a call that outlasts the wait may still fire after this
    // function has returned and would otherwise write into a dead stack frame.
    auto out = std::make_shared<Outcome>();
    QObject::connect(call, &SoapCall::finishedUtf8, call, [out, call](const QByteArray &result) {
        out->ended = out->ok = true;
        // Read inside the slot, while the call that sends the signal still exists; the caller sees
        // the copied flag alone.
        out->kept = call->isKeptAnswer();
        out->result = result;
    });
    QObject::connect(call, &SoapCall::failed, call, [out](const SoapFault &fault) {
        out->ended = true;
        out->fault = fault;
    });
    (void)QTest::qWaitFor([out] { return out->ended; }, 30000);
    return *out;
}

using MakeCall = std::function<SoapCall *(SoapClient &, const Credentials &)>;

struct Catalogue
{
    const char *path;
    MakeCall call;
};

// One fixed date for the live and the offline call: the date is an argument, and a kept answer is
// given for equal arguments only.
const QString Date = QStringLiteral("2026-05-05");

} // namespace
// Lets a std::function travel through the test table, where addColumn and QFETCH need a registered
// metatype.
Q_DECLARE_METATYPE(MakeCall)

class TestKeptAnswers : public QObject
{
    Q_OBJECT
    ServiceRun m_run;
    QTemporaryDir m_dir;
    // Owned here and lent to the session as a raw pointer, so it has to outlive the session.
    std::unique_ptr<AnswerCache> m_cache;
    std::unique_ptr<SoapSession> m_session;
    Credentials m_credentials;
    // Numbers the cache directories, giving answers-1, answers-2 and so on below the one temporary
    // directory.
    int m_round = 0;

    // Builds a client for a fixed plain HTTP address. Clients made here share m_session, and
    // through it the answer cache and the scope set in init().
    std::unique_ptr<SoapClient> client(const char *path)
    {
        return std::make_unique<SoapClient>(m_session.get(),
                                            m_run.address(QStringLiteral("127.0.0.1"), false, QString::fromLatin1(path)));
    }
    // Counts the log entries for one operation; each comparison adds 0 or 1.
    [[nodiscard]] qsizetype posts(const QString &operation) const
    {
        qsizetype n = 0;
        for (const QJsonObject &e : m_run.log())
            n += e.value(QStringLiteral("operation")).toString() == operation;
        return n;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Gives the service a control channel apart from its own ports. It has to stay reachable
        // after "listen" is switched off, or the tests could not switch the service on again.
        m_run.extraArguments = {QStringLiteral("--control-port"), QStringLiteral("0")};
        QString error;
        QVERIFY2(m_run.start(&error), qPrintable(error));
        QVERIFY(m_run.controlPort > 0);
        m_credentials = {m_run.produce, m_run.grocery};
    }

    // Runs before each test and each data row. Listening is switched on first, since the row
    // before may have ended with the ports closed.
    void init()
    {
        QVERIFY(m_run.control(QStringLiteral("listen"), {{QStringLiteral("on"), true}}));
        QVERIFY(m_run.control(QStringLiteral("reset")));
        // A new directory each time, so an answer kept by an earlier row cannot satisfy an offline
        // call of this one.
        m_cache = std::make_unique<AnswerCache>(m_dir.filePath(QStringLiteral("answers-%1").arg(++m_round)));
        m_session = std::make_unique<SoapSession>();
        m_session->setAnswerCache(m_cache.get());
        // The customer whose answers are kept and looked up. As the rows further down vary it, the
        // parts are location, customer and price level.
        m_session->setAnswerScope(QStringLiteral("1/1001/A"));
    }

    void cleanup()
    {
        // The session goes first because it holds a raw pointer to the cache.
        m_session.reset();
        m_cache.reset();
    }

    void cleanupTestCase()
    {
        QVERIFY(m_run.control(QStringLiteral("listen"), {{QStringLiteral("on"), true}}));
    }

    // Each row pairs an endpoint path with a call to an operation at that path. The two must
    // match, since the client is bound to the path alone.
    void keptAnswerWhenNothingListens_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<MakeCall>("call");
        QTest::newRow("categorygroup") << "/api/Getcategorygroup.cfc?wsdl"
                                       << MakeCall([](SoapClient &c, const Credentials &cr) {
                                              return Operations::categorygroup(c, cr);
                                          });
        QTest::newRow("subcategorygroups") << "/api/Getsubcategorygroups.cfc?wsdl"
                                           << MakeCall([](SoapClient &c, const Credentials &cr) {
                                                  return Operations::subcategorygroups(c, cr, 1);
                                              });
        QTest::newRow("subcategories") << "/api/GetSubCategories.cfc?wsdl"
                                       << MakeCall([](SoapClient &c, const Credentials &cr) {
                                              return Operations::subcategories(c, cr, 1, 11);
                                          });
        QTest::newRow("product list") << "/api/GetProductsLtd.cfc?wsdl"
                                      << MakeCall([](SoapClient &c, const Credentials &cr) {
                                             return Operations::GetProductsLtd(c, cr, 1, 111, Date, QStringLiteral("All"),
                                                                               1, 200, QStringLiteral("A"));
                                         });
        QTest::newRow("specials") << "/api/GetProductsLtd.cfc?wsdl"
                                  << MakeCall([](SoapClient &c, const Credentials &cr) {
                                         // Same operation as the row above but with 999 and "SP"
                                         // in place of 111 and "All", so both shapes of the
                                         // product call are covered.
                                         return Operations::GetProductsLtd(c, cr, 1, 999, Date, QStringLiteral("SP"), 1,
                                                                           200, QStringLiteral("A"));
                                     });
        QTest::newRow("search") << "/api/SearchProductsltd.cfc?wsdl"
                                << MakeCall([](SoapClient &c, const Credentials &cr) {
                                       return Operations::SearchProductsLtd(c, cr, 1, Date, QStringLiteral("apples"), 1,
                                                                            200, QStringLiteral("A"));
                                   });
    }
    // Makes the same call three times: live to fill the cache, with the ports closed to read from
    // it, and live again to show that the service takes precedence once it is back.
    void keptAnswerWhenNothingListens()
    {
        QFETCH(QString, path);
        QFETCH(MakeCall, call);
        // The temporary byte array lives until the end of this statement, which is enough because
        // client() copies the path into a QString.
        auto c = client(path.toLatin1().constData());
        const Outcome live = await(call(*c, m_credentials));
        QVERIFY(live.ok);
        QVERIFY(!live.kept);
        QVERIFY(!ResultDocument::parse(live.result).isError());
        // Storing may still be under way when the call ends. Without this wait the offline call
        // could look before the answer is there.
        m_cache->waitForDone();

        QVERIFY(m_run.control(QStringLiteral("listen"), {{QStringLiteral("on"), false}}));
        // Created after the live call, so the count of 1 below belongs to the offline call. The
        // signal is expected even though that call ends well.
        QSignalSpy unreachable(m_session.get(), &SoapSession::serviceUnreachable);
        const qsizetype logged = m_run.log().size();
        const Outcome offline = await(call(*c, m_credentials));
        QVERIFY(offline.ok);
        QVERIFY(offline.kept);
        QCOMPARE(offline.result, live.result);
        QCOMPARE(unreachable.count(), 1);
        QCOMPARE(m_run.log().size(), logged); // nothing reached the service

        // Back: the live answer again, not the kept one.
        QVERIFY(m_run.control(QStringLiteral("listen"), {{QStringLiteral("on"), true}}));
        QSignalSpy answered(m_session.get(), &SoapSession::serviceAnswered);
        const Outcome back = await(call(*c, m_credentials));
        QVERIFY(back.ok);
        QVERIFY(!back.kept);
        // A lower bound, as one call may involve more than one answer from the service.
        QVERIFY(answered.count() >= 1);
    }

    // Compares what the readers make of both answers, item by item, rather than the raw bytes.
    void keptAnswerReadsLikeTheLiveOne()
    {
        auto c = client("/api/GetProductsLtd.cfc?wsdl");
        auto products = [&] {
            return Operations::GetProductsLtd(*c, m_credentials, 1, 111, Date, QStringLiteral("All"), 1, 200,
                                              QStringLiteral("A"));
        };
        const Outcome live = await(products());
        QVERIFY(live.ok);
        m_cache->waitForDone();
        QVERIFY(m_run.control(QStringLiteral("listen"), {{QStringLiteral("on"), false}}));
        const Outcome kept = await(products());
        QVERIFY(kept.kept);
        const auto a = Readers::catalogueProducts(ResultDocument::parse(live.result), Readers::ItemCodes::SkipEmpty);
        const auto b = Readers::catalogueProducts(ResultDocument::parse(kept.result), Readers::ItemCodes::SkipEmpty);
        // Two empty lists would compare equal and prove nothing.
        QVERIFY(!a.isEmpty());
        // Has to come before the loop, which indexes b by the size of a.
        QCOMPARE(b.size(), a.size());
        for (qsizetype i = 0; i < a.size(); ++i) {
            QCOMPARE(b[i]->Item_Code, a[i]->Item_Code);
            QCOMPARE(b[i]->RegularPrice, a[i]->RegularPrice);
        }
    }

    // The cache is filled for scope 1/1001/A, subcategory 111 and level A; each row then says what
    // to ask for offline. The customer and location rows change the scope alone, the subcategory
    // row an argument alone (111 to 112), the price level row both.
    void anotherCustomerOrArgumentGetsNothing_data()
    {
        QTest::addColumn<QString>("scope");
        QTest::addColumn<int>("subcategory");
        QTest::addColumn<QString>("priceLevel");
        QTest::addColumn<bool>("kept");
        QTest::newRow("same customer and arguments") << "1/1001/A" << 111 << "A" << true;
        QTest::newRow("another customer") << "1/1002/A" << 111 << "A" << false;
        QTest::newRow("another price level") << "1/1001/B" << 111 << "B" << false;
        QTest::newRow("another location") << "2/1001/A" << 111 << "A" << false;
        QTest::newRow("another subcategory") << "1/1001/A" << 112 << "A" << false;
        QTest::newRow("nobody signed in") << "" << 111 << "A" << false;
    }
    void anotherCustomerOrArgumentGetsNothing()
    {
        QFETCH(QString, scope);
        QFETCH(int, subcategory);
        QFETCH(QString, priceLevel);
        QFETCH(bool, kept);
        auto c = client("/api/GetProductsLtd.cfc?wsdl");
        QVERIFY(await(Operations::GetProductsLtd(*c, m_credentials, 1, 111, Date, QStringLiteral("All"), 1, 200,
                                                 QStringLiteral("A")))
                    .ok);
        m_cache->waitForDone();
        QVERIFY(m_run.control(QStringLiteral("listen"), {{QStringLiteral("on"), false}}));
        // Changed only after the first answer is stored, so that answer stays filed under the
        // scope from init().
        m_session->setAnswerScope(scope);
        const Outcome offline = await(Operations::GetProductsLtd(*c, m_credentials, 1, subcategory, Date,
                                                                 QStringLiteral("All"), 1, 200, priceLevel));
        // One flag covers both checks: offline, a call can succeed only with a kept answer.
        QCOMPARE(offline.ok, kept);
        QCOMPARE(offline.kept, kept);
        // On a miss the caller gets the connection error itself, not a special cache error.
        if (!kept)
            QCOMPARE(offline.fault.kind, SoapFault::Refused);
    }

    // The expected fault kind travels as an int, so the enum needs no metatype of its own.
    void aServiceThatAnswersIsNeverReplaced_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("kind");
        QTest::newRow("SOAP fault") << "soapfault" << int(SoapFault::Fault);
        QTest::newRow("HTTP 500") << "http500" << int(SoapFault::HttpStatus);
        QTest::newRow("cut answer") << "close" << int(SoapFault::Reset);
        QTest::newRow("HTML page") << "garbage" << int(SoapFault::NotSoap);
    }
    void aServiceThatAnswersIsNeverReplaced()
    {
        QFETCH(QString, mode);
        QFETCH(int, kind);
        auto c = client("/api/Getcategorygroup.cfc?wsdl");
        // Fills the cache first; otherwise there would be no kept answer that could wrongly stand
        // in for the failure.
        QVERIFY(await(Operations::categorygroup(*c, m_credentials)).ok);
        m_cache->waitForDone();
        QVERIFY(m_run.control(QStringLiteral("fail"), {{QStringLiteral("operation"), QStringLiteral("categorygroup")},
                                                       {QStringLiteral("mode"), mode}}));
        QSignalSpy unreachable(m_session.get(), &SoapSession::serviceUnreachable);
        const Outcome failed = await(Operations::categorygroup(*c, m_credentials));
        QVERIFY(failed.ended);
        QVERIFY(!failed.ok);
        QCOMPARE(int(failed.fault.kind), kind);
        // Even a connection cut during the answer counts as a service that was reached.
        QCOMPARE(unreachable.count(), 0);
    }

    void changesAreNeverKept()
    {
        auto orders = client("/api/GetAllOrdersList.cfc?wsdl");
        auto update = client("/api/UpdateOrders.cfc?wsdl");
        // This order load succeeds live, so the refusal of the same load below shows that it was
        // not kept.
        QVERIFY(await(Operations::GetAllOrders(*orders, m_credentials, QStringLiteral("ZC1001"), 1001)).ok);
        m_cache->waitForDone();
        QVERIFY(m_run.control(QStringLiteral("listen"), {{QStringLiteral("on"), false}}));
        const Outcome load = await(Operations::GetAllOrders(*orders, m_credentials, QStringLiteral("ZC1001"), 1001));
        QVERIFY(!load.ok);
        QCOMPARE(load.fault.kind, SoapFault::Refused);
        const Outcome send = await(Operations::UpdateOrders(*update, m_credentials, 1, QStringLiteral("<salesorders/>")));
        QVERIFY(!send.ok);
        QCOMPARE(send.fault.kind, SoapFault::Refused);
        // A refused connection carried no data, so the order cannot have arrived. A reset
        // connection is the opposite case, where this flag is set.
        QVERIFY(!send.fault.maybeDelivered);
        QCOMPARE(QDir(m_cache->directory()).entryList(QDir::Files).size(), 0);
        QVERIFY(m_run.control(QStringLiteral("listen"), {{QStringLiteral("on"), true}}));
        QCOMPARE(posts(QStringLiteral("UpdateOrders")), 0);
    }

    // The scope changes between sending and receiving, and the answer must be filed under neither
    // the old customer nor the new one.
    void anAnswerAfterTheCustomerChangedIsNotKept()
    {
        auto c = client("/api/Getcategorygroup.cfc?wsdl");
        // Only starts the call. Its answer needs the event loop, which first runs inside await(),
        // so the scope change on the next line comes before it.
        SoapCall *call = Operations::categorygroup(*c, m_credentials);
        m_session->setAnswerScope(QString()); // signed out while the answer is on its way
        QVERIFY(await(call).ok);
        m_cache->waitForDone();
        QCOMPARE(QDir(m_cache->directory()).entryList(QDir::Files).size(), 0);
    }

    // Searches the stored files for both credentials, and the file names for the first of them.
    void noCredentialOnDisk()
    {
        auto c = client("/api/SearchProductsltd.cfc?wsdl");
        QVERIFY(await(Operations::SearchProductsLtd(*c, m_credentials, 1, Date, QStringLiteral("milk"), 1, 200,
                                                    QStringLiteral("A")))
                    .ok);
        m_cache->waitForDone();
        QDirIterator it(m_cache->directory(), QDir::Files);
        // Without a file the loop below would pass without checking anything.
        QVERIFY(it.hasNext());
        while (it.hasNext()) {
            QFile f(it.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            QVERIFY(!bytes.contains(m_run.produce.toUtf8()));
            QVERIFY(!bytes.contains(m_run.grocery.toUtf8()));
            QVERIFY(!it.fileName().contains(m_run.produce));
        }
    }
};

QTEST_GUILESS_MAIN(TestKeptAnswers)
#include "tst_keptanswers.moc"
