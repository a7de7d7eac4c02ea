// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "filteredlist.h"
#include "services/records.h"

#include <QAbstractListModel>
#include <QPointer>

class ZELTO_Mobile;

/// Shows Product records to QML: either one of the session's filtered lists (shoppingCart,
/// productList) or a list of the screen's own. It follows the session's one notification
/// path: listChanged for structure and filter changes, productChanged/productsChanged for
/// changed records (which may also change what a filter lets through).
class ProductListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Source { OwnList, ShoppingCart, ProductList };
    Q_ENUM(Source)

    enum Roles {
        ItemCodeRole = Qt::UserRole + 1,
        WebNameRole,
        BrandNameRole,
        QtyRole,
        OrderQtyRole,
        RegularPriceRole,
        SpecialPriceRole,
        ImagePathRole,
        AddRemoveItemImageURLRole,
        DeliveryDateRole,
        QuantityRole,
        OrderDiscountRole,
        ItemSubCatGroupIDRole,
        OrderWeekIDRole,
        ItemHideFromWebRole,
        ItemLimitPerOrderRole,
        ItemNewRole,
        ItemOrganicRole,
        ItemLocalRole,
        ProductRole, ///< the record itself, as a QVariant holding a ProductPtr
        ItemInStockRole
    };
    Q_ENUM(Roles)

    explicit ProductListModel(QObject *parent = nullptr);
    /// A model over one of the session's lists.
    ProductListModel(ZELTO_Mobile *session, Source source, QObject *parent = nullptr);

    void setSession(ZELTO_Mobile *session, Source source);
    /// Shows a list of the screen's own (source OwnList); record changes still arrive
    /// through the session, if one is set.
    void setProducts(const QList<ProductPtr> &products);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
    [[nodiscard]] int count() const { return int(m_rows.size()); }
    [[nodiscard]] ProductPtr product(int row) const;

    /// Takes a fresh snapshot of the source list: a reset when the rows differ, else
    /// dataChanged for every row.
    void refresh();
    /// dataChanged for the rows that hold this record (a refresh when a filter is set,
    /// because the change may move the record in or out).
    void productChanged(const ProductPtr &product);

Q_SIGNALS:
    void countChanged();

private:
    [[nodiscard]] QList<ProductPtr> snapshot() const;
    [[nodiscard]] const FilteredList<ProductPtr> *sourceList() const;

    QPointer<ZELTO_Mobile> m_session;
    Source m_source = OwnList;
    QList<ProductPtr> m_own;
    QList<ProductPtr> m_rows;
};
