// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "app/filteredlist.h"
#include "services/records.h"

#include <QList>
#include <QString>

class ZELTO_Mobile;

/// How the catalogue screens turn products into cart lines of the selected delivery date.
///
/// Rules kept here, so that the product list, the specials and the details agree:
/// - a product's line is the first line of the whole cart (whatever filter a screen has
///   set) with the product's Item_Code, the selected date and a group other than 7;
/// - a product shows and starts from that line's quantity, or 0: never from a line of
///   another date of the same order week;
/// - a record that is already a cart line (of any date) is never appended again nor
///   moved to another date: a fresh line (ordered 0, the selected date) is made instead,
///   so the cart holds at most one line per product and date outside group 7;
/// - one limit for every way of setting a quantity (plus, add, typed): limitOf();
/// - quantities of cart lines are the cart intent's (CartIntent::setWanted).
class CartLines
{
public:
    static constexpr double AddLimit = 99;
    static inline const QString InCartPicture = QStringLiteral("assets/zeltoPics/button_incart.png");
    static inline const QString AddPicture = QStringLiteral("assets/zeltoPics/button_add_to_cart.png");

    enum class Change { Unchanged, Changed, Appended };
    struct Outcome
    {
        Change change = Change::Unchanged;
        ProductPtr line; ///< the product's line for the selected date afterwards (may be none)
    };

    explicit CartLines(ZELTO_Mobile &app) : m_app(app) { }

    /// The line of an item code on a date, searched through every line of the cart.
    [[nodiscard]] static ProductPtr lineFor(const FilteredList<ProductPtr> &cart, const QString &itemCode,
                                            const QString &date);
    /// The most a line of the product may want: the lower of Item_LimitedQty and
    /// Item_LimitPerOrder, at most AddLimit, never below 0. A record that carries neither
    /// limit (both 0: not from the catalogue) stops at AddLimit.
    [[nodiscard]] static double limitOf(const Product &product);
    /// The record is one of the cart's lines (any date, any filter).
    [[nodiscard]] static bool isLine(const FilteredList<ProductPtr> &cart, const ProductPtr &product);
    /// Reads a typed quantity: its leading digits (saturating, never overflowing), then
    /// capped by Item_LimitedQty, then by Item_LimitPerOrder; never below 0. A text that
    /// does not begin with a digit ("-3", "abc", "") is 0.
    [[nodiscard]] static qint32 typedQuantity(const QString &text, qint32 limitedQty, qint32 limitPerOrder);

    /// "yyyy-MM-dd" of the selected delivery date.
    [[nodiscard]] QString selectedDate() const;
    /// The product's line for the selected date.
    [[nodiscard]] ProductPtr lineOf(const ProductPtr &product) const;
    /// The quantity the product has on the selected date: its line's, 0 for a record that
    /// is a line of another date, else the record's own (a catalogue record).
    [[nodiscard]] double quantityOf(const ProductPtr &product) const;

    /// Gives freshly loaded catalogue records the quantities of their lines for the
    /// selected date (0 where there is none).
    void takeOver(const QList<ProductPtr> &products) const;
    /// Plus / add: one more on the selected date, up to limitOf().
    Outcome add(const ProductPtr &product);
    /// Minus: one less, never below 0; never adds a line.
    Outcome minus(const ProductPtr &product);
    /// A typed quantity: sets the line's quantity (at most limitOf()), or makes a line when
    /// it is above 0.
    Outcome setQuantity(const ProductPtr &product, double quantity);

private:
    /// A catalogue record mirrors its line's quantity; a line of another date is left alone.
    void mirror(const ProductPtr &product, const ProductPtr &line) const;
    /// Makes the product the selected date's line (or a copy, when it is a line already).
    ProductPtr newLine(const ProductPtr &product, double quantity);
    Outcome changed(const ProductPtr &product, const ProductPtr &line, Change change);

    ZELTO_Mobile &m_app;
};
