// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "productlistmodel.h"

#include "app/cartintent.h"

#include "zeltomobile.h"

// Presents a list of product records to QML as a flat model, working from a snapshot in m_rows
// rather than from the live list. setSession() and setProducts() choose where the rows come from,
// and sourceList() and snapshot() resolve that choice. Session signals lead to refresh(), which
// replaces the snapshot or announces changed data, or to productChanged(), which updates single
// rows. data() reads from the snapshot, so a change in the source list's structure shows only
// after a refresh.
ProductListModel::ProductListModel(QObject *parent) : QAbstractListModel(parent) { }

ProductListModel::ProductListModel(ZELTO_Mobile *session, Source source, QObject *parent)
    : QAbstractListModel(parent)
{
    setSession(session, source);
}

void ProductListModel::setSession(ZELTO_Mobile *session, Source source)
{
    // Drops every connection from the old session first; setting the same session again would
    // otherwise make each signal arrive twice.
    if (m_session)
        disconnect(m_session, nullptr, this, nullptr);
    m_session = session;
    // Without a session there is no list to follow, so the source falls back to OwnList whatever
    // was asked for.
    m_source = session ? source : OwnList;
    if (session) {
        if (m_source == ShoppingCart)
            connect(session, &ZELTO_Mobile::shoppingCartChanged, this, &ProductListModel::refresh);
        else if (m_source == ProductList)
            connect(session, &ZELTO_Mobile::productListChanged, this, &ProductListModel::refresh);
        // Connected for OwnList too, because the screen's own list can hold records that the
        // session changes.
        connect(session, &ZELTO_Mobile::productChanged, this, &ProductListModel::productChanged);
        connect(session, &ZELTO_Mobile::productsChanged, this, &ProductListModel::refresh);
    }
    refresh();
}

void ProductListModel::setProducts(const QList<ProductPtr> &products)
{
    // The source has to become OwnList, or snapshot() would go on returning the session's list and
    // ignore m_own.
    if (m_source != OwnList)
        setSession(m_session, OwnList);
    m_own = products;
    refresh();
}

const FilteredList<ProductPtr> *ProductListModel::sourceList() const
{
    // Null tells callers to use m_own; this is also the result once the session has been
    // destroyed.
    if (!m_session)
        return nullptr;
    switch (m_source) {
    case ShoppingCart:
        return &m_session->shoppingCart;
    case ProductList:
        return &m_session->productList;
    case OwnList:
        break;
    }
    return nullptr;
}

QList<ProductPtr> ProductListModel::snapshot() const
{
    if (const auto *list = sourceList())
        return list->toList();
    return m_own;
}

void ProductListModel::refresh()
{
    QList<ProductPtr> rows = snapshot();
    // Compares which records are in which row, not their fields. A record edited in place
    // therefore looks equal here, which is why dataChanged goes out for all rows. An empty list is
    // skipped, since its last row would be -1.
    if (rows == m_rows) {
        if (!m_rows.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1));
        return;
    }
    // Worked out before m_rows is overwritten but signalled after the reset, so that readers of
    // count get the new value. Replacing three rows by three others resets the model without
    // countChanged; going from three to two emits it.
    const bool countChanges = rows.size() != m_rows.size();
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
}

void ProductListModel::productChanged(const ProductPtr &product)
{
    if (const auto *list = sourceList(); list && list->hasFilter()) {
        refresh(); // the change may move the record in or out of the filter
        return;
    }
    // The loop does not stop at the first match, because nothing here prevents a record from
    // filling more than one row.
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row) == product)
            Q_EMIT dataChanged(index(row), index(row));
    }
}

ProductPtr ProductListModel::product(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : ProductPtr();
}

int ProductListModel::rowCount(const QModelIndex &parent) const
{
    // A list has no children; returning the size for a valid parent would make views treat every
    // row as a branch.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ProductListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ProductPtr &p = m_rows.at(index.row());
    if (!p)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case WebNameRole:
        return p->WebName;
    case ItemCodeRole:
        return p->Item_Code;
    case BrandNameRole:
        return p->BrandName;
    case QtyRole:
        // The quantity shown is the one the cart intent holds as wanted, which can differ from the
        // record's own Qty; that field serves only when there is no session or intent.
        return m_session && m_session->cartIntent() ? m_session->cartIntent()->wanted(p) : p->Qty;
    case OrderQtyRole:
        return p->OrderQty;
    case RegularPriceRole:
        return p->RegularPrice;
    case SpecialPriceRole:
        return p->SpecialPrice;
    case ImagePathRole:
        return p->ImagePath;
    case AddRemoveItemImageURLRole:
        return p->AddRemoveItemImageURL;
    case DeliveryDateRole:
        return p->DeliveryDate;
    case QuantityRole:
        return p->Quantity;
    case OrderDiscountRole:
        return p->OrderDiscount;
    case ItemSubCatGroupIDRole:
        return p->Item_SubCatGroupID;
    case OrderWeekIDRole:
        return p->OrderWeekID;
    case ItemHideFromWebRole:
        return p->Item_HideFromWeb;
    case ItemLimitPerOrderRole:
        return p->Item_LimitPerOrder;
    case ItemNewRole:
        return p->Item_New;
    case ItemOrganicRole:
        return p->Item_Organic;
    case ItemLocalRole:
        return p->Item_Local;
    case ProductRole:
        return QVariant::fromValue(p);
    case ItemInStockRole:
        return p->Item_InStock;
    default:
        return {};
    }
}

QHash<int, QByteArray> ProductListModel::roleNames() const
{
    // These names are what QML delegates bind to, so renaming one breaks the binding. A new role
    // also needs its case in data(), which otherwise returns an empty value. Qt::DisplayRole is
    // answered there but has no name here.
    return {
        { ItemCodeRole, "Item_Code" },
        { WebNameRole, "WebName" },
        { BrandNameRole, "BrandName" },
        { QtyRole, "Qty" },
        { OrderQtyRole, "OrderQty" },
        { RegularPriceRole, "RegularPrice" },
        { SpecialPriceRole, "SpecialPrice" },
        { ImagePathRole, "ImagePath" },
        { AddRemoveItemImageURLRole, "AddRemoveItemImageURL" },
        { DeliveryDateRole, "DeliveryDate" },
        { QuantityRole, "Quantity" },
        { OrderDiscountRole, "OrderDiscount" },
        { ItemSubCatGroupIDRole, "Item_SubCatGroupID" },
        { OrderWeekIDRole, "OrderWeekID" },
        { ItemHideFromWebRole, "Item_HideFromWeb" },
        { ItemLimitPerOrderRole, "Item_LimitPerOrder" },
        { ItemNewRole, "Item_New" },
        { ItemOrganicRole, "Item_Organic" },
        { ItemLocalRole, "Item_Local" },
        { ProductRole, "product" },
        { ItemInStockRole, "Item_InStock" },
    };
}
