// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "cartlines.h"

#include "app/cartintent.h"
#include "zeltomobile.h"

#include <algorithm>
#include <limits>

// Gives the catalogue its cart lines for the selected delivery date. Each change of quantity first
// looks for that date's line in the whole cart, then either passes the new quantity to the cart
// intent or appends a new line. Completed changes end in changed(), which brings pictures,
// catalogue record, totals and listeners into step, so the quantity must be set before it runs.
// The cart held by the application object is the shared state; nothing is cached here.
ProductPtr CartLines::lineFor(const FilteredList<ProductPtr> &cart, const QString &itemCode, const QString &date)
{
    // Two empty codes would compare equal, so a record without a code could otherwise match an
    // unrelated line without one.
    if (itemCode.isEmpty() || date.isEmpty())
        return {};
    for (const ProductPtr &line : cart.source()) {
        if (line && line->Item_SubCatGroupID != 7 && line->DeliveryDate == date && line->Item_Code == itemCode)
            return line;
    }
    return {};
}

double CartLines::limitOf(const Product &product)
{
    if (product.Item_LimitedQty == 0 && product.Item_LimitPerOrder == 0)
        return AddLimit;
    // When just one of the two is 0, it counts as a real limit: 0 and 12 give 0, while 150 and 120
    // give 99.
    const qint32 limit = std::min(product.Item_LimitedQty, product.Item_LimitPerOrder);
    return std::clamp(double(limit), 0.0, AddLimit);
}

bool CartLines::isLine(const FilteredList<ProductPtr> &cart, const ProductPtr &product)
{
    return product && cart.source().contains(product);
}

qint32 CartLines::typedQuantity(const QString &text, qint32 limitedQty, qint32 limitPerOrder)
{
    constexpr qint64 Max = std::numeric_limits<qint32>::max();
    qint64 number = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            break;
        // Capping after each digit keeps the product within 64 bits, however many digits follow.
        // With limits 10 and 6, "12a5" is read as 12, then lowered to 10 and to 6.
        number = std::min(Max, number * 10 + (c.unicode() - u'0'));
    }
    if (number > limitedQty)
        number = limitedQty;
    if (number > limitPerOrder)
        number = limitPerOrder;
    // A negative limit would have made the number negative by now.
    return qint32(std::max<qint64>(0, number));
}

QString CartLines::selectedDate() const
{
    return ZELTO_Mobile::dateToString(m_app.selectedDeliveryDate());
}

ProductPtr CartLines::lineOf(const ProductPtr &product) const
{
    return product ? lineFor(m_app.shoppingCart, product->Item_Code, selectedDate()) : ProductPtr();
}

double CartLines::quantityOf(const ProductPtr &product) const
{
    if (!product)
        return 0;
    if (const ProductPtr line = lineOf(product))
        return line->Qty;
    // A cart record that lineOf() did not match, such as a line of another date, carries a
    // quantity that must not be shown for this one.
    return isLine(m_app.shoppingCart, product) ? 0 : product->Qty;
}

void CartLines::takeOver(const QList<ProductPtr> &products) const
{
    const QString date = selectedDate();
    for (const ProductPtr &product : products) {
        // Cart records are skipped because the intent reads a Qty written to a line as the
        // customer's wish: a refresh of the catalogue would change the order.
        if (!product || isLine(m_app.shoppingCart, product))
            continue;
        const ProductPtr line = lineFor(m_app.shoppingCart, product->Item_Code, date);
        product->Qty = line ? line->Qty : 0;
        product->AddRemoveItemImageURL = product->Qty > 0 ? InCartPicture : AddPicture;
    }
}

void CartLines::mirror(const ProductPtr &product, const ProductPtr &line) const
{
    if (!product || !line || product == line || isLine(m_app.shoppingCart, product))
        return;
    product->Qty = line->Qty;
    product->AddRemoveItemImageURL = line->AddRemoveItemImageURL;
}

