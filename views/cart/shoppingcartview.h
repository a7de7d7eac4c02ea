// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "app/ordersubmission.h"
#include "app/productlistmodel.h"
#include "views/screencontroller.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

/// The cart screen: the selected date's lines (the cart's own records), typed
/// quantities, the promotion code and check-out. The order itself is sent by an
/// OrderSubmission, which outlives this screen.
class ShoppingCartView : public ScreenController
{
    Q_OBJECT
    QML_ELEMENT
    /// The cart shows (signed in, agreement accepted); else the sign-in prompt.
    Q_PROPERTY(bool showCart READ showCart NOTIFY stateChanged)
    Q_PROPERTY(ProductListModel *productArray READ productArray CONSTANT)
    Q_PROPERTY(double subtotal READ subtotal NOTIFY stateChanged)
    Q_PROPERTY(double itemCount READ itemCount NOTIFY stateChanged)
    /// An order is under way: btnPlaceOrder is disabled.
    Q_PROPERTY(bool orderUnderWay READ orderUnderWay NOTIFY stateChanged)
    /// The failure pop-up is open.
    Q_PROPERTY(bool alertUpdateOrderFailedOpen READ alertUpdateOrderFailedOpen NOTIFY stateChanged)
    /// A message above the button: the service's refusal, or why check-out waits.
    Q_PROPERTY(QString orderMessage READ orderMessage NOTIFY stateChanged)
    Q_PROPERTY(QString redeemPromoText READ redeemPromoText WRITE setRedeemPromoText NOTIFY stateChanged)
    /// The delivery date the cart is for, as the customer reads dates.
    Q_PROPERTY(QString deliveryDateText READ deliveryDateText NOTIFY stateChanged)
    /// Until when the order of that date can be changed (the deadline the customer is shown).
    Q_PROPERTY(QString deadlineText READ deadlineText NOTIFY stateChanged)
    /// The products' total before promotions.
    Q_PROPERTY(double itemsSubtotal READ itemsSubtotal NOTIFY stateChanged)
    /// Per promotion line (by Item_Code): whether it is taken off the total, or what it waits for.
    Q_PROPERTY(QVariantMap promotionNotes READ promotionNotes NOTIFY stateChanged)
public:
    static inline const QString PleaseLogIn =
        QStringLiteral(QT_TRANSLATE_NOOP("ShoppingCartView", "Please log in to view this page."));
    static inline const QString NothingToSendText =
        QStringLiteral(QT_TRANSLATE_NOOP("ShoppingCartView", "Your cart has no changes to send."));
    static inline const QString OrdersNotLoadedText =
        QStringLiteral(QT_TRANSLATE_NOOP("ShoppingCartView", "Your existing orders are not loaded yet, so your order cannot be sent. "
                                         "Please try again in a moment."));

    explicit ShoppingCartView(QObject *parent = nullptr);
    ~ShoppingCartView() override;

    [[nodiscard]] bool showCart() const { return m_showCart; }
    [[nodiscard]] ProductListModel *productArray() const { return m_productArray; }
    [[nodiscard]] double subtotal() const { return m_subtotal; }
    [[nodiscard]] double itemCount() const { return m_itemCount; }
    [[nodiscard]] bool orderUnderWay() const;
    [[nodiscard]] bool alertUpdateOrderFailedOpen() const { return m_alertOpen; }
    [[nodiscard]] QString orderMessage() const { return m_orderMessage; }
    [[nodiscard]] QString redeemPromoText() const { return m_redeemPromoText; }
    void setRedeemPromoText(const QString &text);
    [[nodiscard]] int numUpdateOrdersAttempt() const;
    [[nodiscard]] QString deliveryDateText() const;
    [[nodiscard]] QString deadlineText() const;
    [[nodiscard]] double itemsSubtotal() const { return m_itemsSubtotal; }
    [[nodiscard]] QVariantMap promotionNotes() const { return m_promotionNotes; }

    /// The products' total of a date's lines, promotions left out, in cents.
    [[nodiscard]] static qint64 itemsCents(const QList<ProductPtr> &lines, const QString &date);
    /// What a promotion line says of itself, by the cart total's own rule: taken off the
    /// total, or the minimum order it waits for and how much is missing, or that the
    /// total leaves it out (a promotion the customer's record does not carry).
    [[nodiscard]] static QString promotionNote(const Product &line, const zeltoUser *customer,
                                               const QString &promoCodeCheckout, bool appliedPromoAtCheckout,
                                               qint64 itemsCents, qint32 location);

    /// The list's lines: the cart's own records of `date`, unless both quantities are 0.
    [[nodiscard]] static bool filterDeliveryDate(const ProductPtr &line, const QString &date);
    /// 1 when a goes after b, else -1 (ordinary lines by name, then promotion lines).
    [[nodiscard]] static int regular_cat7_sort(const ProductPtr &a, const ProductPtr &b);
    /// The strict order behind it, for a stable sort: lines with equal names keep their
    /// order (the -1 for "equal" is no ordering a sort may use).
    [[nodiscard]] static bool lineBefore(const ProductPtr &a, const ProductPtr &b);
    /// The selected date's lines of a cart, in list order.
    [[nodiscard]] static QList<ProductPtr> listLines(const QList<ProductPtr> &lines, const QString &date);
    /// A typed quantity: an optional sign and the leading digits (nothing else counts),
    /// 0 for text without a number, then at most Item_LimitedQty and Item_LimitPerOrder,
    /// never below 0 and never overflowing.
    [[nodiscard]] static int typedQuantity(const QString &text, qint32 limitedQty, qint32 limitPerOrder);

    Q_INVOKABLE void ShoppingCartView_creationCompleteHandler();
    /// Lines were added or taken out elsewhere while the screen is shown (order again):
    /// the list and the totals afresh, so that nothing is sent that the screen did not show.
    Q_INVOKABLE void cartChangedElsewhere();
    /// The row's quantity field lost focus; returns the text the field shows afterwards.
    Q_INVOKABLE QString updateQuantity(int row, const QString &text);
    /// The row's minus (-1) and plus (+1): the line's quantity one less or one more, under
    /// the same limits as a typed one; nothing more of a product out of stock.
    Q_INVOKABLE void stepQuantity(int row, int delta);
    /// The row's remove: the line's quantity 0 (the order then takes it off).
    Q_INVOKABLE void removeLine(int row);
    /// The empty cart's way on: the Shop tab.
    Q_INVOKABLE void goShopping();
    Q_INVOKABLE void btnCheckOut_clickHandler();
    Q_INVOKABLE void closeAlertUpdateOrderFailed();
    Q_INVOKABLE void toLoginClick();
    Q_INVOKABLE void goToDetails(int row);

Q_SIGNALS:
    void stateChanged();

protected:
    void appChanged(ZELTO_Mobile *previous) override;

private:
    /// A typed text as the line's quantity: typedQuantity under the cart's one limit.
    [[nodiscard]] static double cappedQuantity(const Product &product, const QString &text);
    void follow(OrderSubmission *submission);
    void recompute();
    void fillList();

    QPointer<OrderSubmission> m_submission;
    ProductListModel *m_productArray = nullptr;
    bool m_showCart = false;
    double m_subtotal = 0;
    double m_itemCount = 0;
    bool m_alertOpen = false;
    QString m_orderMessage;
    QString m_redeemPromoText;
    double m_itemsSubtotal = 0;
    QVariantMap m_promotionNotes;
};
