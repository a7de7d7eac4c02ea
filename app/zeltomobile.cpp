// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "zeltomobile.h"

#include "app/cartintent.h"
#include "app/cartlines.h"
#include "app/deadline.h"
#include "app/orderdocument.h"
#include "platform/clock.h"
#include "platform/privatestorage.h"
#include "services/utils.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
struct Endpoint
{
    QString ZELTO_Mobile::*member;
    const char *scheme;
    const char *startPath;
    const char *switchPath;
};

// Paths are sent as written, letter case included; two differ after a switch.
const Endpoint Endpoints[] = {
    { &ZELTO_Mobile::wsdlUpdateService, "http", "/api/UpdateOrders.cfc?wsdl", "/api/UpdateOrders.cfc?wsdl" },
    { &ZELTO_Mobile::wsdlGetAllOrders, "http", "/api/GetAllOrdersList.cfc?wsdl", "/api/GetAllOrdersList.cfc?wsdl" },
    { &ZELTO_Mobile::wsdlAboutUs, "http", "/api/GetAbout.cfc?wsdl", "/api/GetAbout.cfc?wsdl" },
    { &ZELTO_Mobile::wsdlUpdatePay, "https", "/api/UpdatePay.cfc?wsdl", "/api/UpdatePay.cfc?wsdl" },
    { &ZELTO_Mobile::wsdlQuickFullSignup, "https", "/api/APISignup.cfc?wsdl", "/api/APISignup.cfc?wsdl" },
    { &ZELTO_Mobile::wsdlCheckPostalCodeZip, "http", "/api/CheckPostalCodeZip.cfc?wsdl", "/api/CheckPostalCodeZip.cfc?wsdl" },
    { &ZELTO_Mobile::wsdlGetcategorygroup, "http", "/api/Getcategorygroup.cfc?wsdl", "/api/Getcategorygroup.cfc?wsdl" },
    { &ZELTO_Mobile::wsdlGetProducts, "http", "/api/GetProductsLtd.cfc?wsdl", "/api/GetProductsltd.cfc?wsdl" },
    { &ZELTO_Mobile::wsdlSearchProducts, "http", "/api/SearchProductsltd.cfc?wsdl", "/api/SearchProductsltd.cfc?wsdl" },
    { &ZELTO_Mobile::wsdlGetStandingOrders, "http", "/api/GetStandingOrdersID.cfc?wsdl", "/api/GetStandingOrdersID.cfc?wsdl" },
    { &ZELTO_Mobile::wsdlGetsubcategorygroups, "http", "/api/Getsubcategorygroups.cfc?wsdl", "/api/Getsubcategorygroups.cfc?wsdl" },
    { &ZELTO_Mobile::wsdlGetSubCategories, "http", "/api/GetSubCategories.cfc?wsdl", "/API/GetSubCategories.cfc?wsdl" },
    { &ZELTO_Mobile::wsdlGetLegal, "http", "/api/GetLegal.cfc?wsdl", "/api/GetLegal.cfc?wsdl" },
    { &ZELTO_Mobile::wsdlGetContactUs, "http", "/api/GetContactInfo.cfc?wsdl", "/api/GetContactInfo.cfc?wsdl" },
    { &ZELTO_Mobile::wsdlGetInfoDeviceDays, "https", "/api/GetInfoDeviceDays.cfc?wsdl", "/api/GetInfoDeviceDays.cfc?wsdl" },
    { &ZELTO_Mobile::wsdlUpdateStandingOrders, "http", "/api/UpdateStandingOrders.cfc?wsdl", "/api/UpdateStandingOrders.cfc?wsdl" },
    { &ZELTO_Mobile::wsdlGetCalendar, "http", "/api/GetCalendar.cfc?wsdl", "/api/GetCalendar.cfc?wsdl" },
    { &ZELTO_Mobile::wsdlGetCheckVersion, "http", "/api/CheckVersion.cfc?wsdl", "/api/CheckVersion.cfc?wsdl" },
};
static_assert(std::size(Endpoints) == 18);

constexpr qint64 Minute = 60;
} // namespace

