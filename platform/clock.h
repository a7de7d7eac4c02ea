// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>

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
};
