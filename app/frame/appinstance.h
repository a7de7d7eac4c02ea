// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "app/settings.h"
#include "platform/analyticstracker.h"
#include "platform/networkmonitor.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>

class AnswerCache;
class Appearance;
class AppLifecycle;
class ConnectionWatch;
class PictureNetworkFactory;
class CredentialStore;
class DeadlineReminder;
class DeviceInfo;
class Notifier;
class QQmlApplicationEngine;
class QTranslator;
class QQuickWindow;
class SignInController;
class SoapSession;
class TabFrame;
class UrlOpener;
class ZELTO_Mobile;

/// One run of the app: the long-lived objects, published to QML, and the frame's window.
/// main() makes one; the flow runner makes a new one for every launchApp.
///
/// The credential store, the address opener and the device information are handed in,
/// since they outlive a launch (a relaunch must find the remembered password again).
class AppInstance : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        Settings settings;
        CredentialStore *credentials = nullptr;
        UrlOpener *urlOpener = nullptr;
        DeviceInfo *deviceInfo = nullptr;
        /// The system notifications; none: the desktop's, made for this run.
        Notifier *notifier = nullptr;
        /// A remembered sign-in will follow: its first service description is fetched
        /// while the QML loads.
        bool returningCustomer = false;
    };

    explicit AppInstance(const Options &options, QObject *parent = nullptr);
    ~AppInstance() override;

    /// Loads the frame and runs the start-up; false (errors() says why) when QML fails.
    bool start();
    [[nodiscard]] QStringList errors() const { return m_errors; }

    /// Creates every screen's page once, off the window, and reports load errors.
    bool loadEveryPage();

    /// The app leaves: the unsent cart changes are written (as on a regular exit).
    void exit();

    [[nodiscard]] ZELTO_Mobile *app() const { return m_app.get(); }
    [[nodiscard]] TabFrame *frame() const { return m_frame.get(); }
    [[nodiscard]] SoapSession *session() const { return m_session.get(); }
    [[nodiscard]] SignInController *signIn() const { return m_signIn.get(); }
    [[nodiscard]] QQmlApplicationEngine *engine() const { return m_engine.get(); }
    [[nodiscard]] QQuickWindow *window() const;
    [[nodiscard]] AnalyticsTracker *tracker() const { return m_tracker; }
    [[nodiscard]] AppLifecycle *lifecycle() const { return m_lifecycle.get(); }
    [[nodiscard]] DeadlineReminder *reminder() const { return m_reminder.get(); }
    [[nodiscard]] Appearance *appearance() const { return m_appearance.get(); }

    /// Shows the app in the language of a pick ("", "en", "fr") from now on: its
    /// translation, its locale, the pages' texts and the units' own.
    void applyLanguage(const QString &choice);

    /// The Cart tab in front, with the window raised (a tap on the deadline reminder).
    void showCart();
    [[nodiscard]] ConnectionWatch *connectionWatch() const { return m_connectionWatch.get(); }

    /// Every page of the views module and the frame's placeholder page.
    [[nodiscard]] static QStringList pageUrls();

private:
    void firstShown();
    void afterFirstFrame();
    void compileHomeAhead();
    void creationComplete();

    /// Declared first, so that it is removed last: every text is read through it.
    std::unique_ptr<QTranslator> m_translator;
    std::unique_ptr<Appearance> m_appearance;
    Options m_options;
    std::unique_ptr<AnswerCache> m_answers; ///< outlives the session that uses it
    std::unique_ptr<SoapSession> m_session;
    std::unique_ptr<ZELTO_Mobile> m_app;
    std::unique_ptr<TabFrame> m_frame;
    std::unique_ptr<SignInController> m_signIn;
    std::unique_ptr<ConnectionWatch> m_connectionWatch;
    std::unique_ptr<AppLifecycle> m_lifecycle;
    std::unique_ptr<Notifier> m_ownNotifier;
    std::unique_ptr<DeadlineReminder> m_reminder;
    std::unique_ptr<PictureNetworkFactory> m_pictureAccess; ///< outlives the engine
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QPointer<AnalyticsTracker> m_tracker;
    QPointer<NetworkMonitor> m_monitor;
    QList<QUrl> m_compiledAhead;
    bool m_shown = false;
    bool m_exited = false;
    QStringList m_errors;
};
