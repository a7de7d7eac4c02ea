// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// The favourites store: a file per customer that names its customer, written whole or not
// at all, an unreadable file set aside with a message, another customer's never shown.
#include "app/favourites.h"
#include "app/language.h"
#include "app/zeltomobile.h"
#include "platform/privatestorage.h"
#include "testhelpers.h"

#include <QDir>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

using namespace TestHelpers;

// Storage is process-wide and every test row starts on an empty folder, so no row depends on files
// another one left. Parsing and file naming are checked as plain functions against tables. The
// other tests build a Favourites on a ZELTO_Mobile, switch customers through setUser(), and then
// compare three things that have to agree: the list in memory, the signals sent, and the files on
// disk.
class TestFavourites : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_storage;

    // Hidden files are listed too, so a leftover temporary or dot file would break the exact
    // comparisons below. Sorting by name gives them a fixed order.
    [[nodiscard]] QStringList files() const
    {
        return QDir(m_storage->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init()
    {
        // Runs before each data row as well. Assigning the new folder destroys the previous
        // QTemporaryDir, which deletes its folder and files.
        m_storage = std::make_unique<QTemporaryDir>();
        PrivateStorage::setDirectory(m_storage->path());
    }
    // Runs after a failed test as well, so a directory set halfway through one, such as the
    // blocked one in failedWriteChangesNothing(), is not carried into the next.
    void cleanup() { PrivateStorage::setDirectory(QString()); }

    void parse_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QStringList>("codes");
        const QStringList two {QStringLiteral("P1"), QStringLiteral("P2")};
        // A round trip through document() and parse(). A bare & would make the XML malformed, so
        // this row fails on an unescaped name even though only the codes are compared.
        QTest::newRow("own") << Favourites::document({{"P1", "Apples"}, {"P2", "Milk & \"Cream\""}}, "C100") << true << two;
        QTest::newRow("empty list") << Favourites::document({}, "C100") << true << QStringList();
        // The second P1 is dropped and the first keeps its place, which gives P1, P2. An element
        // that is not known inside a product is passed over and does not spoil the file.
        QTest::newRow("one code once")
            << QByteArray("<favourites><customer>C100</customer><product><code>P1</code></product>"
                          "<product><code>P1</code></product><product><code>P2</code><extra/></product></favourites>")
            << true << two;
        QTest::newRow("another customer's") << Favourites::document({{"P1", "Apples"}}, "C200") << false << QStringList();
        // Without a customer the file is refused, not taken to belong to whoever asks.
        QTest::newRow("no customer") << QByteArray("<favourites><product><code>P1</code></product></favourites>") << false
                                     << QStringList();
        // The entry itself is still whole here and only the end of the document is gone. Even so,
        // no partial list comes back.
        QTest::newRow("cut off") << Favourites::document({{"P1", "Apples"}}, "C100").chopped(8) << false << QStringList();
        QTest::newRow("not xml") << QByteArray("\x89PNG\r\n\x1a\n garbage") << false << QStringList();
        // No bytes at all is unreadable, unlike the "empty list" row, where a whole document says
        // that there are no favourites.
        QTest::newRow("empty file") << QByteArray() << false << QStringList();
        // The customer matches, so it is the root element alone that gets this one refused.
        QTest::newRow("another document") << QByteArray("<cart><customer>C100</customer></cart>") << false << QStringList();
        // Well-formed, and &a; would expand to P1, but a document type is refused whatever it
        // declares.
        QTest::newRow("document type")
            << QByteArray("<!DOCTYPE favourites [<!ENTITY a \"P1\">]><favourites><customer>C100</customer>"
                          "<product><code>&a;</code></product></favourites>")
            << false << QStringList();
        // The blanks alone are one byte over the limit, so the row holds whatever length
        // document() adds.
        QTest::newRow("too large") << QByteArray(Favourites::MaxFileBytes + 1, ' ') + Favourites::document({}, "C100")
                                   << false << QStringList();
    }
    void parse()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, readable);
        QFETCH(QStringList, codes);
        // An absent result means unreadable and an empty list means no favourites. The two are
        // compared apart, since an unreadable row also has no codes.
        const auto entries = Favourites::parse(content, QStringLiteral("C100"));
        QCOMPARE(entries.has_value(), readable);
        if (!entries)
            return;
        QStringList got;
        for (const Favourites::Entry &e : *entries)
            got.append(e.code);
        QCOMPARE(got, codes);
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("file");
        QTest::newRow("plain") << "ZC1001" << "favourites-ZC1001.xml";
        // Each character that is not allowed becomes ~ and its four hex digits: "." is 002e and
        // "/" is 002f, so no separator or parent folder is left in the name.
        QTest::newRow("a path is no path") << "../x" << "favourites-~002e~002e~002fx.xml";
        QTest::newRow("nobody") << "" << "";
    }
    void fileNames()
    {
        QFETCH(QString, customer);
        QFETCH(QString, file);
        QCOMPARE(Favourites::fileNameFor(customer), file);
        // The escaped name also has to be one that PrivateStorage gives a path for. Nobody has no
        // file name, so there is nothing to ask.
        if (!file.isEmpty())
            QVERIFY(!PrivateStorage::filePath(file).isEmpty());
    }

    void keptPerCustomer()
    {
        {
            // The inner block destroys this app and its store before the second pair is built, so
            // what that pair shows can only come from the files.
            ZELTO_Mobile app;
            Favourites favourites(app);
            QVERIFY(!favourites.setFavourite("P1", "Apples", true)); // nobody signed in
            QCOMPARE(favourites.count(), 0);
            app.setUser(customer("C100"));
            QVERIFY(favourites.setFavourite("P1", "Apples", true));
            // toggle() adds a code that is not in the list and, further down, removes P1, which
            // is. Codes stay in the order they were added.
            QVERIFY(favourites.toggle("P2", "Milk"));
            QCOMPARE(favourites.codes(), QStringList({"P1", "P2"}));
            // Another customer on the device sees none of them, and keeps their own.
            app.setUser(customer("C200"));
            QCOMPARE(favourites.count(), 0);
            QVERIFY(!favourites.isFavourite("P1"));
            QVERIFY(favourites.setFavourite("P3", "Bread", true));
            app.setUser(customer("C100"));
            QCOMPARE(favourites.codes(), QStringList({"P1", "P2"}));
            QVERIFY(favourites.toggle("P1", "Apples"));
            QCOMPARE(favourites.codes(), QStringList({"P2"}));
            // Signing out empties the list shown but leaves the files, as the check after this
            // block proves.
            app.setUser({});
            QCOMPARE(favourites.count(), 0);
        }
        // A new run reads them back; the files are whole documents, nothing else is left.
        QCOMPARE(files(), QStringList({"favourites-C100.xml", "favourites-C200.xml"}));
        ZELTO_Mobile app;
        // Here the user is set before the store exists, so the constructor has to load the list.
        // Above, the store was there first and followed setUser().
        app.setUser(customer("C200"));
        Favourites favourites(app);
        QCOMPARE(favourites.codes(), QStringList({"P3"}));
        QVERIFY(favourites.message().isEmpty());
    }

    void unreadableSetAside_data()
    {
        QTest::addColumn<QByteArray>("content");
        // The length is given because the first byte is zero, where a plain C string would end: 2
        // bytes and 14 characters make 16.
        QTest::newRow("garbage") << QByteArray("\x00\x01not a document", 16);
        QTest::newRow("cut off") << Favourites::document({{"P1", "Apples"}}, "C100").left(30);
        // A file that names another customer (copied over, restored from a backup): never shown.
        QTest::newRow("another customer's") << Favourites::document({{"P9", "Secret"}}, "C200");
    }
    void unreadableSetAside()
    {
        QFETCH(QByteArray, content);
        // Has to be in place before setUser(), which is what makes the store read it.
        QVERIFY(PrivateStorage::write("favourites-C100.xml", content));
        ZELTO_Mobile app;
        Favourites favourites(app);
        QSignalSpy message(&favourites, &Favourites::messageChanged);
        app.setUser(customer("C100"));
        QCOMPARE(favourites.count(), 0);
        QVERIFY(!favourites.isFavourite("P9"));
        QVERIFY(!favourites.message().isEmpty());
        QCOMPARE(message.count(), 1);
        // Set aside, not lost, and out of the way of the next write.
        const QStringList all = files();
        QCOMPARE(all.size(), 1);
        QVERIFY2(all.at(0).startsWith("favourites-C100.xml.unreadable-"), qPrintable(all.at(0)));
        // The bytes are kept as they were under the new name.
        QCOMPARE(PrivateStorage::read(all.at(0)).value_or(QByteArray()), content);
        QVERIFY(favourites.setFavourite("P1", "Apples", true));
        QVERIFY(Favourites::parse(PrivateStorage::read("favourites-C100.xml").value_or(QByteArray()), "C100"));
        // Still unread when another language is picked: told in that one.
        std::unique_ptr<QTranslator> french = Language::apply("fr");
        QVERIFY(french);
        // The test announces the change itself. The message is then made again in French, which
        // counts as one more messageChanged.
        Q_EMIT LanguageEvents::instance()->changed();
        QCOMPARE(message.count(), 2);
        QVERIFY2(favourites.message().startsWith(QStringLiteral("Vos favoris")), qPrintable(favourites.message()));
        (void)Language::apply("en");
        // The French translator is gone before the announcement, so the message is made again from
        // the English text.
        french.reset();
        Q_EMIT LanguageEvents::instance()->changed();
        QVERIFY(favourites.message().startsWith(QStringLiteral("Your favourites")));
        favourites.clearMessage();
        QVERIFY(favourites.message().isEmpty());
    }

    void failedWriteChangesNothing()
    {
        ZELTO_Mobile app;
        app.setUser(customer("C100"));
        Favourites favourites(app);
        QVERIFY(favourites.setFavourite("P1", "Apples", true));
        const QByteArray before = PrivateStorage::read("favourites-C100.xml").value_or(QByteArray());
        // Storage that cannot be written: a file stands where its folder should be.
        const QString blocked = m_storage->filePath("blocked");
        QVERIFY(PrivateStorage::write("blocked", "x"));
        // A folder cannot be created below a regular file, whatever rights the test runs with, so
        // the write fails for an administrator too.
        PrivateStorage::setDirectory(blocked + "/inner");
        // Watched from here on, so the successful change above is not counted.
        QSignalSpy changed(&favourites, &Favourites::changed);
        QVERIFY(!favourites.setFavourite("P2", "Milk", true));
        QCOMPARE(favourites.codes(), QStringList({"P1"}));
        QCOMPARE(changed.count(), 0);
        PrivateStorage::setDirectory(m_storage->path());
        QCOMPARE(PrivateStorage::read("favourites-C100.xml").value_or(QByteArray()), before);
    }
};

// A QCoreApplication is enough: no display is needed.
QTEST_GUILESS_MAIN(TestFavourites)
#include "tst_favourites.moc"
