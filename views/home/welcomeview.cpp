// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "welcomeview.h"

#include "app/cartfile.h"
#include "app/cartintent.h"
#include "app/dateformat.h"
#include "app/deadline.h"
#include "app/language.h"
#include "app/money.h"
#include "platform/analyticstracker.h"
#include "platform/clock.h"
#include "services/utils.h"

#include <QLocale>
#include <QRegularExpression>
#include <QUrl>
#include <QVariantMap>

namespace {
// Runs the home screen: the calendar of delivery days, the selected date with its deadline, and
// the prompt about unsent cart changes. Calendar cells carry a day number and a colour word but no
// date, so the static rules find the calendar's first Sunday and turn cells into dates and back.
// Choosing a day goes through updateOrderDate, which moves date, deadline and cart filter at once,
// or, when the current date has unsent changes, opens the prompt first. Until the customer ignores
// or views the changes, the cached lines, their origin and the chosen cell are kept for those
// handlers.
struct Look
{
    const char *colour;
    const char *skin;
    const char *textColor;
};

// The colour words of the service and how a day of each looks.
constexpr Look Looks[] = {
    {"BLUE", "EditOrderSkin", "#00bfff"},
    {"MAGENTA", "PlaceOrderSkin", "#df01d7"},
    {"GREEN", "FreeDeliveryOrderSkin", "#6a9c39"},
    {"GRAY", "ViewOrderSkin", "#848484"},
};

const Look *lookOf(const QString &colour)
{
    // Blanks and case do not matter, so " blue " finds BLUE. An unknown word gives a null pointer,
    // which the callers take as a day that cannot be ordered for; a found entry points into the
    // constant table and stays valid.
    const QString word = colour.trimmed();
    for (const Look &look : Looks) {
        if (word.compare(QLatin1String(look.colour), Qt::CaseInsensitive) == 0)
            return &look;
    }
    return nullptr;
}

/// The day of the month of a cell, 0 when it is not a number from 1 to 31.
int dayNumber(const Days &day)
{
    bool ok = false;
    const int n = day.Day.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 31 ? n : 0;
}

QDate sundayOf(const QDate &date)
{
    // The remainder turns Sunday's 7 into 0, so a Sunday stays where it is, while a Wednesday (3)
    // goes back three days.
    return date.addDays(-(date.dayOfWeek() % 7)); // Qt: Monday 1 .. Sunday 7
}

/// The welcome screen's cart filter, reading the session only (it outlives the screen).
bool showsOnSelectedDate(const ZELTO_Mobile *app, const ProductPtr &line)
{
    // Lines hidden from the web are left out here in addition to the date and 0/0 rules that the
    // cart screen's own list applies.
    return app && line && line->DeliveryDate == ZELTO_Mobile::dateToString(app->selectedDeliveryDate())
        && line->Item_HideFromWeb == 0 && !(line->OrderQty == 0 && line->Qty == 0);
}

bool startsAt(const QDate &start, const QList<Days> &calendar)
{
    // Cells without a usable number are skipped, so they neither confirm nor rule out a start.
    // This flag keeps a calendar made up of such cells, or an empty one, from fitting every date.
    bool any = false;
    for (qsizetype i = 0; i < calendar.size(); ++i) {
        const int n = dayNumber(calendar.at(i));
        if (n == 0)
            continue;
        // addDays runs over the end of a month: from the 29th of a 30-day month, cell 1 must read
        // 30 and cell 2 must read 1.
        if (start.addDays(i).day() != n)
            return false;
        any = true;
    }
    return any;
}
} // namespace

WelcomeView::WelcomeView(QObject *parent) : ScreenController(parent) { }

WelcomeView::~WelcomeView() = default;

void WelcomeView::appChanged(ZELTO_Mobile * /*previous*/)
{
    disconnect(m_datesConnection);
    disconnect(m_deadlineConnection);
    disconnect(m_offerConnection);
    if (m_app) {
        m_offerConnection = connect(m_app->cartIntent()->offer(), &CartOffer::changed, this, [this] {
            if (!cachedCartOpen())
                productArray.clear();
            Q_EMIT cachedCartChanged();
        });
        // The deadline watch may move the date on while the screen is shown: the labels
        // and the selected day follow.
        m_datesConnection = connect(m_app, &ZELTO_Mobile::selectedDeliveryDateChanged, this, [this] {
            if (m_loggedInShown) {
                const int cell = cellOfDate(today(), calendar, m_app->selectedDeliveryDate().toLocalTime().date());
                if (cell >= 0 && isOrderColour(calendar.at(cell).Color))
                    setSelectedButton(cell, calendar.at(cell).Color);
            }
            Q_EMIT datesChanged();
        });
        m_deadlineConnection = connect(m_app, &ZELTO_Mobile::selectedDeadlineChanged, this, &WelcomeView::datesChanged);
    }
}

