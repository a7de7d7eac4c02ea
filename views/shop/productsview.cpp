// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "productsview.h"

#include "app/cartlines.h"
#include "platform/analyticstracker.h"
#include "services/operations.h"
#include "services/readers.h"

#include <QUrl>
#include <cmath>

// Requests products by subcategory, selector or search text and shows them as rows that can be
// added to the cart. Callers open the busy state, then sendProducts() or sendSearch() notes the
// request in m_pending and sends it. Both kinds of answer end in loadProducts(), which fills the
// session's list and the rows and closes the busy state, as do the fault handlers. ProductsView
// picks listing or search from the type of its data value, while SpecialsView starts with a fixed
// selector.
ProductListScreen::ProductListScreen(QObject *parent)
    : CatalogueView(parent), m_model(new ProductListModel(this))
{
    connect(this, &CatalogueView::dependenciesChanged, this, [this] {
        // Rows follow record changes made anywhere (details, cart) through the session.
        if (m_app)
            m_model->setSession(m_app, ProductListModel::OwnList);
    });
}

void ProductListScreen::ensureClients()
{
    // Both clients are prepared together, and each is made only while missing, so a later request
    // reuses them.
    if (!prodServiceZELTO)
        prodServiceZELTO = makeClient(&ZELTO_Mobile::wsdlGetProducts);
    if (!searchServiceZELTO)
        searchServiceZELTO = makeClient(&ZELTO_Mobile::wsdlSearchProducts);
}

void ProductListScreen::sendProducts(qint32 subcategory, const QString &selector)
{
    if (!m_app)
        return;
    ensureClients();
    // Noted before the checks below, so that reload() can repeat even a request that could not be
    // sent. loadProducts() also reads it to tell a search from a listing.
    m_pending = Request {false, subcategory, selector, {}};
    if (!m_app->user() || !prodServiceZELTO) {
        m_app->closeBusy(); // nobody to price the catalogue for, or no service
        return;
    }
    SoapCall *call = Operations::GetProductsLtd(*prodServiceZELTO, credentials(), location(), subcategory,
                                                orderDateText(), selector, 1, RowCount,
                                                m_app->user()->CustPriceLevel);
    connect(call, &SoapCall::finishedUtf8, this, &ProductListScreen::prodService_resultHandler);
    connect(call, &SoapCall::failed, this, &ProductListScreen::prodService_faultHandler);
}

void ProductListScreen::sendSearch(const QString &text)
{
    if (!m_app)
        return;
    ensureClients();
    m_pending = Request {true, 0, {}, text};
    // The caller has already opened the busy state; with no call sent no handler would close it,
    // so it is closed here.
    if (!m_app->user() || !searchServiceZELTO) {
        m_app->closeBusy();
        return;
    }
    SoapCall *call = Operations::SearchProductsLtd(*searchServiceZELTO, credentials(), location(), orderDateText(),
                                                   text, 1, RowCount, m_app->user()->CustPriceLevel);
    connect(call, &SoapCall::finishedUtf8, this, &ProductListScreen::searchService_resultHandler);
    connect(call, &SoapCall::failed, this, &ProductListScreen::searchService_faultHandler);
}

void ProductListScreen::prodService_resultHandler(const QByteArray &result)
{
    loadProducts(ResultDocument::parse(result));
}

void ProductListScreen::searchService_resultHandler(const QByteArray &result)
{
    loadProducts(ResultDocument::parse(result));
}

void ProductListScreen::prodService_faultHandler(const SoapFault &)
{
    // The list keeps what it showed; only an empty one says that nothing came.
    setLoadFailed(productArray.isEmpty());
    if (m_app)
        m_app->closeBusy();
}

void ProductListScreen::searchService_faultHandler(const SoapFault &)
{
    setLoadFailed(productArray.isEmpty());
    if (m_app)
        m_app->closeBusy();
}

void ProductListScreen::reload()
{
    if (!m_app)
        return;
    m_app->openBusy();
    // Repeats the last request as it was, with its search text or its subcategory and selector.
    if (m_pending.search)
        sendSearch(m_pending.text);
    else
        sendProducts(m_pending.subcategory, m_pending.selector);
}

void ProductListScreen::loadProducts(const ResultDocument &doc)
{
    if (!m_app)
        return;
    const QList<ProductPtr> products = Readers::catalogueProducts(doc, Readers::ItemCodes::SkipEmpty);
    // The records get their cart quantities for the selected date before any row shows them.
    CartLines(*m_app).takeOver(products);
    // The session receives all the products read, the rows only those that shows() accepts: of 40
    // products with 5 refused, the session holds 40 and the list 35.
    m_app->productList.replace(products);
    productArray.clear();
    for (const ProductPtr &p : products) {
        if (shows(p))
            productArray.append(p);
    }
    m_model->setProducts(productArray);
    setLoadFailed(false);
    m_loaded = true;
    // Updated with the answer and not when the search is sent, so the heading keeps matching the
    // rows on screen.
    m_searchShown = m_pending.search;
    m_shownSearch = m_pending.search ? m_pending.text : QString();
    Q_EMIT listChanged();
    m_app->closeBusy();
}

