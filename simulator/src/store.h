// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QDate>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The service's data for one run: loaded from the fixture, changed in memory by the calls.
class Store
{
public:
    struct Result
    {
        bool fault = false;
        QString faultCode;
        QString faultString;
        QString document;
    };

    // Throws nothing; returns false with a message when the fixture is unusable.
    bool load(const QJsonObject &fixture, QString *error);
    void reset();

    void setCredentials(const QString &produce, const QString &grocery);
    [[nodiscard]] QString produce() const { return m_produce; }
    [[nodiscard]] QString grocery() const { return m_grocery; }
    void setImageBase(const QString &host, const QString &base) { m_imageBase[host] = base; }
    void setVersionAnswer(int code, const QString &message);

    // Runs one operation for a host ("ca" or "us") with its positional arguments.
    [[nodiscard]] Result call(const QString &host, const QString &operation, const QStringList &args);

    // Picture files to draw: file name -> colour.
    [[nodiscard]] QMap<QString, QString> pictures() const;
    // Customers (no passwords, no card data), orders and standing orders.
    [[nodiscard]] QJsonObject stateJson() const;
    /// Every stored order line as "CUSTCODE yyyy-MM-dd ITEMCODE QTY", one a line (scripts).
    [[nodiscard]] QByteArray ordersText() const;
    [[nodiscard]] QString forgotPasswordPage() const;

private:
    struct Line
    {
        QString code;
        double qty = 0;
        double price = 0;
        double discount = 0;
        bool promo = false;
        QString name;
    };
    struct Customer
    {
        QMap<QString, QString> f; // result element name -> value
        QString password;
        QString province;
        QMap<QString, QList<Line>> orders;      // "yyyy-MM-dd" -> lines
        QMap<QString, QList<int>> standing;     // item code -> four cycle week quantities
        QStringList standingOrder;              // item codes in document order
        [[nodiscard]] int location() const { return f.value(QStringLiteral("Location")).toInt(); }
        [[nodiscard]] int custId() const { return f.value(QStringLiteral("CustID")).toInt(); }
    };
    struct Product
    {
        QJsonObject j;
        int group = 0;
        [[nodiscard]] QString code() const;
    };

    void build();
    [[nodiscard]] bool hostServes(const QString &host, int location) const;
    [[nodiscard]] Customer *findCustomer(const QString &host, const QString &code, const QString &id);
    [[nodiscard]] const Product *product(const QString &code) const;
    [[nodiscard]] QString productElement(const Product &p, const QString &host, const QDate &date,
                                         bool withIngredientsAlias) const;
    [[nodiscard]] QString lineElement(const Line &line, const QString &host, const QDate &date) const;
    [[nodiscard]] QString calendarElements(const Customer *c, const QString &deliveryDay) const;
    [[nodiscard]] QString customerDocument(const Customer &c) const;
    [[nodiscard]] QJsonObject promotion(const QString &code) const;
    [[nodiscard]] QJsonObject location(int id) const;
    [[nodiscard]] QString hostText(const QString &host, const char *key) const;

    Result getInfoDeviceDays(const QString &host, const QStringList &a);
    Result checkVersion(const QStringList &a);
    Result getAllOrders(const QString &host, const QStringList &a);
    Result updateOrders(const QString &host, const QStringList &a);
    Result getCalendar(const QString &host, const QStringList &a);
    Result checkPostalCode(const QString &host, const QStringList &a);
    Result apiSignup(const QString &host, const QStringList &a);
    Result updatePay(const QString &host, const QStringList &a);
    Result categoryGroup(const QStringList &a);
    Result subcategoryGroups(const QStringList &a);
    Result subcategories(const QStringList &a);
    Result getProducts(const QString &host, const QStringList &a);
    Result searchProducts(const QString &host, const QStringList &a);
    Result getStandingOrders(const QString &host, const QStringList &a);
    Result updateStandingOrders(const QString &host, const QStringList &a);
    Result getLegal(const QString &host);
    Result getAbout(const QString &host);
    Result getContactInfo(const QString &host, const QStringList &a);

    QJsonObject m_fixture;
    QString m_produce;
    QString m_grocery;
    QHash<QString, QString> m_imageBase;
    int m_versionCode = -1; // -1: answer by the client's version
    QString m_versionMessage;
    QList<Customer> m_customers;
    QList<Product> m_products;
    int m_nextCustId = 0;
};
