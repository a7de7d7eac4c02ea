// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// Self-tests of zelto-service: the binary is started and spoken to over real sockets.
#include <QtTest>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSettings>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

// Both constants are compared with client.ini in initTestCase. The service gets no credentials on
// its command line there, so the values must equal the ones it writes by itself. If they drift,
// that check fails before the first test runs.
const QString kProduce = QStringLiteral("zlt-produce-7Qm2Vx9Kp4Ls8Wd3Hn6Jr1Tb5Yc0Fg2E");
const QString kGrocery = QStringLiteral("zlt-grocery-3Hk8Nw2Pq6Vz9Lm4Rt7Xb1Sd5Jf0Gc8Ay");

// A plain copy of what a reply held, so that request can give the reply up before it returns. The
// status stays 0 when no HTTP status line arrived, for example after a failed TLS handshake or a
// refused connection.
struct Answer
{
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray contentType;
    QByteArray body;
};

// Some arguments are whole XML documents. Escaping makes such a document travel as the text of one
// argument instead of becoming child elements of the envelope. An ampersand already escaped inside
// the document is escaped a second time, and the service has to undo both levels.
QString escaped(const QString &s)
{
    return s.toHtmlEscaped();
}

// An rpc/encoded request, written by hand so that the client's SOAP code plays no part.
QByteArray envelope(const QString &operation, const QStringList &args)
{
    // Arguments are positional: the names arg0, arg1 and so on come from the list index alone, so
    // the order in args must be the order the operation expects.
    QString parts;
    for (int i = 0; i < args.size(); ++i)
        parts += QStringLiteral("<arg%1 xsi:type=\"xsd:string\">%2</arg%1>").arg(i).arg(escaped(args.at(i)));
    // Operation and parts are filled in by one two-argument call, which replaces both markers in a
    // single pass. A percent sign with a digit inside an argument is therefore left alone.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                          "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                          "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                          "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
                          "<soapenv:Body><ns1:%1 xmlns:ns1=\"http://api.zelto.example\" "
                          "soapenv:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">%2</ns1:%1>"
                          "</soapenv:Body></soapenv:Envelope>")
            .arg(operation, parts)
            .toUtf8();
}

// The text of the <op>Return element; empty when the body is no SOAP answer.
QString returnText(const QByteArray &body)
{
    // The reader compares names without their prefix, and the suffix test makes one helper fit
    // each operation. readElementText resolves the escaping, so a result document comes back as
    // markup that elementText can parse. The result has to be escaped text: child elements inside
    // it would be a read error.
    QXmlStreamReader r(body);
    while (!r.atEnd()) {
        if (r.readNext() == QXmlStreamReader::StartElement && r.name().endsWith(QLatin1String("Return")))
            return r.readElementText();
    }
    // A malformed body also ends up here, because atEnd becomes true on a parse error. A SOAP
    // fault has no matching element and gives the empty string too, so callers that care must look
    // at the status as well.
    return {};
}

// Text of the first element of that name in a result document.
QString elementText(const QString &document, const QString &name)
{
    // A missing element, an empty one and a document that is plain text all give the empty string.
    // signIn relies on this: a refused sign-in is a sentence, not XML, and its expected customer
    // number is empty.
    QXmlStreamReader r(document);
    while (!r.atEnd()) {
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == name)
            return r.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    return {};
}

} // namespace

// The tests share one service process with a fixed clock, started in initTestCase, and talk to it
// through call for SOAP operations and request for everything else. Qt Test runs the slots in the
// order of declaration, and what a test stores in the service, such as a new customer or an order,
// is still there for the later ones. A rule posted to a control path has to be used up by the test
// that set it. stopsOnSigterm ends the process and so must stay last.
class TestSimulator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    // A slot ending in _data fills the table for the slot of the same name, which then runs once
    // for each row.
    void wsdl_data();
    void wsdl();
    void wrongCaseIsNotFound_data();
    void wrongCaseIsNotFound();
    void httpsServiceRefusedOnHttp_data();
    void httpsServiceRefusedOnHttp();
    void caVerifiesHttps();
    void productPicture();
    void everyOperationRoot_data();
    void everyOperationRoot();
    void productElementSet_data();
    void productElementSet();
    void quickSignUpThenSignIn();
    void signIn_data();
    void signIn();
    void wrongCredentialsFault();
    void malformedRequestsFault_data();
    void malformedRequestsFault();
    void orderDeadline_data();
    void orderDeadline();
    void logMasksSecrets();
    void faultInjection_data();
    void faultInjection();
    void resetSendsNoByte();
    void wsdlFailure();
    void delayedAnswerArrives();
    void portsCloseAndOpenAgain();
    void stopsOnSigterm();

private:
    Answer request(const QString &method, const QUrl &url, const QByteArray &body = {},
                   bool trustServiceCa = true);
    Answer call(const QString &hostAddress, const QString &path, const QString &operation,
                const QStringList &args);
    [[nodiscard]] QUrl url(const QString &scheme, const QString &host, const QString &path) const;

    // The run directory of the service: client.ini, the CA certificate and the request log are
    // read from it. It is declared before m_service, so it is destroyed after the process object
    // and the directory outlives the process.
    QTemporaryDir m_dir;
    QProcess m_service;
    // Shared by the trusted requests, so connections may be kept alive from one test to the next.
    QNetworkAccessManager m_nam;
    // The default TLS configuration plus the service's own CA. It is filled at the end of
    // initTestCase and is applied to single requests, not set as the default.
    QSslConfiguration m_tls;
    // Both ports are 0 until the ready line has been parsed. The service picks them at start, so
    // no test may assume a number.
    int m_httpPort = 0;
    int m_httpsPort = 0;
};

// Starts the service, waits until it reports its ports, then checks the client.ini it wrote and
// loads its CA. If a check fails here, Qt Test runs none of the test functions, so they may rely
// on the ports and m_tls being set.
void TestSimulator::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A Wednesday morning: the Tuesday before is closed, the next Tuesday is open.
    m_service.start(QStringLiteral(ZELTO_SERVICE_BINARY),
                    {QStringLiteral("--run-dir"), m_dir.path(), QStringLiteral("--http-port"), QStringLiteral("0"),
                     QStringLiteral("--https-port"), QStringLiteral("0"), QStringLiteral("--quiet"),
                     QStringLiteral("--now"), QStringLiteral("2026-03-04T10:00:00")});
    QVERIFY2(m_service.waitForStarted(10000), qPrintable(m_service.errorString()));
    // The ready line may arrive in several pieces, so output is collected until it ends in a line
    // break. waitForReadyRead also fails when the process has exited, and the error output is then
    // shown as the reason.
    QByteArray line;
    while (!line.endsWith('\n')) {
        QVERIFY2(m_service.waitForReadyRead(30000), m_service.readAllStandardError().constData());
        line += m_service.readAllStandardOutput();
    }
    // The pattern is anchored at both ends, so the ready line has to be the whole output. Any
    // other text on standard output makes the start fail.
    const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^ready http=(\\d+) https=(\\d+)\\n$")).match(QString::fromUtf8(line));
    QVERIFY2(m.hasMatch(), line.constData());
    m_httpPort = m.captured(1).toInt();
    m_httpsPort = m.captured(2).toInt();
    // toInt gives 0 for a number that does not fit, so the test for values above 0 covers a bad
    // conversion as well.
    QVERIFY(m_httpPort > 0 && m_httpsPort > 0 && m_httpPort != m_httpsPort);

    // The file is read right after the ready line, so the service must have finished writing it
    // before it reports ready.
    QSettings ini(m_dir.filePath(QStringLiteral("client.ini")), QSettings::IniFormat);
    // The two hosts are two loopback addresses on the same pair of ports. The address alone tells
    // the service which country is meant, which is why the tests pass a host address to url and
    // call.
    QCOMPARE(ini.value(QStringLiteral("canServer")).toString(), QStringLiteral("127.0.0.1"));
    QCOMPARE(ini.value(QStringLiteral("usServer")).toString(), QStringLiteral("127.0.0.2"));
    QCOMPARE(ini.value(QStringLiteral("httpPort")).toInt(), m_httpPort);
    QCOMPARE(ini.value(QStringLiteral("httpsPort")).toInt(), m_httpsPort);
    QCOMPARE(ini.value(QStringLiteral("produce")).toString(), kProduce);
    QCOMPARE(ini.value(QStringLiteral("grocery")).toString(), kGrocery);
    const QString caPath = ini.value(QStringLiteral("extraCaCertificates")).toString();
    QCOMPARE(caPath, m_dir.filePath(QStringLiteral("ca.pem")));
    const auto ca = QSslCertificate::fromPath(caPath);
    // fromPath gives an empty list for a missing or unreadable file. Without this check the
    // mistake would show up later, as handshake errors in the HTTPS tests.
    QCOMPARE(ca.size(), 1);
    // The CA is added to a copy of the default configuration. The default itself stays unchanged,
    // and caVerifiesHttps needs that to get a request that does not know the CA.
    m_tls = QSslConfiguration::defaultConfiguration();
    m_tls.addCaCertificates(ca);
}

