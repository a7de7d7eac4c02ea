// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "clock.h"

namespace {
QDateTime s_pinned; // invalid while released
}

QDateTime Clock::now()
{
    return s_pinned.isValid() ? s_pinned : QDateTime::currentDateTime();
}

void Clock::pin(const QDateTime &moment)
{
    // Converted to local time, as currentDateTime() returns, so callers get the same time
    // representation pinned or not.
    s_pinned = moment.toLocalTime();
    Q_EMIT jumps()->jumped();
}

void Clock::advance(qint64 msecs)
{
    // A running clock cannot be advanced: the call does nothing and emits nothing.
    if (s_pinned.isValid()) {
        s_pinned = s_pinned.addMSecs(msecs);
        Q_EMIT jumps()->jumped();
    }
}

void Clock::release()
{
    // Remembered before the reset, so releasing an unpinned clock announces no jump.
    const bool wasPinned = s_pinned.isValid();
    s_pinned = QDateTime();
    if (wasPinned)
        Q_EMIT jumps()->jumped();
}

ClockJumps *Clock::jumps()
{
    static ClockJumps instance;
    return &instance;
}

bool Clock::isPinned()
{
    return s_pinned.isValid();
}
