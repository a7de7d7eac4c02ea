// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "screencontroller.h"

#include "platform/analyticstracker.h"

// Holds the objects a screen depends on and offers derived screens small helpers built on them.
// The object setters ignore an unchanged pointer, and they all announce through the one
// dependenciesChanged signal, so replacing any dependency makes every property bound to that
// signal re-read. The objects are held in QPointers, so one that is destroyed reads as null, and
// the helpers test for that.
void ScreenController::setApp(ZELTO_Mobile *app)
{
    if (m_app == app)
        return;
    ZELTO_Mobile *previous = m_app;
    m_app = app;
    // Runs before the signal, so a derived screen can drop its ties to the previous object before
    // QML re-reads anything. The previous pointer is null on the first set.
    appChanged(previous);
    Q_EMIT dependenciesChanged();
}

void ScreenController::setFrame(TabFrame *frame)
{
    if (m_frame == frame)
        return;
    m_frame = frame;
    Q_EMIT dependenciesChanged();
}

void ScreenController::setSession(SoapSession *session)
{
    if (m_session == session)
        return;
    m_session = session;
    Q_EMIT dependenciesChanged();
}

void ScreenController::setController(SignInController *controller)
{
    if (m_controller == controller)
        return;
    SignInController *previous = m_controller;
    m_controller = controller;
    controllerChanged(previous);
    Q_EMIT dependenciesChanged();
}

void ScreenController::setUrlOpener(UrlOpener *opener)
{
    if (m_urlOpener == opener)
        return;
    m_urlOpener = opener;
    Q_EMIT dependenciesChanged();
}

void ScreenController::setNavigator(Navigator *navigator)
{
    if (m_navigator == navigator)
        return;
    m_navigator = navigator;
    Q_EMIT dependenciesChanged();
}

void ScreenController::setDataValue(const QVariant &value)
{
    // No equality test here, unlike the object setters: setting an equal value still emits.
    m_dataValue = value;
    Q_EMIT dependenciesChanged();
}

Credentials ScreenController::credentials() const
{
    return m_app ? Credentials {m_app->produce, m_app->grocery} : Credentials {};
}

SoapClient *ScreenController::makeClient(QString ZELTO_Mobile::*endpoint)
{
    QPointer<ZELTO_Mobile> app = m_app;
    // The lambda holds the app weakly and yields an empty endpoint once it is gone. The screen is
    // the client's parent and deletes it, so callers keep a plain pointer.
    return new SoapClient(m_session, [app, endpoint] { return app ? (*app).*endpoint : QString(); }, this);
}

void ScreenController::trackPageView(const QString &name) const
{
    if (m_app && m_app->tracker)
        m_app->tracker->trackPageView(name);
}

void ScreenController::setBackButtonFromData() const
{
    if (m_app)
        m_app->setBackButtonText(Navigator::textOf(m_dataValue));
}

void ScreenController::push(const QString &type, const QVariant &data) const
{
    if (m_navigator)
        m_navigator->pushView(type, data);
}
