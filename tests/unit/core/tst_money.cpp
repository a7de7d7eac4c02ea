// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "app/money.h"

#include <QTest>
#include <limits>

// Compares money text and currency data, chosen by a location number, with fixed expected values.
// A _data method fills a table, and Qt Test runs the test of the same name once per row, reading
// columns back by name with QFETCH, so names and types must agree in both.
class tst_Money : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void format_data();
    void format();
    void currency_data();
    void currency();
};

void tst_Money::format_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<int>("location");
    QTest::addColumn<QString>("text");
    QTest::newRow("Canadian") << 2.99 << 1 << "$2.99";
    QTest::newRow("US") << 2.99 << 3 << "$2.99";
    QTest::newRow("thousands") << 1234.5 << 4 << "$1,234.50";
    QTest::newRow("a sum with binary noise") << (0.1 + 0.2) << 1 << "$0.30";
    // In binary 2.675 lies just under the half cent, so rounding the raw double would give $2.67.
    QTest::newRow("half a cent") << 2.675 << 1 << "$2.68";
    // Rounds to zero, and the minus sign must go with it.
    QTest::newRow("negative zero") << -0.001 << 5 << "$0.00";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 1 << "$0.00";
}

void tst_Money::format()
{
    QFETCH(double, amount);
    QFETCH(int, location);
    QFETCH(QString, text);
    QCOMPARE(Money::format(amount, location), text);
}

void tst_Money::currency_data()
{
    QTest::addColumn<int>("location");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QLocale::Territory>("territory");
    for (int l : {1, 2, 4, 8})
        QTest::addRow("location %d", l) << l << "CAD" << QLocale::Canada;
    // 0 and -1 fall to US dollars too.
    for (int l : {0, 3, 5, 6, -1})
        QTest::addRow("location %d", l) << l << "USD" << QLocale::UnitedStates;
}

void tst_Money::currency()
{
    QFETCH(int, location);
    QFETCH(QString, code);
    QFETCH(QLocale::Territory, territory);
    QCOMPARE(Money::currencyCode(location), code);
    QCOMPARE(Money::regionLocale(location).territory(), territory);
    QCOMPARE(Money::regionLocale(location).currencySymbol(QLocale::CurrencyIsoCode), code);
}

QTEST_GUILESS_MAIN(tst_Money)
#include "tst_money.moc"