// ---- the rules

QString WelcomeView::skinOf(const QString &colour, bool selected)
{
    const Look *look = lookOf(colour);
    if (!look)
        return QStringLiteral("NoOrderSkin");
    // A selected "blue" day gives "EditOrderSkin_selected". An unknown colour has returned above
    // with the same skin for both states.
    return QLatin1String(look->skin) + (selected ? QStringLiteral("_selected") : QString());
}

bool WelcomeView::isOrderColour(const QString &colour)
{
    return lookOf(colour) != nullptr;
}

QString WelcomeView::legendTextColor(const QString &colour)
{
    const Look *look = lookOf(colour);
    return look ? QLatin1String(look->textColor) : QStringLiteral("#000000");
}

QDate WelcomeView::calendarStart(const QDate &today, const QList<Days> &calendar)
{
    const QDate sunday = sundayOf(today);
    // A calendar fetched before this week began (the app stayed open over Sunday) still
    // starts on the Sunday of its own week; its day numbers tell which one.
    for (int weeksBack = 0; weeksBack <= 2; ++weeksBack) {
        // The current week is tried first and the nearest fitting one wins. If today is Monday the
        // 10th, the tries start at the 9th; a calendar whose first cell reads 2 fails there and
        // fits one week back.
        const QDate start = sunday.addDays(-7 * weeksBack);
        if (startsAt(start, calendar))
            return start;
    }
    // When no week fits, this Sunday is still returned, and dateOfCell then refuses the cells
    // whose number disagrees with it.
    return sunday;
}

QDate WelcomeView::dateOfCell(const QDate &today, const QList<Days> &calendar, int cell)
{
    if (cell < 0 || cell >= calendar.size())
        return {};
    const int n = dayNumber(calendar.at(cell));
    const QDate date = calendarStart(today, calendar).addDays(cell);
    // The date counts only when the cell's own number confirms it, so a blank or mismatched cell
    // gives an invalid date instead of a wrong delivery day.
    return n != 0 && date.day() == n ? date : QDate();
}

int WelcomeView::cellOfDate(const QDate &today, const QList<Days> &calendar, const QDate &date)
{
    if (!date.isValid())
        return -1;
    // The distance in days from the first cell is the cell's index: with a start on the 9th, the
    // 12th is cell 3.
    const qint64 cell = calendarStart(today, calendar).daysTo(date);
    if (cell < 0 || cell >= calendar.size())
        return -1;
    // Converted back as a check, so that a cell inside the range whose number does not match is
    // not reported for this date.
    return dateOfCell(today, calendar, int(cell)) == date ? int(cell) : -1;
}

QString WelcomeView::deadlineDisplayText(const QDateTime &deadline)
{
    // The deadline is already the one the customer is given (location 4: 14:10).
    return Deadline::text(deadline);
}

QString WelcomeView::buttonDateText(const QDate &date)
{
    return DateFormat::shortDate(date);
}

QDate WelcomeView::today()
{
    return Clock::now().toLocalTime().date();
}

// ---- what the page shows

QString WelcomeView::customerName() const
{
    if (!m_app || !m_app->user())
        return {};
    const zeltoUser &u = *m_app->user();
    // The outer trim removes the joining blank when one of the names is empty: no first name and
    // "Roe" gives "Roe".
    return QStringList {u.FirstName.trimmed(), u.LastName.trimmed()}.join(QLatin1Char(' ')).trimmed();
}

QString WelcomeView::deliveryDateText() const
{
    if (!m_app || !m_app->selectedDeliveryDate().isValid())
        return {};
    return DateFormat::format(m_app->selectedDeliveryDate(), DateFormat::Style::Long);
}

QString WelcomeView::deadlineText() const
{
    if (!m_app)
        return {};
    return deadlineDisplayText(m_app->selectedDeadline());
}

QString WelcomeView::calendarButtonText() const
{
    return m_app ? buttonDateText(m_app->selectedDeliveryDate().toLocalTime().date()) : QString();
}

