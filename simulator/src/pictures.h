// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

// Draws a small product picture (PNG) in the given colour.
[[nodiscard]] QByteArray drawPicture(const QString &name, const QString &colour);