ZELTO_Mobile::ZELTO_Mobile(const Settings &settings, QObject *parent)
    : QObject(parent), busyIndicatorAlert(new BusyIndicatorPopup(this))
{
    weekId = Utils::getWeekId(Clock::now());

    busyCloseTimer.setSingleShot(true);
    busyCloseTimer.setInterval(BusyCloseInterval);
    connect(&busyCloseTimer, &QTimer::timeout, this, &ZELTO_Mobile::busyCloseTimerHandler);
    cutOffTimer.setSingleShot(false);
    cutOffTimer.setInterval(CutOffInterval);
    connect(&cutOffTimer, &QTimer::timeout, this, &ZELTO_Mobile::cutOffTimerHandler);

    // Every cart change reaches storage soon, not only at exit: a process that is killed
    // never gets to its exit handler.
    m_cart = new CartIntent(*this);
    const auto cartChanged = [this] { m_cart->scheduleWrite(); };
    connect(this, &ZELTO_Mobile::productChanged, this, cartChanged);
    connect(this, &ZELTO_Mobile::productsChanged, this, cartChanged);
    connect(this, &ZELTO_Mobile::shoppingCartChanged, this, cartChanged);
    connect(m_cart, &CartIntent::closedChangesDropped, this, [this](const QStringList &dates) {
        for (const QString &date : dates) {
            if (!m_droppedClosedDates.contains(date))
                m_droppedClosedDates.append(date);
        }
        std::stable_sort(m_droppedClosedDates.begin(), m_droppedClosedDates.end(),
                         [](const QString &a, const QString &b) { return dateSort(a, b) < 0; });
        Q_EMIT droppedClosedDatesChanged();
        Q_EMIT alertClosedChangesDroppedRequested();
    });

    shoppingCart.setChangeHandler([this] { Q_EMIT shoppingCartChanged(); });
    productList.setChangeHandler([this] { Q_EMIT productListChanged(); });
    m_shoppingCartModel = new ProductListModel(this, ProductListModel::ShoppingCart, this);
    m_productListModel = new ProductListModel(this, ProductListModel::ProductList, this);

    applySettings(settings);
}

ZELTO_Mobile::~ZELTO_Mobile()
{
    // The lists' handlers point here; the models go with the children.
    shoppingCart.setChangeHandler(nullptr);
    productList.setChangeHandler(nullptr);
}

void ZELTO_Mobile::applySettings(const Settings &settings)
{
    m_settings = settings;
    usServer = settings.usServer;
    canServer = settings.canServer;
    produce = settings.produce;
    grocery = settings.grocery;
    if (!settings.storageDirectory.isEmpty())
        PrivateStorage::setDirectory(settings.storageDirectory);
    // Every endpoint starts on the Canadian host with the start paths.
    for (const Endpoint &e : Endpoints)
        this->*(e.member) = hostAddress(QLatin1String(e.scheme), canServer) + QLatin1String(e.startPath);
    Q_EMIT endpointsChanged();
}

QString ZELTO_Mobile::hostAddress(const QString &scheme, const QString &host) const
{
    const QString &port = scheme == u"https" ? m_settings.httpsPort : m_settings.httpPort;
    QString address = scheme + QStringLiteral("://") + host;
    if (!port.trimmed().isEmpty())
        address += u':' + port.trimmed();
    return address;
}

void ZELTO_Mobile::switchServers(const QString &host)
{
    for (const Endpoint &e : Endpoints)
        this->*(e.member) = hostAddress(QLatin1String(e.scheme), host) + QLatin1String(e.switchPath);
    Q_EMIT endpointsChanged();
}

QStringList ZELTO_Mobile::endpointTable() const
{
    QStringList table;
    for (const Endpoint &e : Endpoints)
        table << this->*(e.member);
    return table;
}

void ZELTO_Mobile::restoreEndpoints(const QStringList &table)
{
    if (table.size() != qsizetype(std::size(Endpoints)) || table == endpointTable())
        return;
    qsizetype i = 0;
    for (const Endpoint &e : Endpoints)
        this->*(e.member) = table.at(i++);
    Q_EMIT endpointsChanged();
}