QVariantList WelcomeView::calendarDaysArrayModel() const
{
    QVariantList out;
    for (const QString &d : calendarDaysArray)
        out << QVariantMap {{QStringLiteral("Day"), d}};
    return out;
}

QVariantList WelcomeView::calendarModel() const
{
    QVariantList out;
    const QDate now = today();
    for (int i = 0; i < calendar.size(); ++i) {
        const Days &d = calendar.at(i);
        // The month's short name on the first cell and on each first of a month, so that
        // a day number shown twice can be told apart.
        const QDate date = dateOfCell(now, calendar, i);
        const bool named = date.isValid() && (i == 0 || date.day() == 1);
        QVariantMap cell {{QStringLiteral("Day"), d.Day},
                          {QStringLiteral("Color"), d.Color},
                          {QStringLiteral("enabled"), isOrderColour(d.Color)},
                          {QStringLiteral("month"),
                           named ? DateFormat::shortMonth(date.month()) : QString()}};
        // What a screen reader says for the cell: the whole date, what the colour means
        // (the legend's words) and, for an order day, its deadline.
        if (date.isValid()) {
            QString meaning;
            for (const Legend &l : legend) {
                if (l.Color == d.Color)
                    meaning = l.Desc;
            }
            if (meaning.isEmpty() && !isOrderColour(d.Color))
                meaning = tr("no delivery");
            const QString spokenDate = DateFormat::longDate(date);
            cell.insert(QStringLiteral("spokenName"),
                        meaning.isEmpty() ? spokenDate : spokenDate + QStringLiteral(", ") + meaning);
            const QDateTime deadline = m_app ? Deadline::of(*m_app, date) : QDateTime();
            if (isOrderColour(d.Color) && deadline > Clock::now())
                cell.insert(QStringLiteral("spokenDeadline"), deadlineDisplayText(deadline));
        }
        out << cell;
    }
    return out;
}

QVariantList WelcomeView::legendModel() const
{
    QVariantList out;
    for (const Legend &l : legend) {
        out << QVariantMap {{QStringLiteral("Color"), l.Color},
                            {QStringLiteral("Desc"), l.Desc},
                            {QStringLiteral("skin"), skinOf(l.Color)},
                            {QStringLiteral("textColor"), legendTextColor(l.Color)}};
    }
    return out;
}

QString WelcomeView::money(double amount) const
{
    // Canadian host locations pay in CAD, the others in USD.
    const qint32 location = m_app && m_app->user() ? m_app->user()->Location : 1;
    const bool canadian = location == 1 || location == 2 || location == 4 || location == 8;
    // French amounts go through the shared formatter, which is given the location; for other
    // languages an English locale of the matching country writes the currency.
    if (Language::isFrench())
        return Money::format(amount, location);
    const QLocale locale(QLocale::English, canadian ? QLocale::Canada : QLocale::UnitedStates);
    return locale.toCurrencyString(amount);
}

bool WelcomeView::cachedCartOpen() const
{
    return m_app && m_loggedInShown && !cachedDataPastOneDay && m_app->cartIntent()->offer()->isOpen();
}

bool WelcomeView::isCacheFromFile() const
{
    return m_app && m_app->cartIntent()->offer()->fromFile();
}

QDateTime WelcomeView::cachedDeliveryDate() const
{
    return m_app ? m_app->cartIntent()->offer()->deliveryDate() : QDateTime();
}

QDateTime WelcomeView::cachedDeadline() const
{
    return m_app ? m_app->cartIntent()->offer()->deadline() : QDateTime();
}

QVariantList WelcomeView::cachedCartRows() const
{
    QVariantList out;
    if (!cachedCartOpen())
        return out;
    for (const CartIntent::Change &c : m_app->cartIntent()->offer()->changes()) {
        const ProductPtr &line = c.line;
        if (!line)
            continue;
        const double change = c.change;
        const bool special = line->SpecialPrice != 0 && line->SpecialPrice < line->RegularPrice;
        const double price = special ? line->SpecialPrice : line->RegularPrice;
        const QString changeText = (change > 0 ? QStringLiteral("+") : QString()) + Records::numberText(change);
        out << QVariantMap {{QStringLiteral("name"), line->WebName.isEmpty() ? line->Item_Code : line->WebName},
                            {QStringLiteral("price"), money(price)},
                            {QStringLiteral("change"), changeText},
                            {QStringLiteral("total"), money(change * price)}};
    }
    return out;
}

