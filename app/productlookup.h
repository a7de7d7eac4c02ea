// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "services/records.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class SoapClient;
class SoapSession;
class ZELTO_Mobile;

/// Looks products up by code in the catalogue of one delivery date: GetProductsLtd over
/// all subcategories with the code as selector and one row, as the product texts do. The
/// answers are kept (SoapClient::callKept), so a lookup made before works offline.
class ProductLookup : public QObject
{
    Q_OBJECT
public:
    struct Found
    {
        QString code;
        ProductPtr product; ///< the catalogue's record for the date; none when it has none
        bool failed = false; ///< no answer (and none kept): nothing is known
        bool kept = false;   ///< the answer is a kept one (the service could not be reached)
    };

    ProductLookup(ZELTO_Mobile &app, SoapSession *session, QObject *parent = nullptr);
    ~ProductLookup() override;

    /// Looks every code up for `date` (the codes' order is the results' order); an earlier
    /// lookup still running is dropped. Ends with finished(), always later than this call.
    void start(const QStringList &codes, const QDate &date);
    void cancel();
    [[nodiscard]] bool running() const { return m_pending > 0; }
    [[nodiscard]] QDate date() const { return m_date; }
    [[nodiscard]] QList<Found> results() const { return m_results; }

    /// The product is offered for the date: shown on the web and of the date's order week.
    [[nodiscard]] static bool offered(const Product &product, const QDate &date);
    [[nodiscard]] static bool inStock(const Product &product) { return product.Item_InStock.trimmed() != u"0"; }

Q_SIGNALS:
    void finished();

private:
    void answered(int index, const QByteArray &result, bool kept);
    void failedAt(int index);
    void settle();

    ZELTO_Mobile &m_app;
    QPointer<SoapSession> m_session;
    SoapClient *m_client = nullptr;
    QList<Found> m_results;
    QDate m_date;
    int m_pending = 0;
    quint64 m_generation = 0;
};
