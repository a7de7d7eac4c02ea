// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "deliveryview.h"

#include "services/operations.h"
#include "services/readers.h"
#include "services/resultdocument.h"

// Compares the selected date's cart lines with the order lines the service holds and shows one of
// three states from it: no order, complete or not complete. Opening the screen clears the states
// and, when signed in, asks for all orders; the answer handler keeps the lines of the selected
// date, counts the agreements and announces the outcome. While the call runs, or when it fails or
// brings no XML, none of the three states is set.
qint32 DeliveryView::countAgreeing(const QList<ProductPtr> &cart, const QList<ProductPtr> &orders,
                                   const QString &date, qint32 *shown)
{
    qint32 n = 0;
    qint32 agreeing = 0;
    for (const ProductPtr &line : cart) {
        if (!line || line->DeliveryDate != date)
            continue;
        // Counted before the comparison, so lines without a match are included. With three lines
        // on the date and two that agree, shown is 3 and the result 2, which reads as not
        // complete.
        ++n;
        // One order line that agrees is enough: a cart line counts once, however many
        // order lines carry its code.
        const bool agrees = std::any_of(orders.cbegin(), orders.cend(), [&](const ProductPtr &o) {
            return o && o->Item_Code == line->Item_Code && o->OrderQty == line->Qty
                && o->DeliveryDate == line->DeliveryDate;
        });
        agreeing += agrees ? 1 : 0;
    }
    if (shown)
        *shown = n;
    return agreeing;
}

void DeliveryView::myPageTitle()
{
    if (!m_app)
        return;
    trackPageView(QStringLiteral("/Delivery"));
    setBackButtonFromData();
    m_loggedIn = m_app->IsLoggedIn();
    m_noOrder = m_orderComplete = m_orderNotComplete = false;
    Q_EMIT shownChanged();
    if (!m_loggedIn)
        return;
    if (!ordersServiceZELTOShoppingCart)
        ordersServiceZELTOShoppingCart = makeClient(&ZELTO_Mobile::wsdlGetAllOrders);
    const zeltoUser &c = *m_app->user();
    SoapCall *call = Operations::GetAllOrders(*ordersServiceZELTOShoppingCart,
                                              credentials(), c.CustCode, c.CustID);
    connect(call, &SoapCall::finished, this, &DeliveryView::getOrdersWebService_result);
    connect(call, &SoapCall::failed, this, &DeliveryView::getOrdersError_fault);
}

void DeliveryView::getOrdersWebService_result(const QString &result)
{
    // The customer may have signed out while the call was running.
    if (!m_app || !m_app->IsLoggedIn())
        return;
    const ResultDocument doc = ResultDocument::parse(result);
    if (!doc.isXml())
        return; // not an order list: as a fault, nothing changes
    // Taken when the answer comes, so a date changed during the call is compared with its own
    // lines.
    const QString date = ZELTO_Mobile::dateToString(m_app->selectedDeliveryDate());
    itemsOnOrder.clear();
    for (const ProductPtr &line : Readers::orderLines(doc)) {
        if (!line->Item_Code.isEmpty() && line->DeliveryDate == date)
            itemsOnOrder.append(line);
    }
    numItemInCartAndOrdered = countAgreeing(m_app->shoppingCart.source(), itemsOnOrder, date, &shownLines);
    m_noOrder = shownLines == 0;
    // The test for more than 0 lines is needed because isOrderPlaced() is also true for 0 of 0.
    // With it, exactly one of the three flags ends up true.
    m_orderComplete = shownLines > 0 && isOrderPlaced();
    m_orderNotComplete = shownLines > 0 && !isOrderPlaced();
    // The cart is left without a filter, as after the comparison's own filter.
    m_app->shoppingCart.clearFilter();
    Q_EMIT shownChanged();
}

void DeliveryView::getOrdersError_fault(const SoapFault &) { }

void DeliveryView::toLoginClick()
{
    if (!m_frame)
        return;
    m_frame->setSelectedIndex(ZELTO_Mobile::LOGIN_TAB);
    m_frame->signin_tab()->pushView(QStringLiteral("SignInView"));
}

void DeliveryView::goToShop()
{
    if (!m_frame)
        return;
    m_frame->setSelectedIndex(ZELTO_Mobile::SHOP_TAB);
    m_frame->shoptab()->pushView(QStringLiteral("MainCategoriesView"));
}
