// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "shoppingcartview.h"

#include "app/cartintent.h"
#include "app/cartlines.h"
#include "app/dateformat.h"
#include "views/shop/catalogueview.h"
#include "app/language.h"
#include "app/money.h"
#include "views/home/welcomeview.h"

#include <QLocale>

#include <QVariantList>
#include <algorithm>
#include <limits>

// Shows the selected date's cart lines, takes quantity changes and starts the check-out.
// fillList() puts the lines into the screen's own model and recompute() derives the sums, the item
// count and the promotion notes; it must run second, since the notes are made from the model's
// rows. Steps, removals and typed texts all end in updateQuantity(), which records the wanted
// quantity with the cart intent. Check-out opens the address or payment screen if one is needed,
// or else starts an OrderSubmission, whose signals follow() turns into this screen's state.
ShoppingCartView::ShoppingCartView(QObject *parent) : ScreenController(parent), m_productArray(new ProductListModel(this)) { }

ShoppingCartView::~ShoppingCartView() = default;

void ShoppingCartView::appChanged(ZELTO_Mobile * /*previous*/)
{
    m_productArray->setSession(m_app, ProductListModel::OwnList);
}

void ShoppingCartView::setRedeemPromoText(const QString &text)
{
    // Leaving on equal text keeps a page that writes the same value back from setting off another
    // round of updates.
    if (m_redeemPromoText == text)
        return;
    m_redeemPromoText = text;
    Q_EMIT stateChanged();
}

bool ShoppingCartView::orderUnderWay() const
{
    // Knows only the submission this screen follows. Callers that must also notice an order
    // started elsewhere ask OrderSubmission::running() as well.
    return m_submission && m_submission->underWay();
}

int ShoppingCartView::numUpdateOrdersAttempt() const
{
    return m_submission ? m_submission->numUpdateOrdersAttempt() : 0;
}

// ---- list rules

bool ShoppingCartView::filterDeliveryDate(const ProductPtr &line, const QString &date)
{
    // A line set to 0 that the service still holds, such as Qty 0 with OrderQty 2, stays listed;
    // only a line with 0 in both is hidden.
    return line && line->DeliveryDate == date && !(line->OrderQty == 0 && line->Qty == 0);
}

bool ShoppingCartView::lineBefore(const ProductPtr &a, const ProductPtr &b)
{
    const bool a7 = a->Item_SubCatGroupID == 7;
    const bool b7 = b->Item_SubCatGroupID == 7;
    // Lines of group 7, the promotions, go after all products; within each group the name decides.
    // Both pointers must be set, which listLines() ensures by dropping null lines first.
    if (a7 != b7)
        return b7;
    return a->WebName < b->WebName;
}

int ShoppingCartView::regular_cat7_sort(const ProductPtr &a, const ProductPtr &b)
{
    // Gives -1 for equal lines too and never 0, so the result cannot be used to test for equality.
    return lineBefore(b, a) ? 1 : -1;
}

QList<ProductPtr> ShoppingCartView::listLines(const QList<ProductPtr> &lines, const QString &date)
{
    QList<ProductPtr> out;
    for (const ProductPtr &line : lines) {
        if (filterDeliveryDate(line, date))
            out.append(line);
    }
    // The stable sort keeps lines with the same name in cart order, so they do not swap places
    // when the list is filled again.
    std::stable_sort(out.begin(), out.end(), &ShoppingCartView::lineBefore);
    return out;
}

int ShoppingCartView::typedQuantity(const QString &text, qint32 limitedQty, qint32 limitPerOrder)
{
    // Reads blanks, one sign and then digits up to the first other character: " 12abc" gives 12,
    // "2.5" gives 2, and "-3", "abc" or an empty text give 0, each before the limits apply.
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    qint64 n = 0;
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i) {
        n = n * 10 + (text.at(i).unicode() - u'0');
        // Clamping after each digit also keeps the next multiplication by 10 within qint64,
        // however long the text is.
        if (n > std::numeric_limits<int>::max())
            n = std::numeric_limits<int>::max(); // saturates; the limits below bring it down
    }
    if (negative)
        n = 0;
    // The smaller limit wins: 12 typed with limits of 10 and 4 gives 4. A negative limit would
    // take n below zero, which the final max() turns back into 0.
    if (n > limitedQty)
        n = limitedQty;
    if (n > limitPerOrder)
        n = limitPerOrder;
    return int(std::max<qint64>(0, n));
}

// ---- creation

