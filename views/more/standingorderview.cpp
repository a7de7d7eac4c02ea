// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "standingorderview.h"

#include "app/dateformat.h"
#include "app/language.h"
#include "app/servicechanges.h"
#include "platform/clock.h"
#include "services/readers.h"
#include "services/resultdocument.h"
#include "services/utils.h"

#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamWriter>
#include <array>

namespace {
// Returns a reference, so callers read and write the edited quantity through one function. Any
// week outside 1 to 3 lands on Week4, so a week taken from a name must be checked for 0 first, as
// updateOrderQuantity does.
qint32 &newQty(StandingOrderItem &item, int week)
{
    switch (week) {
    case 1:
        return item.Week1NewQty;
    case 2:
        return item.Week2NewQty;
    case 3:
        return item.Week3NewQty;
    default:
        return item.Week4NewQty;
    }
}

qint32 storedQty(const StandingOrderItem &item, int week)
{
    switch (week) {
    case 1:
        return item.Week1;
    case 2:
        return item.Week2;
    case 3:
        return item.Week3;
    default:
        return item.Week4;
    }
}

/// The first of "Week1".."Week4" that a control's name contains, tested in that order.
int weekOfName(const QString &name)
{
    for (int week = 1; week <= 4; ++week) {
        if (name.contains(QStringLiteral("Week%1").arg(week)))
            return week;
    }
    // 0 is no cycle week. Both callers test for it and stop, because newQty would take it for week
    // 4.
    return 0;
}

/// An optional sign and the leading digits; 0 for text that does not start with a number.
qint64 leadingInteger(const QString &text)
{
    // Static, so the pattern is built once. Leading blanks are skipped and trailing text is
    // ignored: " 12 ct" gives 12, "-3" gives -3 and "ct 12" gives 0.
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?\\d+)"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return 0;
    bool ok = false;
    const qint64 value = m.captured(1).toLongLong(&ok);
    if (ok)
        return value;
    // The digits matched but do not fit in 64 bits. The sign picks the 32-bit bound, so a huge
    // entry still ends up at the item's limit and a huge negative one at 0 in updateOrderQuantity.
    return m.captured(1).startsWith(QLatin1Char('-')) ? std::numeric_limits<qint32>::min()
                                                      : std::numeric_limits<qint32>::max();
}

QString money(double amount)
{
    // French amounts follow the Canadian French locale with its own currency sign. Otherwise the C
    // locale keeps the decimal point whatever the device is set to: 12.5 gives "$12.50".
    if (Language::isFrench())
        return QLocale(QLocale::French, QLocale::Canada).toCurrencyString(amount, QString(), 2);
    return QStringLiteral("$") + QLocale::c().toString(amount, 'f', 2);
}

// Indexed by weekday number with Sunday at 0, the numbering StandingOrderView_CreationComplete
// gets from Utils::weekdayOf. The order must not change.
const std::array<QString, 7> WeekdayNames = {
    QStringLiteral("Sunday"),   QStringLiteral("Monday"), QStringLiteral("Tuesday"), QStringLiteral("Wednesday"),
    QStringLiteral("Thursday"), QStringLiteral("Friday"), QStringLiteral("Saturday"),
};
}

// ---- the list model

int StandingOrderListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent asks for the children of a row, and a flat list has none.
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant StandingOrderListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_items.size())
        return {};
    const StandingOrderItem &item = *m_items.at(index.row());
    switch (role) {
    case ItemCodeRole:
        return item.Item_Code;
    case WebNameRole:
        return item.WebName;
    case BrandNameRole:
        return item.BrandName;
    case QuantityRole:
        return item.Quantity;
    case ImagePathRole:
        return item.ImagePath;
    case RegularPriceRole:
        return item.RegularPrice;
    case SpecialPriceRole:
        return item.SpecialPrice;
    case GroupRole:
        return item.Item_SubCatGroupID;
    case LimitRole:
        return item.Item_LimitPerOrder;
    case Week1Role:
    case Week2Role:
    case Week3Role:
    case Week4Role:
        // Relies on the four roles being consecutive in the enum: Week3Role - Week1Role + 1 is 3.
        // A role inserted between them would shift the weeks.
        return storedQty(item, role - Week1Role + 1);
    case Week1NewQtyRole:
    case Week2NewQtyRole:
    case Week3NewQtyRole:
    case Week4NewQtyRole:
        // The cast is there only because newQty takes a non-const item; the value is read, not
        // changed. The role arithmetic needs Week1NewQtyRole to Week4NewQtyRole to stay
        // consecutive too.
        return newQty(const_cast<StandingOrderItem &>(item), role - Week1NewQtyRole + 1);
    default:
        return {};
    }
}