void TestSimulator::cleanupTestCase()
{
    // After stopsOnSigterm has passed, the process is gone and nothing is left to do. The kill is
    // for runs where that test failed or was not selected, so that no service process is left
    // behind.
    if (m_service.state() != QProcess::NotRunning) {
        m_service.kill();
        m_service.waitForFinished(10000);
    }
}

// Builds an address on the shared service. The scheme picks the port: https gets the HTTPS port,
// and any other scheme gets the plain one.
QUrl TestSimulator::url(const QString &scheme, const QString &host, const QString &path) const
{
    QUrl u;
    u.setScheme(scheme);
    u.setHost(host);
    u.setPort(scheme == QLatin1String("https") ? m_httpsPort : m_httpPort);
    // The query has to be cut off first, because setPath would take the question mark as part of
    // the path and encode it. For "/api/X.cfc?wsdl" the mark is at index 10, so the path is the
    // first 10 characters and the query is "wsdl". Without a mark, q is -1 and the whole string is
    // the path.
    const qsizetype q = path.indexOf(QLatin1Char('?'));
    u.setPath(q < 0 ? path : path.left(q));
    if (q >= 0)
        u.setQuery(path.mid(q + 1));
    return u;
}

// Sends one request and waits in a local event loop until it is finished, so that tests can be
// written as plain sequences. Any method other than POST is sent as GET, and the body is then
// ignored. HTTP errors are returned in the Answer and do not fail the test here.
Answer TestSimulator::request(const QString &method, const QUrl &target, const QByteArray &body, bool trustServiceCa)
{
    QNetworkRequest req(target);
    if (trustServiceCa)
        req.setSslConfiguration(m_tls);
    // A manager of its own keeps an untrusted request off the trusted connections.
    QNetworkAccessManager untrustedNam;
    // A reply belongs to the manager that made it, and untrustedNam is destroyed on return.
    // Everything needed from the reply must therefore be copied into the Answer before that.
    QNetworkAccessManager &nam = trustServiceCa ? m_nam : untrustedNam;
    QNetworkReply *reply = nullptr;
    if (method == QLatin1String("POST")) {
        req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/xml; charset=utf-8"));
        // SOAP 1.1 over HTTP expects this header. Its value is an empty string in quotes, so the
        // service has to find the operation from the path and the body.
        req.setRawHeader("SOAPAction", "\"\"");
        reply = nam.post(req, body);
    } else {
        reply = nam.get(req);
    }
    // The spy is connected before the event loop runs again, so the finished signal cannot be
    // missed.
    QSignalSpy finished(reply, &QNetworkReply::finished);
    Answer a;
    // After 20 seconds the request is aborted. An aborted reply would report itself as cancelled,
    // so the error is set by hand to keep a timeout recognisable in a failed comparison.
    if (!finished.wait(20000)) {
        reply->abort();
        a.error = QNetworkReply::TimeoutError;
    } else {
        // Qt reports HTTP statuses from 400 up as errors too: a 500 gives InternalServerError here
        // while the status and the body are still filled. A test for NoError therefore also rules
        // out such statuses.
        a.error = reply->error();
    }
    a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    a.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    a.body = reply->readAll();
    reply->deleteLater();
    return a;
}

Answer TestSimulator::call(const QString &hostAddress, const QString &path, const QString &operation,
                           const QStringList &args)
{
    // These three services are answered on the HTTPS port and give 404 on the plain one, as
    // httpsServiceRefusedOnHttp checks. The scheme is worked out from the path, with or without
    // "?wsdl", and the list must agree with the secure column in wsdl_data.
    const bool secure = path.contains(QLatin1String("UpdatePay")) || path.contains(QLatin1String("APISignup"))
            || path.contains(QLatin1String("GetInfoDeviceDays"));
    return request(QStringLiteral("POST"), url(secure ? QStringLiteral("https") : QStringLiteral("http"), hostAddress, path),
                   envelope(operation, args));
}

void TestSimulator::wsdl_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("secure");
    // Paths are matched with their exact case, so accepted spellings that differ only in case have
    // rows of their own, such as GetProductsLtd and GetProductsltd, or the two folders for
    // GetSubCategories. The operation name cannot be derived from the file name:
    // GetAllOrdersList.cfc serves GetAllOrders.
    const struct { const char *path; const char *op; bool secure; } rows[] = {
        {"/api/UpdateOrders.cfc", "UpdateOrders", false},
        {"/api/GetAllOrdersList.cfc", "GetAllOrders", false},
        {"/api/GetAbout.cfc", "GetAbout", false},
        {"/api/UpdatePay.cfc", "UpdatePay", true},
        {"/api/APISignup.cfc", "APISignup", true},
        {"/api/CheckPostalCodeZip.cfc", "CheckPostalCodeZip", false},
        {"/api/Getcategorygroup.cfc", "categorygroup", false},
        {"/api/GetProductsLtd.cfc", "GetProductsLtd", false},
        {"/api/GetProductsltd.cfc", "GetProductsLtd", false},
        {"/api/SearchProductsltd.cfc", "SearchProductsLtd", false},
        {"/api/GetStandingOrdersID.cfc", "GetStandingOrdersID", false},
        {"/api/Getsubcategorygroups.cfc", "subcategorygroups", false},
        {"/api/GetSubCategories.cfc", "subcategories", false},
        {"/API/GetSubCategories.cfc", "subcategories", false},
        {"/api/GetLegal.cfc", "GetLegal", false},
        {"/api/GetContactInfo.cfc", "GetContactInfo", false},
        {"/api/GetInfoDeviceDays.cfc", "GetInfoDeviceDays", true},
        {"/api/UpdateStandingOrders.cfc", "UpdateStandingOrders", false},
        {"/api/GetCalendar.cfc", "GetCalendar", false},
        {"/api/CheckVersion.cfc", "CheckVersion", false},
    };
    // Each of the 20 paths is tried on both hosts, which gives 40 rows. The host is part of the
    // row name so that a failure shows which of the two is meant.
    for (const auto &r : rows) {
        for (const char *host : {"127.0.0.1", "127.0.0.2"}) {
            QTest::addRow("%s %s", host, r.path) << QString::fromLatin1(host) << QString::fromLatin1(r.path)
                                                 << QString::fromLatin1(r.op) << r.secure;
        }
    }
}