void ZELTO_Mobile::setServersByLID(qint32 lid)
{
    switch (lid) {
    case 1:
    case 2:
    case 4:
    case 8:
        switchServers(canServer);
        break;
    default:
        switchServers(usServer);
        break;
    }
}

// ---- customer

void ZELTO_Mobile::setUser(zeltoUserPtr user)
{
    const bool wasLoggedIn = IsLoggedIn();
    const QString custCode = user ? user->CustCode : QString();
    if (!user || !m_user || custCode != m_userCustCode) {
        CCName_temp.clear();
        CCExpiry_temp.clear();
        CCAddress_temp.clear();
        CCCity_temp.clear();
        CCProv_temp.clear();
        CCPostal_temp.clear();
        CCCountry_temp.clear();
    }
    if (!user || custCode != m_userCustCode)
        setOrdersLoaded(false);
    m_user = std::move(user);
    m_userCustCode = custCode;
    Q_EMIT userChanged();
    if (wasLoggedIn != IsLoggedIn())
        Q_EMIT loggedInChanged();
}

void ZELTO_Mobile::notifyUserChanged()
{
    setUser(m_user);
}

void ZELTO_Mobile::setOrdersLoaded(bool loaded)
{
    if (loaded == m_ordersLoaded)
        return;
    m_ordersLoaded = loaded;
    Q_EMIT ordersLoadedChanged();
}

bool ZELTO_Mobile::isCanadian() const
{
    return m_user && (m_user->Location == 1 || m_user->Location == 2 || m_user->Location == 4);
}

bool ZELTO_Mobile::IsValidLookingEmail() const
{
    return !(g_signInEmail.isEmpty() || g_signInEmail == u"sign in" || g_signInEmail == LOG_IN_TEXT);
}

bool ZELTO_Mobile::IsLoggedIn() const
{
    return m_user && !m_user->CustCode.isEmpty();
}

QVariantList ZELTO_Mobile::droppedClosedDates() const
{
    QVariantList out;
    for (const QString &date : m_droppedClosedDates) {
        const QDate day = QDate::fromString(date.trimmed(), QStringLiteral("yyyy-MM-dd"));
        if (day.isValid())
            out.append(Utils::midnight(day));
    }
    return out;
}

void ZELTO_Mobile::clearDroppedClosedDates()
{
    if (m_droppedClosedDates.isEmpty())
        return;
    m_droppedClosedDates.clear();
    Q_EMIT droppedClosedDatesChanged();
}

bool ZELTO_Mobile::hasUnsentChanges() const
{
    const QDateTime now = Clock::now();
    const QList<ProductPtr> &all = shoppingCart.source();
    return std::any_of(all.cbegin(), all.cend(), [this, &now](const ProductPtr &line) {
        if (!line || line->Item_SubCatGroupID == 7 || m_cart->unsent(line) == 0)
            return false;
        // A line without a readable date counts as open: asking is better than losing it.
        const QDate date = QDate::fromString(line->DeliveryDate, QStringLiteral("yyyy-MM-dd"));
        return !date.isValid() || Deadline::of(*this, date) > now;
    });
}

// ---- setters that QML follows

void ZELTO_Mobile::setSelectedDeliveryDate(const QDateTime &date)
{
    if (date == m_selectedDeliveryDate && date.isValid() == m_selectedDeliveryDate.isValid())
        return;
    m_selectedDeliveryDate = date;
    Q_EMIT selectedDeliveryDateChanged();
}

void ZELTO_Mobile::setSelectedDeadline(const QDateTime &deadline)
{
    if (deadline == m_selectedDeadline && deadline.isValid() == m_selectedDeadline.isValid())
        return;
    m_selectedDeadline = deadline;
    // Another deadline is watched: its warnings, notice and roll-over are still to come.
    alertBefore15 = false;
    alertAfter5 = false;
    _alertYouWereTooLate = false;
    m_deadlineSeenAhead = false;
    Q_EMIT selectedDeadlineChanged();
}

void ZELTO_Mobile::setSubtotal(double value)
{
    if (value == m_subtotal)
        return;
    m_subtotal = value;
    Q_EMIT subtotalChanged();
}