void ShoppingCartView::ShoppingCartView_creationCompleteHandler()
{
    if (!m_app)
        return;
    trackPageView(QStringLiteral("/ShoppingCart"));
    m_showCart = m_app->IsLoggedIn() && m_app->userAgreement();
    if (m_showCart) {
        fillList();
        recompute();
    }
    setBackButtonFromData();
    // Picks up an order that was already running when the screen opened, so that its reload and
    // its failure show here too. A null result is ignored by follow().
    follow(OrderSubmission::running(m_app));
    Q_EMIT stateChanged();
}

void ShoppingCartView::cartChangedElsewhere()
{
    if (!m_app || !m_showCart)
        return;
    fillList();
    recompute();
}

void ShoppingCartView::fillList()
{
    // The lines as the cart shows them now (under a filter another screen left), then
    // the cart without a filter.
    const QList<ProductPtr> snapshot = m_app->shoppingCart.toList();
    m_app->shoppingCart.clearFilter();
    m_productArray->setProducts(listLines(snapshot, ZELTO_Mobile::dateToString(m_app->selectedDeliveryDate())));
}

qint64 ShoppingCartView::itemsCents(const QList<ProductPtr> &lines, const QString &date)
{
    // Counts Qty, what the customer wants now, where the confirmation screen counts OrderQty.
    // Promotion lines are left out, because this sum is what their minimum is measured against.
    qint64 cents = 0;
    for (const ProductPtr &line : lines) {
        if (!line || line->DeliveryDate != date || line->Item_SubCatGroupID == 7)
            continue;
        const bool special = line->SpecialPrice != 0 && line->SpecialPrice < line->RegularPrice;
        cents += Records::amountCents(line->Qty, special ? line->SpecialPrice : line->RegularPrice,
                                      line->OrderDiscount);
    }
    return cents;
}

QString ShoppingCartView::promotionNote(const Product &line, const zeltoUser *customer,
                                        const QString &promoCodeCheckout, bool appliedPromoAtCheckout,
                                        qint64 itemsCents, qint32 location)
{
    if (line.Item_SubCatGroupID != 7)
        return {};
    const QString notIncluded = tr("Not included in this subtotal.");
    if (!customer || line.Item_Code.isEmpty())
        return notIncluded;
    // The same rules as the cart's total (ZELTO_Mobile::calculateSubtotal).
    if (line.Item_Code == customer->GC_PromoCode) {
        // The customer's own code is tested first, so a code that was also entered at check-out
        // still gets the note about its minimum.
        const qint64 minimum = Records::toCents(customer->MinOrderAmount);
        if (itemsCents > 0 && itemsCents > minimum)
            return tr("Taken off your total.");
        const QString minText = Money::format(customer->MinOrderAmount, location);
        // One cent is added because the minimum must be exceeded: with a minimum of 50.00 and
        // items of 45.00, 5000 - 4500 + 1 = 501 cents, shown as 5.01.
        const QString missing = Money::format(double(std::max<qint64>(minimum - itemsCents, 0) + 1) / 100, location);
        return tr("For orders over %1: add %2 more to get it.").arg(minText, missing);
    }
    if (appliedPromoAtCheckout && line.Item_Code == promoCodeCheckout)
        return itemsCents > 0 ? tr("Taken off your total.") : tr("Taken off once your cart holds products.");
    return notIncluded;
}

QString ShoppingCartView::deliveryDateText() const
{
    if (!m_app || !m_app->selectedDeliveryDate().isValid())
        return {};
    // Converted to local time before the date is taken, since the same moment can fall on another
    // day in UTC.
    return DateFormat::longDate(m_app->selectedDeliveryDate().toLocalTime().date());
}

QString ShoppingCartView::deadlineText() const
{
    if (!m_app || !m_app->selectedDeadline().isValid())
        return {};
    return WelcomeView::deadlineDisplayText(m_app->selectedDeadline());
}