// Fetches the WSDL and collects from it what a SOAP client needs to build its calls: the address
// to post to, the style, the encoding and the operation names.
void TestSimulator::wsdl()
{
    QFETCH(QString, host);
    QFETCH(QString, path);
    QFETCH(QString, operation);
    QFETCH(bool, secure);
    const QString scheme = secure ? QStringLiteral("https") : QStringLiteral("http");
    const Answer a = request(QStringLiteral("GET"), url(scheme, host, path + QLatin1String("?wsdl")));
    QCOMPARE(a.error, QNetworkReply::NoError);
    QCOMPARE(a.status, 200);

    QXmlStreamReader r(a.body);
    QString location;
    QString style;
    QStringList operations;
    QString use;
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Names are compared without their prefix, so WSDL elements and SOAP extension elements
        // with the same name both arrive here. The attribute tests keep them apart: style is read
        // from a binding element that has it, and an operation counts when it has a name. Where a
        // value occurs more than once, the last one is kept.
        const auto attrs = r.attributes();
        if (r.name() == QLatin1String("address"))
            location = attrs.value(QLatin1String("location")).toString();
        else if (r.name() == QLatin1String("binding") && attrs.hasAttribute(QLatin1String("style")))
            style = attrs.value(QLatin1String("style")).toString();
        else if (r.name() == QLatin1String("operation") && attrs.hasAttribute(QLatin1String("name")))
            operations << attrs.value(QLatin1String("name")).toString();
        else if (r.name() == QLatin1String("body"))
            use = attrs.value(QLatin1String("use")).toString();
    }
    // The loop ends in the same way at the end of the document and at a parse error, so the error
    // has to be asked for separately.
    QVERIFY2(!r.hasError(), qPrintable(r.errorString()));
    // The address in the WSDL must have the scheme, host and port it was fetched from, without the
    // query. Since the ports are picked at start, the service has to fill it in at run time.
    QCOMPARE(location, url(scheme, host, path).toString());
    QCOMPARE(style, QStringLiteral("rpc"));
    QCOMPARE(use, QStringLiteral("encoded"));
    // Without this the loop below would pass for a WSDL that names no operation at all.
    QVERIFY(!operations.isEmpty());
    for (const QString &op : operations)
        QCOMPARE(op, operation);
}

// Each path differs from one accepted in wsdl_data only in the case of some letters.
// SearchProductsltd is served, for example, but SearchProductsLtd is not, and the upper-case API
// folder holds GetSubCategories but not GetAllOrdersList.
void TestSimulator::wrongCaseIsNotFound_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("lower-case service") << QStringLiteral("/api/getallorderslist.cfc?wsdl");
    QTest::newRow("upper-case folder") << QStringLiteral("/API/GetAllOrdersList.cfc?wsdl");
    QTest::newRow("subcategories mixed") << QStringLiteral("/Api/GetSubCategories.cfc?wsdl");
    QTest::newRow("products lower l") << QStringLiteral("/api/Getproductsltd.cfc?wsdl");
    QTest::newRow("search upper L") << QStringLiteral("/api/SearchProductsLtd.cfc?wsdl");
}

void TestSimulator::wrongCaseIsNotFound()
{
    QFETCH(QString, path);
    QCOMPARE(request(QStringLiteral("GET"), url(QStringLiteral("http"), QStringLiteral("127.0.0.1"), path)).status, 404);
}

void TestSimulator::httpsServiceRefusedOnHttp_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("UpdatePay") << QStringLiteral("/api/UpdatePay.cfc?wsdl");
    QTest::newRow("APISignup") << QStringLiteral("/api/APISignup.cfc?wsdl");
    QTest::newRow("GetInfoDeviceDays") << QStringLiteral("/api/GetInfoDeviceDays.cfc?wsdl");
}

// The reverse of the secure rows in wsdl: the same three paths must not exist on the plain port,
// on either host.
void TestSimulator::httpsServiceRefusedOnHttp()
{
    QFETCH(QString, path);
    for (const char *host : {"127.0.0.1", "127.0.0.2"})
        QCOMPARE(request(QStringLiteral("GET"), url(QStringLiteral("http"), QLatin1String(host), path)).status, 404);
}

// The same address is fetched twice, and only the trust in the CA differs. The first request shows
// that port, path and certificate work, so the failure of the second can only come from the
// missing CA.
void TestSimulator::caVerifiesHttps()
{
    const QUrl target = url(QStringLiteral("https"), QStringLiteral("127.0.0.2"), QStringLiteral("/ForgotPassword.cfm"));
    const Answer trusted = request(QStringLiteral("GET"), target);
    QCOMPARE(trusted.error, QNetworkReply::NoError);
    QCOMPARE(trusted.status, 200);
    QVERIFY(trusted.contentType.startsWith("text/html"));
    // Without the throwaway CA the host certificate must not verify.
    const Answer untrusted = request(QStringLiteral("GET"), target, {}, false);
    QCOMPARE(untrusted.error, QNetworkReply::SslHandshakeFailedError);
}