QHash<int, QByteArray> StandingOrderListModel::roleNames() const
{
    return {
        {ItemCodeRole, "itemCode"},       {WebNameRole, "webName"},           {BrandNameRole, "brandName"},
        {QuantityRole, "quantity"},       {ImagePathRole, "imagePath"},       {RegularPriceRole, "regularPrice"},
        {SpecialPriceRole, "specialPrice"}, {GroupRole, "subCatGroup"},      {LimitRole, "limitPerOrder"},
        {Week1Role, "week1"},             {Week2Role, "week2"},               {Week3Role, "week3"},
        {Week4Role, "week4"},             {Week1NewQtyRole, "week1NewQty"},   {Week2NewQtyRole, "week2NewQty"},
        {Week3NewQtyRole, "week3NewQty"}, {Week4NewQtyRole, "week4NewQty"},
    };
}

void StandingOrderListModel::setItems(const QList<StandingOrderItemPtr> &items)
{
    // The list is swapped between begin and end of the reset, so attached views drop their old
    // rows before they read the new ones.
    beginResetModel();
    m_items = items;
    endResetModel();
}

// The caller has already changed the item; this only tells the views. No roles are named, which
// means that all of them may have changed. An item that is not in the list is ignored.
void StandingOrderListModel::itemChanged(const StandingOrderItemPtr &item)
{
    const qsizetype row = m_items.indexOf(item);
    if (row >= 0)
        Q_EMIT dataChanged(index(int(row)), index(int(row)));
}

// ---- the screen

StandingOrderView::StandingOrderView(QObject *parent)
    : ScreenController(parent), m_model(new StandingOrderListModel(this))
{
}

int StandingOrderView::cycleWeekOf(qint32 orderWeekId)
{
    // A remainder that never goes below 0, so that every week number gives a cycle week.
    const qint64 r = (qint64(orderWeekId) - 2) % 4;
    // Adding 4 lifts a negative remainder into range. Order week 2 gives r = 0 and cycle week 1,
    // order week 5 gives r = 3 and cycle week 4, and order week 1 gives r = -1, which becomes 3
    // and so also cycle week 4. The 64-bit subtraction above cannot overflow for any qint32.
    return int((r + 4) % 4) + 1;
}

QString StandingOrderView::groupLetter() const
{
    // m_w[1] is 0 until StandingOrderView_CreationComplete has run, and "A" stands in until then.
    // Cycle week 3 gives 'A' + 2, "C".
    return m_w[1] >= 1 && m_w[1] <= 4 ? QString(QLatin1Char(char('A' + m_w[1] - 1))) : QStringLiteral("A");
}

QString StandingOrderView::totalText() const
{
    return tr("Cart: %1 items, %2").arg(Language::dateLocale().toString(m_itemCount), money(m_subtotal));
}

void StandingOrderView::ensureClients()
{
    // The first client stands for both: once it exists, neither is made again. Without an app or a
    // session both stay null, and load() and the update button then do nothing.
    if (standingOrderServiceZELTO || !app() || !session())
        return;
    standingOrderServiceZELTO = makeClient(&ZELTO_Mobile::wsdlGetStandingOrders);
    updateStandingOrderServiceZELTO = makeClient(&ZELTO_Mobile::wsdlUpdateStandingOrders);
}

