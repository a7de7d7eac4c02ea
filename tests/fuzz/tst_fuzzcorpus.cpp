// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// Runs the fuzz entry points over the stored corpora and generated hostile inputs, so
// that builds without libFuzzer exercise the same code: the files of corpus/ go to the
// parsers of service answers, those of corpus/cart, corpus/user and corpus/settings to
// the readers of the app's own files.

#include "appfiles_entry.h"
#include "soapparsers_entry.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {
using Entry = int (*)(const uint8_t *, size_t);

// Every name but the three tested here, "soap" among them, leads to the parsers of service
// answers, so a new kind of file needs its own branch.
Entry entryFor(const QString &parser)
{
    if (parser == u"cart")
        return fuzzCartFile;
    if (parser == u"user")
        return fuzzUserFile;
    if (parser == u"settings")
        return fuzzSettingsFile;
    return fuzzSoapParsers;
}

/// A row for every file of a corpus directory.
void addFiles(const QString &parser, const QString &subdirectory)
{
    const QDir dir(QStringLiteral(ZELTO_FUZZ_CORPUS) + subdirectory);
    // QDir::Files leaves out directories, so the root corpus does not pick up the cart, user and
    // settings inputs lying below it.
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    // A wrong path or an empty corpus fails here; otherwise the test would pass without having
    // read a stored file.
    QVERIFY2(!files.isEmpty(), qPrintable(dir.path()));
    for (const QString &name : files) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The parser's name in front keeps rows apart when two corpora hold files of the same
        // name.
        QTest::addRow("%s/%s", qPrintable(parser), qPrintable(name)) << parser << f.readAll();
    }
}

QByteArray envelope(const QByteArray &inner)
{
    // The inner bytes go in unescaped, so that a row can place entities, broken UTF-8 or an open
    // CDATA section inside an otherwise sound envelope.
    return "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body><r><v>" + inner
        + "</v></r></soapenv:Body></soapenv:Envelope>";
}
} // namespace