// Follows the way of a client: ask for one product, take the picture address out of the answer and
// fetch it unchanged. This shows that the address is complete and uses the port picked at start.
void TestSimulator::productPicture()
{
    const Answer a = call(QStringLiteral("127.0.0.1"), QStringLiteral("/api/GetProductsLtd.cfc"),
                          QStringLiteral("GetProductsLtd"),
                          {kProduce, kGrocery, QStringLiteral("1"), QStringLiteral("999"), QStringLiteral("2026-03-10"),
                           QStringLiteral("P1001"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")});
    QCOMPARE(a.status, 200);
    const QString doc = returnText(a.body);
    QCOMPARE(elementText(doc, QStringLiteral("Item_Code")), QStringLiteral("P1001"));
    const QString image = elementText(doc, QStringLiteral("ImagePath"));
    QVERIFY2(image.startsWith(QStringLiteral("http://127.0.0.1:%1/images/").arg(m_httpPort)), qPrintable(image));
    const Answer png = request(QStringLiteral("GET"), QUrl(image));
    QCOMPARE(png.status, 200);
    QCOMPARE(png.contentType, QByteArray("image/png"));
    // A PNG file starts with the byte 0x89 and the letters PNG. The hex escape ends before the P
    // because P is no hexadecimal digit.
    QVERIFY(png.body.startsWith("\x89PNG"));
}

// At least one valid call for most operations, with the root element its result must have. The
// rows also use the less regular forms: the alternative spelling for GetProductsLtd, the
// upper-case folder for subcategories and a call posted to the WSDL address. The sign-in and
// UpdatePay have tests of their own.
void TestSimulator::everyOperationRoot_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("root"); // "" for a plain text answer
    const QString order = QStringLiteral(
            "<salesorders><orders><orderheader><custcode>ZC1002</custcode><custid>1002</custid>"
            "<requestedshipdate>2026-03-05</requestedshipdate></orderheader><orderdetails><stockline>"
            "<stockcode>P1010</stockcode><orderqty>-1</orderqty><price>2.79</price></stockline>"
            "</orderdetails></orders></salesorders>");
    const QString standing = QStringLiteral(
            "<salesorders><orders><orderheader><custcode>ZC1002</custcode><custid>1002</custid></orderheader>"
            "<orderdetails><stockline><stockcode>P2003</stockcode><orderqty>0</orderqty><Week1>1</Week1>"
            "<Week2>0</Week2><Week3>0</Week3><Week4>-1</Week4></stockline></orderdetails></orders></salesorders>");
    const QString edit = QStringLiteral("<Customer><custcode>ZC1008</custcode><custid>1008</custid><CustPass></CustPass>"
                                        "<CustPass2></CustPass2><FirstName>Priya</FirstName><LastName>Raman</LastName>"
                                        "<email>edmonton@zelto.example</email><PhoneEve>780-555-0100</PhoneEve></Customer>");
    // The seven values that describe the client's device. They follow the credentials in
    // CheckVersion, and the same kind of list ends a GetInfoDeviceDays call.
    const QStringList device{QStringLiteral("1.1.14"), QStringLiteral("127.0.0.1"), QStringLiteral("Linux"),
                             QStringLiteral("13"), QStringLiteral("Pixel"), QStringLiteral("1080"), QStringLiteral("2400")};
    // The two credentials that open each argument list except the one of GetContactInfo, which
    // takes none.
    const QStringList c{kProduce, kGrocery};
    QTest::newRow("CheckVersion") << "127.0.0.1" << "/api/CheckVersion.cfc" << "CheckVersion" << c + device << "Version";
    QTest::newRow("GetAllOrders") << "127.0.0.2" << "/api/GetAllOrdersList.cfc" << "GetAllOrders"
                                  << c + QStringList{"ZU3001", "3001"} << "Orders";
    // The OK here is the name of the root element. UpdateStandingOrders below answers with the
    // bare text OK instead, so its root is empty.
    QTest::newRow("UpdateOrders") << "127.0.0.1" << "/api/UpdateOrders.cfc" << "UpdateOrders" << c + QStringList{"2", order} << "OK";
    QTest::newRow("GetCalendar") << "127.0.0.1" << "/api/GetCalendar.cfc" << "GetCalendar"
                                 << c + QStringList{"1001", "1", "Tuesday", "Tuesday", "0"} << "Calendar";
    // The postal code is given in lower case with a space, and the service still has to find its
    // place: everyOperationRoot expects the LID 4 for it.
    QTest::newRow("CheckPostalCodeZip") << "127.0.0.1" << "/api/CheckPostalCodeZip.cfc?wsdl" << "CheckPostalCodeZip"
                                        << c + QStringList{"t2p 1j9"} << "PostalCodeZip";
    QTest::newRow("APISignup Full") << "127.0.0.1" << "/api/APISignup.cfc" << "APISignup" << c + QStringList{edit, "Full"} << "Success";
    QTest::newRow("categorygroup") << "127.0.0.1" << "/api/Getcategorygroup.cfc" << "categorygroup" << c + QStringList{"All"} << "CatGroups";
    QTest::newRow("subcategorygroups") << "127.0.0.1" << "/api/Getsubcategorygroups.cfc" << "subcategorygroups"
                                       << c + QStringList{"2", "All"} << "SubCatGroups";
    QTest::newRow("subcategories") << "127.0.0.2" << "/API/GetSubCategories.cfc" << "subcategories"
                                   << c + QStringList{"3", "21"} << "SubCategoriesList";
    QTest::newRow("GetProductsLtd") << "127.0.0.1" << "/api/GetProductsltd.cfc" << "GetProductsLtd"
                                    << c + QStringList{"1", "111", "2026-03-10", "All", "1", "200", "1"} << "Products";
    QTest::newRow("SearchProductsLtd") << "127.0.0.1" << "/api/SearchProductsltd.cfc" << "SearchProductsLtd"
                                       << c + QStringList{"1", "2026-03-10", "jalapeno", "1", "200", "1"} << "Products";
    QTest::newRow("GetStandingOrdersID") << "127.0.0.1" << "/api/GetStandingOrdersID.cfc" << "GetStandingOrdersID"
                                         << c + QStringList{"ZC1002", "1002", "1366"} << "StandingOrders";
    QTest::newRow("UpdateStandingOrders") << "127.0.0.1" << "/api/UpdateStandingOrders.cfc" << "UpdateStandingOrders"
                                          << c + QStringList{"2", standing} << "";
    QTest::newRow("GetLegal") << "127.0.0.2" << "/api/GetLegal.cfc" << "GetLegal" << c << "";
    QTest::newRow("GetAbout") << "127.0.0.1" << "/api/GetAbout.cfc" << "GetAbout" << c << "About";
    QTest::newRow("GetContactInfo") << "127.0.0.1" << "/api/GetContactInfo.cfc" << "GetContactInfo" << QStringList{"8"} << "Contact";
}

void TestSimulator::everyOperationRoot()
{
    QFETCH(QString, host);
    QFETCH(QString, path);
    QFETCH(QString, operation);
    QFETCH(QStringList, args);
    QFETCH(QString, root);
    const Answer a = call(host, path, operation, args);
    QCOMPARE(a.error, QNetworkReply::NoError);
    const QString doc = returnText(a.body);
    QVERIFY(!doc.isEmpty());
    QXmlStreamReader r(doc);
    // On a plain text answer the reader finds no start element, and the root is then compared as
    // an empty string. One comparison thus covers both kinds of answer, and an operation that
    // changes from text to XML or back fails here.
    const bool xml = r.readNextStartElement();
    QCOMPARE(xml ? r.name().toString() : QString(), root);
    // A plain text answer is either the bare OK of UpdateStandingOrders or the long legal text.
    // More than 100 characters tells the latter from a short error sentence. The two XML cases
    // after it check that the arguments were really used, by looking for one expected value.
    if (root.isEmpty())
        QVERIFY(doc == QLatin1String("OK") || doc.size() > 100);
    else if (operation == QLatin1String("SearchProductsLtd"))
        QCOMPARE(elementText(doc, QStringLiteral("Item_Code")), QStringLiteral("P1017"));
    else if (operation == QLatin1String("CheckPostalCodeZip"))
        QCOMPARE(elementText(doc, QStringLiteral("LID")), QStringLiteral("4"));
}

void TestSimulator::productElementSet_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("catalogue");
    QTest::newRow("order lines") << "/api/GetAllOrdersList.cfc" << "GetAllOrders"
                                 << QStringList{kProduce, kGrocery, "ZC1001", "1001"} << false;
    QTest::newRow("catalogue") << "/api/GetProductsLtd.cfc" << "GetProductsLtd"
                               << QStringList{kProduce, kGrocery, "1", "999", "2026-03-10", "SP", "1", "200", "1"} << true;
}

// Checks the names of the elements in each product and also their order, because two string lists
// are equal only when they agree position by position.
void TestSimulator::productElementSet()
{
    QFETCH(QString, path);
    QFETCH(QString, operation);
    QFETCH(QStringList, args);
    QFETCH(bool, catalogue);
    QStringList expected = QStringLiteral(
            "Item_Code INVID Item_SubCatGroupID Item_SCID WebName BrandName VendorCode OrderQty "
            "OrderDiscount OrderPrice Quantity RegularPrice SpecialPrice GST_Code GST_Rate PST_Code "
            "PST_Rate BottleDeposit BottleDepositAmt PPTID PPTID_Image PPTID_Desc Item_LimitPerOrder "
            "Item_LimitedQty ProduceID Item_ProduceTypeID Item_New Item_Local Item_Organic Item_Vegan "
            "Item_WheatFree Item_FairTrade Item_GMOFree Item_YeastFree Item_Glutenfree Item_Frozen "
            "Item_InStock Item_CaseSize Item_NoQtyUpdate ShowCase RegularCasePrice SpecialCasePrice "
            "BuyingCase SavingCase ImagePath OrderWeekID TW_NW Description Ingredients "
            "Item_HideFromWeb Item_ContractNeeded DeliveryDate DeliveryCutoff").split(QLatin1Char(' '));
    // Guards the list above. Its literals are joined by the compiler, so a missing space at the
    // end of one would silently merge two names into one and leave 52.
    QCOMPARE(expected.size(), 53);
    // The catalogue has one element more than the order lines, 54 in all, placed directly after
    // Ingredients.
    if (catalogue)
        expected.insert(expected.indexOf(QStringLiteral("Ingredients")) + 1, QStringLiteral("Item_Ingredients"));
    const QString doc = returnText(call(QStringLiteral("127.0.0.1"), path, operation, args).body);
    QXmlStreamReader r(doc);
    QVERIFY(r.readNextStartElement());
    int products = 0;
    // readNextStartElement returns false at the end tag of the enclosing element. The inner loop
    // thus ends with its product and the outer one moves on to the next. readElementText has to
    // consume each child, or the next call would go down into it.
    while (r.readNextStartElement()) {
        QCOMPARE(r.name().toString(), QStringLiteral("Product"));
        QStringList names;
        QMap<QString, QString> values;
        while (r.readNextStartElement()) {
            names << r.name().toString();
            values.insert(names.last(), r.readElementText());
        }
        QCOMPARE(names, expected);
        QVERIFY(QDate::fromString(values.value(QStringLiteral("DeliveryDate")), QStringLiteral("yyyy-MM-dd")).isValid());
        if (catalogue) {
            // Specials only, all for the week of the date asked for (week 1 starts on 2000-01-02).
            QVERIFY(values.value(QStringLiteral("SpecialPrice")).toDouble() > 0);
            QVERIFY(values.value(QStringLiteral("SpecialPrice")).toDouble()
                    < values.value(QStringLiteral("RegularPrice")).toDouble());
            // The date asked for is 9564 days after the start of week 1. That is 1366 full weeks
            // and 2 days, so it lies in week 1367.
            QCOMPARE(values.value(QStringLiteral("OrderWeekID")), QStringLiteral("1367"));
        }
        ++products;
    }
    // The checks in the loop do not run for an empty result, so at least four products are
    // demanded here.
    QVERIFY(products > 3);
}

// Takes a new customer through refusal on the wrong host, sign-up, a second sign-up with the same
// data, and sign-in with the code just assigned. The customer stays in the service for the tests
// that follow.
void TestSimulator::quickSignUpThenSignIn()
{
    // The last name holds an escaped ampersand and is escaped again by envelope. On the way back
    // returnText and elementText each undo one level, so the name compared at the end has a bare
    // ampersand. The first name adds a letter outside ASCII.
    const QString doc = QStringLiteral("<Customer><FirstName>Zoë</FirstName><LastName>Lambert &amp; Co</LastName>"
                                       "<email>zoe@example.com</email><CustPass>zoe-pass-9</CustPass>"
                                       "<CustPass2>zoe-pass-9</CustPass2><postalcodeZip>94110</postalcodeZip>"
                                       "<GC_PromoCode>WELCOME10</GC_PromoCode><Location>5</Location>"
                                       "<DeliveryDay>Saturday</DeliveryDay><ADID_Multiple>3</ADID_Multiple></Customer>");
    // Location 5 belongs to the US host, so the Canadian one must refuse it. This comes first,
    // while the document has not been used: the sign-up that follows succeeds with the very same
    // text.
    const Answer wrongHost = call(QStringLiteral("127.0.0.1"), QStringLiteral("/api/APISignup.cfc?wsdl"),
                                  QStringLiteral("APISignup"), {kProduce, kGrocery, doc, QStringLiteral("Quick")});
    QCOMPARE(elementText(returnText(wrongHost.body), QStringLiteral("ShowMsg")),
             QStringLiteral("Sorry, ZELTO does not deliver to this region."));

    const Answer a = call(QStringLiteral("127.0.0.2"), QStringLiteral("/api/APISignup.cfc?wsdl"),
                          QStringLiteral("APISignup"), {kProduce, kGrocery, doc, QStringLiteral("Quick")});
    const QString result = returnText(a.body);
    const QString code = elementText(result, QStringLiteral("CustCode"));
    // The service makes up the code, so the test can only ask that there is one. It serves as the
    // sign-in name below.
    QVERIFY2(!code.isEmpty(), qPrintable(result));
    QCOMPARE(elementText(result, QStringLiteral("PromoCode")), QStringLiteral("WELCOME10"));
    QCOMPARE(elementText(result, QStringLiteral("Item_Code")), QStringLiteral("WELCOME10"));
    QCOMPARE(elementText(result, QStringLiteral("Item_SubCatGroupID")), QStringLiteral("7"));

    // The same document must be refused once its customer exists. The refusal is an XML error with
    // a message, not a SOAP fault.
    const Answer again = call(QStringLiteral("127.0.0.2"), QStringLiteral("/api/APISignup.cfc?wsdl"),
                              QStringLiteral("APISignup"), {kProduce, kGrocery, doc, QStringLiteral("Quick")});
    QVERIFY(returnText(again.body).startsWith(QStringLiteral("<Error><ShowMsg>")));

    const Answer signIn = call(QStringLiteral("127.0.0.2"), QStringLiteral("/api/GetInfoDeviceDays.cfc?wsdl"),
                               QStringLiteral("GetInfoDeviceDays"),
                               {kProduce, kGrocery, code, QStringLiteral("zoe-pass-9"), QStringLiteral("1.1.14"),
                                QStringLiteral("127.0.0.1"), QStringLiteral("Linux"), QStringLiteral("13"),
                                QStringLiteral("Pixel"), QStringLiteral("1080"), QStringLiteral("2400")});
    const QString customer = returnText(signIn.body);
    QCOMPARE(elementText(customer, QStringLiteral("CustCode")), code);
    QCOMPARE(elementText(customer, QStringLiteral("LastName")), QStringLiteral("Lambert & Co"));
    // The sign-up document has no street address and no payment data. The service stores a fixed
    // word as the address and sets UpdatePaymentInfo to 1.
    QCOMPARE(elementText(customer, QStringLiteral("Address")), QStringLiteral("QuickSignUp"));
    QCOMPARE(elementText(customer, QStringLiteral("UpdatePaymentInfo")), QStringLiteral("1"));
    QCOMPARE(elementText(customer, QStringLiteral("Location")), QStringLiteral("5"));
}

// An empty custId marks the rows in which the sign-in must be refused. One of them has the right
// password but the wrong host, the other the password of a different account.
void TestSimulator::signIn_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("custId");
    QTest::newRow("Canadian demo") << "127.0.0.1" << "demo@zelto.example" << "demo-pass-1" << "1001";
    QTest::newRow("e-mail ignores case") << "127.0.0.1" << "Demo@Zelto.Example" << "demo-pass-1" << "1001";
    QTest::newRow("by customer code") << "127.0.0.1" << "ZC1001" << "demo-pass-1" << "1001";
    QTest::newRow("US demo on US host") << "127.0.0.2" << "us@zelto.example" << "demo-pass-2" << "3001";
    QTest::newRow("US demo not on Canadian host") << "127.0.0.1" << "us@zelto.example" << "demo-pass-2" << "";
    QTest::newRow("wrong password") << "127.0.0.1" << "demo@zelto.example" << "demo-pass-2" << "";
}

