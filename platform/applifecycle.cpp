// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "applifecycle.h"

#include <QGuiApplication>

// With a plain QCoreApplication the cast fails and only quitting is followed. The current state is
// read here because an app that is already active would send no change signal for it.
AppLifecycle::AppLifecycle(QObject *parent)
    : QObject(parent)
{
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        m_wasActive = QGuiApplication::applicationState() == Qt::ApplicationActive;
        connect(app, &QGuiApplication::applicationStateChanged, this,
                &AppLifecycle::handleApplicationStateChanged);
    }
    if (auto *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &AppLifecycle::handleAboutToQuit);
}

// Reports only the edges between active and not active: Active, Inactive, Hidden, Active gives one
// suspending() and one resumed().
void AppLifecycle::handleApplicationStateChanged(Qt::ApplicationState state)
{
    if (m_exited)
        return;
    const bool active = state == Qt::ApplicationActive;
    if (active)
        m_wasActive = true;
    // Launch passes through "inactive" before the app was ever shown: nothing to save yet.
    if (!active && !m_suspended && m_wasActive) {
        // Set before the signal, so a slot asking isSuspended() already sees the new state.
        m_suspended = true;
        Q_EMIT suspending();
    } else if (active && m_suspended) {
        m_suspended = false;
        Q_EMIT resumed();
    }
}

void AppLifecycle::handleAboutToQuit()
{
    if (m_exited)
        return;
    m_exited = true;
    Q_EMIT exiting();
}
