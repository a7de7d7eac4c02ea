// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

// The long-lived objects made in main(), published to QML as singletons. create() hands
// out the object that exists; QML never makes or owns one.

#include "app/deadlinecountdown.h"
#include "app/frame/tabframe.h"
#include "app/signincontroller.h"
#include "app/zeltomobile.h"
#include "platform/credentialstore.h"
#include "platform/urlopener.h"
#include "services/soap.h"

#include <QJSEngine>
#include <QPointer>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

// Hands objects made in C++ to QML as singletons. publishSingleton() puts an object into the one
// slot its type has, and the create() function of the matching Foreign struct, called by the
// engine, reads it from there. Publishing therefore has to come before the first use in QML. The
// slot is a QPointer: it doesn't own the object and turns null when the object is deleted.
template<typename T>
struct SingletonHolder
{
    static inline QPointer<T> instance;

    static T *get(QJSEngine *engine)
    {
        // Checked in debug builds only; in a release build a missing object gives QML a null
        // singleton.
        Q_ASSERT_X(instance, "singleton", "published before the QML engine asks for it");
        // Without this the engine would take the object returned by create() as its own and delete
        // it with itself.
        if (instance)
            QJSEngine::setObjectOwnership(instance.data(), QJSEngine::CppOwnership);
        Q_UNUSED(engine)
        return instance.data();
    }
};

/// Publishes an object for the QML engines created from now on.
template<typename T>
void publishSingleton(T *object)
{
    // A second object of the same type replaces the first for later create() calls; an engine that
    // has already asked keeps the one it got.
    SingletonHolder<T>::instance = object;
}

// QML_FOREIGN registers the named class through this struct, so the class needs no QML macros of
// its own. The engine finds create() by its signature and calls it instead of a constructor.
struct ZeltoMobileForeign
{
    Q_GADGET
    QML_FOREIGN(ZELTO_Mobile)
    QML_NAMED_ELEMENT(ZELTO_Mobile)
    QML_SINGLETON
public:
    static ZELTO_Mobile *create(QQmlEngine *, QJSEngine *engine) { return SingletonHolder<ZELTO_Mobile>::get(engine); }
};

struct TabFrameForeign
{
    Q_GADGET
    QML_FOREIGN(TabFrame)
    QML_NAMED_ELEMENT(TabFrame)
    QML_SINGLETON
public:
    static TabFrame *create(QQmlEngine *, QJSEngine *engine) { return SingletonHolder<TabFrame>::get(engine); }
};

struct SoapSessionForeign
{
    Q_GADGET
    QML_FOREIGN(SoapSession)
    QML_NAMED_ELEMENT(SoapSession)
    QML_SINGLETON
public:
    static SoapSession *create(QQmlEngine *, QJSEngine *engine) { return SingletonHolder<SoapSession>::get(engine); }
};

struct SignInControllerForeign
{
    Q_GADGET
    QML_FOREIGN(SignInController)
    QML_NAMED_ELEMENT(SignInController)
    QML_SINGLETON
public:
    static SignInController *create(QQmlEngine *, QJSEngine *engine) { return SingletonHolder<SignInController>::get(engine); }
};

struct CredentialStoreForeign
{
    Q_GADGET
    QML_FOREIGN(CredentialStore)
    QML_NAMED_ELEMENT(CredentialStore)
    QML_SINGLETON
public:
    static CredentialStore *create(QQmlEngine *, QJSEngine *engine) { return SingletonHolder<CredentialStore>::get(engine); }
};

struct UrlOpenerForeign
{
    Q_GADGET
    QML_FOREIGN(UrlOpener)
    QML_NAMED_ELEMENT(UrlOpener)
    QML_SINGLETON
public:
    static UrlOpener *create(QQmlEngine *, QJSEngine *engine) { return SingletonHolder<UrlOpener>::get(engine); }
};

struct DeadlineCountdownForeign
{
    Q_GADGET
    QML_FOREIGN(DeadlineCountdown)
    QML_NAMED_ELEMENT(DeadlineCountdown)
    QML_SINGLETON
public:
    static DeadlineCountdown *create(QQmlEngine *, QJSEngine *engine) { return SingletonHolder<DeadlineCountdown>::get(engine); }
};

// Anonymous: QML can use such objects when a property or call returns them, but has no name to
// create one by, so there is no create().
struct BusyIndicatorPopupForeign
{
    Q_GADGET
    QML_FOREIGN(BusyIndicatorPopup)
    QML_ANONYMOUS
};

struct ProductListModelForeign
{
    Q_GADGET
    QML_FOREIGN(ProductListModel)
    QML_ANONYMOUS
};
