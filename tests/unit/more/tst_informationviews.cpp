// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "app/zeltomobile.h"
#include "platform/urlopener.h"
#include "views/more/aboutusview.h"
#include "views/more/contactusview.h"
#include "views/more/customerserviceview.h"
#include "views/more/deviceinfoview.h"

#include <QTemporaryFile>
#include <QTest>
#include <memory>

// Drives four information screens with no display and no server: each test builds its own app and
// view, so no state passes from one test to the next. Input arrives as a settings file, as
// properties of the app, or as an XML answer handed straight to the view's result handler. The
// view is given its app, and where needed a data value or a link opener, before its start method
// or handler runs. The checks then read the view's text properties and the links that the opener
// recorded.
class TstInformationViews : public QObject
{
    Q_OBJECT

    void signIn(ZELTO_Mobile &app, int location)
    {
        // Just the customer code and the location are set; the office shown is expected to follow
        // from the location alone.
        auto u = std::make_shared<zeltoUser>();
        u->CustCode = QStringLiteral("C1");
        u->Location = location;
        app.setUser(u);
    }

private Q_SLOTS:
    void offices_data()
    {
        QTest::addColumn<int>("location");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tollFreeLine");
        QTest::addColumn<QString>("emailLine");
        // Each row names a location and the three lines expected for it, matching the entries that
        // offices() writes to its settings file.
        QTest::newRow("1") << 1 << "Coast" << "Toll Free:1-800-555-0001" << "coast@example.org";
        QTest::newRow("3") << 3 << "Sound" << "Toll Free:1-800-555-0003" << "sound@example.org";
        // No toll-free number: the e-mail line takes its place.
        QTest::newRow("4") << 4 << "Prairie" << "prairie@example.org" << "";
        QTest::newRow("5") << 5 << "Bay" << "bay@example.org" << "";
        // Locations 7 and 0 have no numbered entry in the file, so both must fall back to the
        // entries under "default".
        QTest::newRow("7: the default row") << 7 << "Valley" << "valley@example.org" << "";
        QTest::newRow("0: the default row") << 0 << "Valley" << "valley@example.org" << "";
    }

    void offices()
    {
        QFETCH(int, location);
        QFETCH(QString, name);
        QFETCH(QString, tollFreeLine);
        QFETCH(QString, emailLine);
        // The office table is a setting of the deployment.
        QTemporaryFile ini;
        // open() has to come first, because a QTemporaryFile has no real file name until it is
        // opened.
        QVERIFY(ini.open());
        // The doubled backslash is C++ escaping: the file itself holds keys such as 1\name inside
        // the offices group. An empty tollFree value is what moves the e-mail address up into the
        // toll-free line.
        ini.write("[offices]\n"
                  "1\\name=Coast\n1\\tollFree=Toll Free:1-800-555-0001\n1\\email=coast@example.org\n"
                  "2\\name=Island\n2\\tollFree=Toll Free:1-800-555-0002\n2\\email=island@example.org\n"
                  "3\\name=Sound\n3\\tollFree=Toll Free:1-800-555-0003\n3\\email=sound@example.org\n"
                  "4\\name=Prairie\n4\\tollFree=\n4\\email=prairie@example.org\n4\\phone=Phone: 403-555-0000\n"
                  "5\\name=Bay\n5\\tollFree=\n5\\email=bay@example.org\n"
                  "default\\name=Valley\ndefault\\tollFree=\ndefault\\email=valley@example.org\n");
        // Closing flushes the text to disk before loadFile() reads it by name; the file stays
        // until ini goes out of scope.
        ini.close();
        Settings settings;
        QVERIFY(settings.loadFile(ini.fileName()));
        ZELTO_Mobile app(settings);
        signIn(app, location);
        CustomerServiceView view;
        view.setApp(&app);
        // The data value is the label of the screen to go back to. It must be set before the page
        // completes, and it is expected to end up as the app's back-button label.
        view.setDataValue(QStringLiteral("Edit Info"));
        view.CustomerServicePageComplete();
        QCOMPARE(view.name(), name);
        QCOMPARE(view.tollFree(), tollFreeLine);
        QCOMPARE(view.email(), emailLine);
        QCOMPARE(app.backBtnLbl(), QStringLiteral("Edit Info"));
    }

