// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QRectF>
#include <QString>

class QQuickItem;
class QQuickWindow;

/// Walks the item tree of what a window shows and finds layout faults a customer would
/// see: a text that is elided, cut by its container or outside the window, two texts or
/// controls that overlap, a tappable control smaller than a finger (48x48).
///
/// What counts: visible Text items with a text, and tappable controls (buttons, inputs,
/// combo boxes, spin boxes, sliders, the parents of MouseAreas and TapHandlers). Items
/// inside a tappable control belong to it (its label is not compared with it). Backgrounds
/// and decorations are never compared. While a pop-up is open only the pop-ups are looked
/// at (the rest lies dimmed beneath). A disabled control that never takes the focus is a
/// picture (a legend's colour sample), not a control.
class LayoutCheck
{
public:
    enum class Kind { Elided, Cut, Outside, Overlap, Small };

    struct Fault
    {
        Kind kind;
        QString what;        ///< readable: kind, items, sizes
        QStringList ids;     ///< objectNames of the items involved (and of their controls)
        QStringList texts;   ///< texts of the items involved
    };

    [[nodiscard]] static QList<Fault> check(QQuickWindow *window);
    [[nodiscard]] static QString kindName(Kind kind);
    [[nodiscard]] static bool kindFromName(const QString &name, Kind *kind);

    static constexpr double MinTarget = 48;
};