// Each row of corpus_data is one run of corpus(), which picks the entry point by the parser
// column. The entry points return 0 whatever the input, so a bad row shows itself by a crash, a
// qFatal or a hang rather than by a differing result.
class TestFuzzCorpus : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void corpus_data()
    {
        QTest::addColumn<QString>("parser");
        QTest::addColumn<QByteArray>("input");
        addFiles(QStringLiteral("soap"), QString());
        for (const char *files : { "cart", "user", "settings" })
            addFiles(QString::fromLatin1(files), u'/' + QString::fromLatin1(files));
        // Each entity stands for ten of the one before: l1 is 10 times "lol", l9 is 10^9 times,
        // about 3 GB if a parser expanded it.
        QByteArray laughs = "<!DOCTYPE l [<!ENTITY l0 \"lol\">";
        for (int i = 1; i < 10; ++i)
            laughs += "<!ENTITY l" + QByteArray::number(i) + " \"" + ("&l" + QByteArray::number(i - 1) + ";").repeated(10) + "\">";
        QTest::newRow("billion laughs") << QStringLiteral("soap") << laughs + "]>" + envelope("&l9;");
        // One level of entities is enough here: 20,000 references to 4,000 characters make 80
        // million characters out of some 64 KB.
        QTest::newRow("quadratic") << QStringLiteral("soap") << "<!DOCTYPE q [<!ENTITY a \"" + QByteArray(4000, 'a') + "\">]>" + envelope(QByteArray("&a;").repeated(20000));
        // A reader that recurses per element could run out of stack at this depth. This row is
        // balanced; the next one ends with all 200,000 elements still open.
        QTest::newRow("deep elements") << QStringLiteral("soap") << QByteArray("<a>").repeated(200000) + QByteArray("</a>").repeated(200000);
        QTest::newRow("deep unclosed") << QStringLiteral("soap") << QByteArray("<a>").repeated(200000);
        // The envelope itself is shallow. The depth appears only once its text is unescaped and
        // parsed as a result document.
        QTest::newRow("deep escaped result") << QStringLiteral("soap") << envelope(QByteArray("&lt;a&gt;").repeated(100000) + QByteArray("&lt;/a&gt;").repeated(100000));
        QTest::newRow("many attributes") << QStringLiteral("soap") << "<r " + QByteArray("a=\"1\" ").repeated(1) + QByteArray(" b=\"").append(QByteArray(100000, 'x')) + "\"/>";
        // The length is given because the constructor would otherwise stop at the first NUL, after
        // 3 of the 29 bytes.
        QTest::newRow("nul bytes") << QStringLiteral("soap") << QByteArray("<r>\0\0<Product>\0</Product></r>", 29);
        // Bytes that never occur in UTF-8, a lead byte without its continuation, and a three-byte
        // sequence cut short.
        QTest::newRow("invalid utf-8") << QStringLiteral("soap") << envelope("\xff\xfe\xc3\x28\xe2\x82");
        QTest::newRow("utf-16 bom only") << QStringLiteral("soap") << QByteArray("\xff\xfe", 2);
        QTest::newRow("lone lt") << QStringLiteral("soap") << QByteArray("<");
        // The section is never closed, so it swallows the closing tags of the envelope too.
        QTest::newRow("cdata unterminated") << QStringLiteral("soap") << envelope("<![CDATA[<Product>");
        // The value points to element a, which points to itself: following references needs an
        // end.
        QTest::newRow("href loop") << QStringLiteral("soap") << QByteArray("<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body>"
                                                 "<r><v href=\"#a\"/></r><m id=\"a\" href=\"#a\"/></soapenv:Body></soapenv:Envelope>");
        QTest::newRow("products with huge numbers")
            << QStringLiteral("soap") << QByteArray("<Products><Product><Item_Code>x</Item_Code><OrderQty>1e999999</OrderQty><Item_LimitPerOrder>"
                          "99999999999999999999999</Item_LimitPerOrder><RegularPrice>-nan</RegularPrice></Product></Products>");
        // Type A extends itself, so walking up its base types needs an end. Message, binding and
        // service are all present, so that the operation is tied to that type.
        QTest::newRow("wsdl self reference")
            << QStringLiteral("soap") << QByteArray("<definitions xmlns=\"http://schemas.xmlsoap.org/wsdl/\" xmlns:s=\"http://schemas.xmlsoap.org/wsdl/soap/\" "
                          "xmlns:x=\"http://www.w3.org/2001/XMLSchema\" xmlns:t=\"urn:t\" targetNamespace=\"urn:t\"><types>"
                          "<x:schema targetNamespace=\"urn:t\"><x:complexType name=\"A\"><x:complexContent><x:extension base=\"t:A\"/>"
                          "</x:complexContent></x:complexType><x:element name=\"op\" type=\"t:A\"/></x:schema></types>"
                          "<message name=\"m\"><part name=\"p\" element=\"t:op\"/></message><portType name=\"pt\"><operation name=\"op\">"
                          "<input message=\"t:m\"/></operation></portType><binding name=\"b\" type=\"t:pt\"><s:binding/><operation name=\"op\">"
                          "<input><s:body use=\"literal\"/></input></operation></binding><service name=\"s\"><port name=\"p\" binding=\"t:b\">"
                          "<s:address location=\"http://127.0.0.1/\"/></port></service></definitions>");
        QTest::newRow("cart deep elements") << QStringLiteral("cart") << "<shoppingcart>" + QByteArray("<products>").repeated(200000);
        // The time equals the fixed moment at which fuzzCartFile reads, and both delivery dates
        // lie days after it.
        QTest::newRow("cart many lines")
            << QStringLiteral("cart")
            << "<shoppingcart><products>" + QByteArray("<product><Item_Code>P1</Item_Code><Qty>1</Qty></product>").repeated(20000)
                + "</products><time>1798000000000</time><OrderDeliveryDate>Tue Dec 29 00:00:00 GMT-0800 2026</OrderDeliveryDate>"
                  "<OrderDeliveryCutoff>Mon Dec 28 15:10:00 GMT-0800 2026</OrderDeliveryCutoff></shoppingcart>";
        QTest::newRow("user deep elements") << QStringLiteral("user") << "<user>" + QByteArray("<username>").repeated(200000);
        // 2^20 backslashes, an even number: read as escapes they pair off and leave the closing
        // quote to end the value.
        QTest::newRow("settings long value") << QStringLiteral("settings") << "canServer=\"" + QByteArray(1 << 20, '\\') + '"';
        // The same group and key again and again, with mixed line endings.
        QTest::newRow("settings many groups") << QStringLiteral("settings") << QByteArray("[offices/1]\r\nname=x\n").repeated(100000);
    }
    void corpus()
    {
        QFETCH(QString, parser);
        QFETCH(QByteArray, input);
        QCOMPARE(entryFor(parser)(reinterpret_cast<const uint8_t *>(input.constData()), size_t(input.size())), 0);
    }
};

// Runs on QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestFuzzCorpus)
#include "tst_fuzzcorpus.moc"