void StandingOrderView::StandingOrderView_CreationComplete()
{
    if (!app())
        return;
    const zeltoUserPtr customer = app()->user();
    const std::optional<int> master = customer ? Utils::weekdayOf(customer->MasterDeliveryDay) : std::nullopt;
    // A delivery day that maps to a weekday number is shown under the fixed name from the table.
    // Text that does not map is shown as it is stored, and without a customer the day stays empty.
    QString masterDay = master ? WeekdayNames.at(size_t(*master)) : (customer ? customer->MasterDeliveryDay : QString());
    if (master && Language::isFrench())
        masterDay = DateFormat::weekdayName(*master == 0 ? 7 : *master);
    m_standingOrderMessage =
        tr("Please note: You are currently shopping for delivery on %1 and your standing order on %2s will "
           "remain as it is.")
            .arg(DateFormat::format(app()->selectedDeliveryDate(), DateFormat::Style::Long), masterDay);
    Q_EMIT messageChanged();
    trackPageView(QStringLiteral("/StandingOrder"));

    // Positions count from 1, so slot 0 is only a filler.
    m_w[0] = 0;
    m_w[1] = cycleWeekOf(app()->orderWeekId);
    // Each following delivery is one cycle week on, with 4 wrapping to 1: starting at 3, the
    // positions hold 3, 4, 1, 2.
    for (int i = 2; i <= 4; ++i)
        m_w[i] = m_w[i - 1] == 4 ? 1 : m_w[i - 1] + 1;
    Q_EMIT weeksChanged();

    ensureClients();
    // An update sent from an earlier showing of this screen: what the service holds is
    // known once it has answered, so the load waits for it.
    StandingOrderUpdate *update = ServiceChange::latest<StandingOrderUpdate>(app());
    if (update && update->belongsToSession() && update->sending()) {
        // The view adopts the running update, and both flags hold the button off until it ends.
        // Loading now could bring quantities from before the change and make the next differences
        // wrong.
        m_update = update;
        m_updateInFlight = true;
        m_loading = true;
        refreshUpdateEnabled();
        app()->openBusy();
        // Having this view as context ends the connection with the view. The busy state opened
        // above is closed here, before load() opens its own.
        connect(update, &ServiceChange::finished, this, [this] {
            m_updateInFlight = false;
            m_loading = false;
            if (app())
                app()->closeBusy();
            // m_update is a guarded pointer and may be null by now. The outcome then counts as not
            // stored, and the list is loaded.
            const bool stored = m_update && m_update->state() == ServiceChange::State::Succeeded;
            if (m_update)
                m_update->shown();
            // Stored: the More menu took this screen's place.
            if (stored && navigator() && navigator()->topType() != QLatin1String("StandingOrderView"))
                return;
            load();
        });
    } else {
        if (update)
            update->shown();
        load();
    }
    m_subtotal = app()->calculateSubtotal();
    m_itemCount = app()->calculateNumItems();
    Q_EMIT totalsChanged();
}

void StandingOrderView::load()
{
    // On an early return no flag is touched. After a failed update m_needsReload therefore stays
    // set, and the button stays off.
    if (!app() || !app()->IsLoggedIn() || !standingOrderServiceZELTO)
        return;
    const zeltoUser &customer = *app()->user();
    // Paired with closeBusy() in the result and the fault handler, one of which ends the call.
    app()->openBusy();
    // Set before the refresh, so that the button goes off while the stored quantities are being
    // replaced.
    m_loading = true;
    refreshUpdateEnabled();
    SoapCall *call = Operations::GetStandingOrdersID(*standingOrderServiceZELTO, credentials(), customer.CustCode,
                                                     customer.CustID, app()->orderWeekId);
    connect(call, &SoapCall::finished, this, &StandingOrderView::standingOrderService_resultHandler);
    connect(call, &SoapCall::failed, this, &StandingOrderView::standingOrderService_faultHandler);
}

void StandingOrderView::standingOrderService_resultHandler(const QString &result)
{
    loadStandingOrders(result);
    if (app())
        app()->closeBusy();
}

void StandingOrderView::loadStandingOrders(const QString &result)
{
    QList<StandingOrderItemPtr> items;
    for (const StandingOrderItemPtr &item : Readers::standingOrderItems(ResultDocument::parse(result))) {
        // The item code is the key for edits, for merging and for the update document, so a row
        // without one is dropped.
        if (!item->Item_Code.isEmpty())
            items.append(item);
    }
    if (m_keepEdits) {
        // The customer's quantities stay what they typed; the change is taken against
        // what the service holds now.
        for (const StandingOrderItemPtr &fresh : std::as_const(items)) {
            // The model still holds the old rows here, so the merge has to run before setItems()
            // below.
            for (const StandingOrderItemPtr &old : m_model->items()) {
                if (old->Item_Code != fresh->Item_Code || old->Item_SubCatGroupID == 7)
                    continue;
                for (int week = 1; week <= 4; ++week) {
                    // Only weeks the customer changed are carried over. With 2 stored and 5 typed,
                    // a fresh stored 5 shows that the change did arrive: both are 5 and nothing is
                    // left to send. A fresh stored 2 leaves the difference of 3 to be sent again.
                    if (newQty(*old, week) != storedQty(*old, week))
                        newQty(*fresh, week) = newQty(*old, week);
                }
                break;
            }
        }
    }
    // The list now matches the service, so the reasons for holding the button off are cleared
    // before the refresh at the end.
    m_keepEdits = false;
    m_needsReload = false;
    m_loading = false;
    m_loaded = true;
    m_model->setItems(items);
    setNote(QString());
    // Emitted after m_loaded and the rows are set, because emptyListShown reads both.
    Q_EMIT listChanged();
    refreshUpdateEnabled();
}

