// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "favouritesview.h"

#include "app/cartlines.h"

// Shows the customer's favourites as a product list by looking their codes up for the delivery
// date. The creation handler starts the lookup, and its finished signal leads to loadFound(),
// which sorts the answers into rows, products not offered and products that could not be checked.
// Later changes to the favourites only take rows away; new ones appear at the next lookup.
FavouritesView::FavouritesView(QObject *parent) : ProductListScreen(parent) { }

FavouritesView::~FavouritesView() = default;

void FavouritesView::setFavourites(Favourites *favourites)
{
    if (m_favourites == favourites)
        return;
    // Without this, changes in the previous object would still reach this view.
    if (m_favourites)
        disconnect(m_favourites, nullptr, this, nullptr);
    m_favourites = favourites;
    if (favourites)
        connect(favourites, &Favourites::changed, this, &FavouritesView::favouritesChanged);
    Q_EMIT dependenciesChanged();
}

QDate FavouritesView::date() const
{
    if (!m_app)
        return {};
    // Converted to local time before the day is taken: 23:00 UTC is already the next day at UTC+2.
    // An invalid date falls back to the order date's text.
    const QDate selected = m_app->selectedDeliveryDate().toLocalTime().date();
    return selected.isValid() ? selected : QDate::fromString(orderDateText(), QStringLiteral("yyyy-MM-dd"));
}

void FavouritesView::FavouritesView_CreationComplete()
{
    trackPageView(QStringLiteral("/Favourites"));
    if (!m_app)
        return;
    computeTotals();
    m_app->setBackButtonText(Navigator::textOf(m_dataValue));
    const QStringList codes = m_favourites ? m_favourites->codes() : QStringList();
    // Nothing to look up: the empty answer clears rows and names left from before.
    if (codes.isEmpty() || !m_app->IsLoggedIn()) {
        loadFound({});
        return;
    }
    // Made and connected once; connecting on every visit would run loadFound() several times for
    // one lookup.
    if (!m_lookup) {
        m_lookup = std::make_unique<ProductLookup>(*m_app, m_session);
        connect(m_lookup.get(), &ProductLookup::finished, this, [this] {
            m_app->closeBusy();
            loadFound(m_lookup->results());
        });
    }
    // Set before the start so that favouritesChanged() leaves the rows alone until loadFound()
    // resets it.
    m_loading = true;
    Q_EMIT listChanged();
    m_app->openBusy();
    m_lookup->start(codes, date());
}

void FavouritesView::loadFound(const QList<ProductLookup::Found> &found)
{
    m_loading = false;
    m_notOffered.clear();
    m_unchecked.clear();
    QList<ProductPtr> products;
    const QDate day = date();
    QHash<QString, QString> names;
    if (m_favourites) {
        for (const Favourites::Entry &e : m_favourites->entries())
            names.insert(e.code, e.name.isEmpty() ? e.code : e.name);
    }
    for (const ProductLookup::Found &f : found) {
        // Failure is tested first, so a product whose lookup failed is listed as unchecked and not
        // as missing from the catalogue.
        if (f.failed)
            m_unchecked.append(names.value(f.code, f.code));
        else if (!f.product || !ProductLookup::offered(*f.product, day))
            m_notOffered.append(names.value(f.code, f.code));
        else
            products.append(f.product);
    }
    if (m_app) {
        CartLines(*m_app).takeOver(products);
        m_app->productList.replace(products);
    }
    productArray = products;
    m_model->setProducts(productArray);
    Q_EMIT listChanged();
}

void FavouritesView::favouritesChanged()
{
    if (!m_favourites || m_loading)
        return;
    // A heart taken off here takes the row with it.
    const qsizetype before = productArray.size();
    // Null records go as well. The size check after this spares the model a reset when no row
    // went, for example after an addition.
    productArray.removeIf([this](const ProductPtr &p) { return !p || !m_favourites->isFavourite(p->Item_Code); });
    if (productArray.size() != before)
        m_model->setProducts(productArray);
}
