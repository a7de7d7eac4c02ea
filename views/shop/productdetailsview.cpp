// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "productdetailsview.h"

#include "app/cartlines.h"
#include "services/operations.h"
#include "services/readers.h"
#include "services/resultdocument.h"

#include <QJSValue>
#include <algorithm>

// Shows one product with its price and cart quantity, and on a second screen its description and
// ingredients from the service. Both screens take the record from the first element of their data
// value through this function, which gives a null pointer when there is none. Every quantity
// change goes to the cart lines first, and then afterChange() refreshes totals, price sum and
// bindings.
ProductPtr productOfDataValue(const QVariant &data)
{
    QVariant first = CatalogueView::element(data, 0);
    // A value that came through QML may be wrapped as a QJSValue and must be unwrapped before the
    // record can be read.
    if (first.userType() == qMetaTypeId<QJSValue>())
        first = first.value<QJSValue>().toVariant();
    return first.value<ProductPtr>();
}

// ---- ProductDetailsView

double ProductDetailsView::unitPrice() const
{
    if (!_product)
        return 0;
    // With a regular price of 4.50, a special of 3.20 gives 3.20 and a special of 0 gives 4.50.
    return _product->SpecialPrice > 0 ? _product->SpecialPrice : _product->RegularPrice;
}

QString ProductDetailsView::regularPriceText() const
{
    // A special equal to the regular price is no reduction, so 4.50 against 4.50 shows no second
    // price.
    if (!_product || _product->SpecialPrice <= 0 || _product->SpecialPrice == _product->RegularPrice)
        return {};
    return formatMoney(_product->RegularPrice);
}

QString ProductDetailsView::stockWarning() const
{
    if (isOutOfStock())
        return tr("Out of stock");
    return {};
}

double ProductDetailsView::quantity() const
{
    return m_app ? CartLines(*m_app).quantityOf(_product) : 0;
}

QString ProductDetailsView::quantityText() const
{
    // The default number format drops trailing zeros: 2.0 reads "2" and 1.5 reads "1.5".
    return QString::number(quantity());
}

QString ProductDetailsView::addRemoveItemImageURL() const
{
    return quantity() > 0 ? CartLines::InCartPicture : CartLines::AddPicture;
}

void ProductDetailsView::afterChange()
{
    computeTotals();
    // Set before quantityChanged, which is also the notify signal of summary. Three pieces at 3.20
    // make 9.60.
    summary = formatMoney(quantity() * unitPrice());
    Q_EMIT quantityChanged();
}

void ProductDetailsView::ProductDetailsView_contentCreationComplete()
{
    trackPageView(QStringLiteral("/ProductDetails"));
    _product = productOfDataValue(m_dataValue);
    // Sent before the session check, so name and picture appear even without a session.
    Q_EMIT productChanged();
    if (!m_app)
        return;
    if (_product) {
        // A catalogue record shows its line's quantity for the selected date, or 0: a
        // quantity it carried for another date is not this date's.
        CartLines(*m_app).takeOver({_product});
    }
    m_app->setBackButtonText(Navigator::textOf(element(m_dataValue, 1)));
    afterChange();
}

void ProductDetailsView::addToShoppingCart()
{
    if (!m_app || !_product || isOutOfStock())
        return;
    CartLines(*m_app).add(_product);
    afterChange();
}

void ProductDetailsView::minusFromShoppingCart()
{
    // Unlike adding, this has no stock check: what the cart holds can be reduced when the product
    // has run out.
    if (!m_app || !_product)
        return;
    CartLines(*m_app).minus(_product);
    afterChange();
}

void ProductDetailsView::updateQuantity(const QString &text)
{
    if (!m_app || !_product)
        return;
    // The product's own limits apply first, then the stock rule. With 3 in the cart and none in
    // stock, typing 5 leaves 3, while an accepted 1 lowers it to 1.
    qint32 number = CartLines::typedQuantity(text, _product->Item_LimitedQty, _product->Item_LimitPerOrder);
    // Out of stock: the quantity may go down, never up.
    if (isOutOfStock())
        number = std::min<qint32>(number, qint32(quantity()));
    CartLines(*m_app).setQuantity(_product, number);
    afterChange(); // the field shows the number as it was taken, limits applied
}

void ProductDetailsView::detailsClick()
{
    if (m_navigator)
        m_navigator->pushView(QStringLiteral("ProductDetailsInfoView"),
                              QVariantList {element(m_dataValue, 0), QStringLiteral("Back")});
}

// ---- ProductDetailsInfoView

QString ProductDetailsInfoView::infoText(QString description, const QString &ingredients)
{
    // Each pass replaces one marker with a line break, which cannot form a new marker, so the loop
    // ends. "Soft<br />Mild" becomes two lines; another spelling such as "<br>" stays, and the
    // ingredients are not touched.
    const QString marker = QStringLiteral("<br />");
    while (description.contains(marker))
        description.replace(description.indexOf(marker), marker.size(), QStringLiteral("\n"));
    return tr("DESCRIPTION") + QStringLiteral(" \n\n") + description + QStringLiteral("\n\n\n") + tr("INGREDIENTS")
        + QStringLiteral("\n\n") + ingredients;
}

void ProductDetailsInfoView::detailsInfo_creationCompleteHandler()
{
    trackPageView(QStringLiteral("/ProductDetailsInfo"));
    _product = productOfDataValue(m_dataValue);
    Q_EMIT productChanged();
    // The user is needed for the price level sent with the call.
    if (!m_app || !m_app->user() || !_product || !m_session)
        return;
    if (!prodServiceZELTO)
        prodServiceZELTO = makeClient(&ZELTO_Mobile::wsdlGetProducts);
    if (!prodServiceZELTO)
        return;
    // Same call as the product lists, but with the item code as selector and 1 in place of
    // RowCount.
    SoapCall *call = Operations::GetProductsLtd(*prodServiceZELTO, credentials(), location(), 999, orderDateText(),
                                                _product->Item_Code, 1, 1, m_app->user()->CustPriceLevel);
    connect(call, &SoapCall::finishedUtf8, this, &ProductDetailsInfoView::prodService_resultHandler);
    connect(call, &SoapCall::failed, this, &ProductDetailsInfoView::prodService_faultHandler);
}

void ProductDetailsInfoView::prodService_resultHandler(const QByteArray &result)
{
    const Readers::ProductTexts texts = Readers::productTexts(ResultDocument::parse(result));
    m_text = infoText(texts.description, texts.ingredients);
    Q_EMIT textChanged();
}

// The text stays as it was. This screen opens no busy state, so there is none to close.
void ProductDetailsInfoView::prodService_faultHandler(const SoapFault &)
{
}