void StandingOrderView::standingOrderService_faultHandler(const SoapFault &)
{
    // m_needsReload and m_keepEdits are left as they are. After a failed update the button thus
    // stays off, and the next load that succeeds still merges the typed quantities.
    m_loading = false;
    if (m_needsReload)
        setNote(tr("Your standing order could not be checked just now. Please come back to it later."));
    refreshUpdateEnabled();
    if (app())
        app()->closeBusy();
}

QString StandingOrderView::setWeekDate(const QString &labelName) const
{
    if (!app() || !app()->user())
        return {};
    const zeltoUser &customer = *app()->user();
    // The first delivery is getTWOrderDate before the customer's cutoff and getNextOrderDate after
    // it.
    const QDate base = (Utils::isBeforeCutoff(customer) ? Utils::getTWOrderDate(customer)
                                                        : Utils::getNextOrderDate(customer)).date();
    const int week = weekOfName(labelName);
    if (!base.isValid() || week == 0)
        return {};
    // The number in the label counts deliveries from the base date: Week1 adds 0 days, Week3 adds
    // 14.
    return DateFormat::shortDate(base.addDays(7 * (week - 1)));
}

int StandingOrderView::updateOrderQuantity(const QString &itemCode, const QString &fieldName, const QString &text)
{
    // No negative standing quantities: the service never keeps one.
    qint64 number = std::max<qint64>(0, leadingInteger(text));
    StandingOrderItemPtr item;
    for (const StandingOrderItemPtr &candidate : m_model->items()) {
        // Rows of group 7 take no edits. Passing over them lets another row with the same code be
        // found.
        if (candidate->Item_SubCatGroupID != 7 && candidate->Item_Code == itemCode) {
            item = candidate;
            break;
        }
    }
    const int week = weekOfName(fieldName);
    if (!item || week == 0)
        return -1;
    // A missing limit (0) is no limit.
    if (item->Item_LimitPerOrder > 0 && number > item->Item_LimitPerOrder)
        number = item->Item_LimitPerOrder;
    // Without a limit the number may still exceed 32 bits, and the conversion below would then
    // change its value.
    number = std::min<qint64>(number, std::numeric_limits<qint32>::max());
    newQty(*item, week) = qint32(number);
    m_model->itemChanged(item);
    refreshUpdateEnabled();
    return int(number);
}

void StandingOrderView::setUpdateEnabled(bool enabled)
{
    if (m_updateEnabled == enabled)
        return;
    m_updateEnabled = enabled;
    Q_EMIT updateEnabledChanged();
}

// The one place that decides the button's state. Code that changes an item's quantities or one of
// the three flags has to call it afterwards, or the button shows the old state.
void StandingOrderView::refreshUpdateEnabled()
{
    // Enabled while any item differs from what the service holds, never while a send or
    // a load is under way or the stored quantities may be out of date.
    const bool anyChanged = std::any_of(m_model->items().cbegin(), m_model->items().cend(),
                                        [](const StandingOrderItemPtr &i) { return i->isChanged(); });
    setUpdateEnabled(anyChanged && !m_updateInFlight && !m_loading && !m_needsReload);
}

void StandingOrderView::setNote(const QString &text)
{
    if (m_noteText == text)
        return;
    m_noteText = text;
    // The note shares this signal with standingOrderMessage, so both properties are read again.
    Q_EMIT messageChanged();
}