void TestSimulator::signIn()
{
    QFETCH(QString, host);
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, custId);
    // The client posts the sign-in to the WSDL address itself.
    const Answer a = call(host, QStringLiteral("/api/GetInfoDeviceDays.cfc?wsdl"), QStringLiteral("GetInfoDeviceDays"),
                          {kProduce, kGrocery, name, password, QStringLiteral("1.1.14"), QStringLiteral("127.0.0.1"),
                           QStringLiteral("Linux"), QStringLiteral("13"), QStringLiteral("Pixel"),
                           QStringLiteral("1080"), QStringLiteral("2400")});
    QCOMPARE(a.error, QNetworkReply::NoError);
    // Status and content type are checked before the two outcomes part, because a refused sign-in
    // is an ordinary SOAP answer too. The refusal is a sentence in the result text.
    QCOMPARE(a.status, 200);
    QVERIFY(a.contentType.startsWith("text/xml"));
    const QString doc = returnText(a.body);
    QCOMPARE(elementText(doc, QStringLiteral("CustID")), custId);
    if (custId.isEmpty()) {
        QCOMPARE(doc, QStringLiteral("Invalid e-mail address or password."));
        return;
    }
    QXmlStreamReader r(doc);
    int days = 0;
    int legend = 0;
    QStringList dayNumbers;
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Each comparison adds 0 or 1 to its counter. The names are compared in full, so a DAYS
        // element is not taken for a DAY.
        days += r.name() == QLatin1String("DAYS");
        legend += r.name() == QLatin1String("LEGEND");
        if (r.name() == QLatin1String("DAY"))
            dayNumbers << r.readElementText();
    }
    // Five calendar weeks of seven days give 35 entries.
    QCOMPARE(days, 35);
    QCOMPARE(legend, 4);
    // Five weeks from Sunday 2026-03-01: March 1 to April 4, so days 1 to 4 occur twice,
    // once in each month, as in the real service's calendar.
    QCOMPARE(dayNumbers.size(), 35);
    QCOMPARE(dayNumbers.first(), QStringLiteral("1"));
    // Index 0 is the first day of March. March has 31 days, so index 31 is the first of April and
    // index 34, the last, is the fourth. Four of the 35 numbers are repeats, which leaves the 31
    // different ones counted below.
    QCOMPARE(dayNumbers.at(31), QStringLiteral("1")); // Wednesday 2026-04-01
    QCOMPARE(dayNumbers.last(), QStringLiteral("4"));
    QCOMPARE(QSet<QString>(dayNumbers.cbegin(), dayNumbers.cend()).size(), 31);
    QVERIFY(!elementText(doc, QStringLiteral("CustCode")).isEmpty());
}

