// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "app/busyindicatorpopup.h"
#include "app/cartfile.h"
#include "app/filteredlist.h"
#include "app/productlistmodel.h"
#include "app/settings.h"
#include "services/records.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <memory>

class AnalyticsTracker;
class CartIntent;

/// The session: one object per process, made in main() and shared with every screen.
/// Members carry their specified names and are public, except those QML binds to (they
/// change through setters that emit) and `user` (its setter guards the card-holder
/// temporaries).
class ZELTO_Mobile : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString badgeNumber READ badgeNumber WRITE setBadgeNumber NOTIFY badgeNumberChanged)
    Q_PROPERTY(QString backBtnLbl READ backBtnLbl WRITE setBackBtnLbl NOTIFY backBtnLblChanged)
    Q_PROPERTY(double subtotal READ subtotal WRITE setSubtotal NOTIFY subtotalChanged)
    Q_PROPERTY(double itemCount READ itemCount WRITE setItemCount NOTIFY itemCountChanged)
    Q_PROPERTY(QDateTime selectedDeliveryDate READ selectedDeliveryDate WRITE setSelectedDeliveryDate NOTIFY selectedDeliveryDateChanged)
    Q_PROPERTY(QDateTime selectedDeadline READ selectedDeadline WRITE setSelectedDeadline NOTIFY selectedDeadlineChanged)
    Q_PROPERTY(bool userAgreement READ userAgreement WRITE setUserAgreement NOTIFY userAgreementChanged)
    Q_PROPERTY(bool networkConnected READ networkConnected WRITE setNetworkConnected NOTIFY networkConnectedChanged)
    Q_PROPERTY(bool offline READ offline NOTIFY offlineChanged)
    Q_PROPERTY(bool loggedIn READ IsLoggedIn NOTIFY loggedInChanged)
    Q_PROPERTY(bool ordersLoaded READ ordersLoaded NOTIFY ordersLoadedChanged)
    Q_PROPERTY(BusyIndicatorPopup *busyIndicatorAlert READ busyIndicatorPopup CONSTANT)
    Q_PROPERTY(ProductListModel *shoppingCartModel READ shoppingCartModel CONSTANT)
    Q_PROPERTY(ProductListModel *productListModel READ productListModel CONSTANT)
    Q_PROPERTY(QString version MEMBER version CONSTANT)
    /// Dates (midnight) whose unsent changes were dropped at sign-in or relaunch because
    /// their deadline had passed, until the customer closes the notice.
    Q_PROPERTY(QVariantList droppedClosedDates READ droppedClosedDates NOTIFY droppedClosedDatesChanged)
    /// The last roll-over dropped unsent changes (else it only moved the cart on: an order
    /// sent in time, or nothing changed).
    Q_PROPERTY(bool rollOverDroppedChanges READ rollOverDroppedChanges NOTIFY alertYouWereTooLateRequested)