void StandingOrderView::btnUpdateStandingOrder_clickHandler()
{
    if (!m_updateEnabled || !app() || !app()->IsLoggedIn() || !updateStandingOrderServiceZELTO || app()->offline())
        return;
    // Looks at the whole session, not just this view: an earlier showing of the screen may have an
    // update under way that m_update does not know of.
    if (StandingOrderUpdate *running = ServiceChange::latest<StandingOrderUpdate>(app()); running && running->sending())
        return;
    const QString document = assembleUpdateOrderXML();
    if (document.isEmpty())
        return;
    // What each item is sent for: only that becomes stored on success.
    QList<StandingOrderUpdate::Sent> sent;
    // Taken in the same pass of control as the document, so both describe the same quantities.
    // Later typing changes the items but not this copy.
    for (const StandingOrderItemPtr &item : m_model->items()) {
        if (item->isChanged())
            sent.append({item->Item_Code, {item->Week1NewQty, item->Week2NewQty, item->Week3NewQty, item->Week4NewQty}});
    }
    // The session sends it: the answer lands after this screen is gone (a tab change),
    // and the More menu follows on success as it would with the screen.
    auto *update = new StandingOrderUpdate(app(), session());
    // Guarded pointers, because the callback may run after the view or its stack is gone; each is
    // tested before use.
    QPointer<Navigator> nav = navigator();
    QPointer<StandingOrderView> view = this;
    update->afterSuccess = [nav, view]() -> QStringList {
        // Quantities typed while the update was on its way stay here, unsent.
        if (view) {
            // Has to come before the check for unsent edits. Until the sent quantities count as
            // stored, each sent item would still look edited.
            view->markSentStored();
            if (view->hasUnsentEdits())
                return {};
        }
        // Moves on only while this screen is on top, so a customer who has gone elsewhere is not
        // pulled away.
        if (nav && nav->topType() == QLatin1String("StandingOrderView"))
            nav->pushView(QStringLiteral("SettingsView"), QStringLiteral("Back"));
        return {};
    };
    // Connected before the start, so that the outcome cannot arrive unheard.
    follow(update);
    update->start(document, sent);
}

void StandingOrderView::markSentStored()
{
    // What was sent is what the service holds now; what was typed meanwhile is not.
    if (!m_update)
        return;
    const QList<StandingOrderUpdate::Sent> &sent = m_update->sent();
    // Only the stored quantities are overwritten. If 5 was sent and 6 typed meanwhile, the item
    // ends with 5 stored and 6 new, and the next update carries a difference of 1. The values are
    // assigned, not added, so a second run after the same success changes nothing.
    for (const StandingOrderItemPtr &item : m_model->items()) {
        const auto it = std::find_if(sent.cbegin(), sent.cend(), [&item](const StandingOrderUpdate::Sent &s) {
            return s.itemCode == item->Item_Code;
        });
        // Items that were not part of the update keep their stored quantities, as do rows of group
        // 7, even under a code that was sent.
        if (it == sent.cend() || item->Item_SubCatGroupID == 7)
            continue;
        item->Week1 = it->weeks[0];
        item->Week2 = it->weeks[1];
        item->Week3 = it->weeks[2];
        item->Week4 = it->weeks[3];
        m_model->itemChanged(item);
    }
}

bool StandingOrderView::hasUnsentEdits() const
{
    // Means "typed since the send" only after markSentStored(); before that, quantities already on
    // their way count as well.
    return std::any_of(m_model->items().cbegin(), m_model->items().cend(),
                       [](const StandingOrderItemPtr &i) { return i->isChanged(); });
}

void StandingOrderView::follow(StandingOrderUpdate *update)
{
    // An update that is already followed is not connected twice, which would run updateEnded()
    // twice for one outcome.
    if (!update || update == m_update)
        return;
    m_update = update;
    m_updateInFlight = update->sending();
    refreshUpdateEnabled();
    connect(update, &ServiceChange::finished, this, [this] { updateEnded(); });
}

void StandingOrderView::updateEnded()
{
    StandingOrderUpdate *update = m_update;
    if (!update || update->sending())
        return;
    m_updateInFlight = false;
    // The outcome is passed on in the form of a service answer: success as the text "OK", a
    // refusal as an empty result, and anything else as a fault without details, which the fault
    // handler does not look at.
    switch (update->state()) {
    case ServiceChange::State::Succeeded:
        updateStandingOrderService_resultHandler(QStringLiteral("OK"));
        break;
    case ServiceChange::State::Refused:
        updateStandingOrderService_resultHandler(QString());
        break;
    default:
        updateStandingOrderService_faultHandler(SoapFault {});
        break;
    }
    update->shown();
}