void ShoppingCartView::recompute()
{
    const QString date = ZELTO_Mobile::dateToString(m_app->selectedDeliveryDate());
    // Taken from the whole cart and not from the model's rows, so the sum does not depend on a
    // filter or on when the list was last filled.
    const qint64 cents = itemsCents(m_app->shoppingCart.source(), date);
    m_itemsSubtotal = double(cents) / 100;
    m_promotionNotes.clear();
    const qint32 location = m_app->user() ? m_app->user()->Location : 0;
    for (int row = 0; row < m_productArray->rowCount(); ++row) {
        const ProductPtr line = m_productArray->product(row);
        // Notes are stored under the item code, so two promotion rows with the same code share one
        // note.
        if (line && line->Item_SubCatGroupID == 7)
            m_promotionNotes.insert(line->Item_Code, promotionNote(*line, m_app->user().get(), m_app->promoCodeCheckout,
                                                                   m_app->appliedPromoAtCheckout, cents, location));
    }
    // The session works out this total, promotions included, while m_itemsSubtotal holds the
    // products alone. The result is written back to the session so that both hold the same figure.
    m_subtotal = m_app->calculateSubtotal();
    m_app->setSubtotal(m_subtotal);
    m_itemCount = m_app->calculateNumItems();
    Q_EMIT stateChanged();
}

double ShoppingCartView::cappedQuantity(const Product &product, const QString &text)
{
    // The one limit rule of the cart, as for plus and add.
    return std::min<double>(typedQuantity(text, product.Item_LimitedQty, product.Item_LimitPerOrder),
                            CartLines::limitOf(product));
}

QString ShoppingCartView::updateQuantity(int row, const QString &text)
{
    // The return value is the text the row's field should show: the new quantity after limits, the
    // old one when the change is refused, or the typed text when there is no line to change.
    const ProductPtr product = m_productArray->product(row);
    if (!m_app || !product)
        return text;
    if (product->Item_SubCatGroupID == 7)
        return Records::numberText(product->Qty); // promotion lines are not typed into
    // Locked while an order is under way (also one this screen did not start, or after the
    // busy overlay gave up): the reload that ends it rebuilds the list.
    if (orderUnderWay() || OrderSubmission::running(m_app))
        return Records::numberText(product->Qty);
    const double qty = cappedQuantity(*product, text);
    // The selected date's line of this product; a row whose line belongs to another date
    // (the date moved on) gets a line of its own, never the same record twice.
    ProductPtr line = m_app->findLineForSelectedDate(product);
    if (!line)
        line = m_app->lineForSelectedDate(product);
    if (!line)
        return text;
    // The intent's: a reload of the orders (an order under way) keeps it unsent.
    m_app->cartIntent()->setWanted(line, qty);
    // Runs after the new quantity is recorded, so the sums include it. The list is not refilled
    // here, so a row set to 0 does not vanish under the customer's finger.
    recompute();
    return Records::numberText(qty);
}

void ShoppingCartView::stepQuantity(int row, int delta)
{
    const ProductPtr product = m_productArray->product(row);
    if (!m_app || !product || product->Item_SubCatGroupID == 7 || orderUnderWay() || delta == 0)
        return;
    // Only an increase is stopped by missing stock; a product already in the cart can still be
    // reduced.
    if (delta > 0 && CatalogueView::outOfStock(*product))
        return;
    const ProductPtr line = m_app->findLineForSelectedDate(product);
    // The wanted quantity comes from the selected date's line; the row's own Qty serves only while
    // that date has no line for the product.
    const double current = line ? m_app->cartIntent()->wanted(line) : product->Qty;
    // Never below zero: 1 with a delta of -3 gives 0. For a plus at a limit of 4, a current 4
    // becomes 5, is capped to 4 and is dropped below as no gain.
    const double wanted = std::max(0.0, current + delta);
    // A plus that the limits would turn into less is no plus.
    if (delta > 0 && cappedQuantity(*product, QString::number(qint64(wanted))) <= current)
        return;
    updateQuantity(row, Records::numberText(wanted));
}

void ShoppingCartView::removeLine(int row)
{
    const ProductPtr product = m_productArray->product(row);
    if (!m_app || !product || product->Item_SubCatGroupID == 7 || orderUnderWay())
        return;
    // Removing is setting the quantity to 0, so the lock during an order and the recomputing apply
    // here as well. The record itself is not deleted.
    updateQuantity(row, QStringLiteral("0"));
}

void ShoppingCartView::goShopping()
{
    if (m_frame)
        m_frame->setSelectedIndex(ZELTO_Mobile::SHOP_TAB);
}

// ---- check-out