void ZELTO_Mobile::setItemCount(double value)
{
    if (value == m_itemCount)
        return;
    m_itemCount = value;
    Q_EMIT itemCountChanged();
}

void ZELTO_Mobile::setBadgeNumber(const QString &text)
{
    if (text == m_badgeNumber && text.isNull() == m_badgeNumber.isNull())
        return;
    m_badgeNumber = text;
    Q_EMIT badgeNumberChanged();
}

void ZELTO_Mobile::setUserAgreement(bool accepted)
{
    if (accepted == m_userAgreement)
        return;
    m_userAgreement = accepted;
    Q_EMIT userAgreementChanged();
}

void ZELTO_Mobile::setNetworkConnected(bool connected)
{
    if (connected == m_networkConnected)
        return;
    m_networkConnected = connected;
    Q_EMIT networkConnectedChanged();
}

void ZELTO_Mobile::setOffline(bool offline)
{
    if (offline == m_offline)
        return;
    m_offline = offline;
    Q_EMIT offlineChanged();
}

void ZELTO_Mobile::setBackBtnLbl(const QString &label)
{
    if (label == m_backBtnLbl)
        return;
    m_backBtnLbl = label;
    Q_EMIT backBtnLblChanged();
}

void ZELTO_Mobile::setPromoCodeCheckoutValue(double price)
{
    if (!std::isfinite(price)) {
        promoCodeCheckoutValue = 0;
        return;
    }
    const double whole = std::trunc(price);
    promoCodeCheckoutValue = qint32(std::clamp(whole, double(std::numeric_limits<qint32>::min()),
                                               double(std::numeric_limits<qint32>::max())));
}

// ---- small operations

