// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "app/settings.h"
#include "app/zeltomobile.h"
#include "platform/privatestorage.h"

#include <QCommandLineParser>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Checks how application settings are put together from built-in defaults, an INI file and command
// line options, and how bad values are reported. Most tests follow one path: writeIni() puts a
// small file in the shared temporary directory, Settings::fromArguments() or loadFile() reads it,
// and the result is compared field by field or through accessors such as callTimeoutMs(). Several
// tests feed the same value through the file and the option forms, since these must agree. Two
// tests go on to build a ZELTO_Mobile from the settings, to see that they reach the session's
// addresses and the private storage directory.
class tst_Settings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    // Qt Test runs this after each test function and each data row. The storage directory outlives
    // a single session object, so the one set in storageDirectory() would otherwise carry over
    // into whatever runs next.
    void cleanup() { PrivateStorage::setDirectory(QString()); }
    void defaults();
    void fileThenOptions();
    void commandLineForms_data();
    void commandLineForms();
    void callTimeout_data();
    void callTimeout();
    void appearance_data();
    void appearance();
    void unreadableFile();
    void unknownSet();
    void offices();
    void valuesReadBackExactly_data();
    void valuesReadBackExactly();
    void parserAcceptsOptions();
    void storageDirectory();

private:
    QString writeIni(const QByteArray &content);
    // Shared by all tests and deleted together with the test object, so files written by one test
    // are still there for the next.
    QTemporaryDir m_dir;
};

void tst_Settings::initTestCase()
{
    // Keeps standard locations apart from the real ones of the user who runs the tests.
    QStandardPaths::setTestModeEnabled(true);
    // A failure here makes Qt Test skip the test functions, none of which could write its file
    // without the directory.
    QVERIFY(m_dir.isValid());
}

