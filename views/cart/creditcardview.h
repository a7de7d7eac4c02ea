// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "checkoutbase.h"

#include "platform/securewindow.h"

#include <QPair>
#include <QPointer>

class CardStorage;
#include <QtQml/qqmlregistration.h>

/// Card entry: stores a card with UpdatePay, then returns to More or places the order
/// (the card road of OrderSubmission). The card number is never a member: it comes from
/// its field as an argument, goes into the one request, and only its last four digits
/// are kept, for the customer record once the service stored the card.
class CreditCardView : public CheckOutScreen
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY formChanged)
    Q_PROPERTY(QString saveLabel READ saveLabel NOTIFY formChanged)
    Q_PROPERTY(QString nameInput MEMBER nameInput NOTIFY formChanged)
    Q_PROPERTY(QString expiryInput MEMBER expiryInput NOTIFY formChanged)
    Q_PROPERTY(QString billingAddressInput MEMBER billingAddressInput NOTIFY formChanged)
    Q_PROPERTY(QString billingCityInput MEMBER billingCityInput NOTIFY formChanged)
    Q_PROPERTY(QString billingProvInput MEMBER billingProvInput NOTIFY formChanged)
    Q_PROPERTY(QString billingPostalCodeInput MEMBER billingPostalCodeInput NOTIFY formChanged)
    Q_PROPERTY(QString billingCountryInput MEMBER billingCountryInput NOTIFY formChanged)
    /// The `no` radio button: the billing address differs from the delivery address.
    Q_PROPERTY(bool noSelected MEMBER noSelected NOTIFY formChanged)
    /// UpdatePay or the order after it is under way: the save button is disabled.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
public:
    static inline const QString NumberRequired =
        QStringLiteral(QT_TRANSLATE_NOOP("CreditCardView", "Credit Card Number Required."));
    static inline const QString NameRequired =
        QStringLiteral(QT_TRANSLATE_NOOP("CreditCardView", "Name on Card Required."));
    static inline const QString ExpiryRequired =
        QStringLiteral(QT_TRANSLATE_NOOP("CreditCardView", "Credit Card Expiry Required."));
    static inline const QString CardNotAccepted =
        QStringLiteral(QT_TRANSLATE_NOOP("CreditCardView", "Credit Card must be one of Visa/Mastercard/Amex."));

    explicit CreditCardView(QObject *parent = nullptr);

    QString nameInput, expiryInput, billingAddressInput, billingCityInput, billingProvInput, billingPostalCodeInput,
        billingCountryInput;
    bool noSelected = false;
    qint32 creditCardType = -1;

    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] QString saveLabel() const { return m_saveLabel; }
    [[nodiscard]] bool busy() const { return m_payBusy || orderUnderWay(); }

    /// Leading blanks skipped, an optional sign, then a digit.
    [[nodiscard]] static bool startsWithInteger(const QString &text);
    /// The messages for missing fields, in order; then the card check on the number
    /// without white space. Empty when the card may be sent; `type` gets its type code.
    [[nodiscard]] static QStringList check(const QString &number, const QString &name, const QString &expiry,
                                           qint32 *type);
    /// Month before the first "/" (a "0" before a single character), year after it; no
    /// "/" gives an empty month and the whole text as the year.
    [[nodiscard]] static QPair<QString, QString> expiryParts(const QString &expiry);
    /// First name up to the first blank, last name after it (no blank: "" and the name).
    [[nodiscard]] static QPair<QString, QString> nameParts(const QString &name);
    /// The last four digits of a number typed with blanks.
    [[nodiscard]] static QString lastFour(const QString &number);
    /// The card document sent to UpdatePay.
    [[nodiscard]] QString assembleOrderXML(const QString &number) const;

    Q_INVOKABLE void CreditCardView_creationComplete();
    /// Save: `number` is numberInput's text.
    Q_INVOKABLE void btnAddCreditCard_clickHandler(const QString &number);

Q_SIGNALS:
    void formChanged();
    void busyChanged();
    /// The request is done: the page empties numberInput.
    void numberConsumed();
    /// The message list changed after a failed check: the page scrolls to it.
    void scrollToMessages();

private:
    [[nodiscard]] QString mode() const;
    [[nodiscard]] QString next() const;
    void setPayBusy(bool on);
    /// Shows a card storage of the session: busy while it sends, then its outcome.
    void follow(CardStorage *storage);
    void showOutcome();

    QString m_title = tr("Credit Card Information");
    QString m_saveLabel = tr("Save Card");
    bool m_payBusy = false;
    QPointer<CardStorage> m_storage;
    /// The window is kept out of screenshots and the app switcher while this screen lives.
    SecureWindow::Guard m_secureWindow;
};