QString WelcomeView::cachedCartDateText() const
{
    const QDateTime date = cachedDeliveryDate();
    return DateFormat::format(date, DateFormat::Style::Long);
}

// ---- handlers

void WelcomeView::WelcomeView_contentCreationCompleteHandler()
{
    if (!m_app)
        return;
    calendarDaysArray = {tr("S", "Sunday"),   tr("M", "Monday"), tr("T", "Tuesday"), tr("W", "Wednesday"),
                         tr("T", "Thursday"), tr("F", "Friday"), tr("S", "Saturday")};
    calendar = m_app->calendarDays;
    legend = m_app->calendarLegend;
    Q_EMIT calendarChanged();

    if (!m_app->tracker) {
        const Settings &settings = m_app->settings();
        m_app->tracker = new AnalyticsTracker(QUrl(settings.analyticsUrl), settings.analyticsSite, m_app);
    }
    m_app->tracker->trackPageView(QStringLiteral("/Welcome"));
    setBackButtonFromData();
    m_app->closeBusy();

    if (m_app->IsLoggedIn() && m_app->userAgreement()) {
        m_loggedInShown = true;
        m_pleaseLoginText.clear();
        Q_EMIT stateChanged();
        // The day of the selected date is drawn selected.
        const int cell = cellOfDate(today(), calendar, m_app->selectedDeliveryDate().toLocalTime().date());
        if (cell >= 0 && isOrderColour(calendar.at(cell).Color))
            setSelectedButton(cell, calendar.at(cell).Color);
        m_app->startCutOffTimer();
        if (!m_app->checkedForCacheData)
            checkForCachedShoppingCart();
        // The offer is the session's: a page made again shows it as it was left.
        showOffer();
    } else {
        m_loggedInShown = false;
        m_pleaseLoginText = Language::translated("WelcomeView", PleaseLoginText);
        Q_EMIT stateChanged();
    }
    Q_EMIT datesChanged();
}

void WelcomeView::checkForCachedShoppingCart()
{
    if (!m_app)
        return;
    const CartFile::ReadResult result = m_app->checkForCachedShoppingCart();
    if (result.outcome == CartFile::ReadResult::Outcome::Stale)
        cachedDataPastOneDay = true;
}

void WelcomeView::updateOrderDate(int cell)
{
    if (!m_app)
        return;
    const QDate date = dateOfCell(today(), calendar, cell);
    if (!date.isValid())
        return; // a cell without a date of its own: nothing to choose
    selectedOrderDay = calendar.at(cell).Day;
    selectedOrderCell = cell;
    m_app->shoppingCart.clearFilter();

    const QString current = ZELTO_Mobile::dateToString(m_app->selectedDeliveryDate());
    CartOffer *offer = m_app->cartIntent()->offer();
    // The same day again: nothing is switched, so nothing has to be decided. An offer
    // already open decides first.
    if (!offer->isOpen() && ZELTO_Mobile::dateToString(Utils::midnight(date)) != current
        && m_app->cartIntent()->hasUnsent(current)) {
        offer->openForDateChange(m_app->selectedDeliveryDate(), m_app->selectedDeadline(), date);
        showOffer();
        return;
    }
    if (offer->isOpen())
        return;
    updateDatesAndShoppingCart(cell);
}

void WelcomeView::updateColor(int cell, const QString &colour)
{
    if (!dateOfCell(today(), calendar, cell).isValid())
        return;
    setSelectedButton(cell, colour);
}

void WelcomeView::setSelectedButton(int cell, const QString &colour)
{
    previouslySelectedButton = cell;
    previouslySelectedButtonColor = colour;
    Q_EMIT selectionChanged();
}

bool WelcomeView::updateDatesAndShoppingCart(int cell)
{
    return switchToDate(dateOfCell(today(), calendar, cell));
}

bool WelcomeView::switchToDate(const QDate &date)
{
    if (!m_app || !date.isValid())
        return false;
    m_app->setSelectedDeliveryDate(Utils::midnight(date));
    // The one deadline rule, as at sign-in and in the deadline watch.
    m_app->setSelectedDeadline(Deadline::of(*m_app, date));
    // btnCalendar takes another look and back, so that it redraws with the new label.
    m_calendarButtonSkin = QStringLiteral("StandardButtonSkin");
    Q_EMIT datesChanged();
    m_calendarButtonSkin = QStringLiteral("CalendarSkin");
    Q_EMIT datesChanged();
    installCartFilter();
    recomputeTotals();
    if (m_frame) {
        m_frame->shoptab()->popToFirstView();
        m_frame->carttab()->popToFirstView();
    }
    m_app->startCutOffTimer();
    return true;
}

