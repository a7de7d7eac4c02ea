// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QObject>

class ClockJumps;

/// The one source of "now" for the whole app; tests and flows pin or advance it.
class Clock
{
public:
    [[nodiscard]] static QDateTime now();
    /// Pins the clock: now() returns this moment until advanced or released.
    static void pin(const QDateTime &moment);
    /// Moves a pinned clock forward (or back, with a negative value).
    static void advance(qint64 msecs);
    /// Back to the system clock.
    static void release();
    [[nodiscard]] static bool isPinned();
    /// Emits jumped() whenever now() moved other than by the passing of time.
    [[nodiscard]] static ClockJumps *jumps();
};

/// Timers that wait for a moment of Clock::now() look again on jumped(): a pinned clock
/// moves only when told to.
class ClockJumps : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void jumped();
};
