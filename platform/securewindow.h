// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

/// Keeps the app's window out of screenshots, screen recordings and the app switcher
/// while a screen shows secrets (Android's secure-window flag). Nested requests count:
/// the window stays secure until every holder let go. Where the platform has no such
/// flag, requests are counted and nothing else happens (available() is false).
namespace SecureWindow {

[[nodiscard]] bool available();
/// One more holder; the first one sets the flag.
void acquire();
/// One holder fewer; the last one clears the flag.
void release();
/// Holders at the moment (tests).
[[nodiscard]] int holders();

/// Holds the flag for as long as it lives.
class Guard
{
public:
    Guard() { acquire(); }
    ~Guard() { release(); }
    Guard(const Guard &) = delete;
    Guard &operator=(const Guard &) = delete;
};

} // namespace SecureWindow
