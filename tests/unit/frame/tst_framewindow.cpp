// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "app/frame/appinstance.h"
#include "app/frame/tabframe.h"
#include "app/busyindicatorpopup.h"
#include "app/settings.h"
#include "app/cartintent.h"
#include "app/language.h"
#include "app/zeltomobile.h"
#include "platform/credentialstore.h"
#include "platform/deviceinfo.h"
#include "platform/privatestorage.h"
#include "platform/urlopener.h"

#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <functional>
#include <memory>

// Starts the whole application with fake device, credential and URL services and checks what its
// window shows. Each test calls launch(), then acts through the app object, the tab frame or a
// button's clicked signal, and finds the resulting QML items by object name. Items are made and
// laid out while events run, so a check that something appears or goes away polls instead of
// comparing once. cleanup() ends the instance and removes the remembered user, so that a test does
// not sign in with what an earlier one stored.
Q_IMPORT_QML_PLUGIN(ZeltoPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_ViewsPlugin)

namespace {
// Searches depth first, the root included, and returns the first match in child order, or null. It
// follows the visual tree, not QObject ownership, and finds hidden items too. The root must not be
// null.
QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// An item not made yet and one made but hidden both give false, so !shown() holds for either.
// Visibility includes that of the parents.
bool shown(QQuickItem *item)
{
    return item && item->isVisible();
}
}

