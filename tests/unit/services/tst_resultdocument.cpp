// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// Access to result documents by element name, and refusal of hostile documents.

#include "services/records.h"
#include "services/resultdocument.h"

#include <QTest>
#include <array>

namespace {
// Keeps the order of the lookup result and adds one entry per element, even for an empty text, so
// a single list comparison checks count, order and content.
QStringList texts(const std::vector<ResultElement> &elements)
{
    QStringList out;
    for (const ResultElement &e : elements)
        out << e.text();
    return out;
}

// Each entity refers ten times to the one before it, so the expanded size grows tenfold per level:
// lol1 is ten copies of "lol", and lol9 is 10^9 copies, or 3,000,000,000 characters. The input
// itself stays under a kilobyte, so a limit on input bytes alone would let it pass.
QByteArray billionLaughs()
{
    QByteArray d = "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">";
    for (int i = 1; i < 10; ++i) {
        // The base entity has no number in its name, so the first level must refer to plain "lol";
        // level 2 then refers to lol1, and so on.
        const QByteArray prev = i == 1 ? QByteArray("&lol;") : "&lol" + QByteArray::number(i - 1) + ';';
        d += "<!ENTITY lol" + QByteArray::number(i) + " \"" + prev.repeated(10) + "\">";
    }
    // The declarations alone expand to nothing; this one reference in the root is what pulls in
    // the whole chain.
    return d + "]><lolz>&lol9;</lolz>";
}

/// Records and fields as the index of a flat document holds them, or as the tree reads them.
QStringList flatView(const ResultDocument &doc)
{
    QStringList out;
    for (const ResultDocument::FlatRecord &r : doc.flatRecords()) {
        out << QString::fromUtf8(r.name().data(), qsizetype(r.name().size()));
        // Fields are looked up through the document, with the record as key. Names and texts come
        // as pointer and length, so the size is always passed on instead of relying on a
        // terminating NUL.
        for (const ResultDocument::FlatField &f : doc.fields(r))
            out << QString::fromUtf8(f.name().data(), qsizetype(f.name().size())) + u'='
                    + QString::fromUtf8(f.text().data(), qsizetype(f.text().size()));
    }
    return out;
}
// Must produce the same line format as flatView, a bare name per record and name=text per field,
// because the two lists are compared directly. It descends exactly two levels below the root;
// anything deeper would only show up merged into a field's text.
QStringList treeView(const ResultDocument &doc)
{
    QStringList out;
    for (const ResultElement &r : doc.root().children()) {
        out << r.name();
        for (const ResultElement &f : r.children())
            out << f.name() + u'=' + f.text();
    }
    return out;
}

// One entity of 4,000 characters referenced 20,000 times gives 80,000,000 characters from roughly
// 64 KB of input. No entity refers to another, so a guard that only watches the nesting of
// entities would not notice it.
QByteArray quadraticBlowup()
{
    return "<!DOCTYPE r [<!ENTITY a \"" + QByteArray(4000, 'a') + "\">]><r>" + QByteArray("&a;").repeated(20000) + "</r>";
}
} // namespace