void ProductListScreen::addToShoppingCart(int row)
{
    if (!m_app)
        return;
    const ProductPtr product = m_model->product(row);
    // Nothing more of a product that is out of stock; what the cart holds can still go.
    if (!product || outOfStock(*product))
        return;
    CartLines(*m_app).add(product);
    computeTotals();
}

void ProductListScreen::minusFromShoppingCart(int row)
{
    if (!m_app)
        return;
    // No stock check here, so a product that has run out can still be taken from the cart.
    CartLines(*m_app).minus(m_model->product(row));
    computeTotals();
}

void ProductListScreen::goToDetails(int row)
{
    const ProductPtr p = m_model->product(row);
    if (!p || !m_navigator)
        return;
    // The record itself travels in the data value, so the details screen works on the same
    // product; the label becomes its back button text.
    m_navigator->pushView(QStringLiteral("ProductDetailsView"), QVariantList {QVariant::fromValue(p), detailsLabel()});
}

// ---- ProductsView

bool ProductsView::isSubcategoryValue(const QVariant &data)
{
    // The type decides, not the content: the number 123 opens a subcategory, but the text "123" is
    // a search.
    const QVariant first = element(data, 0);
    switch (first.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    case QMetaType::Double:
    case QMetaType::Float: {
        // A number from QML may arrive as a double, so whole values count as identifiers: 12.0
        // does, 12.5 and NaN do not.
        const double d = first.toDouble();
        return std::isfinite(d) && d == std::floor(d);
    }
    default:
        return false;
    }
}

QString ProductsView::heading() const
{
    // A search typed on a subcategory's listing also shows "Results"; the subcategory's name
    // returns with its listing.
    if (isSubcategoryValue(m_dataValue))
        return searchShown() ? tr("Results") : element(m_dataValue, 2).toString();
    return tr("Results");
}

bool ProductsView::filterCat7(const ProductPtr &product) const
{
    // Without a session or a product the answer is false. Otherwise the product must not be hidden
    // from the web and must belong to the session's current order week.
    return product && product->Item_HideFromWeb == 0 && m_app && product->OrderWeekID == m_app->orderWeekId;
}

void ProductsView::ProductsView_CreationComplete()
{
    trackPageView(QStringLiteral("/Products"));
    if (!m_app)
        return;
    // Opened before sending, because sendProducts() and sendSearch() only ever close the busy
    // state.
    m_app->openBusy();
    // Kept for the screen's life, so that clearing the search field later can bring the
    // subcategory back.
    m_subcategoryMode = isSubcategoryValue(m_dataValue);
    if (m_subcategoryMode) {
        m_subcategory = element(m_dataValue, 0).toInt();
        sendProducts(m_subcategory, QStringLiteral("All"));
    } else {
        m_searchText = element(m_dataValue, 0).toString();
        Q_EMIT dependenciesChanged();
        sendSearch(m_searchText);
    }
    computeTotals();
    m_app->setBackButtonText(Navigator::textOf(element(m_dataValue, 1)));
    Q_EMIT listChanged();
}

void ProductsView::txtSearch_enterHandler(const QString &text)
{
    if (!m_app)
        return;
    m_app->openBusy();
    // Empty text restores the full listing only if the screen was opened on a subcategory. A
    // screen opened by a search has no listing to return to and sends the empty text as a search.
    if (text.isEmpty() && m_subcategoryMode)
        sendProducts(m_subcategory, QStringLiteral("All"));
    else
        sendSearch(text);
}

// ---- SpecialsView

void SpecialsView::SpecialsView_CreationComplete()
{
    if (!m_app)
        return;
    // Made only if the session has none yet, and before the page view below is reported.
    if (!m_app->tracker)
        m_app->tracker = new AnalyticsTracker(QUrl(m_app->settings().analyticsUrl), m_app->settings().analyticsSite,
                                              m_app);
    trackPageView(QStringLiteral("/Specials"));
    m_app->openBusy();
    sendProducts(999, QStringLiteral("SP"));
    computeTotals();
    // The whole data value is the label here, whereas ProductsView takes element 1 of a list.
    m_app->setBackButtonText(Navigator::textOf(m_dataValue));
}

void SpecialsView::txtSearch_enterHandler(const QString &text)
{
    if (!m_app)
        return;
    m_app->openBusy();
    // Empty text always returns to the request the screen opened with, so these arguments must
    // match those in the creation handler.
    if (text.isEmpty())
        sendProducts(999, QStringLiteral("SP"));
    else
        sendSearch(text);
}
