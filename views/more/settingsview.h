// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "views/screencontroller.h"

#include <QStringList>
#include <QTimer>
#include <QVariantList>

/// The More menu: seven entries for a signed-in customer, a prompt to sign in otherwise,
/// and the two-stage sign-out (files and action buttons at once, the session and every
/// tab's stack half a second later).
class SettingsView : public ScreenController
{
    Q_OBJECT
    QML_ELEMENT
    /// The menu entries in list order: maps of `name` and `displayName`.
    Q_PROPERTY(QVariantList menuItems READ menuItems NOTIFY textsChanged)
    /// `loggedIn` (the menu) is shown; otherwise `notLoggedIn` and `lblDelivery` are.
    Q_PROPERTY(bool loggedInShown READ loggedInShown NOTIFY stateChanged)
    Q_PROPERTY(QString lblDeliveryText READ lblDeliveryText NOTIFY stateChanged)
    /// The language picked: "" (the system's), "en" or "fr".
    Q_PROPERTY(QString languageChoice READ languageChoice NOTIFY languageChoiceChanged)
    /// Sign-out was chosen while the cart holds unsent changes: the question is open.
    Q_PROPERTY(bool signOutQuestionOpen READ signOutQuestionOpen NOTIFY signOutQuestionChanged)
public:
    static constexpr int SignOutDelay = 500;
    /// The entries' names, in list order.
    static inline const QStringList ItemNames = {
        QStringLiteral("about"),   QStringLiteral("standingOrder"), QStringLiteral("account"),
        QStringLiteral("payment"), QStringLiteral("contact"),       QStringLiteral("logout"),
        QStringLiteral("deviceInfo"),
    };
    static inline const QString PleaseLogInText =
        QStringLiteral(QT_TRANSLATE_NOOP("SettingsView", "Please log in to view this page."));

    using ScreenController::ScreenController;

    [[nodiscard]] static QVariantList menuItems();
    [[nodiscard]] bool loggedInShown() const { return m_loggedInShown; }
    [[nodiscard]] QString lblDeliveryText() const { return m_lblDeliveryText; }
    [[nodiscard]] QString languageChoice() const;
    [[nodiscard]] bool signOutQuestionOpen() const { return m_signOutQuestionOpen; }

    /// The sign-out timer of a session: one per app object, so that it outlives the
    /// screen (a tab change destroys the screen, the sign-out must still finish).
    [[nodiscard]] static QTimer *busyCloseTimer(ZELTO_Mobile *app);

    Q_INVOKABLE void SettingsView_creationComplete();
    /// Acts on the entry at `index` of the menu.
    Q_INVOKABLE void listClick(int index);
    Q_INVOKABLE void toLoginClick();
    /// Answers of the sign-out question: the cart to send the changes (still signed in),
    /// sign-out dropping them, or neither (the question closes).
    Q_INVOKABLE void sendChangesFirst();
    Q_INVOKABLE void signOutDroppingChanges();
    Q_INVOKABLE void closeSignOutQuestion();
    /// Keeps the customer's language pick ("", "en", "fr") and shows the app in it at once.
    Q_INVOKABLE void chooseLanguage(const QString &choice);
    /// The timer's tick: finishes the sign-out once user.xml is gone.
    void cutOffTimerHandler();

Q_SIGNALS:
    void stateChanged();
    void languageChoiceChanged();
    /// The texts made here are in another language.
    void textsChanged();
    void signOutQuestionChanged();

private:
    void signOut();
    void makeTexts();
    void languageChanged();
    void setSignOutQuestionOpen(bool open);
    /// The second stage; `view` (may be gone) shows its signed-out state.
    static void finishSignOut(ZELTO_Mobile *app, TabFrame *frame, SignInController *controller,
                              SettingsView *view);

    bool m_loggedInShown = false;
    QString m_lblDeliveryText;
    bool m_signOutQuestionOpen = false;
};