// The file name is fixed and the content truncated, so each call replaces the file before it: load
// the settings before writing again. The QFile closes as it goes out of scope, which flushes the
// content before the caller opens the path. If the file can't be opened, the returned path is
// empty.
QString tst_Settings::writeIni(const QByteArray &content)
{
    const QString path = m_dir.filePath(QStringLiteral("zelto.ini"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    f.write(content);
    return path;
}

void tst_Settings::defaults()
{
    const Settings s;
    QCOMPARE(s.canServer, QStringLiteral("can.zelto.example"));
    QCOMPARE(s.usServer, QStringLiteral("us.zelto.example"));
    QVERIFY(s.produce.isEmpty());
    QVERIFY(s.grocery.isEmpty());
    QVERIFY(s.httpPort.isEmpty());
    QVERIFY(s.httpsPort.isEmpty());
    QVERIFY(s.analyticsUrl.isEmpty());
    // This count changes with every key added or removed, so it has to be updated along with the
    // settings.
    QCOMPARE(s.keys().size(), 17);
    QVERIFY(s.language.isEmpty());
    QCOMPARE(s.themeChoice(), QStringLiteral("system"));
    QCOMPARE(s.fontScaleValue(), 0.0); // the system's size
    QCOMPARE(s.callTimeout, QStringLiteral("30"));
    QCOMPARE(s.callTimeoutMs(), 30000);
    QCOMPARE(s.offices.size(), 6);
}

void tst_Settings::fileThenOptions()
{
    // Each value shows one case: httpPort and grocery are also given as options, while produce and
    // the two servers come from the file alone.
    const QString path = writeIni("[General]\ncanServer=127.0.0.1\nusServer=127.0.0.2\nhttpPort=8080\n"
                                  "produce=file-produce\ngrocery=file-grocery\n");
    QString error;
    // The httpPort option stands before --settings on purpose. If arguments were simply applied
    // from left to right, the file's 8080 would overwrite 9090.
    const Settings s = Settings::fromArguments(
        { "zelto", "--set", "httpPort=9090", "--settings", path, "--grocery=cli-grocery" }, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(s.canServer, QStringLiteral("127.0.0.1"));
    QCOMPARE(s.usServer, QStringLiteral("127.0.0.2"));
    QCOMPARE(s.produce, QStringLiteral("file-produce"));
    QCOMPARE(s.grocery, QStringLiteral("cli-grocery")); // options win over the file
    QCOMPARE(s.httpPort, QStringLiteral("9090"));       // whatever their place on the line

    ZELTO_Mobile session(s);
    QCOMPARE(session.produce, QStringLiteral("file-produce"));
    // The port appears in the address because httpPort was given. The https address below has
    // none, as httpsPort is set neither in the file nor by an option.
    QCOMPARE(session.wsdlGetProducts, QStringLiteral("http://127.0.0.1:9090/api/GetProductsLtd.cfc?wsdl"));
    QCOMPARE(session.wsdlUpdatePay, QStringLiteral("https://127.0.0.1/api/UpdatePay.cfc?wsdl"));
}

void tst_Settings::commandLineForms_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("--set") << QStringList{ "--set", "usServer=u.test" } << "usServer" << "u.test";
    QTest::newRow("--set=") << QStringList{ "--set=usServer=u.test" } << "usServer" << "u.test";
    QTest::newRow("--key=") << QStringList{ "--httpsPort=8443" } << "httpsPort" << "8443";
    QTest::newRow("--key value") << QStringList{ "--probeUrl", "http://p.test/" } << "probeUrl" << "http://p.test/";
    // Only the first equals sign after --set separates key from value; the one in the query
    // belongs to the value.
    QTest::newRow("value with =") << QStringList{ "--set", "analyticsUrl=http://a.test/?x=1" } << "analyticsUrl"
                                  << "http://a.test/?x=1";
    // An option that is no setting must neither raise an error nor upset the reading of those
    // after it, because the same command line serves other parts of the program.
    QTest::newRow("other options left alone") << QStringList{ "--flow", "f.yaml", "--canServer=c.test" }
                                              << "canServer" << "c.test";
}

void tst_Settings::commandLineForms()
{
    QFETCH(QStringList, args);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QString error;
    const Settings s = Settings::fromArguments(args, &error);
    QVERIFY(error.isEmpty());
    QCOMPARE(s.value(key), value);
}

void tst_Settings::callTimeout_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("ms"); // 0: refused
    QTest::newRow("whole seconds") << "45" << 45000;
    QTest::newRow("fraction") << "2.5" << 2500;
    QTest::newRow("short") << "0.3" << 300;
    // The upper limit is inclusive: 86400 s gives 86400000 ms, which still fits an int. One second
    // more is refused below.
    QTest::newRow("a day") << "86400" << 86400000;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("negative") << "-1" << 0;
    QTest::newRow("not a number") << "soon" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("more than a day") << "86401" << 0;
    QTest::newRow("infinite") << "inf" << 0;
}

void tst_Settings::callTimeout()
{
    QFETCH(QString, value);
    QFETCH(int, ms);
    const QString path = writeIni("[General]\ncallTimeout=" + value.toUtf8() + "\n");
    // The same value comes by the file, by its own option and by --set. In the row with -1, the
    // argument after --callTimeout starts with a dash and must still be taken as its value.
    for (const QStringList &args : { QStringList { "--settings", path }, QStringList { "--callTimeout", value },
                                     QStringList { "--set", "callTimeout=" + value } }) {
        QString error;
        const Settings s = Settings::fromArguments(args, &error);
        // The text is kept as given even when it is refused; only the converted value falls to 0.
        QCOMPARE(s.callTimeout, value);
        QCOMPARE(s.callTimeoutMs(), ms);
        // A value that is no limit is an error, never a call without a limit.
        QCOMPARE(error.contains(QStringLiteral("callTimeout")), ms == 0);
    }
}

// Each row sets one key, and the column of the other key holds its default: "system" for the
// theme, 0 for the scale. The accepted scales run from 0.75 to 3, both included.
void tst_Settings::appearance_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("theme");    // themeChoice(); empty: refused
    QTest::addColumn<double>("fontScale"); // fontScaleValue(); -1: refused
    QTest::newRow("system") << "theme" << "system" << "system" << 0.0;
    QTest::newRow("light") << "theme" << "light" << "light" << 0.0;
    QTest::newRow("dark") << "theme" << "dark" << "dark" << 0.0;
    QTest::newRow("unknown theme") << "theme" << "night" << "" << 0.0;
    QTest::newRow("empty theme") << "theme" << "" << "" << 0.0;
    QTest::newRow("scale 2") << "fontScale" << "2" << "system" << 2.0;
    QTest::newRow("scale 1.25") << "fontScale" << "1.25" << "system" << 1.25;
    QTest::newRow("smallest") << "fontScale" << "0.75" << "system" << 0.75;
    QTest::newRow("largest") << "fontScale" << "3" << "system" << 3.0;
    QTest::newRow("too small") << "fontScale" << "0.5" << "system" << -1.0;
    QTest::newRow("too large") << "fontScale" << "3.5" << "system" << -1.0;
    QTest::newRow("not a number") << "fontScale" << "big" << "system" << -1.0;
    QTest::newRow("empty: the system's") << "fontScale" << "" << "system" << 0.0;
}