public:
    // Tab indexes.
    static constexpr int LOGIN_TAB = 0;
    static constexpr int HOME_TAB = 1;
    static constexpr int SHOP_TAB = 2;
    static constexpr int CART_TAB = 3;
    static constexpr int DELIVERY_TAB = 4;
    static constexpr int MORE_TAB = 5;
    /// Placeholder that never counts as an e-mail address.
    static inline const QString LOG_IN_TEXT = QStringLiteral("Log In");

    static constexpr int BusyCloseInterval = 20000;
    static constexpr int CutOffInterval = 15000;
    /// The deadline watch's warnings: the first from this long before the deadline, the
    /// final one from FinalWarningSecs before it.
    static constexpr qint64 FirstWarningSecs = 25 * 60;
    static constexpr qint64 FinalWarningSecs = 5 * 60;

    explicit ZELTO_Mobile(const Settings &settings = Settings(), QObject *parent = nullptr);
    ~ZELTO_Mobile() override;

    // ---- settings
    [[nodiscard]] const Settings &settings() const { return m_settings; }
    /// Takes new settings (hosts, ports, credentials); endpoints move to the new canServer.
    void applySettings(const Settings &settings);
    QString usServer;
    QString canServer;
    QString produce;
    QString grocery;

    // ---- the signed-in customer
    [[nodiscard]] zeltoUserPtr user() const { return m_user; }
    /// Sets the customer (none allowed). Empties the seven CC..._temp members when the
    /// customer becomes none or one with another CustCode.
    void setUser(zeltoUserPtr user);
    /// Screens that changed the customer record in place call this (CustCode checks again).
    void notifyUserChanged();
    /// The signed-in customer's existing orders are in the cart. Until then the cart
    /// lacks lines that are on the service's order, so nothing may be sent.
    [[nodiscard]] bool ordersLoaded() const { return m_ordersLoaded; }
    void setOrdersLoaded(bool loaded);
    [[nodiscard]] QVariantList droppedClosedDates() const;
    [[nodiscard]] bool rollOverDroppedChanges() const { return m_rollOverDropped; }
    /// The customer closed the notice of changes dropped for closed dates.
    Q_INVOKABLE void clearDroppedClosedDates();
    /// The delivery date of the order the service last accepted in this session (invalid
    /// while a check-out is under way or none was): what its confirmation names, even
    /// after a roll-over has moved the selected date on.
    [[nodiscard]] QDateTime confirmedDeliveryDate() const { return m_confirmedDeliveryDate; }
    void setConfirmedDeliveryDate(const QDateTime &date) { m_confirmedDeliveryDate = date; }
    /// The cart holds a change the service does not have yet: a line of a date still open
    /// for orders whose Qty differs from its OrderQty (promotion lines aside), whatever
    /// filter a screen set. The one question of "is anything unsent" for the screens.
    [[nodiscard]] bool hasUnsentChanges() const;

    // ---- dates and weeks
    [[nodiscard]] QDateTime selectedDeliveryDate() const { return m_selectedDeliveryDate; }
    void setSelectedDeliveryDate(const QDateTime &date);
    [[nodiscard]] QDateTime selectedDeadline() const { return m_selectedDeadline; }
    void setSelectedDeadline(const QDateTime &deadline);
    QDateTime deliveryDateTW;
    QDateTime currOrderDeliveryDate;
    QDateTime currOrderDeadlineDate;
    QDateTime currDisplayOrderDeadlineDate;
    qint32 weekId = 0;
    qint32 orderWeekId = 0;

    // ---- calendar, cart, catalogue
    QList<Days> calendarDays;
    QList<Legend> calendarLegend;
    /// Every order line of the customer, all delivery dates; screens may filter it.
    FilteredList<ProductPtr> shoppingCart;
    /// Lines waiting to be offered back (from cart.xml or set aside on a date change).
    QList<ProductPtr> cachedShoppingCart;
    QStringList orderDeliveryDates;
    /// The last product list loaded by the product list or specials screen.
    FilteredList<ProductPtr> productList;

    [[nodiscard]] double subtotal() const { return m_subtotal; }
    void setSubtotal(double value);
    [[nodiscard]] double itemCount() const { return m_itemCount; }
    void setItemCount(double value);
    [[nodiscard]] QString badgeNumber() const { return m_badgeNumber; }
    void setBadgeNumber(const QString &text);

    // ---- promotion at checkout
    QString promoCodeCheckout;
    bool appliedPromoAtCheckout = false;
    qint32 promoCodeCheckoutValue = 0;
    /// Stores a price into promoCodeCheckoutValue: the fraction is dropped towards zero.
    void setPromoCodeCheckoutValue(double price);

    // ---- card-holder details kept for the card screen (never the number, never stored)
    QString CCName_temp;
    QString CCExpiry_temp;
    QString CCAddress_temp;
    QString CCCity_temp;
    QString CCProv_temp;
    QString CCPostal_temp;
    QString CCCountry_temp;

    // ---- flags and small state
    [[nodiscard]] bool userAgreement() const { return m_userAgreement; }
    void setUserAgreement(bool accepted);
    bool checkedForCacheData = false;
    [[nodiscard]] bool networkConnected() const { return m_networkConnected; }
    void setNetworkConnected(bool connected);
    /// The service cannot be reached (the connection watch's verdict): the catalogue shows
    /// what it kept, the cart changes locally, and nothing that changes the order or the
    /// customer's data is sent.
    [[nodiscard]] bool offline() const { return m_offline; }
    void setOffline(bool offline);
    /// Page-view tracker; created by the frame when the app is first shown (not owned).
    AnalyticsTracker *tracker = nullptr;
    QString version = QStringLiteral("1.1.14");
    [[nodiscard]] QString backBtnLbl() const { return m_backBtnLbl; }
    void setBackBtnLbl(const QString &label);
    QString g_signInEmail = LOG_IN_TEXT;
    /// Texts of the message of the last version check.
    QStringList b;

    // ---- platform descriptions
    QString opreatingSys;
    QString androidOS_NAME, androidOS_VERSION, androidOS_BUILD, androidOS_SDK_VERSION, androidOS_SDK_DESCRIPTION;
    QString androidPRODUCT_MODEL, androidPRODUCT_BRAND, androidPRODUCT_NAME, androidPRODUCT_VERSION;
    QString androidPRODUCT_BOARD, androidPRODUCT_CPU, androidPRODUCT_MANUFACTURER;
    QString androidOPENGLES_VERSION, androidLCD_DENSITY, androidDALVIK_HEAPSIZE;
    /// Screen size in pixels, set by the frame at start-up and on changes.
    void setScreenSize(const QSize &size) { m_screenSize = size; }
    [[nodiscard]] QSize screenSize() const { return m_screenSize; }

    // ---- busy overlay and timers
    BusyIndicatorPopup *const busyIndicatorAlert;
    [[nodiscard]] BusyIndicatorPopup *busyIndicatorPopup() const { return busyIndicatorAlert; }
    QTimer busyCloseTimer;
    QTimer cutOffTimer;

    // ---- deadline watch: each alert at most once per deadline (reset when
    // selectedDeadline changes to another value)
    bool alertBefore15 = false;
    bool alertAfter5 = false;
    bool _alertYouWereTooLate = false;

    // ---- endpoint variables (WSDL addresses)
    QString wsdlUpdateService;
    QString wsdlGetAllOrders;
    QString wsdlAboutUs;
    QString wsdlUpdatePay;
    QString wsdlQuickFullSignup;
    QString wsdlCheckPostalCodeZip;
    QString wsdlGetcategorygroup;
    QString wsdlGetProducts;
    QString wsdlSearchProducts;
    QString wsdlGetStandingOrders;
    QString wsdlGetsubcategorygroups;
    QString wsdlGetSubCategories;
    QString wsdlGetLegal;
    QString wsdlGetContactUs;
    QString wsdlGetInfoDeviceDays;
    QString wsdlUpdateStandingOrders;
    QString wsdlGetCalendar;
    QString wsdlGetCheckVersion;

    /// The owner of the customer's intent for the cart (held, wanted and sent quantities,
    /// the reconcile rule, cart.xml and the offer of unsent changes).
    [[nodiscard]] CartIntent *cartIntent() const { return m_cart; }

    /// The list models over shoppingCart and productList (owned by the session).
    [[nodiscard]] ProductListModel *shoppingCartModel() const { return m_shoppingCartModel; }
    [[nodiscard]] ProductListModel *productListModel() const { return m_productListModel; }

    // ---- operations
    /// Rewrites the eighteen endpoints for a host (with the development ports, if set).
    Q_INVOKABLE void switchServers(const QString &host);
    /// 1, 2, 4, 8: canServer; anything else: usServer.
    Q_INVOKABLE void setServersByLID(qint32 lid);
    /// The eighteen endpoint variables as they stand, for restoreEndpoints().
    [[nodiscard]] QStringList endpointTable() const;
    /// Puts back a table that endpointTable() gave; any other list changes nothing.
    void restoreEndpoints(const QStringList &table);
    /// "scheme://host[:port]": the port of the httpPort/httpsPort settings when set.
    [[nodiscard]] QString hostAddress(const QString &scheme, const QString &host) const;
    /// True for a customer of location 1, 2 or 4 (not 8).
    [[nodiscard]] Q_INVOKABLE bool isCanadian() const;
    [[nodiscard]] Q_INVOKABLE bool IsValidLookingEmail() const;
    [[nodiscard]] Q_INVOKABLE bool IsLoggedIn() const;
    /// "yyyy-MM-dd" of the local date; "" for an invalid date.
    [[nodiscard]] Q_INVOKABLE static QString dateToString(const QDateTime &date);
    /// 1 when a is later, -1 when earlier, 0 when equal ("yyyy-MM-dd" texts); a text that
    /// is no date counts as later than any date.
    [[nodiscard]] Q_INVOKABLE static qint32 dateSort(const QString &a, const QString &b, const QVariant &ignored = {});
    /// Five values: system name, version, model or version number, screen width, height.
    [[nodiscard]] Q_INVOKABLE QVariantList getDeviceInfo() const;
    [[nodiscard]] Q_INVOKABLE static QString getIPAddress() { return QStringLiteral("127.0.0.1"); }
    /// "null" gives "BACK", anything else is the label itself.
    Q_INVOKABLE void setBackButtonText(const QString &label);
    Q_INVOKABLE void updateBadge(double count);

    /// Busy overlay: enable and open it, start the close timer.
    Q_INVOKABLE void openBusy();
    /// Busy overlay: close and disable it, stop the close timer (every result/fault handler).
    Q_INVOKABLE void closeBusy();
    Q_INVOKABLE void busyCloseTimerHandler();

    // ---- cart arithmetic (the selected delivery date, through the cart's filter)
    /// Summed in whole cents (each line rounded once, Records::amountCents); the
    /// promotion threshold is compared in cents too. The double is cents / 100.
    [[nodiscard]] Q_INVOKABLE double calculateSubtotal() const;
    /// Summed in millionths of a unit. Also stores itemCount and updates the badge.
    Q_INVOKABLE double calculateNumItems();
    /// The base order document, or "" (none) when no line changed. Stores the requested
    /// delivery date in the customer's NextOrderDay.
    Q_INVOKABLE QString assembleOrderXML();
    /// First moment at least 33 hours ahead of `from` on the customer's DeliveryDay;
    /// invalid when DeliveryDay names no weekday (assembleOrderXML then builds none).
    [[nodiscard]] static QDateTime requestedDeliveryMoment(const QDateTime &from, const QString &deliveryDay);
    [[nodiscard]] static bool filterCat7(const ProductPtr &line);
    [[nodiscard]] bool filterOrderWeekCat7(const ProductPtr &line) const;

    // ---- catalogue records and the cart lines of the selected date
    // A Product is a catalogue record and an order line of one date at once. A line of
    // one date is never moved to another: the catalogue shows, for the selected date,
    // that date's line or a record of its own.
    /// The cart line of the selected date for a product: the first line of the whole
    /// cart (filter ignored, group 7 left out) with its Item_Code and the selected date;
    /// none when there is none, no selected date or no product code.
    [[nodiscard]] Q_INVOKABLE ProductPtr findLineForSelectedDate(const ProductPtr &product) const;
    /// The cart line of the selected date for a product, made when there is none: a
    /// catalogue record that is no cart line becomes the line itself (keeping its Qty); a
    /// record that is a line of another date is copied into a new line (Qty 0, no order
    /// values), which also takes its place in productList. A made line gets the selected
    /// date and deadline and is appended to shoppingCart. Screens change the quantity
    /// of the line this returns, never of a line of another date.
    Q_INVOKABLE ProductPtr lineForSelectedDate(const ProductPtr &product);
    /// Brings the catalogue to the selected date (after a roll-over or a change of date):
    /// each record of productList (filter ignored) shows the Qty of the selected date's
    /// line, or 0. A record that is a line of another date is replaced in productList by
    /// a catalogue copy; cart lines are never changed.
    Q_INVOKABLE void takeOverQuantities();
    /// Picture of a line's add button for a wanted quantity.
    [[nodiscard]] static QString addRemoveItemImageURL(double qty);

    // ---- deadline watch
    Q_INVOKABLE void startCutOffTimer();
    /// One tick of the watch; tests call it directly with a pinned clock. After a
    /// roll-over the watch goes on for the new date's deadline.
    Q_INVOKABLE void cutOffTimerHandler();
    /// Back from suspension: timers did not run, so run a tick now if the watch is on; a
    /// deadline that passed meanwhile rolls over.
    Q_INVOKABLE void resume();
    /// The roll-over to the next open delivery date (part of the tick after the deadline).
    /// Also brings weekId and orderWeekId to what the date rules give at that moment.
    void rollOver();

    // ---- cached cart file
    /// Writes cart.xml now (exit, suspension): the cart intent's unsent changes of open
    /// dates (CartIntent::writeFile). The intent also writes by itself shortly after every
    /// change announced by notifyProductChanged, notifyProductsChanged or the cart's own
    /// change handler.
    Q_INVOKABLE void cacheExiting();
    /// Reads cart.xml once per run into the offer of unsent changes (CartIntent::takeInFile);
    /// sets checkedForCacheData; deletes empty, malformed and stale files, and a file
    /// recorded for a customer other than the signed-in one.
    CartFile::ReadResult checkForCachedShoppingCart();
    /// For the sign-in's success path: deletes cart.xml when it holds another customer's
    /// changes (a file that records no customer is left for the welcome screen to offer).
    /// True when a file was deleted.
    Q_INVOKABLE bool forgetOtherCustomersCart(const QString &custCode);
    /// Merges lines read from cart.xml (Qty = the unsent change) into the cart: each adds
    /// its change to the line of the same Item_Code and its own DeliveryDate anywhere in
    /// the cart (whatever its filter, never a group-7 line); a cached line without such a
    /// line is appended when its change is above 0, asking for exactly that change. The
    /// cart is never replaced: lines and unsent changes of other dates stay.
    void mergeCachedShoppingCart(const QList<ProductPtr> &lines);

    // ---- one notification path for changed records
    /// A record changed (Qty, DeliveryDate, ...): list models update its rows.
    Q_INVOKABLE void notifyProductChanged(const ProductPtr &product);
    /// Several records changed: list models refresh.
    Q_INVOKABLE void notifyProductsChanged();