// Qt Test runs each private slot as a test. A slot with a matching _data slot runs once per row of
// that table, and QFETCH finds the values by column name and type, so both must agree with the
// addColumn calls.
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
        QVERIFY(!doc.isBroken());
        QCOMPARE(doc.rootName(), QStringLiteral("Root"));
        const auto groups = doc.children("CatGroup"); // case-sensitive: catgroup is not one
        QCOMPARE(groups.size(), size_t(2));
        QCOMPARE(groups[0].childText("CatGroupID"), QStringLiteral("3"));
        QCOMPARE(groups[1].childText("CatGroupID"), QStringLiteral("5"));
        // Without a name the count covers every element directly under the root, so Other and the
        // lower-case catgroup are included here.
        QCOMPARE(doc.root().children().size(), size_t(4));
    }

    // A two-name lookup follows a fixed path from the root: B directly inside an A that is
    // directly inside the root. "top" has no A around it and "deep" sits in an A below D, so
    // neither is found, while the matches of both A elements are joined in document order.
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
        // The search goes to any depth and continues inside a match, so the DAYS nested in another
        // DAYS is reported too, after its parent. For that parent childText reads only the direct
        // DAY, giving 2 and not 3.
        for (const ResultElement &e : doc.any("DAYS"))
            days << e.childText("DAY");
        QCOMPARE(days, QStringList({ "1", "2", "3", "4" }));
        // The root itself is not "below the root".
        const ResultDocument self = ResultDocument::parse(QStringLiteral("<DAYS><DAYS>x</DAYS></DAYS>"));
        QCOMPARE(self.any("DAYS").size(), size_t(1));
    }

    // Callers may chain lookups without checking each step: a missing element is a null element,
    // and asking it for a name, a text or children gives empty results again. A present but empty
    // field and an absent one both convert to zero, so the number alone can't tell them apart.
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
        // Even a null element yields one entry per requested name, so callers can index the list
        // by fixed position without checking its size.
        QCOMPARE(none.childTexts(Product::ElementNames).size(), qsizetype(Product::ValueCount));
    }

    void documentText()
    {
        // The text is collected across the nested element, the CDATA section and the decoded
        // reference; the space between the section and the reference is kept.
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
        // The result follows the order of the requested names, not of the document, and D, which
        // has no content, still takes up its place.
        QCOMPARE(doc.root().childTexts(names), QStringList({ "", "tuv", "c", "xyz" }));
        QStringList visited;
        // The visitor gets a direct pointer only when the text is available in one piece; a null
        // pointer means it has to be gathered with child.text(), marked here with a star. The
        // empty D arrives as a non-null pointer with size zero, so null must not be read as "no
        // text". The lambda captures nothing and reaches the list through the context pointer.
        doc.root().visitChildren(
            [](void *context, std::string_view, const char *text, size_t size, const ResultElement &child) {
                *static_cast<QStringList *>(context) << (text ? QString::fromUtf8(text, qsizetype(size)) : u'*' + child.text());
            },
            &visited);
        QCOMPARE(visited, QStringList({ "*xyz", "c", "*tuv", "" }));
    }

    // The broken flag depends on how the input starts, after leading white space: "Sorry
    // <b>bad</b>" contains markup yet counts as a sentence, while the cut <Orders> answer counts
    // as broken despite its line break and spaces.
    void plainText_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("broken"); // begins like markup: a cut or broken answer
        QTest::newRow("sentence") << QStringLiteral("Invalid e-mail address or password.") << false;
        QTest::newRow("ok") << QStringLiteral("OK") << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("ill-formed") << QStringLiteral("<a><b></a>") << true;
        QTest::newRow("ampersand") << QStringLiteral("Fish & Chips < 5") << false;
        QTest::newRow("markup inside a sentence") << QStringLiteral("Sorry <b>bad</b> password") << false;
        QTest::newRow("text before an element") << QStringLiteral("text <x/>") << false;
        QTest::newRow("two roots") << QStringLiteral("<a/><b/>") << true;
        QTest::newRow("one character after the root") << QStringLiteral("<r/>x") << true;
        QTest::newRow("cut in half") << QStringLiteral("\n  <Orders><Product><Item_Code>P10") << true;
    }
    // Input that is not XML is still no error: it comes back unchanged through text(), leading
    // white space included, so a caller can show a plain answer. Only the element lookups stay
    // empty.
    void plainText()
    {
        QFETCH(QString, input);
        QFETCH(bool, broken);
        const ResultDocument doc = ResultDocument::parse(input);
        QVERIFY(!doc.isError());
        QVERIFY(!doc.isXml());
        QCOMPARE(doc.isBroken(), broken);
        QVERIFY(doc.root().isNull());
        QCOMPARE(doc.rootName(), QString());
        QCOMPARE(doc.text(), input);
        QVERIFY(doc.any("x").empty());
    }

    // These inputs must end in an error and not fall back to plain text. The depth and size rows
    // are built from the limits of ResultDocument, so they stay beyond them when the constants
    // change.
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
        // The content alone fills the default limit, and the seven bytes of the two tags push the
        // document over it.
        QTest::newRow("oversize") << "<r>" + QByteArray(ResultDocument::DefaultMaxBytes, 'x') + "</r>";
    }
    void refused()
    {
        QFETCH(QByteArray, input);
        const ResultDocument doc = ResultDocument::parse(input);
        QVERIFY(doc.isError());
        QVERIFY(doc.isBroken());
        QVERIFY(!doc.errorString().isEmpty());
        QVERIFY(!doc.isXml());
        // Unlike ill-formed input, a refused document does not hand its raw input back as text, so
        // nothing of it can reach a caller that only reads text().
        QCOMPARE(doc.text(), QString());
        QVERIFY(doc.any("lolz").empty());
    }

    // The counterpart to the deep nesting row: ordinary nesting must still be read. The 100 levels
    // are a literal and not tied to MaxDepth, so lowering that limit far enough makes this test
    // fail.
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

    // The limit counts the bytes of the whole document, tags included, and is inclusive: three for
    // the start tag, ten digits and four for the end tag make 17. With a limit of 10 it is refused
    // although its text would fit.
    void smallerLimit()
    {
        QVERIFY(ResultDocument::parse(QByteArray("<r>0123456789</r>"), 10).isError());
        QVERIFY(!ResultDocument::parse(QByteArray("<r>0123456789</r>"), 17).isError());
    }

    // Values land at the position of their name in Product::ElementNames, whatever the order in
    // the document: Item_Code comes second here but fills position 0. A repeated WebName does not
    // overwrite the first, an absent name leaves an empty string, and Unknown is dropped.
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

    // Flat means a root, records and text-only fields in a narrow subset of XML. The rows with
    // flat false and xml true are the fallback: the index declines them, and the tree reads them
    // instead. Accepting a new construct in the index means changing its row here, which also
    // turns on the comparison with the tree.
    void flatDocuments_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<bool>("flat");
        QTest::addColumn<bool>("xml");
        QTest::newRow("empty root") << QByteArray("<r/>") << true << true;
        QTest::newRow("empty records") << QByteArray("<r><P/><P></P></r>") << true << true;
        QTest::newRow("declaration and white space")
            << QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<r>\n <P>\n  <A>x</A>\n  <B/>\n  <C></C>\n"
                          "  <D> \t</D>\n  <E> y </E>\n </P>\n</r>\n")
            << true << true;
        // Uses all five references predefined by XML; numeric and unknown ones, in rows further
        // down, are left to the tree.
        QTest::newRow("references") << QByteArray("<r><P><A>a &amp; b &lt;br /&gt; &quot;q&quot; &apos;s</A></P></r>")
                                    << true << true;
        QTest::newRow("accents, > and ]]>") << QByteArray("<r><P><A>cr\xc3\xa8me > ]]></A></P></r>") << true << true;
        QTest::newRow("qualified names") << QByteArray("<ns:r><ns:P><x.y-z_1>1</x.y-z_1></ns:P></ns:r>") << true << true;
        QTest::newRow("attribute") << QByteArray("<r a=\"1\"><P/></r>") << false << true;
        QTest::newRow("comment") << QByteArray("<r><P><A>x</A><!-- c --></P></r>") << false << true;
        QTest::newRow("cdata") << QByteArray("<r><P><A><![CDATA[x]]></A></P></r>") << false << true;
        QTest::newRow("processing instruction") << QByteArray("<?pi x?><r/>") << false << true;
        // The explicit length is needed because a QByteArray built from the bare literal would
        // stop at the embedded NUL; sizeof also counts the terminator, hence the minus one.
        QTest::newRow("NUL in the declaration")
            << QByteArray("<?xml a\0?><r/>", sizeof("<?xml a\0?><r/>") - 1) << false << false;
        QTest::newRow("character reference") << QByteArray("<r><P><A>&#32;</A></P></r>") << false << true;
        QTest::newRow("unknown entity") << QByteArray("<r><P><A>&nbsp;</A></P></r>") << false << true;
        // XML turns a carriage return and line feed into a single line feed, so the text a reader
        // must return differs from the raw bytes.
        QTest::newRow("carriage return") << QByteArray("<r><P><A>a\r\nb</A></P></r>") << false << true;
        QTest::newRow("deeper") << QByteArray("<r><P><A><B/></A></P></r>") << false << true;
        QTest::newRow("mixed record") << QByteArray("<r><P>t<A/></P></r>") << false << true;
        // A child of the root that holds text directly has no fields to index, whereas an empty
        // record, as in the second row, is still flat.
        QTest::newRow("leaf record") << QByteArray("<r><code>1</code></r>") << false << true;
        QTest::newRow("space in end tag") << QByteArray("<r></r >") << false << true;
        QTest::newRow("other name characters") << QByteArray("<r><P><\xc3\xa9>1</\xc3\xa9></P></r>") << false << true;
        QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf<r/>") << false << true;
        QTest::newRow("mismatched end") << QByteArray("<r><P><A>x</B></P></r>") << false << false;
        QTest::newRow("unclosed") << QByteArray("<r><P><A>x</A></P>") << false << false;
        QTest::newRow("NUL in text") << QByteArray("<r><P><A>x\0y</A></P></r>", sizeof("<r><P><A>x\0y</A></P></r>") - 1) << false << false;
        QTest::newRow("text after the root") << QByteArray("<r/>x") << false << false;
        QTest::newRow("two roots") << QByteArray("<r/><r/>") << false << false;
        QTest::newRow("plain text") << QByteArray("OK") << false << false;
        // Even a document type without any entity keeps the input from being read as XML.
        QTest::newRow("document type") << QByteArray("<!DOCTYPE r><r/>") << false << false;
    }
    void flatDocuments()
    {
        // The index reads every document it accepts exactly as the tree does; the tree is
        // still there for the general accessors.
        QFETCH(QByteArray, input);
        QFETCH(bool, flat);
        QFETCH(bool, xml);
        const ResultDocument doc = ResultDocument::parse(input);
        QCOMPARE(doc.isFlat(), flat);
        QCOMPARE(doc.isXml(), xml);
        // An empty index has two meanings: the document is not flat, or it is flat and its root
        // has no children. Callers need isFlat() to tell them apart.
        QCOMPARE(doc.flatRecords().empty(), !flat || doc.root().children().empty());
        if (flat) {
            QCOMPARE(flatView(doc), treeView(doc));
            // The comment keeps the tree as it is and the document out of the index.
            const ResultDocument tree = ResultDocument::parse(input + "<!-- -->");
            QVERIFY(!tree.isFlat());
            QCOMPARE(treeView(tree), treeView(doc));
            QCOMPARE(doc.text(), tree.text());
        }
    }

    void flatDocumentOutlivesItsInput()
    {
        ResultDocument doc;
        {
            QByteArray input("<r><P><A>a &amp; b</A><B>c</B></P></r>");
            doc = ResultDocument::parse(input);
            input.fill('x'); // the caller's copy changes: the document keeps its own
        }
        // The move comes before the first read, so the records and fields must stay valid when the
        // document changes its place in memory.
        ResultDocument moved = std::move(doc);
        QVERIFY(moved.isFlat());
        QCOMPARE(flatView(moved), QStringList({ "P", "A=a & b", "B=c" }));
        // The order of these checks matters: the index is read once before this general lookup and
        // once after it, and the field with the &amp; reference must come out decoded the same way
        // both times.
        QCOMPARE(moved.any("B").front().text(), QStringLiteral("c"));
        QCOMPARE(flatView(moved), QStringList({ "P", "A=a & b", "B=c" })); // the tree did not touch it
    }

    // The last character lies outside the basic plane: two UTF-16 units in the QString but four
    // bytes in UTF-8, so it would come back damaged if either conversion worked unit by unit.
    void unicodeText()
    {
        const ResultDocument doc = ResultDocument::parse(QStringLiteral("<r><n>Cr\u00e8me br\u00fbl\u00e9e \U0001F34E</n></r>"));
        QCOMPARE(doc.childText("n"), QStringLiteral("Cr\u00e8me br\u00fbl\u00e9e \U0001F34E"));
    }
};

// Runs the tests with a QCoreApplication only, so no display is needed. The moc include after it
// is required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestResultDocument)
#include "tst_resultdocument.moc"