void ShoppingCartView::follow(OrderSubmission *submission)
{
    // A second connection to the same submission would run each handler twice per signal.
    if (!submission || submission == m_submission)
        return;
    m_submission = submission;
    // A failure from before this screen opened sends no new signal, so the alert is restored from
    // the submission's state.
    m_alertOpen = submission->hasFailed();
    connect(submission, &OrderSubmission::underWayChanged, this, &ShoppingCartView::stateChanged);
    connect(submission, &OrderSubmission::refused, this, [this](const QString &message) {
        m_orderMessage = message;
        Q_EMIT stateChanged();
    });
    connect(submission, &OrderSubmission::failedAfterRetries, this, [this] {
        m_alertOpen = true;
        Q_EMIT stateChanged();
    });
    // The rows must be taken from the cart again after a reload, and the sums after them. Without
    // a shown cart there is nothing to refill.
    connect(submission, &OrderSubmission::ordersReloaded, this, [this] {
        if (m_showCart) {
            fillList();
            recompute();
        }
    });
    connect(submission, &OrderSubmission::ended, this, &ShoppingCartView::stateChanged);
}

void ShoppingCartView::btnCheckOut_clickHandler()
{
    // Offline the order is not sent: the customer taps again once the service is back.
    if (!m_app || !m_showCart || !m_app->IsLoggedIn() || orderUnderWay() || OrderSubmission::running(m_app)
        || m_app->offline())
        return;
    // Stored before any of the branches below, because the address screen reads the code from the
    // session when it starts the order itself. An empty field also clears a code from an earlier
    // try.
    m_app->appliedPromoAtCheckout = !m_redeemPromoText.isEmpty();
    m_app->promoCodeCheckout = m_redeemPromoText;
    m_orderMessage.clear();
    if (!m_app->ordersLoaded()) {
        // Without the existing orders the changes are not known: nothing is sent.
        m_orderMessage = Language::translated("ShoppingCartView", OrdersNotLoadedText);
        Q_EMIT stateChanged();
        return;
    }
    const zeltoUser &customer = *m_app->user();
    // "QuickSignUp" in place of an address counts as having none. The address screen then carries
    // on the check-out by itself, and since it gets "Cart" and not "More", it does not simply
    // return.
    if (customer.Address == QLatin1String("QuickSignUp") || customer.Address.isEmpty()) {
        if (m_navigator)
            m_navigator->pushView(QStringLiteral("DeliveryDetailView"), QStringLiteral("Cart"));
        return;
    }
    // Tested after the address, in the same order as on the address screen, which makes this check
    // again once the address is stored.
    if (customer.UpdatePaymentInfo != 0) {
        if (m_navigator)
            m_navigator->pushView(QStringLiteral("PaymentSelectionView"), QStringLiteral("Cart"));
        return;
    }
    auto *submission = new OrderSubmission(m_app, m_session, OrderSubmission::Road::Cart);
    QPointer<Navigator> nav = m_navigator;
    // The submission keeps this callback and may outlast the screen, so it captures only a guarded
    // navigator.
    submission->showConfirmation = [nav] {
        if (nav)
            nav->pushView(QStringLiteral("OrderSuccessView"), QStringLiteral("Order"));
    };
    // Connected before start(), so that a refusal or failure signalled during the call is not
    // missed.
    follow(submission);
    if (!submission->start(m_redeemPromoText)) {
        // Nothing was sent, so nothing is confirmed: the customer stays on the cart.
        m_submission = nullptr;
        // Let go of first, so that orderUnderWay() no longer asks this object and the customer can
        // tap check-out again. Deletion waits for the event loop, as start() has only just
        // returned.
        submission->deleteLater();
        m_orderMessage = Language::translated("ShoppingCartView", NothingToSendText);
    }
    Q_EMIT stateChanged();
}

void ShoppingCartView::closeAlertUpdateOrderFailed()
{
    m_alertOpen = false;
    // A followed submission is told to give up; with none left there is only the session's busy
    // overlay to close.
    if (m_submission)
        m_submission->giveUp();
    else if (m_app)
        m_app->closeBusy();
    Q_EMIT stateChanged();
}

void ShoppingCartView::toLoginClick()
{
    if (!m_frame)
        return;
    // The tab is changed first; if it has no navigator, the customer still lands on the login tab,
    // just without the sign-in screen pushed.
    m_frame->setSelectedIndex(ZELTO_Mobile::LOGIN_TAB);
    if (Navigator *login = m_frame->navigator(ZELTO_Mobile::LOGIN_TAB))
        login->pushView(QStringLiteral("SignInView"));
}

void ShoppingCartView::goToDetails(int row)
{
    const ProductPtr product = m_productArray->product(row);
    if (!product || !m_navigator)
        return;
    // The details screen gets the row's own product pointer, not a copy of the record, together
    // with the label for its back button.
    m_navigator->pushView(QStringLiteral("ProductDetailsView"),
                          QVariantList {QVariant::fromValue(product), QStringLiteral("Back")});
}
