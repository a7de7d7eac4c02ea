// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// The zelto-soap command against the stand-in service.

#include "servicerun.h"

#include <QProcess>
#include <QTemporaryFile>
#include <QTest>

// Runs the command-line tool as a child process against a service that is started once for the
// class, and judges it by exit code, standard output and standard error. The tests build their
// arguments from addresses and credentials held by m_run, so the service has to be up before they
// or their data rows are evaluated. Success means code 0 with the reply on standard output;
// failure means code 1 with the reason on standard error.
class TestSoapTool : public QObject
{
    Q_OBJECT
    ServiceRun m_run;

    struct Result
    {
        int exitCode = -1;
        QString out;
        QString err;
    };

    Result run(const QStringList &args)
    {
        QProcess p;
        p.start(QStringLiteral(ZELTO_SOAP_BIN), args);
        if (!p.waitForFinished(60000))
            p.kill();
        // A crashed process is reported as -1, which matches neither the 0 nor the 1 the tests
        // expect.
        return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
                 QString::fromUtf8(p.readAllStandardError()) };
    }

private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_run.start(&error), qPrintable(error));
    }

    void plainCall()
    {
        const Result r = run({ m_run.address(m_run.canServer, false, QStringLiteral("/api/GetAbout.cfc?wsdl")),
                               QStringLiteral("GetAbout"), m_run.produce, m_run.grocery });
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.contains(QLatin1String("<AboutZelto>")), qPrintable(r.out + r.err));
    }

    void httpsWithSettingsAndFileArgument()
    {
        QTemporaryFile password;
        QVERIFY(password.open());
        password.write("demo-pass-1");
        // Closing flushes the buffered bytes for the child process to read; the file itself stays
        // on disk until the object goes out of scope.
        password.close();
        // The password travels as '@' plus a file name, and -1080 must be taken as a parameter
        // despite its leading dash.
        const Result r = run({ QStringLiteral("--settings"), m_run.clientIni(), QStringLiteral("--post-to-wsdl"),
                               m_run.address(m_run.canServer, true, QStringLiteral("/api/GetInfoDeviceDays.cfc?wsdl")),
                               QStringLiteral("GetInfoDeviceDays"), m_run.produce, m_run.grocery,
                               QStringLiteral("demo@zelto.example"), QLatin1Char('@') + password.fileName(),
                               QStringLiteral("1.1.14"), QStringLiteral("127.0.0.1"), QStringLiteral("Linux"), QStringLiteral("13"),
                               QStringLiteral("Pixel"), QStringLiteral("-1080"), QStringLiteral("2400") });
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.contains(QLatin1String("<CustCode>ZC1001</CustCode>")), qPrintable(r.out + r.err));
        const QList<QJsonObject> log = m_run.log();
        // last() may not be called on an empty list.
        QVERIFY(!log.isEmpty());
        QCOMPARE(log.last().value(QStringLiteral("path")).toString(), QStringLiteral("/api/GetInfoDeviceDays.cfc?wsdl"));
    }

    void faultExitsWithOne_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("reason");
        QTest::newRow("untrusted without settings")
            << QStringList { m_run.address(m_run.canServer, true, QStringLiteral("/api/GetLegal.cfc?wsdl")), "GetLegal", "a", "b" }
            << "not trusted";
        // GetAbout is asked of the WSDL of GetLegal, so the address is good but the operation is
        // missing from it.
        QTest::newRow("no such operation")
            << QStringList { m_run.address(m_run.canServer, false, QStringLiteral("/api/GetLegal.cfc?wsdl")), "GetAbout", "a", "b" }
            << "no operation GetAbout";
        QTest::newRow("wrong credentials")
            << QStringList { m_run.address(m_run.canServer, false, QStringLiteral("/api/GetLegal.cfc?wsdl")), "GetLegal", "a", "b" }
            << "SOAP fault";
    }
    void faultExitsWithOne()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, reason);
        const Result r = run(args);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(reason), qPrintable(r.err));
        // A failed call must leave standard output empty, so its text cannot be mistaken for a
        // reply.
        QVERIFY(r.out.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSoapTool)
#include "tst_soaptool.moc"
