// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class CredentialStore;
class SoapClient;
class SoapSession;
class ZELTO_Mobile;
struct SoapFault;

/// The sign-in chain, owned by the app instance so that it outlives the sign-in screen:
/// the remembered sign-in (user.xml and the protected store), an attempt on the Canadian
/// then the US host, remembering the customer, and the load of the existing orders into
/// the cart. A screen that goes away while a call runs loses nothing: every answer lands
/// here. The screen shows what the signals say.
class SignInController : public QObject
{
    Q_OBJECT
public:
    /// The remembered sign-in; the password goes to the protected store, never in here.
    static inline const QString UserFileName = QStringLiteral("user.xml");
    static inline const QString NoConnectionText =
        QStringLiteral(QT_TRANSLATE_NOOP("SignInController", "No internet connection or your mobile data is off"));
    /// Tries of the order load before the customer is told.
    static constexpr int OrderLoadTries = 3;

    SignInController(ZELTO_Mobile *app, SoapSession *session, CredentialStore *credentials,
                     QObject *parent = nullptr);
    ~SignInController() override;

    /// True once the latest attempt has been sent to the US host.
    bool checkedAmericanService = false;
    /// The customer code and password last read from the remembered sign-in.
    static inline QString custCode;
    static inline QString password;

    SoapClient *loginServiceZELTO = nullptr;
    SoapClient *ordersServiceZELTOWelcomeView = nullptr;

    /// Reads user.xml and the store's entry, then starts an attempt with them. The busy
    /// overlay is up while the store is read. Only a store that answers "no entry" makes
    /// the remembered sign-in unusable; a store that cannot be read keeps both.
    void readRememberedSignIn();
    /// A returning customer's launch: the sign-in's service description (and the connection
    /// to its host) is on its way before the stored password is in.
    void fetchSignInDescriptionAhead();
    /// One attempt: Canadian host, then the US host when the first has no customer.
    void startSignInAttempt(const QString &name, const QString &secret);
    [[nodiscard]] bool attemptInFlight() const;

    /// Answer and fault of the sign-in operation, for the latest attempt.
    void getLoginWebService_result(const QString &result);
    void getLoginError_fault(const SoapFault &fault);
    /// Answer and fault of the order list, for the signed-in customer.
    void getOrdersWebService_result(const QString &result);
    void getOrdersError_fault(const SoapFault &fault);

    /// (Re)loads the signed-in customer's orders, retrying a failed load.
    Q_INVOKABLE void loadOrders();

    /// Deletes user.xml and the store's entry.
    void forgetRememberedSignIn();
    /// Keeps the secret in the store, then writes user.xml once the store confirmed it,
    /// so that no user.xml ever names a customer whose password is missing.
    void remember(const QString &customerCode, const QString &secret);
    /// What a user.xml names: the customer code (empty when the document is not usable)
    /// and, in a file of an older version, the password.
    struct RememberedUser
    {
        QString name;
        QString password;
    };
    [[nodiscard]] static RememberedUser rememberedUser(const QByteArray &content);
    /// The stored user.xml names a customer whose password is in the protected store: the
    /// launch can start reading it before the first screen asks.
    [[nodiscard]] static bool remembersStoredPassword();
    /// The user.xml document for a customer code (no password in it).
    [[nodiscard]] static QByteArray userDocument(const QString &customerCode);

Q_SIGNALS:
    /// The sign-in controls are needed: nothing usable remembered, or an attempt failed.
    void loginControlsNeeded();
    /// The text for the screen's message label.
    void messageShown(const QString &text);
    /// The orders are in the cart and the dates chosen: Home comes next.
    void ordersLoaded();
    /// The orders could not be loaded after every try; loadOrders() tries again.
    void ordersNotLoaded();

private:
    struct Attempt;
    void send(const std::shared_ptr<Attempt> &attempt);
    void answer(const std::shared_ptr<Attempt> &attempt, const QString &result);
    void fault(const std::shared_ptr<Attempt> &attempt);
    void signedIn(const QString &customerCode);
    void sendOrders(const QString &customerCode, int tryNumber);
    [[nodiscard]] bool isCurrentCustomer(const QString &customerCode) const;
    void chooseDeliveryDate();
    /// The latest attempt signed nobody in: the hosts go back to what they were.
    void restoreHosts();

    QPointer<ZELTO_Mobile> m_app;
    QPointer<SoapSession> m_session;
    QPointer<CredentialStore> m_credentials;
    std::shared_ptr<Attempt> m_attempt;
    /// The endpoint table before the attempts in flight began (after the last sign-in
    /// that succeeded): where a failed attempt leaves the hosts.
    QStringList m_hostsBefore;
    quint64 m_nextAttempt = 1;
    quint64 m_storeReads = 0;
    quint64 m_ordersGeneration = 0;
    /// The cart intent's load ticket when the answered order list was asked for.
    quint64 m_ordersTicket = ~quint64(0);
};