    void deviceType_data()
    {
        QTest::addColumn<QString>("os");
        QTest::addColumn<QString>("type");
        // This text contains "iPad" as well, yet Android is expected, so looking for "iPad" first
        // would fail this row.
        QTest::newRow("android") << "Linux 3.4.0 Pixel iPad" << "Android";
        QTest::newRow("ipad") << "iPad OS 6.1" << "iPad";
        QTest::newRow("iphone") << "iPhone OS 6.1" << "iPhone";
        QTest::newRow("other") << "Windows 10" << "Other";
    }

    void deviceType()
    {
        QFETCH(QString, os);
        QFETCH(QString, type);
        QCOMPARE(DeviceInfoView::typeOf(os), type);
    }

    void device()
    {
        ZELTO_Mobile app;
        app.opreatingSys = QStringLiteral("iPhone OS 6.1");
        app.setScreenSize(QSize(640, 960));
        app.setBackBtnLbl(QStringLiteral("More"));
        DeviceInfoView view;
        view.setApp(&app);
        // The data value differs from the label set above, so the last check can tell whether the
        // view copied it over the label.
        view.setDataValue(QStringLiteral("Other"));
        view.DeviceInfoViewCreated();
        QCOMPARE(view.type(), QStringLiteral("iPhone"));
        QCOMPARE(view.size(), QStringLiteral("640 x 960"));
        // The rest of the text depends on the Qt in use, so the test compares the prefix alone.
        QVERIFY(view.runtimeVersion().startsWith(QStringLiteral("Qt ")));
        // This screen keeps the back-button label it found.
        QCOMPARE(app.backBtnLbl(), QStringLiteral("More"));
    }

    void contact()
    {
        ZELTO_Mobile app;
        RecordingUrlOpener opener;
        ContactUsView view;
        view.setApp(&app);
        view.setUrlOpener(&opener);
        view.getWebService_result(QStringLiteral(
            "<Contact><Address>4220 Blackfoot Trail SE</Address><City>Calgary</City><province>AB</province>"
            "<postal_code>T2G 4E6</postal_code><phone>403-555-0123</phone><Fax>403-555-0124</Fax>"
            "<email>calgary@zelto.example</email></Contact>"));
        QCOMPARE(view.city(), QStringLiteral("Calgary"));
        QCOMPARE(view.postalCode(), QStringLiteral("T2G 4E6"));
        view.btnContactCustomerService_clickHandler();
        // value(0) gives an empty QUrl when nothing was opened, so a missing link shows up as a
        // failed comparison and not as an index out of range.
        QCOMPARE(opener.openedUrls().value(0), QUrl(QStringLiteral("mailto:calgary@zelto.example")));
        // An answer without an e-mail address: the labels empty, nothing to write to.
        view.getWebService_result(QStringLiteral("<Contact><City>Calgary</City></Contact>"));
        // The first answer set an address on this same view, so an empty text here proves that the
        // old one was cleared.
        QVERIFY(view.email().isEmpty());
    }

    void about()
    {
        ZELTO_Mobile app;
        RecordingUrlOpener opener;
        AboutUsView view;
        view.setApp(&app);
        view.setUrlOpener(&opener);
        // No request is sent in this test, so the busy overlay is opened by hand to give the
        // result handler something to close.
        app.openBusy();
        // The entity is part of the XML, so the text must come out with a plain ampersand.
        view.getWebService_result(QStringLiteral("<About><AboutZelto>Fresh &amp; local.</AboutZelto></About>"));
        QCOMPARE(view.aboutText(), QStringLiteral("Fresh & local."));
        QVERIFY(!app.busyIndicatorAlert->isOpened());
        view.nerraUrlLabel_clickHandler();
        QCOMPARE(opener.openedUrls().value(0), QUrl(app.settings().builderWebsite));
    }
};

QTEST_GUILESS_MAIN(TstInformationViews)
#include "tst_informationviews.moc"
