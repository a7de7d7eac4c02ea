// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// Access to result documents by element name, and refusal of hostile documents.

#include "services/records.h"
#include "services/resultdocument.h"

#include <QTest>
#include <array>

namespace {
QStringList texts(const std::vector<ResultElement> &elements)
{
    QStringList out;
    for (const ResultElement &e : elements)
        out << e.text();
    return out;
}

QByteArray billionLaughs()
{
    QByteArray d = "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">";
    for (int i = 1; i < 10; ++i) {
        const QByteArray prev = i == 1 ? QByteArray("&lol;") : "&lol" + QByteArray::number(i - 1) + ';';
        d += "<!ENTITY lol" + QByteArray::number(i) + " \"" + prev.repeated(10) + "\">";
    }
    return d + "]><lolz>&lol9;</lolz>";
}

QByteArray quadraticBlowup()
{
    return "<!DOCTYPE r [<!ENTITY a \"" + QByteArray(4000, 'a') + "\">]><r>" + QByteArray("&a;").repeated(20000) + "</r>";
}
} // namespace

class TestResultDocument : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void childrenByName()
    {
        const ResultDocument doc = ResultDocument::parse(QStringLiteral(
            "<Root><CatGroup><CatGroupID>3</CatGroupID></CatGroup><Other/><CatGroup><CatGroupID>5</CatGroupID></CatGroup>"
            "<catgroup><CatGroupID>9</CatGroupID></catgroup></Root>"));
        QVERIFY(doc.isXml());
        QCOMPARE(doc.rootName(), QStringLiteral("Root"));
        const auto groups = doc.children("CatGroup"); // case-sensitive: catgroup is not one
        QCOMPARE(groups.size(), size_t(2));
        QCOMPARE(groups[0].childText("CatGroupID"), QStringLiteral("3"));
        QCOMPARE(groups[1].childText("CatGroupID"), QStringLiteral("5"));
        QCOMPARE(doc.root().children().size(), size_t(4));
    }

    void nestedChildren()
    {
        const ResultDocument doc = ResultDocument::parse(QStringLiteral(
            "<R><A><B>1</B><B>2</B><C>x</C></A><B>top</B><A><B>3</B></A><D><A><B>deep</B></A></D></R>"));
        QCOMPARE(texts(doc.children("A", "B")), QStringList({ "1", "2", "3" }));
    }

    void anyInDocumentOrder()
    {
        const ResultDocument doc = ResultDocument::parse(QStringLiteral(
            "<R><DAYS><DAY>1</DAY></DAYS><X><DAYS><DAY>2</DAY><DAYS><DAY>3</DAY></DAYS></DAYS></X><DAYS><DAY>4</DAY></DAYS></R>"));
        QStringList days;
        for (const ResultElement &e : doc.any("DAYS"))
            days << e.childText("DAY");
        QCOMPARE(days, QStringList({ "1", "2", "3", "4" }));
        // The root itself is not "below the root".
        const ResultDocument self = ResultDocument::parse(QStringLiteral("<DAYS><DAYS>x</DAYS></DAYS>"));
        QCOMPARE(self.any("DAYS").size(), size_t(1));
    }

    void missingReadsEmpty()
    {
        const ResultDocument doc = ResultDocument::parse(QStringLiteral("<R><CustID></CustID></R>"));
        QCOMPARE(doc.childText("Nothing"), QString());
        QVERIFY(doc.root().child("Nothing").isNull());
        QCOMPARE(doc.root().child("Nothing").childText("Deeper"), QString());
        QCOMPARE(doc.root().child("Nothing").name(), QString());
        QVERIFY(doc.children("Nothing", "Else").empty());
        QCOMPARE(Records::toInt(doc.childText("CustID")), 0);
        QCOMPARE(Records::toNumber(doc.childText("Missing")), 0.0);
        const ResultElement none;
        QVERIFY(none.children("x").empty());
        QVERIFY(none.descendants("x").empty());
        QCOMPARE(none.childTexts(Product::ElementNames).size(), qsizetype(Product::ValueCount));
    }

    void documentText()
    {
        const ResultDocument doc = ResultDocument::parse(QStringLiteral("<OK>O<i>K</i><![CDATA[!]]> &amp;</OK>"));
        QCOMPARE(doc.text(), QStringLiteral("OK! &"));
        QCOMPARE(doc.root().text(), QStringLiteral("OK! &"));
    }

    void mixedContentInOrder()
    {
        // A leading text is held by its element, later ones by text nodes: the texts
        // still come out in document order, for every reader.
        const ResultDocument doc = ResultDocument::parse(QByteArray(
            "<r><A>x<b>y</b>z</A><B><![CDATA[c]]></B><C>t<![CDATA[u]]><!-- n -->v</C><D/></r>"));
        QCOMPARE(doc.text(), QStringLiteral("xyzctuv"));
        QCOMPARE(doc.childText("A"), QStringLiteral("xyz"));
        QCOMPARE(doc.childText("B"), QStringLiteral("c"));
        QCOMPARE(doc.childText("C"), QStringLiteral("tuv"));
        QCOMPARE(doc.childText("D"), QString());
        static const std::array<const char *, 4> names { "D", "C", "B", "A" };
        QCOMPARE(doc.root().childTexts(names), QStringList({ "", "tuv", "c", "xyz" }));
        QStringList visited;
        doc.root().visitChildren(
            [](void *context, const char *, const char *text, size_t size, const ResultElement &child) {
                *static_cast<QStringList *>(context) << (text ? QString::fromUtf8(text, qsizetype(size)) : u'*' + child.text());
            },
            &visited);
        QCOMPARE(visited, QStringList({ "*xyz", "c", "*tuv", "" }));
    }

    void plainText_data()
    {
        QTest::addColumn<QString>("input");
        QTest::newRow("sentence") << QStringLiteral("Invalid e-mail address or password.");
        QTest::newRow("ok") << QStringLiteral("OK");
        QTest::newRow("empty") << QString();
        QTest::newRow("ill-formed") << QStringLiteral("<a><b></a>");
        QTest::newRow("ampersand") << QStringLiteral("Fish & Chips < 5");
        QTest::newRow("markup inside a sentence") << QStringLiteral("Sorry <b>bad</b> password");
        QTest::newRow("text before an element") << QStringLiteral("text <x/>");
        QTest::newRow("two roots") << QStringLiteral("<a/><b/>");
    }
    void plainText()
    {
        QFETCH(QString, input);
        const ResultDocument doc = ResultDocument::parse(input);
        QVERIFY(!doc.isError());
        QVERIFY(!doc.isXml());
        QVERIFY(doc.root().isNull());
        QCOMPARE(doc.rootName(), QString());
        QCOMPARE(doc.text(), input);
        QVERIFY(doc.any("x").empty());
    }

    void refused_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::newRow("billion laughs") << billionLaughs();
        QTest::newRow("quadratic blowup") << quadraticBlowup();
        QTest::newRow("external entity") << QByteArray("<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r>&x;</r>");
        QTest::newRow("external dtd") << QByteArray("<!DOCTYPE r SYSTEM \"http://127.0.0.1:1/x.dtd\"><r/>");
        QByteArray deep;
        for (int i = 0; i < ResultDocument::MaxDepth + 10; ++i)
            deep += "<d>";
        for (int i = 0; i < ResultDocument::MaxDepth + 10; ++i)
            deep += "</d>";
        QTest::newRow("deep nesting") << deep;
        QTest::newRow("oversize") << "<r>" + QByteArray(ResultDocument::DefaultMaxBytes, 'x') + "</r>";
    }
    void refused()
    {
        QFETCH(QByteArray, input);
        const ResultDocument doc = ResultDocument::parse(input);
        QVERIFY(doc.isError());
        QVERIFY(!doc.errorString().isEmpty());
        QVERIFY(!doc.isXml());
        QCOMPARE(doc.text(), QString());
        QVERIFY(doc.any("lolz").empty());
    }

    void depthWithinLimitIsAccepted()
    {
        QByteArray nested;
        for (int i = 0; i < 100; ++i)
            nested += "<d>";
        nested += "x";
        for (int i = 0; i < 100; ++i)
            nested += "</d>";
        const ResultDocument doc = ResultDocument::parse(nested);
        QVERIFY(!doc.isError());
        QCOMPARE(doc.text(), QStringLiteral("x"));
    }

    void smallerLimit()
    {
        QVERIFY(ResultDocument::parse(QByteArray("<r>0123456789</r>"), 10).isError());
        QVERIFY(!ResultDocument::parse(QByteArray("<r>0123456789</r>"), 17).isError());
    }

    void childTextsTakesFirstOfEachName()
    {
        const ResultDocument doc = ResultDocument::parse(QStringLiteral(
            "<Product><WebName>Apples</WebName><Item_Code>A1</Item_Code><WebName>Second</WebName><Unknown>u</Unknown></Product>"));
        const QStringList values = doc.root().childTexts(Product::ElementNames);
        QCOMPARE(values.size(), qsizetype(Product::ValueCount));
        QCOMPARE(values.at(0), QStringLiteral("A1"));
        QCOMPARE(values.at(4), QStringLiteral("Apples"));
        QCOMPARE(values.at(1), QString());
    }

    void unicodeText()
    {
        const ResultDocument doc = ResultDocument::parse(QStringLiteral("<r><n>Cr\u00e8me br\u00fbl\u00e9e \U0001F34E</n></r>"));
        QCOMPARE(doc.childText("n"), QStringLiteral("Cr\u00e8me br\u00fbl\u00e9e \U0001F34E"));
    }
};

QTEST_GUILESS_MAIN(TestResultDocument)
#include "tst_resultdocument.moc"