void tst_Settings::appearance()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, theme);
    QFETCH(double, fontScale);
    const QString path = writeIni("[General]\n" + key.toUtf8() + "=" + value.toUtf8() + "\n");
    for (const QStringList &args : { QStringList { "--settings", path }, QStringList { "--" + key, value },
                                     QStringList { "--set", key + "=" + value } }) {
        QString error;
        const Settings s = Settings::fromArguments(args, &error);
        QCOMPARE(s.value(key), value);
        QCOMPARE(s.themeChoice(), theme);
        QCOMPARE(s.fontScaleValue(), fontScale);
        // The error has to name the key exactly when its value is refused. For a fontScale of 0.5
        // the theme stays "system" and the scale reads -1, so the message must contain
        // "fontScale"; for 1.25 it must not.
        QCOMPARE(error.contains(key), theme.isEmpty() || fontScale < 0);
    }
}

void tst_Settings::unreadableFile()
{
    QString error;
    const Settings s = Settings::fromArguments({ "--settings", m_dir.filePath(QStringLiteral("missing.ini")) }, &error);
    QVERIFY(!error.isEmpty());
    // A file that can't be read leaves the defaults in place, besides reporting the error.
    QCOMPARE(s.canServer, Settings().canServer);
}

void tst_Settings::unknownSet()
{
    QString error;
    const Settings s = Settings::fromArguments({ "--set", "password=secret" }, &error);
    // An unknown key is reported and not stored, so reading it back gives nothing.
    QCOMPARE(s.value(QStringLiteral("password")), QString());
    QVERIFY(error.contains(QStringLiteral("unknown setting")));
}

void tst_Settings::offices()
{
    // The number before the backslash is the location. The entries for 4 are split around the
    // default one on purpose: they belong together by number, not by their order in the file.
    const QString path = writeIni("[General]\nproduce=\"p,q;r\"\n"
                                  "[offices]\n4\\name=Calgary Office\n4\\tollFree=\ndefault\\name=Head Office\n"
                                  "4\\city=Calgary, AB T2P 1A1\n");
    Settings s;
    QVERIFY(s.loadFile(path));
    QCOMPARE(s.officeForLocation(4).name, QStringLiteral("Calgary Office"));
    // Values with commas: QSettings' INI format reads them as lists.
    QCOMPARE(s.officeForLocation(4).city, QStringLiteral("Calgary, AB T2P 1A1"));
    QCOMPARE(s.produce, QStringLiteral("p,q;r"));
    QVERIFY(s.officeForLocation(4).tollFree.isEmpty());
    // Locations 7 and 0 have no entry in this file and take the default one. Location 1 has none
    // either, but keeps its built-in office, the first in the list.
    QCOMPARE(s.officeForLocation(7).name, QStringLiteral("Head Office"));
    QCOMPARE(s.officeForLocation(0).name, QStringLiteral("Head Office"));
    QCOMPARE(s.officeForLocation(1).name, Settings().offices.at(0).name);
    QVERIFY(s.officeForLocation(1).phone.startsWith(QStringLiteral("Phone: ")));
}