ProductPtr CartLines::newLine(const ProductPtr &product, double quantity)
{
    // Normally the catalogue record itself becomes the line, so product and line are then the same
    // object and need no mirroring.
    ProductPtr line = product;
    if (isLine(m_app.shoppingCart, product)) {
        // Already a line of another date (a roll-over, a date change, opened from the
        // cart): that line keeps its date and quantity; the selected date gets its own.
        line = std::make_shared<Product>(*product);
    }
    // No line of the date is on the service's order: the new one starts from nothing,
    // whatever order values the record still shows from a line it once was.
    line->OrderQty = 0;
    line->OrderDiscount = 0;
    line->OrderPrice = 0;
    // The quantity goes straight into the record, not through setWanted(): the intent takes in
    // lines it does not know and reads their Qty as wanted.
    line->Qty = quantity;
    line->DeliveryDate = selectedDate();
    line->DeliveryCutoff = ZELTO_Mobile::dateToString(m_app.selectedDeadline());
    line->AddRemoveItemImageURL = quantity > 0 ? InCartPicture : AddPicture;
    m_app.shoppingCart.append(line);
    return line;
}

CartLines::Outcome CartLines::changed(const ProductPtr &product, const ProductPtr &line, Change change)
{
    // The picture is settled first because mirror() copies it to the catalogue record.
    if (line)
        line->AddRemoveItemImageURL = line->Qty > 0 ? InCartPicture : AddPicture;
    mirror(product, line);
    // Totals are brought up to date before the notifications, so that listeners read the new
    // values.
    m_app.setSubtotal(m_app.calculateSubtotal());
    m_app.calculateNumItems();
    if (line)
        m_app.notifyProductChanged(line);
    // A record that is itself the line has already been announced.
    if (product && product != line)
        m_app.notifyProductChanged(product);
    return {change, line};
}

CartLines::Outcome CartLines::add(const ProductPtr &product)
{
    // Promotion lines are not products: the catalogue never makes or raises one.
    if (!product || product->Item_Code.isEmpty() || product->Item_SubCatGroupID == 7 || selectedDate().isEmpty())
        return {Change::Unchanged, lineOf(product)};
    const double limit = limitOf(*product);
    if (const ProductPtr line = lineOf(product)) {
        const double wanted = m_app.cartIntent()->wanted(line);
        // A whole step must fit under the limit: with a limit of 5, a wanted 4 becomes 5, but 4.5
        // stays as it is.
        if (wanted > limit - 1)
            return {Change::Unchanged, line};
        m_app.cartIntent()->setWanted(line, wanted + 1);
        return changed(product, line, Change::Changed);
    }
    if (limit < 1)
        return {Change::Unchanged, {}};
    // No line for the selected date: the new line starts from 0, whatever the record
    // still carries from another date.
    return changed(product, newLine(product, 1), Change::Appended);
}

CartLines::Outcome CartLines::minus(const ProductPtr &product)
{
    if (!product)
        return {};
    if (const ProductPtr line = lineOf(product)) {
        const double wanted = m_app.cartIntent()->wanted(line);
        if (wanted <= 0)
            return {Change::Unchanged, line};
        m_app.cartIntent()->setWanted(line, std::max(0.0, wanted - 1));
        return changed(product, line, Change::Changed);
    }
    // Without a line for the date, only a plain catalogue record can be lowered; a line of another
    // date keeps its quantity.
    if (isLine(m_app.shoppingCart, product) || product->Qty <= 0)
        return {};
    product->Qty = std::max(0.0, product->Qty - 1);
    if (product->Qty < 1)
        product->AddRemoveItemImageURL = AddPicture;
    return changed(product, {}, Change::Changed);
}

CartLines::Outcome CartLines::setQuantity(const ProductPtr &product, double quantity)
{
    if (!product || product->Item_SubCatGroupID == 7 || selectedDate().isEmpty())
        return {Change::Unchanged, lineOf(product)};
    quantity = std::clamp(quantity, 0.0, limitOf(*product));
    if (const ProductPtr line = lineOf(product)) {
        m_app.cartIntent()->setWanted(line, quantity);
        return changed(product, line, Change::Changed);
    }
    if (quantity > 0 && !product->Item_Code.isEmpty())
        return changed(product, newLine(product, quantity), Change::Appended);
    // Reached with quantity 0 or without an Item_Code: no line is made, and only a record outside
    // the cart is updated.
    if (!isLine(m_app.shoppingCart, product)) {
        product->Qty = quantity;
        product->DeliveryDate = selectedDate();
        product->DeliveryCutoff = ZELTO_Mobile::dateToString(m_app.selectedDeadline());
        product->AddRemoveItemImageURL = AddPicture;
    }
    return changed(product, {}, Change::Changed);
}
