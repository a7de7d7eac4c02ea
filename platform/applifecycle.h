// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

/// The application's passage between foreground, background and exit.
///
/// Phones usually kill a suspended process without any exit event, so state that must
/// survive is saved on suspending(): emitted once whenever the app leaves the active state
/// (inactive, hidden or suspended) after having been active at least once. resumed()
/// follows when it becomes active again after a suspending(); timers did not run
/// meanwhile. exiting() comes once, on a regular quit; nothing comes after it.
class AppLifecycle : public QObject
{
    Q_OBJECT
public:
    /// Follows the running application (QGuiApplication's state, QCoreApplication's quit).
    explicit AppLifecycle(QObject *parent = nullptr);

    [[nodiscard]] bool isSuspended() const { return m_suspended; }

public Q_SLOTS:
    /// Entry points of the platform's events; tests call them directly.
    void handleApplicationStateChanged(Qt::ApplicationState state);
    void handleAboutToQuit();

Q_SIGNALS:
    void suspending();
    void resumed();
    void exiting();

private:
    bool m_wasActive = false;
    bool m_suspended = false;
    bool m_exited = false;
};