void tst_Settings::valuesReadBackExactly_data()
{
    QTest::addColumn<QByteArray>("written"); // after "produce=" in the file
    QTest::addColumn<QString>("value");      // what it reads as; the options carry this text
    QTest::newRow("comma") << QByteArray("a,b") << "a,b";
    QTest::newRow("comma and blank") << QByteArray("Calgary, AB T2P 1A1") << "Calgary, AB T2P 1A1";
    QTest::newRow("blank before comma") << QByteArray("a ,b") << "a ,b";
    QTest::newRow("empty parts") << QByteArray("a,,b,") << "a,,b,";
    QTest::newRow("semicolon") << QByteArray("p;q") << "p;q";
    QTest::newRow("equals signs") << QByteArray("k=v=w") << "k=v=w";
    QTest::newRow("address with query") << QByteArray("http://a.test/t?x=1,2;y=3") << "http://a.test/t?x=1,2;y=3";
    QTest::newRow("quotes inside") << QByteArray("say \"hi\", then") << "say \"hi\", then";
    QTest::newRow("leading quote only") << QByteArray("\"half") << "\"half";
    // Begins and ends with a quote without being one quoted string, so the outer quotes must stay.
    QTest::newRow("two quoted strings") << QByteArray("\"a\" and \"b\"") << "\"a\" and \"b\"";
    QTest::newRow("blanks inside") << QByteArray("a   b") << "a   b";
    QTest::newRow("blanks around") << QByteArray("  a b\t ") << "a b";
    // Quotes around the whole value are removed and protect the blanks inside them, which the row
    // above loses.
    QTest::newRow("quoted blanks") << QByteArray("\"  a, b  \"") << "  a, b  ";
    // The file holds "q\"t\\" and the value is q"t\, so escapes are resolved inside a quoted
    // value. The next row shows that backslashes in an unquoted value stay as they are.
    QTest::newRow("quoted with escapes") << QByteArray("\"q\\\"t\\\\\"") << "q\"t\\";
    QTest::newRow("backslashes") << QByteArray("C:\\certs\\new\\ca.pem") << "C:\\certs\\new\\ca.pem";
    // Neither a comment sign nor QSettings' own @ByteArray notation has a special meaning within a
    // value.
    QTest::newRow("hash and at sign") << QByteArray("a#b @ByteArray(z)") << "a#b @ByteArray(z)";
    QTest::newRow("percent") << QByteArray("100%20") << "100%20";
    QTest::newRow("non-ascii") << QByteArray("caf\xc3\xa9, cr\xc3\xa8me") << QStringLiteral("caf\u00e9, cr\u00e8me");
    QTest::newRow("empty") << QByteArray("") << "";
}

void tst_Settings::valuesReadBackExactly()
{
    QFETCH(QByteArray, written);
    QFETCH(QString, value);
    // The three lines differ on purpose: one ends in a carriage return and newline, one has blanks
    // around the equals sign, and one lies in the offices group. None of this may show up in the
    // value.
    const QString path = writeIni("[General]\nproduce=" + written + "\r\ngrocery = " + written + "\n[offices]\n4\\city=" + written
                                  + "\n");
    QString error;
    Settings file = Settings::fromArguments({ "--settings", path }, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(file.produce, value);
    QCOMPARE(file.grocery, value);
    QCOMPARE(file.officeForLocation(4).city, value);

    // Options carry the value itself, without the file's quoting or trimming: "  a, b  " must come
    // back with its blanks.
    const QList<QStringList> forms { { "--set", "produce=" + value }, { "--set=produce=" + value },
                                     { "--produce=" + value }, { "--produce", value } };
    for (const QStringList &args : forms) {
        const Settings s = Settings::fromArguments(args, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(s.produce, value);
    }
}

void tst_Settings::parserAcceptsOptions()
{
    QCommandLineParser parser;
    Settings::addCommandLineOptions(parser);
    // QCommandLineParser::parse() fails on an option it doesn't know, so the program's own options
    // have to be declared beside those of the settings.
    parser.addOption({ QStringLiteral("flow"), QStringLiteral("flow"), QStringLiteral("file") });
    QVERIFY(parser.parse({ "zelto", "--settings", "x.ini", "--set", "canServer=c", "--httpPort=1", "--storage", "/tmp/s",
                           "--flow", "f.yaml" }));
    QCOMPARE(parser.value(QStringLiteral("httpPort")), QStringLiteral("1"));
}

void tst_Settings::storageDirectory()
{
    const QString dir = m_dir.filePath(QStringLiteral("storage"));
    // The error pointer is optional and left out here.
    const Settings s = Settings::fromArguments({ "--storage", dir });
    QCOMPARE(s.storageDirectory, dir);
    ZELTO_Mobile session(s);
    QCOMPARE(PrivateStorage::directory(), dir);
}

// Provides a main() with a QCoreApplication, so no display is needed. The moc file is included
// below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_Settings)
#include "tst_settings.moc"