void TestSimulator::wrongCredentialsFault()
{
    // The first credential has 44 characters. Keeping 43 and adding another letter gives a value
    // of the same length that differs only at the end, so the service has to compare all of it.
    const Answer a = call(QStringLiteral("127.0.0.1"), QStringLiteral("/api/GetLegal.cfc"), QStringLiteral("GetLegal"),
                          {kProduce.left(43) + QLatin1Char('X'), kGrocery});
    QCOMPARE(a.status, 500);
    // A fault code is a qualified name, so its text carries the prefix of the envelope namespace.
    // The body of a 500 answer is still readable because request copies it whatever the status.
    QVERIFY(elementText(QString::fromUtf8(a.body), QStringLiteral("faultcode")).startsWith(QStringLiteral("soapenv:")));
    QVERIFY(!elementText(QString::fromUtf8(a.body), QStringLiteral("faultstring")).isEmpty());
    // GetContactInfo takes no credentials.
    const Answer contact = call(QStringLiteral("127.0.0.2"), QStringLiteral("/api/GetContactInfo.cfc"),
                                QStringLiteral("GetContactInfo"), {QStringLiteral("3")});
    QCOMPARE(contact.status, 200);
    QCOMPARE(elementText(returnText(contact.body), QStringLiteral("province")), QStringLiteral("WA"));
}

// Each row is posted to the GetLegal path and is wrong in one respect, so a missing fault points
// to one check in the service.
void TestSimulator::malformedRequestsFault_data()
{
    QTest::addColumn<QByteArray>("body");
    const QByteArray good = envelope(QStringLiteral("GetLegal"), {kProduce, kGrocery});
    // The XML declaration of the good request is cut off, since it may only stand at the very
    // start of a document. The entity is declared but not used, so the document type itself has to
    // be the ground for refusal.
    QTest::newRow("DTD") << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e \"e\">]>") + good.mid(good.indexOf("<soapenv:Envelope"));
    // The two closing tags at the end are 15 and 19 characters long, 34 together. Cutting 30
    // leaves the first four characters of the closing Body tag. Both arguments are still complete
    // at that point, so the service has to read to the end before it answers.
    QTest::newRow("truncated") << good.left(good.size() - 30);
    QTest::newRow("not SOAP") << QByteArray("<?xml version=\"1.0\"?><GetLegal><a>x</a></GetLegal>");
    QTest::newRow("too few arguments") << envelope(QStringLiteral("GetLegal"), {kProduce});
    // The path decides which operation may be called: GetAbout is valid in itself, but not at the
    // GetLegal address.
    QTest::newRow("other operation") << envelope(QStringLiteral("GetAbout"), {kProduce, kGrocery});
}

void TestSimulator::malformedRequestsFault()
{
    QFETCH(QByteArray, body);
    const Answer a = request(QStringLiteral("POST"), url(QStringLiteral("http"), QStringLiteral("127.0.0.1"),
                                                         QStringLiteral("/api/GetLegal.cfc")), body);
    QCOMPARE(a.status, 500);
    QVERIFY(!elementText(QString::fromUtf8(a.body), QStringLiteral("faultstring")).isEmpty());
}

// The dates are judged against the clock given to the service in initTestCase, so the result does
// not depend on the day of the test run. The rows use different products, so the order stored by
// the first cannot be mistaken for one stored by the second.
void TestSimulator::orderDeadline_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("root");
    QTest::newRow("open date") << "2026-03-10" << "P4004" << "OK";
    QTest::newRow("deadline passed") << "2026-03-03" << "P4002" << "ERROR";
}

void TestSimulator::orderDeadline()
{
    QFETCH(QString, date);
    QFETCH(QString, code);
    QFETCH(QString, root);
    const QString order = QStringLiteral(
            "<salesorders><orders><orderheader><custcode>ZC1001</custcode>"
            "<ConfirmationEmail>demo@zelto.example</ConfirmationEmail><custid>1001</custid>"
            "<orderdate>2026-03-04</orderdate><requestedshipdate>%1</requestedshipdate>"
            "<linediscpercent1>0</linediscpercent1></orderheader><orderdetails><stockline>"
            "<stockcode>%2</stockcode><orderqty>2</orderqty><price>9.49</price>"
            "<linediscpercent1>0</linediscpercent1></stockline></orderdetails></orders></salesorders>")
                                  .arg(date, code);
    const Answer a = call(QStringLiteral("127.0.0.1"), QStringLiteral("/api/UpdateOrders.cfc"),
                          QStringLiteral("UpdateOrders"), {kProduce, kGrocery, QStringLiteral("1"), order});
    // A missed deadline is a normal answer with the root ERROR, so the status is 200 in both rows.
    QCOMPARE(a.status, 200);
    const QString doc = returnText(a.body);
    QXmlStreamReader r(doc);
    r.readNextStartElement();
    QCOMPARE(r.name().toString(), root);

    const Answer orders = call(QStringLiteral("127.0.0.1"), QStringLiteral("/api/GetAllOrdersList.cfc?wsdl"),
                               QStringLiteral("GetAllOrders"),
                               {kProduce, kGrocery, QStringLiteral("ZC1001"), QStringLiteral("1001")});
    const QString lines = returnText(orders.body);
    // Reads the orders back, because the answer alone does not show what was stored. The product
    // must be among the order lines exactly when the order was accepted, so a refused order may
    // leave no trace.
    QCOMPARE(lines.contains(QStringLiteral("<Item_Code>%1</Item_Code>").arg(code)), root == QLatin1String("OK"));
}

