// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "views/screencontroller.h"
#include "services/records.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>

class StandingOrderUpdate;

/// The rows of the standing order list: one StandingOrderItem each, with the stored and
/// the edited quantity of every cycle week.
class StandingOrderListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role {
        ItemCodeRole = Qt::UserRole + 1,
        WebNameRole,
        BrandNameRole,
        QuantityRole,
        ImagePathRole,
        RegularPriceRole,
        SpecialPriceRole,
        GroupRole,
        LimitRole,
        Week1Role,
        Week2Role,
        Week3Role,
        Week4Role,
        Week1NewQtyRole,
        Week2NewQtyRole,
        Week3NewQtyRole,
        Week4NewQtyRole,
    };
    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void setItems(const QList<StandingOrderItemPtr> &items);
    [[nodiscard]] const QList<StandingOrderItemPtr> &items() const { return m_items; }
    void itemChanged(const StandingOrderItemPtr &item);

private:
    QList<StandingOrderItemPtr> m_items;
};

/// The customer's standing order over the four-week cycle: one row per product with a
/// quantity field for each of the next four deliveries, sent as changes per cycle week.
///
/// A change is based on the quantities last loaded from the service and reaches it once:
/// the update button is off from the send until the answer, and after a refusal or a
/// fault the standing order is loaded afresh (the customer's quantities kept) before the
/// next send, so a change the service applied before the fault is not applied again.
class StandingOrderView : public ScreenController
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QAbstractItemModel *standingOrderList READ standingOrderList CONSTANT)
    Q_PROPERTY(int w1 READ w1 NOTIFY weeksChanged)
    /// The row group whose first position edits cycle week w1: "A" to "D".
    Q_PROPERTY(QString groupLetter READ groupLetter NOTIFY weeksChanged)
    Q_PROPERTY(QString standingOrderMessage READ standingOrderMessage NOTIFY messageChanged)
    /// Text of lblEmptyList2: a note when the standing order could not be loaded afresh.
    Q_PROPERTY(QString noteText READ noteText NOTIFY messageChanged)
    Q_PROPERTY(QString totalText READ totalText NOTIFY totalsChanged)
    Q_PROPERTY(bool updateEnabled READ updateEnabled NOTIFY updateEnabledChanged)
    /// The load has answered and brought no line (lblEmptyList).
    Q_PROPERTY(bool emptyListShown READ emptyListShown NOTIFY listChanged)
public:
    explicit StandingOrderView(QObject *parent = nullptr);

    [[nodiscard]] QAbstractItemModel *standingOrderList() const { return m_model; }
    [[nodiscard]] int w1() const { return m_w[1]; }
    [[nodiscard]] int w(int index) const { return index >= 0 && index <= 4 ? m_w[index] : 0; }
    [[nodiscard]] QString groupLetter() const;
    [[nodiscard]] QString standingOrderMessage() const { return m_standingOrderMessage; }
    [[nodiscard]] QString noteText() const { return m_noteText; }
    [[nodiscard]] QString totalText() const;
    [[nodiscard]] bool updateEnabled() const { return m_updateEnabled; }
    [[nodiscard]] bool emptyListShown() const { return m_loaded && m_model->items().isEmpty(); }
    [[nodiscard]] const QList<StandingOrderItemPtr> &standingOrderArray() const { return m_model->items(); }
    [[nodiscard]] double subtotal() const { return m_subtotal; }
    [[nodiscard]] double itemCount() const { return m_itemCount; }

    /// Cycle week (1..4) of an order week: order weeks 2, 6, 10 ... are cycle week 1.
    [[nodiscard]] static int cycleWeekOf(qint32 orderWeekId);

    SoapClient *standingOrderServiceZELTO = nullptr;
    SoapClient *updateStandingOrderServiceZELTO = nullptr;

    Q_INVOKABLE void StandingOrderView_CreationComplete();
    void loadStandingOrders(const QString &result);
    void standingOrderService_resultHandler(const QString &result);
    void standingOrderService_faultHandler(const SoapFault &fault);
    /// Text of a row's date label by its name ("Week3BQuantityLbl").
    [[nodiscard]] Q_INVOKABLE QString setWeekDate(const QString &labelName) const;
    /// A quantity field of the row of `itemCode` lost the focus with `text`: returns the
    /// quantity taken (the limit when it was above it), or -1 when no item takes it.
    Q_INVOKABLE int updateOrderQuantity(const QString &itemCode, const QString &fieldName, const QString &text);
    Q_INVOKABLE void btnUpdateStandingOrder_clickHandler();
    /// The standing order document, or "" when nothing changed.
    [[nodiscard]] QString assembleUpdateOrderXML();
    void updateStandingOrderService_resultHandler(const QString &result);
    void updateStandingOrderService_faultHandler(const SoapFault &fault);
    Q_INVOKABLE void viewStandingOrdersOnline();

Q_SIGNALS:
    void weeksChanged();
    void messageChanged();
    void totalsChanged();
    void updateEnabledChanged();
    void listChanged();

private:
    void ensureClients();
    void load();
    void setUpdateEnabled(bool enabled);
    void refreshUpdateEnabled();
    void setNote(const QString &text);
    /// Shows an update of the session: the button off while it sends, then its outcome.
    void follow(StandingOrderUpdate *update);
    void updateEnded();
    [[nodiscard]] bool hasUnsentEdits() const;
    /// The items take the quantities the update of m_update was sent with as stored.
    void markSentStored();

    StandingOrderListModel *m_model;
    int m_w[5] = {0, 0, 0, 0, 0};
    QString m_standingOrderMessage;
    QString m_noteText;
    double m_subtotal = 0;
    double m_itemCount = 0;
    bool m_loaded = false;
    bool m_loading = false;
    bool m_updateInFlight = false;
    /// The next load keeps the customer's edited quantities on the fresh stored ones.
    bool m_keepEdits = false;
    /// The stored quantities are not known to be current: nothing may be sent.
    bool m_needsReload = false;
    bool m_updateEnabled = false;
    QPointer<StandingOrderUpdate> m_update;
};
