// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// The favourites list: the selected date's records in the favourites' order with the
// date's cart quantities, the ones the date does not offer (or that could not be looked
// up) named apart, adding like any product list, a heart taken off taking its row.
#include "app/cartintent.h"
#include "app/favourites.h"
#include "app/zeltomobile.h"
#include "platform/clock.h"
#include "platform/privatestorage.h"
#include "services/utils.h"
#include "views/shop/favouritesview.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QDate Target(2026, 5, 5);

ProductPtr record(const QString &code, int weekOffset = 0)
{
    auto p = std::make_shared<Product>();
    p->Item_Code = code;
    p->WebName = QStringLiteral("Catalogue ") + code;
    p->RegularPrice = 2.5;
    p->Item_LimitPerOrder = 99;
    p->Item_LimitedQty = 99;
    p->DeliveryDate = Target.toString(Qt::ISODate);
    p->OrderWeekID = Utils::getWeekIdOfDate(Target) + weekOffset;
    return p;
}
} // namespace

class TestFavouritesView : public QObject
{
    Q_OBJECT
    QTemporaryDir m_storage;

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        PrivateStorage::setDirectory(m_storage.path());
    }
    void cleanup() { Clock::release(); }

    void listOfTheDate()
    {
        Clock::pin(QDateTime(QDate(2026, 4, 29), QTime(10, 0)));
        ZELTO_Mobile app;
        auto user = std::make_shared<zeltoUser>();
        user->CustCode = QStringLiteral("C100");
        user->Location = 1;
        user->DeliveryDay = QStringLiteral("Tuesday");
        app.setUser(user);
        app.setSelectedDeliveryDate(Utils::midnight(Target));
        app.setSelectedDeadline(Utils::cutOffOf(Target));
        // The date's line of P3 holds 3 (the service's 2 and one unsent).
        auto line = record(QStringLiteral("P3"));
        line->OrderQty = 2;
        line->Qty = 3;
        app.shoppingCart.append(line);

        Favourites favourites(app);
        for (const char *code : {"P1", "P2", "P3", "P4"})
            QVERIFY(favourites.setFavourite(QString::fromLatin1(code), QStringLiteral("Fav ") + QString::fromLatin1(code), true));
        FavouritesView view;
        view.setApp(&app);
        view.setFavourites(&favourites);
        const ProductPtr p3 = record(QStringLiteral("P3"));
        view.loadFound({{QStringLiteral("P1"), {}, false, false},                            // no longer in the catalogue
                        {QStringLiteral("P2"), record(QStringLiteral("P2"), 1), false, false}, // another week's
                        {QStringLiteral("P3"), p3, false, true},
                        {QStringLiteral("P4"), {}, true, false}});                          // no answer
        QCOMPARE(view.productModel()->count(), 1);
        QCOMPARE(view.productModel()->product(0), p3);
        QCOMPARE(view.productModel()->data(view.productModel()->index(0), ProductListModel::QtyRole).toDouble(), 3.0);
        QCOMPARE(view.notOffered(), QStringList({"Fav P1", "Fav P2"}));
        QCOMPARE(view.unchecked(), QStringList({"Fav P4"}));

        // Adds like any product list: the date's line is raised, never doubled.
        view.addToShoppingCart(0);
        QCOMPARE(app.cartIntent()->wanted(line), 4.0);
        qsizetype lines = 0;
        for (const ProductPtr &l : app.shoppingCart.source())
            lines += l->Item_Code == u"P3" ? 1 : 0;
        QCOMPARE(lines, 1);

        // A heart taken off takes its row.
        QVERIFY(favourites.toggle(QStringLiteral("P3"), QString()));
        QCOMPARE(view.productModel()->count(), 0);
    }
};

QTEST_MAIN(TestFavouritesView)
#include "tst_favouritesview.moc"