Q_SIGNALS:
    void userChanged();
    void loggedInChanged();
    void ordersLoadedChanged();
    void badgeNumberChanged();
    void backBtnLblChanged();
    void subtotalChanged();
    void itemCountChanged();
    void selectedDeliveryDateChanged();
    void selectedDeadlineChanged();
    void userAgreementChanged();
    void networkConnectedChanged();
    void offlineChanged();
    /// The endpoint variables were rewritten.
    void endpointsChanged();
    /// Structure or filter of shoppingCart / productList changed.
    void shoppingCartChanged();
    void productListChanged();
    void productChanged(const ProductPtr &product);
    void productsChanged();
    /// Deadline watch: open the pop-ups.
    void alert15Requested();
    void alert5Requested();
    void alertYouWereTooLateRequested();
    /// Unsent changes were dropped because their date had closed: open the notice.
    void alertClosedChangesDroppedRequested();
    void droppedClosedDatesChanged();

private:
    /// A tick; `resumed`: the first after a suspension, when ticks could not run.
    void watchDeadline(bool resumed);

    Settings m_settings;
    zeltoUserPtr m_user;
    QString m_userCustCode;
    QDateTime m_selectedDeliveryDate;
    QDateTime m_selectedDeadline;
    double m_subtotal = 0;
    double m_itemCount = 0;
    QString m_badgeNumber;
    bool m_ordersLoaded = false;
    QDateTime m_confirmedDeliveryDate;
    QStringList m_droppedClosedDates;
    bool m_rollOverDropped = false;
    bool m_userAgreement = true;
    bool m_networkConnected = false;
    bool m_offline = false;
    QString m_backBtnLbl = QStringLiteral("Back");
    QSize m_screenSize;
    CartIntent *m_cart = nullptr;
    bool m_deadlineSeenAhead = false; ///< a tick ran while the watched deadline was ahead
    ProductListModel *m_shoppingCartModel = nullptr;
    ProductListModel *m_productListModel = nullptr;
};
