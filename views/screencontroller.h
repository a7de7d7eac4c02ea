// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "app/frame/navigator.h"
#include "app/frame/tabframe.h"
#include "app/signincontroller.h"
#include "app/zeltomobile.h"
#include "platform/urlopener.h"
#include "services/operations.h"
#include "services/soap.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>

/// What every screen controller is bound to: the session, the frame, the SOAP session,
/// the sign-in chain, the address opener, the stack the screen is on and the data value
/// it was pushed with. Its page sets them; a screen may leave some unset.
class ScreenController : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(ZELTO_Mobile *app READ app WRITE setApp NOTIFY dependenciesChanged)
    Q_PROPERTY(TabFrame *frame READ frame WRITE setFrame NOTIFY dependenciesChanged)
    Q_PROPERTY(SoapSession *session READ session WRITE setSession NOTIFY dependenciesChanged)
    Q_PROPERTY(SignInController *controller READ controller WRITE setController NOTIFY dependenciesChanged)
    Q_PROPERTY(UrlOpener *urlOpener READ urlOpener WRITE setUrlOpener NOTIFY dependenciesChanged)
    Q_PROPERTY(Navigator *navigator READ navigator WRITE setNavigator NOTIFY dependenciesChanged)
    Q_PROPERTY(QVariant dataValue READ dataValue WRITE setDataValue NOTIFY dependenciesChanged)
public:
    using QObject::QObject;

    [[nodiscard]] ZELTO_Mobile *app() const { return m_app; }
    void setApp(ZELTO_Mobile *app);
    [[nodiscard]] TabFrame *frame() const { return m_frame; }
    void setFrame(TabFrame *frame);
    [[nodiscard]] SoapSession *session() const { return m_session; }
    void setSession(SoapSession *session);
    [[nodiscard]] SignInController *controller() const { return m_controller; }
    void setController(SignInController *controller);
    [[nodiscard]] UrlOpener *urlOpener() const { return m_urlOpener; }
    void setUrlOpener(UrlOpener *opener);
    [[nodiscard]] Navigator *navigator() const { return m_navigator; }
    void setNavigator(Navigator *navigator);
    [[nodiscard]] QVariant dataValue() const { return m_dataValue; }
    void setDataValue(const QVariant &value);

Q_SIGNALS:
    void dependenciesChanged();

protected:
    /// Called by the setter after the new value is stored, before dependenciesChanged.
    virtual void appChanged(ZELTO_Mobile * /*previous*/) { }
    virtual void controllerChanged(SignInController * /*previous*/) { }

    /// The credential settings every operation but one sends first.
    [[nodiscard]] Credentials credentials() const;
    /// A client that reads its endpoint variable on every call (a server switch reaches it).
    [[nodiscard]] SoapClient *makeClient(QString ZELTO_Mobile::*endpoint);
    /// Reports a page view, when a tracker exists.
    void trackPageView(const QString &name) const;
    /// The back-button label from the data value.
    void setBackButtonFromData() const;
    void push(const QString &type, const QVariant &data = {}) const;

    QPointer<ZELTO_Mobile> m_app;
    QPointer<TabFrame> m_frame;
    QPointer<SoapSession> m_session;
    QPointer<SignInController> m_controller;
    QPointer<UrlOpener> m_urlOpener;
    QPointer<Navigator> m_navigator;
    QVariant m_dataValue;
};
