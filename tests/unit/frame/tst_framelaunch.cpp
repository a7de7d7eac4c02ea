// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// What the frame builds at launch: the sign-in tab only. The Home tab follows after the
// first frame; the other tabs, the sign-in tab's title bar, the badge, the pop-ups and the
// busy overlay come when first wanted, and then work as always.
#include "app/frame/appinstance.h"
#include "app/frame/tabframe.h"
#include "app/settings.h"
#include "app/zeltomobile.h"
#include "platform/credentialstore.h"
#include "platform/deviceinfo.h"
#include "platform/privatestorage.h"
#include "platform/urlopener.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <memory>

Q_IMPORT_QML_PLUGIN(ZeltoPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_ViewsPlugin)

namespace {
void collect(QQuickItem *item, const QString &name, QList<QQuickItem *> *found)
{
    if (item->objectName() == name)
        found->append(item);
    for (QQuickItem *child : item->childItems())
        collect(child, name, found);
}

/// The items named `name` in the window's item tree (pop-ups' items included).
QList<QQuickItem *> items(QQuickWindow *window, const QString &name)
{
    QList<QQuickItem *> found;
    collect(window->contentItem(), name, &found);
    return found;
}

/// Any object of the window named `name`: an item, or a pop-up not shown yet.
bool made(QQuickWindow *window, const QString &name)
{
    return !items(window, name).isEmpty() || window->findChild<QObject *>(name, Qt::FindChildrenRecursively);
}

bool shown(QQuickWindow *window, const QString &name)
{
    const QList<QQuickItem *> found = items(window, name);
    return std::any_of(found.begin(), found.end(), [](QQuickItem *item) { return item->isVisible(); });
}
}

class tst_FrameLaunch : public QObject
{
    Q_OBJECT

    QTemporaryDir m_storage;
    MemoryCredentialStore m_store;
    RecordingUrlOpener m_opener;
    FakeDeviceInfo m_device;
    std::unique_ptr<AppInstance> m_instance;

    QQuickWindow *launch()
    {
        AppInstance::Options options;
        options.credentials = &m_store;
        options.urlOpener = &m_opener;
        options.deviceInfo = &m_device;
        m_instance = std::make_unique<AppInstance>(options);
        if (!m_instance->start())
            return nullptr;
        return m_instance->window();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        PrivateStorage::setDirectory(m_storage.path());
        m_device.pretendIPhone();
    }
    void cleanup() { m_instance.reset(); }

    void launchBuildsTheSignInTabOnly_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *page : {"hometabPage", "shoptabPage", "carttabPage", "deliverytabPage", "settingtabPage"})
            QTest::newRow(page) << QString::fromLatin1(page);
        QTest::newRow("title bar") << "signin_tabTitleBar";
        QTest::newRow("badge") << "cartBadge";
        QTest::newRow("offline banner") << "offlineBanner";
        QTest::newRow("development button") << "testAlertBtn";
        for (const char *popup : {"alert15", "alert5", "alertYouWereTooLate", "alertTablet", "alertOrdersNotLoaded",
                                  "busyIndicatorAlert"})
            QTest::newRow(popup) << QString::fromLatin1(popup);
    }
    void launchBuildsTheSignInTabOnly()
    {
        QFETCH(QString, name);
        // As the first frame is made: start() is over, no event has run yet.
        QQuickWindow *window = launch();
        QVERIFY(window);
        QVERIFY(made(window, QStringLiteral("signin_tabPage")));
        QVERIFY(!made(window, name));
    }

    // The first screen's fields ask for the keyboard they need; the password one never
    // suggests or learns what is typed.
    void signInFieldsAskForTheirKeyboard_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("hints");
        QTest::newRow("e-mail") << "emailInput" << int(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
        QTest::newRow("password") << "passInput" << int(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    }
    void signInFieldsAskForTheirKeyboard()
    {
        QFETCH(QString, name);
        QFETCH(int, hints);
        QQuickWindow *window = launch();
        QVERIFY(window);
        QTRY_COMPARE(items(window, name).size(), 1);
        QCOMPARE(items(window, name).first()->property("inputMethodHints").toInt(), hints);
    }

    // After the first frame the Home tab, where the sign-in leads, is made with its title
    // bar, so that its first visit costs no more than a later one.
    void homeFollowsTheFirstFrame_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"hometabPage", "hometabTitleBar"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void homeFollowsTheFirstFrame()
    {
        QFETCH(QString, name);
        QQuickWindow *window = launch();
        QVERIFY(window);
        QTRY_VERIFY(made(window, name));
        QCOMPARE(m_instance->frame()->selectedIndex(), ZELTO_Mobile::LOGIN_TAB);
        QVERIFY(shown(window, QStringLiteral("loginBtn")));
        QVERIFY(!made(window, QStringLiteral("signin_tabTitleBar")));
    }

    // The tabs the customer has not opened are not made, then are when selected.
    void otherTabsWaitForTheirSelection_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("name");
        QTest::newRow("Shop") << int(ZELTO_Mobile::SHOP_TAB) << "shoptabPage";
        QTest::newRow("Cart") << int(ZELTO_Mobile::CART_TAB) << "carttabPage";
        QTest::newRow("Delivery") << int(ZELTO_Mobile::DELIVERY_TAB) << "deliverytabPage";
        QTest::newRow("More") << int(ZELTO_Mobile::MORE_TAB) << "settingtabPage";
    }
    void otherTabsWaitForTheirSelection()
    {
        QFETCH(int, tab);
        QFETCH(QString, name);
        QQuickWindow *window = launch();
        QVERIFY(window);
        QTRY_VERIFY(made(window, QStringLiteral("hometabTitleBar")));
        // What the first frame and Home queued has run.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QVERIFY(!made(window, name));
        m_instance->frame()->setSelectedIndex(tab);
        QTRY_VERIFY(made(window, name));
    }

    // Made when wanted, even the first time: the tab with its title bar, the badge, the
    // pop-up, the busy overlay.
    void madeWhenFirstWanted_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("name");
        QTest::newRow("More tab") << "tab" << "settingtabTitleBar";
        QTest::newRow("badge") << "badge" << "cartBadge";
        QTest::newRow("deadline notice") << "alert" << "alert15";
        QTest::newRow("busy overlay") << "busy" << "busyIndicatorAlert";
    }
    void madeWhenFirstWanted()
    {
        QFETCH(QString, what);
        QFETCH(QString, name);
        QQuickWindow *window = launch();
        QVERIFY(window);
        QTRY_VERIFY(shown(window, QStringLiteral("loginBtn")));
        ZELTO_Mobile *app = m_instance->app();
        if (what == u"tab")
            m_instance->frame()->setSelectedIndex(ZELTO_Mobile::MORE_TAB);
        else if (what == u"badge")
            app->updateBadge(2);
        else if (what == u"alert")
            Q_EMIT app->alert15Requested();
        else
            app->openBusy();
        QTRY_VERIFY(shown(window, name));
    }
};

QTEST_MAIN(tst_FrameLaunch)
#include "tst_framelaunch.moc"