// Sends a card number in two notations and a password, then searches the request log and the state
// dump for them. The raw search covers the whole file, including the entries of earlier tests, and
// the checks per entry show what stands in their place.
void TestSimulator::logMasksSecrets()
{
    const QString card = QStringLiteral("4111 1111 1111 1111");
    const QString doc = QStringLiteral("<Customer><custcode>ZC1004</custcode><custid>1004</custid>"
                                       "<CC_Holder>Sam Nguyen</CC_Holder><CC_Number>%1</CC_Number>"
                                       "<CC_Month>07</CC_Month><CC_Year>2031</CC_Year><PreferredPayment>3</PreferredPayment>"
                                       "<EFTAgreed>1</EFTAgreed></Customer>")
                                .arg(card);
    const Answer pay = call(QStringLiteral("127.0.0.1"), QStringLiteral("/api/UpdatePay.cfc?wsdl"),
                            QStringLiteral("UpdatePay"), {kProduce, kGrocery, QStringLiteral("4"), doc});
    // The spaces in the number are accepted, and from here on the customer's record holds this
    // card. That makes the check of the state dump at the end meaningful.
    QCOMPARE(returnText(pay.body), QStringLiteral("OK"));
    // Refused, but logged without the number all the same, even as a CDATA section.
    QString dotted = doc;
    dotted.replace(card, QStringLiteral("<![CDATA[4111.1111.1111.1111]]>"));
    // The answer is ignored on purpose, since only the log entry of this refused call matters.
    call(QStringLiteral("127.0.0.1"), QStringLiteral("/api/UpdatePay.cfc?wsdl"), QStringLiteral("UpdatePay"),
         {kProduce, kGrocery, QStringLiteral("4"), dotted});
    call(QStringLiteral("127.0.0.1"), QStringLiteral("/api/GetInfoDeviceDays.cfc"), QStringLiteral("GetInfoDeviceDays"),
         {kProduce, kGrocery, QStringLiteral("calgary@zelto.example"), QStringLiteral("calgary-pass-4"),
          QStringLiteral("1.1.14"), QStringLiteral("127.0.0.1"), QStringLiteral("Linux"), QStringLiteral("13"),
          QStringLiteral("Pixel"), QStringLiteral("1080"), QStringLiteral("2400")});

    // The file is read as soon as the calls have returned, so the service must have written an
    // entry by the time its answer arrives.
    QFile file(m_dir.filePath(QStringLiteral("requests.jsonl")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray log = file.readAll();
    QVERIFY(!log.contains("calgary-pass-4"));
    QVERIFY(!log.contains("4111 1111 1111 1111"));
    QVERIFY(!log.contains("4111111111111111"));
    QVERIFY(!log.contains("4111.1111"));
    QVERIFY(!log.contains(kProduce.toUtf8()));
    bool sawPay = false;
    for (const QByteArray &line : log.split('\n')) {
        // Splitting at line breaks leaves an empty piece after the last one. Any other line has to
        // be a JSON object of its own.
        if (line.isEmpty())
            continue;
        const QJsonObject entry = QJsonDocument::fromJson(line).object();
        QVERIFY2(!entry.isEmpty(), line.constData());
        if (entry.value(QStringLiteral("operation")).toString() == QLatin1String("UpdatePay")) {
            sawPay = true;
            // Index 3 is the customer document, after the two credentials and the location. On a
            // shorter list at gives an undefined value, which reads as empty text, and the check
            // fails. The dotted number in the refused call must be reduced to the same four
            // digits.
            QVERIFY(entry.value(QStringLiteral("args")).toArray().at(3).toString().contains(
                    QStringLiteral("<CC_Number>1111</CC_Number>")));
            QVERIFY(!entry.value(QStringLiteral("args")).toArray().at(3).toString().contains(QStringLiteral("4111")));
        }
        // Here index 3 is the password. The check also covers the entries left by
        // quickSignUpThenSignIn and signIn, refused sign-ins included.
        if (entry.value(QStringLiteral("operation")).toString() == QLatin1String("GetInfoDeviceDays"))
            QCOMPARE(entry.value(QStringLiteral("args")).toArray().at(3).toString(), QStringLiteral("***"));
    }
    // Without this the test would pass if the log held no UpdatePay entry at all.
    QVERIFY(sawPay);

    // The state dump carries the last four digits only.
    const Answer state = request(QStringLiteral("GET"), url(QStringLiteral("http"), QStringLiteral("127.0.0.1"),
                                                            QStringLiteral("/_control/state")));
    QCOMPARE(state.status, 200);
    QVERIFY(!state.body.contains("4111111111111111"));
    QVERIFY(!state.body.contains("calgary-pass-4"));
}

void TestSimulator::faultInjection_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("status");
    QTest::addColumn<QNetworkReply::NetworkError>("error");
    QTest::newRow("soapfault") << "soapfault" << 1 << 500 << QNetworkReply::InternalServerError;
    QTest::newRow("http500") << "http500" << 1 << 500 << QNetworkReply::InternalServerError;
    // The status line has arrived before the connection breaks off, so the status is 200 although
    // the reply ends in an error. In the four rows below HTTP sees nothing wrong, and the fault
    // lies in the content alone.
    QTest::newRow("close") << "close" << 1 << 200 << QNetworkReply::RemoteHostClosedError;
    QTest::newRow("garbage") << "garbage" << 1 << 200 << QNetworkReply::NoError;
    QTest::newRow("malformed") << "malformed" << 1 << 200 << QNetworkReply::NoError;
    QTest::newRow("notsoap") << "notsoap" << 1 << 200 << QNetworkReply::NoError;
    QTest::newRow("badresult") << "badresult" << 1 << 200 << QNetworkReply::NoError;
}

// Posts a rule to the control path, then shows three things in turn: the other host is unaffected,
// the named host fails once in the way asked for, and the following call works again.
void TestSimulator::faultInjection()
{
    QFETCH(QString, mode);
    QFETCH(int, count);
    QFETCH(int, status);
    QFETCH(QNetworkReply::NetworkError, error);
    const QByteArray rule = QJsonDocument(QJsonObject{{QStringLiteral("operation"), QStringLiteral("GetAbout")},
                                                      {QStringLiteral("host"), QStringLiteral("us")},
                                                      {QStringLiteral("count"), count},
                                                      {QStringLiteral("mode"), mode}})
                                    .toJson();
    // The rule goes to the Canadian address although it is meant for the US host. Its host field
    // decides where it applies, not the address it was posted to.
    const Answer set = request(QStringLiteral("POST"), url(QStringLiteral("http"), QStringLiteral("127.0.0.1"),
                                                           QStringLiteral("/_control/fail")), rule);
    QCOMPARE(set.status, 200);

    // The Canadian host is not affected by a rule for the US host.
    const QStringList args{kProduce, kGrocery};
    // This call comes before the failing one, so it also shows that a call to the other host does
    // not use up the count of 1.
    const Answer ca = call(QStringLiteral("127.0.0.1"), QStringLiteral("/api/GetAbout.cfc"), QStringLiteral("GetAbout"), args);
    QCOMPARE(ca.status, 200);

    const Answer failed = call(QStringLiteral("127.0.0.2"), QStringLiteral("/api/GetAbout.cfc"), QStringLiteral("GetAbout"), args);
    QCOMPARE(failed.error, error);
    QCOMPARE(failed.status, status);
    // The modes http500 and close have no branch below, because status and error already say all
    // there is to check.
    QXmlStreamReader r(failed.body);
    if (mode == QLatin1String("soapfault")) {
        QVERIFY(!elementText(QString::fromUtf8(failed.body), QStringLiteral("faultstring")).isEmpty());
    } else if (mode == QLatin1String("garbage")) {
        QVERIFY(failed.contentType.startsWith("text/html"));
    } else if (mode == QLatin1String("malformed")) {
        while (!r.atEnd())
            r.readNext();
        // The reading loop stops at the first error as well as at the end, so the error flag tells
        // whether the envelope was really broken.
        QVERIFY(r.hasError());
    } else if (mode == QLatin1String("badresult")) {
        // The envelope is sound; the document it carries is not.
        while (!r.atEnd())
            r.readNext();
        QVERIFY(!r.hasError());
        const QString doc = returnText(failed.body);
        // The result must at least look like a document. Otherwise a plain sentence, which some
        // operations return by design, would pass as a bad result.
        QVERIFY(doc.startsWith(QLatin1Char('<')));
        QXmlStreamReader inner(doc);
        while (!inner.atEnd())
            inner.readNext();
        QVERIFY(inner.hasError());
    } else if (mode == QLatin1String("notsoap")) {
        QVERIFY(r.readNextStartElement());
        // Well-formed XML whose root is not an envelope: this sets the mode apart from malformed,
        // which is checked by its parse error.
        QVERIFY(r.name() != QLatin1String("Envelope"));
        while (!r.atEnd())
            r.readNext();
        QVERIFY(!r.hasError());
    }

    // The rule is used up: the next call answers.
    const Answer after = call(QStringLiteral("127.0.0.2"), QStringLiteral("/api/GetAbout.cfc"), QStringLiteral("GetAbout"), args);
    QCOMPARE(after.status, 200);
    QVERIFY(!elementText(returnText(after.body), QStringLiteral("AboutZelto")).isEmpty());
}

// The rule names neither a host nor a count. It must take effect on the US address and be spent by
// this one request, because delayedAnswerArrives calls the same operation later and expects a
// normal answer.
void TestSimulator::resetSendsNoByte()
{
    const QByteArray rule = QJsonDocument(QJsonObject{{QStringLiteral("operation"), QStringLiteral("GetLegal")},
                                                      {QStringLiteral("mode"), QStringLiteral("reset")}})
                                    .toJson();
    QCOMPARE(request(QStringLiteral("POST"), url(QStringLiteral("http"), QStringLiteral("127.0.0.1"),
                                                 QStringLiteral("/_control/fail")), rule).status, 200);
    // A raw socket, because HTTP stacks re-send a request whose connection dies before any answer.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress(QStringLiteral("127.0.0.2")), static_cast<quint16>(m_httpPort));
    QVERIFY(socket.waitForConnected(10000));
    const QByteArray body = envelope(QStringLiteral("GetLegal"), {kProduce, kGrocery});
    // The length counts bytes, which body already consists of. If it were too large, the service
    // would wait for more input and the connection would not end as expected.
    socket.write("POST /api/GetLegal.cfc HTTP/1.1\r\nHost: 127.0.0.2\r\nContent-Type: text/xml\r\n"
                 "SOAPAction: \"\"\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    // Nothing has returned to the event loop since the write, so the spy is in place before the
    // end of the connection can be noticed.
    QSignalSpy gone(&socket, &QTcpSocket::disconnected);
    QVERIFY(gone.wait(10000));
    // Data received before the end would still be in the socket's buffer. An empty read therefore
    // shows that not even a status line was sent.
    QCOMPARE(socket.readAll(), QByteArray());
}

// The rule is limited to WSDL fetches and to two uses. The call is made first, to the same
// address, so if calls counted too, the second fetch would already succeed.
void TestSimulator::wsdlFailure()
{
    const QByteArray rule = QJsonDocument(QJsonObject{{QStringLiteral("operation"), QStringLiteral("GetCalendar")},
                                                      {QStringLiteral("mode"), QStringLiteral("http500")},
                                                      {QStringLiteral("on"), QStringLiteral("wsdl")},
                                                      {QStringLiteral("count"), 2}})
                                    .toJson();
    QCOMPARE(request(QStringLiteral("POST"), url(QStringLiteral("http"), QStringLiteral("127.0.0.1"),
                                                 QStringLiteral("/_control/fail")), rule).status, 200);
    const QUrl wsdl = url(QStringLiteral("http"), QStringLiteral("127.0.0.2"), QStringLiteral("/api/GetCalendar.cfc?wsdl"));
    // Calls are not affected by a rule for WSDL fetches.
    const Answer callAnswer = call(QStringLiteral("127.0.0.2"), QStringLiteral("/api/GetCalendar.cfc?wsdl"),
                                   QStringLiteral("GetCalendar"),
                                   {kProduce, kGrocery, QStringLiteral("3001"), QStringLiteral("3"),
                                    QStringLiteral("Monday"), QStringLiteral("Monday"), QStringLiteral("0")});
    QCOMPARE(callAnswer.status, 200);
    QCOMPARE(request(QStringLiteral("GET"), wsdl).status, 500);
    QCOMPARE(request(QStringLiteral("GET"), wsdl).status, 500);
    QCOMPARE(request(QStringLiteral("GET"), wsdl).status, 200);
}

// Does not measure time, which would make the test depend on the load of the machine. It checks
// instead that the answer is complete and that the log records the delay of 300 ms for a request.
void TestSimulator::delayedAnswerArrives()
{
    const QByteArray rule = QJsonDocument(QJsonObject{{QStringLiteral("operation"), QStringLiteral("GetLegal")},
                                                      {QStringLiteral("ms"), 300},
                                                      {QStringLiteral("count"), 1}})
                                    .toJson();
    QCOMPARE(request(QStringLiteral("POST"), url(QStringLiteral("http"), QStringLiteral("127.0.0.1"),
                                                 QStringLiteral("/_control/delay")), rule).status, 200);
    const Answer a = call(QStringLiteral("127.0.0.1"), QStringLiteral("/api/GetLegal.cfc"), QStringLiteral("GetLegal"),
                          {kProduce, kGrocery});
    QCOMPARE(a.status, 200);
    QVERIFY(returnText(a.body).startsWith(QStringLiteral("ZELTO CUSTOMER AGREEMENT")));
    const Answer log = request(QStringLiteral("GET"), url(QStringLiteral("http"), QStringLiteral("127.0.0.1"),
                                                          QStringLiteral("/_control/log")));
    QVERIFY(log.body.contains("\"delayMs\":300"));
}

// Shows that the service ports can be closed and opened again while the process and its data live
// on. The control port stays open all the while, or there would be no way to ask for the
// reopening.
void TestSimulator::portsCloseAndOpenAgain()
{
    // A service of its own with a control port, so that the other tests keep theirs.
    QTemporaryDir dir;
    QProcess service;
    // No clock is given, since nothing below depends on the date. With a control port asked for,
    // the ready line has a third number.
    service.start(QStringLiteral(ZELTO_SERVICE_BINARY),
                  {QStringLiteral("--run-dir"), dir.path(), QStringLiteral("--http-port"), QStringLiteral("0"),
                   QStringLiteral("--https-port"), QStringLiteral("0"), QStringLiteral("--control-port"),
                   QStringLiteral("0"), QStringLiteral("--quiet")});
    QVERIFY2(service.waitForStarted(10000), qPrintable(service.errorString()));
    QByteArray line;
    while (!line.endsWith('\n')) {
        QVERIFY2(service.waitForReadyRead(30000), service.readAllStandardError().constData());
        line += service.readAllStandardOutput();
    }
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^ready http=(\\d+) https=(\\d+) control=(\\d+)\\n$"))
                                              .match(QString::fromUtf8(line));
    QVERIFY2(m.hasMatch(), line.constData());
    const int http = m.captured(1).toInt();
    const int control = m.captured(3).toInt();
    QVERIFY(control > 0 && control != http);
    // The member function url uses the ports of the shared service, so this test builds its own
    // addresses. The query needs no special care here because QUrl parses the finished string.
    auto at = [](int port, const QString &host, const QString &path) {
        return QUrl(QStringLiteral("http://%1:%2%3").arg(host).arg(port).arg(path));
    };
    auto listen = [&](bool on) {
        const QByteArray body = on ? QByteArrayLiteral("{\"on\": true}") : QByteArrayLiteral("{\"on\": false}");
        return request(QStringLiteral("POST"), at(control, QStringLiteral("127.0.0.1"), QStringLiteral("/_control/listen")), body);
    };
    const QString wsdl = QStringLiteral("/api/Getcategorygroup.cfc?wsdl");

    // A connection kept alive from before is closed too: nothing reaches the service.
    QCOMPARE(request(QStringLiteral("GET"), at(http, QStringLiteral("127.0.0.1"), wsdl)).status, 200);
    // Kept as a reference and compared byte by byte at the end. It must not be empty, or the
    // comparison would prove nothing.
    const QByteArray orders = request(QStringLiteral("GET"), at(control, QStringLiteral("127.0.0.1"), QStringLiteral("/_control/orders"))).body;
    QVERIFY(!orders.isEmpty());
    QCOMPARE(listen(false).status, 200);
    for (const QString &host : {QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.2")})
        QCOMPARE(request(QStringLiteral("GET"), at(http, host, wsdl)).error, QNetworkReply::ConnectionRefusedError);
    // Only the control path answers on the control port, and only there is listen taken.
    QCOMPARE(request(QStringLiteral("GET"), at(control, QStringLiteral("127.0.0.1"), wsdl)).status, 404);
    // After this the tests use the old port number again, so the service has to reopen the same
    // ports and not pick new ones.
    QCOMPARE(listen(true).status, 200);
    // On the normal port the listen command is answered with 400. The fetch that follows shows
    // that the refused request has closed nothing.
    QCOMPARE(request(QStringLiteral("POST"), at(http, QStringLiteral("127.0.0.1"), QStringLiteral("/_control/listen")),
                     "{\"on\": false}").status, 400);
    QCOMPARE(request(QStringLiteral("GET"), at(http, QStringLiteral("127.0.0.2"), wsdl)).status, 200);
    // The state lived on.
    QCOMPARE(request(QStringLiteral("GET"), at(http, QStringLiteral("127.0.0.1"), QStringLiteral("/_control/orders"))).body, orders);
    // Should a check above fail, the function returns early, and the destructor of QProcess kills
    // the service instead.
    service.terminate();
    QVERIFY(service.waitForFinished(10000));
}

void TestSimulator::stopsOnSigterm()
{
    m_service.terminate();
    QVERIFY(m_service.waitForFinished(10000));
    // A process that dies from the signal itself is reported as crashed. A normal exit with code 0
    // shows that the service catches the signal and shuts down in order.
    QCOMPARE(m_service.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_service.exitCode(), 0);
}

// This main function creates a core application without a GUI. That is enough for the event loop
// that the network classes and signal spies need, so the tests run without a display.
QTEST_GUILESS_MAIN(TestSimulator)
#include "tst_simulator.moc"
