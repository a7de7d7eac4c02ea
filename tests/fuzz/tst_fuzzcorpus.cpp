// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// Runs the fuzz entry point over the stored corpus and generated hostile inputs, so that
// builds without libFuzzer exercise the same code.

#include "soapparsers_entry.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {
QByteArray envelope(const QByteArray &inner)
{
    return "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body><r><v>" + inner
        + "</v></r></soapenv:Body></soapenv:Envelope>";
}
} // namespace

class TestFuzzCorpus : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void corpus_data()
    {
        QTest::addColumn<QByteArray>("input");
        const QDir dir(QStringLiteral(ZELTO_FUZZ_CORPUS));
        const QStringList files = dir.entryList(QDir::Files, QDir::Name);
        QVERIFY(!files.isEmpty());
        for (const QString &name : files) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QTest::newRow(qPrintable(name)) << f.readAll();
        }
        QByteArray laughs = "<!DOCTYPE l [<!ENTITY l0 \"lol\">";
        for (int i = 1; i < 10; ++i)
            laughs += "<!ENTITY l" + QByteArray::number(i) + " \"" + ("&l" + QByteArray::number(i - 1) + ";").repeated(10) + "\">";
        QTest::newRow("billion laughs") << laughs + "]>" + envelope("&l9;");
        QTest::newRow("quadratic") << "<!DOCTYPE q [<!ENTITY a \"" + QByteArray(4000, 'a') + "\">]>" + envelope(QByteArray("&a;").repeated(20000));
        QTest::newRow("deep elements") << QByteArray("<a>").repeated(200000) + QByteArray("</a>").repeated(200000);
        QTest::newRow("deep unclosed") << QByteArray("<a>").repeated(200000);
        QTest::newRow("deep escaped result") << envelope(QByteArray("&lt;a&gt;").repeated(100000) + QByteArray("&lt;/a&gt;").repeated(100000));
        QTest::newRow("many attributes") << "<r " + QByteArray("a=\"1\" ").repeated(1) + QByteArray(" b=\"").append(QByteArray(100000, 'x')) + "\"/>";
        QTest::newRow("nul bytes") << QByteArray("<r>\0\0<Product>\0</Product></r>", 29);
        QTest::newRow("invalid utf-8") << envelope("\xff\xfe\xc3\x28\xe2\x82");
        QTest::newRow("utf-16 bom only") << QByteArray("\xff\xfe", 2);
        QTest::newRow("lone lt") << QByteArray("<");
        QTest::newRow("cdata unterminated") << envelope("<![CDATA[<Product>");
        QTest::newRow("href loop") << QByteArray("<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body>"
                                                 "<r><v href=\"#a\"/></r><m id=\"a\" href=\"#a\"/></soapenv:Body></soapenv:Envelope>");
        QTest::newRow("products with huge numbers")
            << QByteArray("<Products><Product><Item_Code>x</Item_Code><OrderQty>1e999999</OrderQty><Item_LimitPerOrder>"
                          "99999999999999999999999</Item_LimitPerOrder><RegularPrice>-nan</RegularPrice></Product></Products>");
        QTest::newRow("wsdl self reference")
            << QByteArray("<definitions xmlns=\"http://schemas.xmlsoap.org/wsdl/\" xmlns:s=\"http://schemas.xmlsoap.org/wsdl/soap/\" "
                          "xmlns:x=\"http://www.w3.org/2001/XMLSchema\" xmlns:t=\"urn:t\" targetNamespace=\"urn:t\"><types>"
                          "<x:schema targetNamespace=\"urn:t\"><x:complexType name=\"A\"><x:complexContent><x:extension base=\"t:A\"/>"
                          "</x:complexContent></x:complexType><x:element name=\"op\" type=\"t:A\"/></x:schema></types>"
                          "<message name=\"m\"><part name=\"p\" element=\"t:op\"/></message><portType name=\"pt\"><operation name=\"op\">"
                          "<input message=\"t:m\"/></operation></portType><binding name=\"b\" type=\"t:pt\"><s:binding/><operation name=\"op\">"
                          "<input><s:body use=\"literal\"/></input></operation></binding><service name=\"s\"><port name=\"p\" binding=\"t:b\">"
                          "<s:address location=\"http://127.0.0.1/\"/></port></service></definitions>");
    }
    void corpus()
    {
        QFETCH(QByteArray, input);
        QCOMPARE(fuzzSoapParsers(reinterpret_cast<const uint8_t *>(input.constData()), size_t(input.size())), 0);
    }
};

QTEST_GUILESS_MAIN(TestFuzzCorpus)
#include "tst_fuzzcorpus.moc"