/// The frame's window: tab bar, badge, pop-ups, busy overlay and back button.
class TstFrameWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_storage;
    // The instance gets plain pointers to the store, the opener and the device. They are declared
    // before it, so they are destroyed after it.
    MemoryCredentialStore m_store;
    RecordingUrlOpener m_opener;
    std::unique_ptr<FakeDeviceInfo> m_device;
    std::unique_ptr<AppInstance> m_instance;

    // Names other than "ipad" and "android" give an iPhone. The settings are handed to the
    // instance before it starts.
    void launch(const QString &device, const Settings &settings = {})
    {
        // The old instance goes first because it still points to the device replaced on the next
        // line.
        m_instance.reset();
        m_device = std::make_unique<FakeDeviceInfo>();
        if (device == QLatin1String("ipad"))
            m_device->pretendIPad();
        else if (device == QLatin1String("android"))
            m_device->pretendAndroid();
        else
            m_device->pretendIPhone();
        AppInstance::Options options;
        options.credentials = &m_store;
        options.urlOpener = &m_opener;
        options.deviceInfo = m_device.get();
        options.settings = settings;
        m_instance = std::make_unique<AppInstance>(options);
        // Emptied and connected between construction and start(), so that an overlay opened during
        // start-up is recorded and attempts of an earlier launch do not count.
        startAttempts.clear();
        // What the first sign-in attempt sends as the device, taken when it opens the overlay.
        connect(m_instance->app()->busyIndicatorAlert, &BusyIndicatorPopup::openedChanged, this, [this] {
            // The signal comes on closing too; only an opening counts as an attempt. The QVariant
            // wrapper appends the device list as one entry, where a bare list would be spread into
            // its elements.
            if (m_instance->app()->busyIndicatorAlert->isOpened())
                startAttempts << QVariant(m_instance->app()->getDeviceInfo());
        });
        QVERIFY2(m_instance->start(), qPrintable(m_instance->errors().join(QLatin1Char('\n'))));
        // Waits for the sign-in page, so that the tests can look up its items as soon as launch()
        // is done.
        QTRY_VERIFY(item(QStringLiteral("SignInPage")));
    }

    // One entry for each opening of the busy overlay since the last launch, each itself a list of
    // device values.
    QVariantList startAttempts;

    // Needs a started instance. The tree is searched anew on each call, so items made later are
    // found, and null means there is no such item now.
    QQuickItem *item(const QString &name) const
    {
        return findItem(m_instance->window()->contentItem(), name);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Test mode moves Qt's standard paths away from the user's own, and private storage goes
        // to a temporary directory.
        QStandardPaths::setTestModeEnabled(true);
        PrivateStorage::setDirectory(m_storage.path());
    }
    void cleanup()
    {
        // The instance ends before the file and the credentials are removed, so it cannot put them
        // back.
        m_instance.reset();
        PrivateStorage::remove(QStringLiteral("user.xml"));
        m_store.clear();
    }

    // The remembered sign-in starts once start-up has stored the device's description,
    // so that the service is told the real system and screen.
    void rememberedSignInSendsTheDevice()
    {
        // The remembered user has to be on disk before launch(), since the attempt is made from
        // start-up without any input.
        QVERIFY(PrivateStorage::write(QStringLiteral("user.xml"),
                                      "<user><username>ZC1001</username><password>pw</password></user>"));
        Settings settings;
        // Loopback servers and port 1 keep the attempt on this machine. The test needs it to
        // begin, not to succeed.
        settings.set(QStringLiteral("httpPort"), QStringLiteral("1"));
        settings.set(QStringLiteral("httpsPort"), QStringLiteral("1"));
        settings.set(QStringLiteral("canServer"), QStringLiteral("127.0.0.1"));
        settings.set(QStringLiteral("usServer"), QStringLiteral("127.0.0.2"));
        launch(QStringLiteral("iphone"), settings);
        // Exactly one attempt is expected, recorded at the moment its overlay opened.
        QTRY_COMPARE(startAttempts.size(), 1);
        const QVariantList device = startAttempts.constFirst().toList();
        // The order is fixed: device, system description, system version as a number, then screen
        // width and height, 1170 by 2532 here.
        QCOMPARE(device.size(), 5);
        QCOMPARE(device.at(0).toString(), QStringLiteral("iPhone"));
        QCOMPARE(device.at(1).toString(), QStringLiteral("iPhone OS 16.1 iPhone14,2"));
        QCOMPARE(device.at(2).toDouble(), 16.1);
        QCOMPARE(device.at(3).toInt(), 1170);
        QCOMPARE(device.at(4).toInt(), 2532);
    }

    void tabBarHasFiveButtons()
    {
        launch(QStringLiteral("iphone"));
        for (const char *name : {"tabHome", "tabShop", "tabCart", "tabDelivery", "tabMore"})
            QVERIFY2(shown(item(QLatin1String(name))), name);
        // The sign-in tab has no button of its own in the bar: it is selected while the five
        // buttons show.
        QCOMPARE(m_instance->frame()->selectedIndex(), ZELTO_Mobile::LOGIN_TAB);
        QVERIFY(shown(item(QStringLiteral("emailInput"))));
    }

    // A pick applies while the app runs: the frame's and the shown page's texts, the
    // dates of the pages made after it, and back to the system's language (English here).
    void languagePickAppliesAtOnce()
    {
        launch(QStringLiteral("iphone"));
        // Reads the property without a null check, so the named item must already exist.
        const auto text = [this](const char *name) { return item(QLatin1String(name))->property("text").toString(); };
        // A date as a page made from now on formats it.
        const auto longDate = [this]() -> QString {
            // A fresh component is created on each call, so the date is formatted under the
            // language in force at that moment. Months count from 0 in JavaScript, which makes
            // (2027, 0, 5, 12) noon on January 5.
            QQmlComponent component(m_instance->engine());
            component.setData("import QtQml\nimport Zelto\n"
                              "QtObject { property string day: LocaleFormat.longDate(new Date(2027, 0, 5, 12)) }",
                              QUrl(QStringLiteral("qrc:/test/Day.qml")));
            std::unique_ptr<QObject> dated(component.create());
            // If the component cannot be created, its error text is returned and shows up in the
            // failed comparison.
            return dated ? dated->property("day").toString() : component.errorString();
        };
        QCOMPARE(text("tabMore"), QStringLiteral("More"));
        QCOMPARE(longDate(), QStringLiteral("Tuesday, January 5, 2027"));

        Q_EMIT LanguageEvents::instance()->chosen(QStringLiteral("fr"));
        // Only the first text is polled; once it has changed, the other texts and the date must
        // have followed.
        QTRY_COMPARE(text("tabMore"), QStringLiteral("Plus"));
        QCOMPARE(text("loginBtn"), QStringLiteral("Se connecter"));
        QCOMPARE(longDate(), QStringLiteral("mardi 5 janvier 2027"));
        QCOMPARE(Language::current(), QStringLiteral("fr"));

        // An empty choice means the system's language, not a language without a name.
        Q_EMIT LanguageEvents::instance()->chosen(QString());
        QTRY_COMPARE(text("tabMore"), QStringLiteral("More"));
        QCOMPARE(text("loginBtn"), QStringLiteral("Sign In"));
        QCOMPARE(longDate(), QStringLiteral("Tuesday, January 5, 2027"));
    }

    void cartBadgeFollowsBadgeNumber()
    {
        launch(QStringLiteral("iphone"));
        // Before the first count the badge may not exist at all, which shown() treats like a
        // hidden one.
        QVERIFY(!shown(item(QStringLiteral("cartBadge"))));
        m_instance->app()->updateBadge(3);
        QTRY_VERIFY(shown(item(QStringLiteral("cartBadge"))));
        QCOMPARE(item(QStringLiteral("cartBadgeText"))->property("text").toString(), QStringLiteral("3"));
        // Zero hides the badge instead of showing "0".
        m_instance->app()->updateBadge(0);
        QTRY_VERIFY(!shown(item(QStringLiteral("cartBadge"))));
    }

    void deadlineAlertsOpenAndBothButtonsClose_data()
    {
        QTest::addColumn<QString>("alert");
        QTest::addColumn<int>("button");
        // Three notices with two buttons each give six rows, each with its own launch.
        for (const char *name : {"alert15", "alert5", "alertYouWereTooLate"}) {
            QTest::addRow("%s first button", name) << QString::fromLatin1(name) << 0;
            QTest::addRow("%s second button", name) << QString::fromLatin1(name) << 1;
        }
    }
    void deadlineAlertsOpenAndBothButtonsClose()
    {
        QFETCH(QString, alert);
        QFETCH(int, button);
        launch(QStringLiteral("iphone"));
        // The request signals are emitted directly, so no clock or deadline is involved.
        ZELTO_Mobile *app = m_instance->app();
        if (alert == QLatin1String("alert15"))
            Q_EMIT app->alert15Requested();
        else if (alert == QLatin1String("alert5"))
            Q_EMIT app->alert5Requested();
        else
            Q_EMIT app->alertYouWereTooLateRequested();
        QTRY_VERIFY(shown(item(alert)));
        QQuickItem *content = item(alert);
        // The notice has to span the full width of the window.
        QCOMPARE(content->width(), m_instance->window()->width());
        // The button names are built from the notice's name: "alert15" and 0 give
        // "alert15Button0".
        QQuickItem *close = item(alert + QStringLiteral("Button") + QString::number(button));
        QVERIFY(shown(close));
        // Emits the button's signal by name, so no mouse position or event is needed.
        QMetaObject::invokeMethod(close, "clicked");
        QTRY_VERIFY(!shown(item(alert)));
    }

    // Changes dropped at sign-in or relaunch because their date had closed: the notice
    // names the dates, in order, and closing it forgets them.
    void closedChangesNoticeNamesTheDates()
    {
        launch(QStringLiteral("iphone"));
        ZELTO_Mobile *app = m_instance->app();
        // The dates are given in reverse order on purpose: the text looked for below has May 5
        // before May 12.
        Q_EMIT app->cartIntent()->closedChangesDropped({QStringLiteral("2026-05-12"), QStringLiteral("2026-05-05")});
        QTRY_VERIFY(shown(item(QStringLiteral("alertClosedChangesDropped"))));
        QCOMPARE(app->droppedClosedDates().size(), 2);
        // A std::function, because the lambda calls itself through its own name. It looks through
        // the notice for any item whose text contains the sentence; items without a text property
        // read as an empty string and do not match.
        const std::function<bool(QQuickItem *)> names = [&names](QQuickItem *at) {
            if (at->property("text").toString().contains(QLatin1String("of Tuesday, May 5, 2026; Tuesday, May 12, 2026 passed")))
                return true;
            const QList<QQuickItem *> children = at->childItems();
            return std::any_of(children.cbegin(), children.cend(), names);
        };
        QVERIFY(names(item(QStringLiteral("alertClosedChangesDropped"))));
        QQuickItem *ok = item(QStringLiteral("alertClosedChangesDroppedButton0"));
        QVERIFY(shown(ok));
        QMetaObject::invokeMethod(ok, "clicked");
        QTRY_VERIFY(!shown(item(QStringLiteral("alertClosedChangesDropped"))));
        // Closing must also empty the stored dates, not just hide the notice.
        QVERIFY(app->droppedClosedDates().isEmpty());
    }

    // Every screen has a layout of its own for wide windows: no device is told the app
    // is made for phones.
    void noPhonesOnlyNotice_data()
    {
        QTest::addColumn<QString>("device");
        QTest::newRow("ipad") << QStringLiteral("ipad");
        QTest::newRow("iphone") << QStringLiteral("iphone");
        QTest::newRow("android") << QStringLiteral("android");
    }
    void noPhonesOnlyNotice()
    {
        QFETCH(QString, device);
        launch(device);
        // Waiting for the sign-in button first keeps the absence check from passing merely because
        // the window is not ready.
        QVERIFY(QTest::qWaitFor([this] { return shown(item(QStringLiteral("loginBtn"))); }, 10000));
        // Tests for the item itself, not its visibility: the notice must not even have been made.
        QVERIFY(!item(QStringLiteral("alertTablet")));
    }

    // The registration form: one column on a phone, its fields paired on wide windows,
    // and Tab goes through them in the same order at every size.
    void registrationFormColumns_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("paired");
        QTest::newRow("phone portrait") << QSize(412, 800) << false;
        // The phone's two sides swapped, which is enough to pair the fields. All rows launch as an
        // iPhone, so the window's size decides and not the device.
        QTest::newRow("phone landscape") << QSize(800, 412) << true;
        QTest::newRow("tablet") << QSize(1280, 800) << true;
    }
    void registrationFormColumns()
    {
        QFETCH(QSize, size);
        QFETCH(bool, paired);
        launch(QStringLiteral("iphone"));
        m_instance->window()->resize(size);
        m_instance->frame()->signin_tab()->pushView(QStringLiteral("QuickRegistrationView"));
        QTRY_VERIFY(shown(item(QStringLiteral("txtPromoCode"))));
        // Scene coordinates make fields in different parents comparable. A missing field gives
        // (-1, -1), which keeps the wait below going instead of crashing.
        const auto at = [this](const char *name) {
            QQuickItem *field = item(QLatin1String(name));
            return field ? field->mapToScene(QPointF(0, 0)) : QPointF(-1, -1);
        };
        // Polished layouts: the positions settle once the window has laid the page out.
        QTRY_VERIFY(at("txtFirstName").y() > 0 && at("txtPromoCode").y() > at("txtFirstName").y());
        // The e-mail field is left out because it has a row to itself at every size.
        const QList<QPair<const char *, const char *>> pairs = {
            {"txtFirstName", "txtLastName"}, {"txtPassword", "txtConfirmPassword"}, {"txtPostal", "txtPromoCode"}};
        for (const auto &[left, right] : pairs) {
            if (paired) {
                // Paired fields share a row, the second to the right of the first; in one column
                // they share the left edge, the second below.
                QCOMPARE(at(right).y(), at(left).y());
                QVERIFY2(at(right).x() > at(left).x(), right);
            } else {
                QCOMPARE(at(right).x(), at(left).x());
                QVERIFY2(at(right).y() > at(left).y(), right);
            }
        }
        // These two hold in both layouts: the e-mail row lies between the names and the passwords.
        QVERIFY(at("txtEmail").y() > at("txtLastName").y());
        QVERIFY(at("txtPassword").y() > at("txtEmail").y());

        QStringList order;
        QQuickItem *focus = item(QStringLiteral("txtFirstName"));
        // The focus chain is circular, so the walk is bounded by the number of fields, seven.
        for (int i = 0; focus && i < 7; ++i) {
            order << focus->objectName();
            // Items without an object name, such as parts inside a control, are skipped. Another
            // named item between the fields would enter the list and fail the comparison.
            do
                focus = focus->nextItemInFocusChain();
            while (focus && focus->objectName().isEmpty());
        }
        QCOMPARE(order, QStringList({QStringLiteral("txtFirstName"), QStringLiteral("txtLastName"),
                                     QStringLiteral("txtEmail"), QStringLiteral("txtPassword"),
                                     QStringLiteral("txtConfirmPassword"), QStringLiteral("txtPostal"),
                                     QStringLiteral("txtPromoCode")}));
    }

    void busyOverlayFollowsTheSession()
    {
        launch(QStringLiteral("iphone"));
        // No user is remembered here, so no sign-in attempt has opened the overlay after launch.
        QVERIFY(!shown(item(QStringLiteral("busyIndicatorAlert"))));
        m_instance->app()->openBusy();
        QTRY_VERIFY(shown(item(QStringLiteral("busyIndicatorAlert"))));
        m_instance->app()->closeBusy();
        QTRY_VERIFY(!shown(item(QStringLiteral("busyIndicatorAlert"))));
    }

    void backButtonOnPushedScreens_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QVariant>("data");
        QTest::addColumn<QString>("label");
        QTest::newRow("labelled") << QStringLiteral("iphone") << QVariant(QStringLiteral("More")) << QStringLiteral("More");
        // A view pushed without a value gets the general label "BACK".
        QTest::newRow("no value") << QStringLiteral("iphone") << QVariant() << QStringLiteral("BACK");
        // An empty label in this table means that no button is expected, not a button without
        // text.
        QTest::newRow("android") << QStringLiteral("android") << QVariant(QStringLiteral("More")) << QString();
    }
    void backButtonOnPushedScreens()
    {
        QFETCH(QString, device);
        QFETCH(QVariant, data);
        QFETCH(QString, label);
        launch(device);
        TabFrame *frame = m_instance->frame();
        frame->setSelectedIndex(ZELTO_Mobile::MORE_TAB);
        QTRY_VERIFY(shown(item(QStringLiteral("SettingsPage"))));
        // The tab's first page has nothing to go back to, so the button must be missing before the
        // push.
        QVERIFY(!shown(item(QStringLiteral("backButton"))));
        frame->settingtab()->pushView(QStringLiteral("DepthTestView"), data);
        QTRY_VERIFY(shown(item(QStringLiteral("developmentPage"))));
        // The pushed page is already showing at this point, so the missing button is a result and
        // not just a matter of timing.
        if (label.isEmpty()) {
            QVERIFY(!shown(item(QStringLiteral("backButton"))));
            return;
        }
        QTRY_VERIFY(shown(item(QStringLiteral("backButton"))));
        // Only the end of the text is compared, which leaves room for something in front of the
        // label.
        QVERIFY(item(QStringLiteral("backButton"))->property("text").toString().endsWith(label));
    }
};

QTEST_MAIN(TstFrameWindow)
#include "tst_framewindow.moc"
