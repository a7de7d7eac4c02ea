// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "productsview.h"

#include "app/favourites.h"
#include "app/productlookup.h"

#include <QPointer>
#include <QStringList>
#include <memory>

/// The customer's favourites as a product list: each looked up in the selected date's
/// catalogue (its price, stock and cart quantity), added from like any product list.
/// Favourites the date's catalogue does not offer are named below the list.
class FavouritesView : public ProductListScreen
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Favourites *favourites READ favourites WRITE setFavourites NOTIFY dependenciesChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY listChanged)
    Q_PROPERTY(QStringList notOffered READ notOffered NOTIFY listChanged)
    Q_PROPERTY(QStringList unchecked READ unchecked NOTIFY listChanged)
public:
    explicit FavouritesView(QObject *parent = nullptr);
    ~FavouritesView() override;

    [[nodiscard]] Favourites *favourites() const { return m_favourites; }
    void setFavourites(Favourites *favourites);
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] QStringList notOffered() const { return m_notOffered; }
    [[nodiscard]] QStringList unchecked() const { return m_unchecked; }
    /// The date the favourites are priced for: the selected delivery date.
    [[nodiscard]] QDate date() const;

    Q_INVOKABLE void FavouritesView_CreationComplete();
    /// Builds the list from the lookups' answers, in the favourites' order.
    void loadFound(const QList<ProductLookup::Found> &found);

Q_SIGNALS:
    void listChanged();

protected:
    [[nodiscard]] bool shows(const ProductPtr &) const override { return true; }
    [[nodiscard]] QString detailsLabel() const override { return QStringLiteral("Favourites"); }

private:
    void favouritesChanged();

    QPointer<Favourites> m_favourites;
    std::unique_ptr<ProductLookup> m_lookup;
    bool m_loading = false;
    QStringList m_notOffered;
    QStringList m_unchecked;
};