bool WelcomeView::filterDeliveryDate(const ProductPtr &line) const
{
    return showsOnSelectedDate(m_app, line);
}

void WelcomeView::installCartFilter()
{
    if (!m_app)
        return;
    m_app->shoppingCart.clearFilter();
    m_app->shoppingCart.refresh();
    // The filter outlives this screen: it reads the session, never the screen.
    QPointer<ZELTO_Mobile> app = m_app;
    m_app->shoppingCart.setFilter([app](const ProductPtr &line) { return showsOnSelectedDate(app, line); });
    m_app->shoppingCart.refresh();
}

void WelcomeView::recomputeTotals()
{
    // Uses the session without a check, so each caller has to make sure first that there is one.
    m_app->setSubtotal(m_app->calculateSubtotal());
    m_app->calculateNumItems();
}

void WelcomeView::deadline_creationComplete()
{
    Q_EMIT datesChanged();
}

void WelcomeView::showOffer()
{
    productArray.clear();
    if (m_app && m_app->cartIntent()->offer()->isOpen()) {
        for (const CartIntent::Change &c : m_app->cartIntent()->offer()->changes())
            productArray.append(c.line);
    }
    Q_EMIT cachedCartChanged();
}

void WelcomeView::ignoreChanges_clickHandler()
{
    if (!m_app)
        return;
    CartOffer *offer = m_app->cartIntent()->offer();
    const bool dateChange = offer->origin() == CartOffer::Origin::DateChange;
    const QDate picked = offer->pickedDate();
    // The offer drops exactly what it showed: the file's changes, or the unsent changes
    // of the date it was opened for (never those of a date a roll-over moved to).
    offer->decline();
    if (dateChange)
        switchToDate(picked);
    recomputeTotals();
    showOffer();
}

void WelcomeView::viewChanges_clickHandler()
{
    if (!m_app)
        return;
    CartOffer *offer = m_app->cartIntent()->offer();
    if (offer->fromFile() && offer->deliveryDate().isValid()) {
        const QDateTime date = offer->deliveryDate();
        m_app->setSelectedDeliveryDate(date);
        // The one deadline rule for the date, whatever an older file recorded.
        const QDateTime deadline = Deadline::of(*m_app, date.toLocalTime().date());
        m_app->setSelectedDeadline(deadline.isValid() ? deadline : offer->deadline());
    }
    installCartFilter();
    // Taken once: the file's changes join the cart (and cart.xml now holds them as this
    // run's); a date change keeps its date.
    offer->take();
    recomputeTotals();
    showOffer();
    if (m_frame)
        m_frame->setSelectedIndex(ZELTO_Mobile::CART_TAB);
}

void WelcomeView::btnWeeklySpecials_clickHandler()
{
    if (!m_frame)
        return;
    m_frame->setSelectedIndex(ZELTO_Mobile::SHOP_TAB);
    m_frame->shoptab()->pushView(QStringLiteral("SpecialsView"), QStringLiteral("Main Categories"));
}

void WelcomeView::btnShopByCategory_clickHandler()
{
    if (!m_frame)
        return;
    m_frame->setSelectedIndex(ZELTO_Mobile::SHOP_TAB);
    m_frame->shoptab()->pushView(QStringLiteral("MainCategoriesView"), QStringLiteral("Main Categories"));
}

void WelcomeView::toLoginClick()
{
    if (!m_frame)
        return;
    m_frame->setSelectedIndex(ZELTO_Mobile::LOGIN_TAB);
    m_frame->signin_tab()->pushView(QStringLiteral("SignInView"));
}

void WelcomeView::btnThisWeeksOrder_clickHandler()
{
    // The screen's own navigator is preferred, and the home tab's serves when there is none. With
    // neither, the tap does nothing.
    Navigator *nav = m_navigator ? m_navigator.data() : (m_frame ? m_frame->hometab() : nullptr);
    if (nav)
        nav->pushView(QStringLiteral("CurrentWeekOrderViewReadOnly"), QStringLiteral("Welcome"));
}
