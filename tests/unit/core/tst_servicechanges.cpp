// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "app/servicechanges.h"
#include "app/zeltomobile.h"
#include "platform/privatestorage.h"
#include "services/soap.h"

#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {
zeltoUserPtr customer(const QString &code)
{
    auto u = std::make_shared<zeltoUser>();
    u->CustCode = code;
    u->CustID = 1001;
    u->Location = 1;
    u->UpdatePaymentInfo = 1;
    return u;
}
}

/// The session's changes at the service, without a screen: where they stand, whose they
/// are, and that only one of a kind is kept. Calls go to a port where nothing listens.
class TstServiceChanges : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_storage;
    std::unique_ptr<SoapSession> m_session;
    std::unique_ptr<ZELTO_Mobile> m_app;

    /// A change of the kind, started.
    ServiceChange *start(const QString &kind)
    {
        if (kind == QLatin1String("card")) {
            auto *c = new CardStorage(m_app.get(), m_session.get());
            CardStorage::Request r;
            r.document = QStringLiteral("<Customer/>");
            r.lastFour = QStringLiteral("1111");
            r.name = QStringLiteral("Pat Lee");
            r.expiry = QStringLiteral("7/2030");
            c->start(r);
            return c;
        }
        if (kind == QLatin1String("address")) {
            auto *c = new DeliveryAddressUpdate(m_app.get(), m_session.get());
            DeliveryAddressUpdate::Request r;
            r.document = QStringLiteral("<Customer/>");
            r.address = QStringLiteral("77 Commercial Drive");
            c->start(r);
            return c;
        }
        auto *c = new StandingOrderUpdate(m_app.get(), m_session.get());
        c->start(QStringLiteral("<salesorders/>"), {{QStringLiteral("P1001"), {2, 0, 5, 0}}});
        return c;
    }

    [[nodiscard]] ServiceChange *latest(const QString &kind) const
    {
        if (kind == QLatin1String("card"))
            return ServiceChange::latest<CardStorage>(m_app.get());
        if (kind == QLatin1String("address"))
            return ServiceChange::latest<DeliveryAddressUpdate>(m_app.get());
        return ServiceChange::latest<StandingOrderUpdate>(m_app.get());
    }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        m_storage = std::make_unique<QTemporaryDir>();
        PrivateStorage::setDirectory(m_storage->path());
        Settings settings;
        settings.set(QStringLiteral("canServer"), QStringLiteral("127.0.0.1"));
        settings.set(QStringLiteral("httpPort"), QStringLiteral("1"));
        settings.set(QStringLiteral("httpsPort"), QStringLiteral("1"));
        m_session = std::make_unique<SoapSession>();
        m_app = std::make_unique<ZELTO_Mobile>(settings);
        m_app->setUser(customer(QStringLiteral("ZC1001")));
    }

    void cleanup()
    {
        m_app.reset();
        m_session.reset();
        PrivateStorage::setDirectory(QString());
    }

    void kinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("card") << QStringLiteral("card");
        QTest::newRow("address") << QStringLiteral("address");
        QTest::newRow("standing order") << QStringLiteral("standing order");
    }

    // A call that fails changes nothing of the customer, takes the road no further, and
    // stays for a screen to show until one has.
    void failedCallIsKeptUntilShown_data() { kinds_data(); }
    void failedCallIsKeptUntilShown()
    {
        QFETCH(QString, kind);
        int roads = 0;
        ServiceChange *change = start(kind);
        change->afterSuccess = [&roads] {
            ++roads;
            return QStringList();
        };
        QVERIFY(change->sending());
        QCOMPARE(latest(kind), change);
        QSignalSpy finished(change, &ServiceChange::finished);
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(change->state(), ServiceChange::State::Failed);
        QCOMPARE(roads, 0);
        QVERIFY(m_app->user()->CC4.isEmpty());
        QCOMPARE(m_app->user()->UpdatePaymentInfo, 1);
        QVERIFY(m_app->user()->Address.isEmpty());
        QVERIFY(!m_app->busyIndicatorAlert->isOpened());
        // Not shown yet: a screen made now finds it.
        QCOMPARE(latest(kind), change);
        QVERIFY(change->belongsToSession());
        QPointer<ServiceChange> gone = change;
        change->shown();
        QVERIFY(!latest(kind));
        QTRY_VERIFY(!gone);
    }

    // One of a kind: a new one replaces the last; an outcome belongs to its customer.
    void oneOfAKindForItsCustomer_data() { kinds_data(); }
    void oneOfAKindForItsCustomer()
    {
        QFETCH(QString, kind);
        QPointer<ServiceChange> first = start(kind);
        QTRY_VERIFY(!first->sending());
        m_app->setUser(customer(QStringLiteral("ZC2002")));
        QVERIFY(!first->belongsToSession());
        ServiceChange *second = start(kind);
        QCOMPARE(latest(kind), second);
        QVERIFY(second->belongsToSession());
        QTRY_VERIFY(!first);
        QTRY_VERIFY(!second->sending());
    }
};

QTEST_GUILESS_MAIN(TstServiceChanges)
#include "tst_servicechanges.moc"
