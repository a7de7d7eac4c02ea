// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "productlookup.h"

#include "app/zeltomobile.h"
#include "services/operations.h"
#include "services/readers.h"
#include "services/resultdocument.h"
#include "services/soap.h"
#include "services/utils.h"

#include <QTimer>

// Asks the service for one catalogue row per product code and gathers the replies into a list in
// the order of the codes. start() first marks each entry as failed, then sends one call per code;
// a reply goes to answered() or failedAt(), which update the entry at its index and count down in
// settle() until finished() is emitted. A generation number captured by the reply handlers keeps
// replies to a replaced lookup out of the new list.
ProductLookup::ProductLookup(ZELTO_Mobile &app, SoapSession *session, QObject *parent)
    : QObject(parent), m_app(app), m_session(session)
{
    if (session)
        m_client = new SoapClient(session, [this] { return m_app.wsdlGetProducts; }, this);
}

ProductLookup::~ProductLookup() = default;

bool ProductLookup::offered(const Product &product, const QDate &date)
{
    return product.Item_HideFromWeb == 0 && date.isValid() && product.OrderWeekID == Utils::getWeekIdOfDate(date);
}

void ProductLookup::cancel()
{
    // Replies still under way hold the older number and are ignored from here on, so a cancelled
    // lookup emits no finished().
    ++m_generation;
    m_pending = 0;
}

void ProductLookup::start(const QStringList &codes, const QDate &date)
{
    cancel();
    const quint64 generation = m_generation;
    m_date = date;
    m_results.clear();
    for (const QString &code : codes)
        m_results.append({code, {}, true, false});
    const zeltoUserPtr user = m_app.user();
    if (!m_client || !user || codes.isEmpty() || !date.isValid()) {
        QTimer::singleShot(0, this, [this, generation] {
            if (generation == m_generation)
                Q_EMIT finished();
        });
        return;
    }
    // The full count is set before the first call is made: with three codes, settle() reaches 0
    // only at the third reply.
    m_pending = int(codes.size());
    const Credentials credentials {m_app.produce, m_app.grocery};
    const QString dateText = date.toString(QStringLiteral("yyyy-MM-dd"));
    for (int i = 0; i < codes.size(); ++i) {
        SoapCall *call = Operations::GetProductsLtd(*m_client, credentials, user->Location, 999, dateText,
                                                    codes.at(i), 1, 1, user->CustPriceLevel);
        connect(call, &SoapCall::finishedUtf8, this, [this, call, i, generation](const QByteArray &result) {
            if (generation == m_generation)
                answered(i, result, call->isKeptAnswer());
        });
        connect(call, &SoapCall::failed, this, [this, i, generation] {
            if (generation == m_generation)
                failedAt(i);
        });
    }
}

void ProductLookup::answered(int index, const QByteArray &result, bool kept)
{
    Found &f = m_results[index];
    f.failed = false;
    f.kept = kept;
    const QList<ProductPtr> products =
        Readers::catalogueProducts(ResultDocument::parse(result), Readers::ItemCodes::SkipEmpty);
    for (const ProductPtr &p : products) {
        // When no row has this exact code, product stays null while failed is false; that tells
        // "not in the catalogue" from "no answer".
        if (p && p->Item_Code == f.code) {
            f.product = p;
            break;
        }
    }
    settle();
}

void ProductLookup::failedAt(int index)
{
    m_results[index].failed = true;
    settle();
}

void ProductLookup::settle()
{
    if (--m_pending == 0)
        Q_EMIT finished();
}