QString StandingOrderView::assembleUpdateOrderXML()
{
    if (!app() || !app()->user())
        return {};
    zeltoUser &customer = *app()->user();
    const QDateTime next = Utils::getNextOrderDate(customer);
    // A side effect on the shared customer record: the date written below as requestedshipdate
    // also becomes its NextOrderDay.
    customer.NextOrderDay = next;

    QString out;
    QXmlStreamWriter w(&out);
    w.writeStartElement(QStringLiteral("salesorders"));
    w.writeStartElement(QStringLiteral("orders"));
    w.writeStartElement(QStringLiteral("orderheader"));
    w.writeTextElement(QStringLiteral("custcode"), Records::xmlText(customer.CustCode));
    w.writeTextElement(QStringLiteral("ConfirmationEmail"), Records::xmlText(customer.Email));
    w.writeTextElement(QStringLiteral("custid"), QString::number(customer.CustID));
    w.writeTextElement(QStringLiteral("orderdate"), Clock::now().date().toString(QStringLiteral("yyyy-MM-dd")));
    w.writeTextElement(QStringLiteral("requestedshipdate"), next.date().toString(QStringLiteral("yyyy-MM-dd")));
    w.writeEndElement(); // orderheader
    w.writeStartElement(QStringLiteral("orderdetails"));
    int lines = 0;
    for (const StandingOrderItemPtr &item : m_model->items()) {
        // Unchanged items are left out, so the document holds just the lines the service has to
        // adjust.
        if (!item->isChanged())
            continue;
        ++lines;
        w.writeStartElement(QStringLiteral("stockline"));
        w.writeTextElement(QStringLiteral("stockcode"), Records::xmlText(item->Item_Code));
        w.writeTextElement(QStringLiteral("orderqty"), QStringLiteral("0"));
        // A special price counts only when it is above 0; otherwise the regular price is sent.
        w.writeTextElement(QStringLiteral("price"),
                           Records::numberText(item->SpecialPrice > 0 ? item->SpecialPrice : item->RegularPrice));
        w.writeTextElement(QStringLiteral("orderuom"), QStringLiteral("ct"));
        w.writeTextElement(QStringLiteral("priceuom"), QStringLiteral("ct"));
        w.writeTextElement(QStringLiteral("linediscpercent1"), QStringLiteral("0"));
        // Each week carries the difference, not the quantity: from 2 to 5 is "3", from 5 to 0 is
        // "-5", and an untouched week is "0". This is why the stored quantities must be current
        // before a send. The 64-bit subtraction cannot overflow.
        for (int week = 1; week <= 4; ++week)
            w.writeTextElement(QStringLiteral("Week%1").arg(week),
                               QString::number(qint64(newQty(*item, week)) - storedQty(*item, week)));
        w.writeEndElement(); // stockline
    }
    w.writeEndElement(); // orderdetails
    w.writeEndElement(); // orders
    w.writeEndElement(); // salesorders
    // The header alone is no order. The empty string tells the click handler to send nothing.
    return lines > 0 ? out : QString();
}

void StandingOrderView::updateStandingOrderService_resultHandler(const QString &result)
{
    if (app())
        app()->closeBusy();
    m_updateInFlight = false;
    if (Readers::isOkText(ResultDocument::parse(result))) {
        // Runs before the refresh, which compares the new quantities with the stored ones; in the
        // other order, what was just sent would turn the button on again.
        markSentStored();
        refreshUpdateEnabled();
        if (hasUnsentEdits())
            setNote(tr("Your standing order is updated. The quantities changed since are not sent yet."));
        return;
    }
    // Refused: perhaps in part, perhaps not at all. Only the service knows what it holds.
    m_needsReload = true;
    // Both flags are set before load(): one holds the button off until a load succeeds, the other
    // makes loadStandingOrders() merge what the customer typed.
    m_keepEdits = true;
    refreshUpdateEnabled();
    load();
}

void StandingOrderView::updateStandingOrderService_faultHandler(const SoapFault &)
{
    if (app())
        app()->closeBusy();
    // The change may have been applied before the fault: load what the service holds.
    m_updateInFlight = false;
    m_needsReload = true;
    m_keepEdits = true;
    refreshUpdateEnabled();
    // If this load fails too, m_needsReload stays set, so no difference is sent against quantities
    // that may be out of date.
    load();
}

void StandingOrderView::viewStandingOrdersOnline()
{
    if (!app() || !urlOpener())
        return;
    const Settings &settings = app()->settings();
    // The customer's region decides which of the two configured sites opens.
    urlOpener()->open(QUrl(app()->isCanadian() ? settings.canadianWebsite : settings.usWebsite));
}
