// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "services/records.h"
#include "views/screencontroller.h"

/// The welcome screen, first screen of the Home tab: the customer's name, the selected
/// delivery date and its deadline, the delivery calendar with its legend, the catalogue
/// shortcuts and the offer of unsent cart changes (from cart.xml, or set aside when the
/// customer picks another day). Its page (WelcomePage.qml) lays out the controls.
///
/// A day of the calendar is known by its cell: cell i is this week's Sunday plus i days.
/// Five weeks show the first days of a month twice, so a day number alone names no date.
class WelcomeView : public ScreenController
{
    Q_OBJECT
    QML_ELEMENT
    /// The signed-in content (`loggedIn`) is shown; otherwise lblPleaseLogin and toLogin.
    Q_PROPERTY(bool loggedInShown READ loggedInShown NOTIFY stateChanged)
    Q_PROPERTY(QString pleaseLoginText READ pleaseLoginText NOTIFY stateChanged)
    Q_PROPERTY(QString customerName READ customerName NOTIFY stateChanged)
    /// lblDeliveryDate2, lblDeadline2 and the label of btnCalendar.
    Q_PROPERTY(QString deliveryDateText READ deliveryDateText NOTIFY datesChanged)
    Q_PROPERTY(QString deadlineText READ deadlineText NOTIFY datesChanged)
    Q_PROPERTY(QString calendarButtonText READ calendarButtonText NOTIFY datesChanged)
    Q_PROPERTY(QString calendarButtonSkin READ calendarButtonSkin NOTIFY datesChanged)
    /// Weekday headers: {Day}.
    Q_PROPERTY(QVariantList calendarDaysArray READ calendarDaysArrayModel NOTIFY calendarChanged)
    /// Day cells in list order: {Day, Color, enabled}.
    Q_PROPERTY(QVariantList calendar READ calendarModel NOTIFY calendarChanged)
    /// Legend entries: {Color, Desc, skin, textColor}.
    Q_PROPERTY(QVariantList legend READ legendModel NOTIFY calendarChanged)
    /// The cell drawn as selected (previouslySelectedButton), -1 for none.
    Q_PROPERTY(int selectedCell READ selectedCell NOTIFY selectionChanged)
    Q_PROPERTY(bool cachedCartOpen READ cachedCartOpen NOTIFY cachedCartChanged)
    Q_PROPERTY(bool cacheFromFile READ isCacheFromFile NOTIFY cachedCartChanged)
    /// Rows of the cached-cart pop-up: {name, price, change, total} as shown texts.
    Q_PROPERTY(QVariantList cachedCartRows READ cachedCartRows NOTIFY cachedCartChanged)
    Q_PROPERTY(QString cachedCartDateText READ cachedCartDateText NOTIFY cachedCartChanged)
public:
    static constexpr qint32 millisecondsPerDay = 1000 * 60 * 60 * 24;
    static inline const QString PleaseLoginText =
        QStringLiteral(QT_TRANSLATE_NOOP("WelcomeView", "Please log in to view this page."));

    explicit WelcomeView(QObject *parent = nullptr);
    ~WelcomeView() override;

    [[nodiscard]] bool loggedInShown() const { return m_loggedInShown; }
    [[nodiscard]] QString pleaseLoginText() const { return m_pleaseLoginText; }
    [[nodiscard]] QString customerName() const;
    [[nodiscard]] QString deliveryDateText() const;
    [[nodiscard]] QString deadlineText() const;
    [[nodiscard]] QString calendarButtonText() const;
    [[nodiscard]] QString calendarButtonSkin() const { return m_calendarButtonSkin; }
    [[nodiscard]] QVariantList calendarDaysArrayModel() const;
    [[nodiscard]] QVariantList calendarModel() const;
    [[nodiscard]] QVariantList legendModel() const;
    [[nodiscard]] int selectedCell() const { return previouslySelectedButton; }
    [[nodiscard]] bool cachedCartOpen() const;
    [[nodiscard]] bool isCacheFromFile() const;
    /// The delivery date and deadline the offer's changes belong to.
    [[nodiscard]] QDateTime cachedDeliveryDate() const;
    [[nodiscard]] QDateTime cachedDeadline() const;
    [[nodiscard]] QVariantList cachedCartRows() const;
    [[nodiscard]] QString cachedCartDateText() const;