QString ZELTO_Mobile::dateToString(const QDateTime &date)
{
    return date.isValid() ? date.toLocalTime().toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

qint32 ZELTO_Mobile::dateSort(const QString &a, const QString &b, const QVariant &)
{
    const auto read = [](QString text) {
        text.replace(u'-', u'/');
        return QDate::fromString(text.trimmed(), QStringLiteral("yyyy/M/d"));
    };
    const QDate da = read(a);
    const QDate db = read(b);
    // An unreadable text sorts after every date: "neither earlier nor later" than all of
    // them would not be an ordering, and a sort could then leave later dates first.
    if (!da.isValid() || !db.isValid())
        return da.isValid() == db.isValid() ? 0 : (da.isValid() ? -1 : 1);
    return da > db ? 1 : (da < db ? -1 : 0);
}

QVariantList ZELTO_Mobile::getDeviceInfo() const
{
    const QStringList words = opreatingSys.split(u' ');
    QVariantList info;
    if (words.contains(QStringLiteral("Linux"))) {
        info << androidOS_NAME << androidOS_VERSION << androidPRODUCT_MODEL;
    } else {
        // The number that the third word starts with ("6.1" of "iPhone OS 6.1"); 0 when none.
        double number = 0;
        if (words.size() > 2) {
            static const QRegularExpression leading(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
            const auto m = leading.match(words.at(2));
            if (m.hasMatch())
                number = m.captured(0).toDouble();
        }
        info << QStringLiteral("iPhone") << opreatingSys << number;
    }
    info << m_screenSize.width() << m_screenSize.height();
    return info;
}

void ZELTO_Mobile::setBackButtonText(const QString &label)
{
    setBackBtnLbl(label == u"null" ? QStringLiteral("BACK") : label);
}

void ZELTO_Mobile::updateBadge(double count)
{
    setBadgeNumber(count > 0 ? Records::numberText(count) : QStringLiteral(""));
}

// ---- busy overlay

void ZELTO_Mobile::openBusy()
{
    busyIndicatorAlert->setEnabled(true);
    busyIndicatorAlert->open();
    busyCloseTimer.start();
}

void ZELTO_Mobile::closeBusy()
{
    busyIndicatorAlert->close();
    busyIndicatorAlert->setEnabled(false);
    busyCloseTimer.stop();
}

void ZELTO_Mobile::busyCloseTimerHandler()
{
    closeBusy();
}

// ---- cart arithmetic

double ZELTO_Mobile::calculateSubtotal() const
{
    // In whole cents, so that the threshold compares the amounts the customer sees:
    // 0.10 + 0.20 is exactly 0.30, not a binary sum just above it.
    const QString d = dateToString(m_selectedDeliveryDate);
    qint64 cents = 0;
    if (!d.isEmpty()) {
        for (const ProductPtr &line : shoppingCart) {
            if (!line || line->DeliveryDate != d || line->Item_SubCatGroupID == 7)
                continue;
            const bool special = line->SpecialPrice != 0 && line->SpecialPrice < line->RegularPrice;
            const double price = special ? line->SpecialPrice : line->RegularPrice;
            cents += Records::amountCents(line->Qty, price, line->OrderDiscount);
        }
    }
    if (cents > 0 && m_user) {
        if (!m_user->GC_PromoCode.isEmpty() && cents > Records::toCents(m_user->MinOrderAmount))
            cents += Records::toCents(m_user->PromoValue);
        if (m_user->GC_PromoCode != promoCodeCheckout && appliedPromoAtCheckout)
            cents += qint64(promoCodeCheckoutValue) * 100;
    }
    return double(cents) / 100;
}

double ZELTO_Mobile::calculateNumItems()
{
    // Summed in millionths of a unit: 0.1 kg + 0.2 kg shows as 0.3.
    const QString d = dateToString(m_selectedDeliveryDate);
    double count = 0;
    if (!d.isEmpty()) {
        for (const ProductPtr &line : shoppingCart) {
            if (line && line->DeliveryDate == d && line->Item_SubCatGroupID != 7)
                count = Records::roundQuantity(count + line->Qty);
        }
    }
    setItemCount(count);
    updateBadge(count);
    return count;
}

QDateTime ZELTO_Mobile::requestedDeliveryMoment(const QDateTime &from, const QString &deliveryDay)
{
    const std::optional<int> weekday = Utils::weekdayOf(deliveryDay);
    if (!weekday || !from.isValid())
        return {};
    QDateTime moment = from.addSecs(33 * 3600);
    // Whole calendar days, so that a change of daylight saving time never skips a date.
    for (int i = 0; i < 7 && Utils::weekdayOfDate(moment.toLocalTime().date()) != *weekday; ++i)
        moment = moment.addDays(1);
    return moment;
}

QString ZELTO_Mobile::assembleOrderXML()
{
    if (!m_user)
        return {};
    const QDateTime now = Clock::now();
    const QDateTime requested = requestedDeliveryMoment(now, m_user->DeliveryDay);
    if (!requested.isValid())
        return {}; // no delivery weekday: no date to request
    m_user->NextOrderDay = requested;

    OrderDocument doc;
    doc.setHeader(*m_user, now, requested);
    // The changed lines as far as the cart's filter lets them through, in cart order.
    const QList<ProductPtr> shown = shoppingCart.toList();
    for (const CartIntent::Change &c : m_cart->unsentChanges()) {
        if (shown.contains(c.line))
            doc.addChange(*c.line, c.change);
    }
    return doc.stocklineCount() > 0 ? doc.toString() : QString();
}

bool ZELTO_Mobile::filterCat7(const ProductPtr &line)
{
    return line && line->Item_SubCatGroupID != 7;
}

bool ZELTO_Mobile::filterOrderWeekCat7(const ProductPtr &line) const
{
    return line && line->Item_SubCatGroupID != 7 && line->DeliveryDate == dateToString(m_selectedDeliveryDate)
        && !(line->OrderQty == 0 && line->Qty == 0);
}

// ---- catalogue records and cart lines

namespace {
/// A catalogue record made from a product that is an order line: no order values, no date.
ProductPtr catalogueCopy(const Product &product)
{
    auto copy = std::make_shared<Product>(product);
    copy->OrderQty = 0;
    copy->OrderDiscount = 0;
    copy->OrderPrice = 0;
    copy->Qty = 0;
    copy->DeliveryDate.clear();
    copy->DeliveryCutoff.clear();
    return copy;
}
} // namespace

QString ZELTO_Mobile::addRemoveItemImageURL(double qty)
{
    return qty > 0 ? QStringLiteral("assets/zeltoPics/button_incart.png")
                   : QStringLiteral("assets/zeltoPics/button_add_to_cart.png");
}

ProductPtr ZELTO_Mobile::findLineForSelectedDate(const ProductPtr &product) const
{
    return product ? CartLines::lineFor(shoppingCart, product->Item_Code, dateToString(m_selectedDeliveryDate))
                   : ProductPtr();
}

ProductPtr ZELTO_Mobile::lineForSelectedDate(const ProductPtr &product)
{
    if (ProductPtr line = findLineForSelectedDate(product))
        return line;
    const QString selected = dateToString(m_selectedDeliveryDate);
    if (!product || product->Item_Code.isEmpty() || selected.isEmpty())
        return {};
    ProductPtr line = product;
    if (shoppingCart.source().contains(product)) {
        // A line of another date keeps its date and quantity; the new date gets its own.
        line = catalogueCopy(*product);
        productList.replaceOne(product, line);
    }
    line->DeliveryDate = selected;
    line->DeliveryCutoff = dateToString(m_selectedDeadline);
    line->AddRemoveItemImageURL = addRemoveItemImageURL(line->Qty);
    shoppingCart.append(line);
    notifyProductChanged(line);
    return line;
}

void ZELTO_Mobile::takeOverQuantities()
{
    const QString selected = dateToString(m_selectedDeliveryDate);
    const QList<ProductPtr> &lines = shoppingCart.source();
    const QList<ProductPtr> records = productList.source();
    bool changed = false;
    for (const ProductPtr &record : records) {
        if (!record)
            continue;
        const bool isLine = lines.contains(record);
        if (isLine && record->DeliveryDate == selected)
            continue; // the selected date's line shows itself
        const ProductPtr line = findLineForSelectedDate(record);
        const double qty = line ? line->Qty : 0;
        if (isLine) {
            // A line of another date must keep its quantity: the list gets a record of its own.
            ProductPtr copy = catalogueCopy(*record);
            copy->Qty = qty;
            copy->AddRemoveItemImageURL = addRemoveItemImageURL(qty);
            productList.replaceOne(record, copy);
            changed = true;
        } else if (record->Qty != qty) {
            record->Qty = qty;
            record->AddRemoveItemImageURL = addRemoveItemImageURL(qty);
            changed = true;
        }
    }
    if (changed)
        notifyProductsChanged();
}

// ---- deadline watch

void ZELTO_Mobile::startCutOffTimer()
{
    if (!cutOffTimer.isActive())
        cutOffTimer.start();
}

void ZELTO_Mobile::cutOffTimerHandler()
{
    watchDeadline(false);
}

void ZELTO_Mobile::resume()
{
    if (!cutOffTimer.isActive())
        return;
    // Ticks did not run while suspended. A deadline that passed meanwhile is handled as a
    // tick would have handled it in time (notice and roll-over), not dropped silently.
    watchDeadline(true);
    if (cutOffTimer.isActive())
        cutOffTimer.start(); // next tick a full interval from now
}

void ZELTO_Mobile::watchDeadline(bool resumed)
{
    if (!m_user)
        return;
    const QDateTime now = Clock::now();
    const QDateTime t = m_selectedDeadline;
    if (!t.isValid()) {
        cutOffTimer.stop();
        return;
    }
    if (now > t) {
        // A deadline first met more than a minute late is left alone; one that this watch
        // saw coming, or that passed while the app was suspended, is rolled over however
        // late the tick.
        const bool watched = now <= t.addSecs(Minute) || resumed || m_deadlineSeenAhead;
        if (_alertYouWereTooLate || !watched) {
            cutOffTimer.stop();
            return;
        }
        _alertYouWereTooLate = true;
        m_rollOverDropped = m_cart->hasUnsent(dateToString(m_selectedDeliveryDate));
        Q_EMIT alertYouWereTooLateRequested();
        rollOver();
        // The watch goes on for the new date's deadline (its flags were reset with it);
        // when no date is open the deadline stayed, and the watch ends.
        if (!(m_selectedDeadline.isValid() && m_selectedDeadline > now))
            cutOffTimer.stop();
        return;
    }
    m_deadlineSeenAhead = true;
    if (!alertBefore15 && now > t.addSecs(-FirstWarningSecs) && now < t.addSecs(-FinalWarningSecs)) {
        alertBefore15 = true;
        Q_EMIT alert15Requested();
        return;
    }
    if (!alertAfter5 && now > t.addSecs(-FinalWarningSecs) && now < t) {
        alertAfter5 = true;
        Q_EMIT alert5Requested();
    }
}

void ZELTO_Mobile::rollOver()
{
    // 1. Drop the unsent changes of the closed date, on every line of it: a line that a
    // screen's filter hides would otherwise still be sent (or cached) for a closed date.
    // A change in flight is not touched: its answer decides.
    const QString closed = dateToString(m_selectedDeliveryDate);
    m_cart->dropUnsent(closed);
    m_cart->offer()->dateClosed(closed);

    // 2. Week numbers of this moment: a session may have run for days since sign-in, so
    // "the sign-in week + 1" can be stale, and for a Sunday delivery the next open order
    // lies two weeks on.
    const QDateTime now = Clock::now();
    weekId = Utils::getWeekId(now);
    if (m_user)
        orderWeekId = Utils::getOrderWeekId(*m_user);

    // 3. The next delivery date that is still open: the first listed order date whose
    // deadline is ahead, else the customer's next delivery date (a closed date must not
    // stay selected: its cart and check-out would work for a date the service refuses).
    bool moved = false;
    if (!orderDeliveryDates.isEmpty()) {
        std::stable_sort(orderDeliveryDates.begin(), orderDeliveryDates.end(),
                         [](const QString &a, const QString &b) { return dateSort(a, b) < 0; });
        for (const QString &text : std::as_const(orderDeliveryDates)) {
            const QDate day = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
            if (!day.isValid())
                continue;
            const QDateTime deadline = Deadline::of(*this, day);
            if (deadline > now) {
                setSelectedDeliveryDate(Utils::midnight(day));
                setSelectedDeadline(deadline);
                moved = true;
                break;
            }
        }
    }
    if (!moved && m_user && Utils::hasKnownDeliveryDay(*m_user)) {
        setSelectedDeliveryDate(Utils::getNextOrderDate(*m_user));
        setSelectedDeadline(Utils::getDisplayNextCutOffDate(*m_user));
    }

    // 4. The cart shows the lines of the new date.
    shoppingCart.setFilter([this](const ProductPtr &line) { return filterOrderWeekCat7(line); });

    // 5. Catalogue quantities for the new date.
    takeOverQuantities();

    // 6. The catalogue leaves out group 7.
    productList.setFilter(&ZELTO_Mobile::filterCat7);

    // 7. Totals and badge.
    setSubtotal(calculateSubtotal());
    calculateNumItems();
}

// ---- cached cart file

void ZELTO_Mobile::cacheExiting()
{
    m_cart->writeFile();
}

CartFile::ReadResult ZELTO_Mobile::checkForCachedShoppingCart()
{
    if (checkedForCacheData)
        return {};
    CartFile::ReadResult result = m_cart->takeInFile();
    checkedForCacheData = true;
    return result;
}

bool ZELTO_Mobile::forgetOtherCustomersCart(const QString &custCode)
{
    if (custCode.isEmpty())
        return false;
    return CartFile::removeUnlessOwnedBy(custCode);
}

void ZELTO_Mobile::mergeCachedShoppingCart(const QList<ProductPtr> &lines)
{
    QList<CartIntent::Change> changes;
    for (const ProductPtr &line : lines) {
        if (line)
            changes.append({line, line->Qty});
    }
    m_cart->addChanges(changes);
}

// ---- notifications

void ZELTO_Mobile::notifyProductChanged(const ProductPtr &product)
{
    Q_EMIT productChanged(product);
}

void ZELTO_Mobile::notifyProductsChanged()
{
    Q_EMIT productsChanged();
}