    // ---- screen members
    QStringList calendarDaysArray;
    QList<Days> calendar;
    QList<Legend> legend;
    /// The lines shown in the cached-cart pop-up. The offer itself, its origin and its
    /// date are the session's (CartOffer): a page that goes and comes back shows it as
    /// it was.
    QList<ProductPtr> productArray;
    bool cachedDataPastOneDay = false;
    /// The day number chosen last, and its cell.
    QString selectedOrderDay;
    int selectedOrderCell = -1;
    /// The cell drawn as selected and its colour word.
    int previouslySelectedButton = -1;
    QString previouslySelectedButtonColor;

    // ---- the rules, without a screen
    /// The look of a day or legend button: EditOrderSkin, PlaceOrderSkin,
    /// FreeDeliveryOrderSkin, ViewOrderSkin (with "_selected" when selected), or
    /// NoOrderSkin for any other word (never selected). Letter case does not matter.
    [[nodiscard]] Q_INVOKABLE static QString skinOf(const QString &colour, bool selected = false);
    /// True for the four colour words of days that can be picked.
    [[nodiscard]] Q_INVOKABLE static bool isOrderColour(const QString &colour);
    /// The legend's text colour of a colour word ("#00bfff", ..., "#000000").
    [[nodiscard]] Q_INVOKABLE static QString legendTextColor(const QString &colour);
    /// The date of the first cell: this week's Sunday, or an earlier Sunday when the
    /// calendar's day numbers show it was fetched in an earlier week.
    [[nodiscard]] static QDate calendarStart(const QDate &today, const QList<Days> &calendar);
    /// The date of a cell: the calendar's start plus `cell` days; invalid when the cell
    /// does not exist or its day number is not that date's day of the month.
    [[nodiscard]] static QDate dateOfCell(const QDate &today, const QList<Days> &calendar, int cell);
    /// The cell of a date, -1 when the calendar does not show it.
    [[nodiscard]] static int cellOfDate(const QDate &today, const QList<Days> &calendar, const QDate &date);
    /// lblDeadline2's text: the customer's deadline (Deadline) as a long date and time.
    [[nodiscard]] static QString deadlineDisplayText(const QDateTime &deadline);
    /// "Tue, Mar 10": btnCalendar's label (DateFormat's short style).
    [[nodiscard]] static QString buttonDateText(const QDate &date);

    // ---- handlers
    Q_INVOKABLE void WelcomeView_contentCreationCompleteHandler();
    /// Reads cart.xml (once per run) into the session's cachedShoppingCart.
    void checkForCachedShoppingCart();
    /// A day button was tapped: the unsent changes of the current date are offered first.
    Q_INVOKABLE void updateOrderDate(int cell);
    /// The tapped button takes the selected look.
    Q_INVOKABLE void updateColor(int cell, const QString &colour);
    /// Makes the cell's date the selected delivery date; false when the cell names no date.
    Q_INVOKABLE bool updateDatesAndShoppingCart(int cell);
    /// Makes a date the selected delivery date (the cell's, or one the offer remembered).
    bool switchToDate(const QDate &date);
    /// This screen's cart filter: the selected date's lines that are not hidden and not
    /// both ordered and wanted 0.
    [[nodiscard]] bool filterDeliveryDate(const ProductPtr &line) const;
    /// Clear, refresh, set this screen's filter, refresh.
    void installCartFilter();
    Q_INVOKABLE void deadline_creationComplete();
    Q_INVOKABLE void ignoreChanges_clickHandler();
    Q_INVOKABLE void viewChanges_clickHandler();
    Q_INVOKABLE void btnWeeklySpecials_clickHandler();
    Q_INVOKABLE void btnShopByCategory_clickHandler();
    Q_INVOKABLE void toLoginClick();
    Q_INVOKABLE void btnThisWeeksOrder_clickHandler();

Q_SIGNALS:
    void stateChanged();
    void datesChanged();
    void calendarChanged();
    void selectionChanged();
    void cachedCartChanged();

protected:
    void appChanged(ZELTO_Mobile *previous) override;

private:
    void showOffer();
    void setSelectedButton(int cell, const QString &colour);
    void recomputeTotals();
    [[nodiscard]] QString money(double amount) const;
    [[nodiscard]] static QDate today();

    bool m_loggedInShown = false;
    QString m_pleaseLoginText;
    QString m_calendarButtonSkin = QStringLiteral("CalendarSkin");
    QMetaObject::Connection m_offerConnection;
    QMetaObject::Connection m_datesConnection;
    QMetaObject::Connection m_deadlineConnection;
};
