// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "localeformat.h"

#include "app/dateformat.h"
#include "app/language.h"

#include <QCoreApplication>
#include <QLocale>

namespace {
// The labels that screens hand on as the back button's text. They stay English in the
// screens' data, where they also steer what a screen does next ("More").
[[maybe_unused]] const char *const BackLabels[] = {
    QT_TRANSLATE_NOOP("BackButton", "Back"),
    QT_TRANSLATE_NOOP("BackButton", "BACK"),
    QT_TRANSLATE_NOOP("BackButton", "More"),
    QT_TRANSLATE_NOOP("BackButton", "Sign In"),
    QT_TRANSLATE_NOOP("BackButton", "Main Categories"),
    QT_TRANSLATE_NOOP("BackButton", "Welcome"),
    QT_TRANSLATE_NOOP("BackButton", "Edit Info"),
    QT_TRANSLATE_NOOP("BackButton", "Specials"),
    QT_TRANSLATE_NOOP("BackButton", "Order"),
    QT_TRANSLATE_NOOP("BackButton", "Delivery"),
    QT_TRANSLATE_NOOP("BackButton", "Search"),
    QT_TRANSLATE_NOOP("BackButton", "Cart"),
    QT_TRANSLATE_NOOP("BackButton", "Payment"),
};

// Asks Language on every call and keeps no copy, so money() and count() change over together as
// soon as the language does.
QLocale cartLocale()
{
    // The cart has always written US-style amounts in English, whatever the region.
    return Language::isFrench() ? QLocale(QLocale::French, QLocale::Canada)
                                : QLocale(QLocale::English, QLocale::UnitedStates);
}
}

LocaleFormat::LocaleFormat(QObject *parent)
    : QObject(parent)
{
    // Signal to signal: a language change re-emits as this object's own notify signal, so QML
    // bindings that read `language` run again. The formatting calls have no notify of their own.
    connect(LanguageEvents::instance(), &LanguageEvents::changed, this, &LocaleFormat::languageChanged);
}

QString LocaleFormat::language()
{
    return Language::current();
}

QString LocaleFormat::longDate(const QDateTime &when)
{
    return DateFormat::format(when, DateFormat::Style::Long);
}

QString LocaleFormat::shortDate(const QDateTime &when)
{
    return DateFormat::format(when, DateFormat::Style::Short);
}

QString LocaleFormat::time(const QDateTime &when)
{
    return DateFormat::format(when, DateFormat::Style::Time);
}

QString LocaleFormat::deadline(const QDateTime &when)
{
    return DateFormat::format(when, DateFormat::Style::Deadline);
}

QString LocaleFormat::date(const QDateTime &when, const QString &pattern)
{
    // The switch to local time must come before date(): 02:00 UTC on January 5 is still January 4
    // at UTC-5. An invalid `when` gives an empty string.
    return when.isValid() ? Language::formatDate(when.toLocalTime().date(), pattern) : QString();
}

QString LocaleFormat::money(double amount)
{
    return cartLocale().toCurrencyString(amount);
}

QString LocaleFormat::count(double value)
{
    // Format 'f' with no decimals rounds to a whole number and keeps large counts out of exponent
    // form, which the default format would use for 1234567.
    return cartLocale().toString(value, 'f', 0);
}

QString LocaleFormat::backLabel(const QString &label)
{
    for (const char *own : BackLabels) {
        // The match is exact and case-sensitive, which is why "Back" and "BACK" are separate
        // entries. Without a loaded translation, translate() returns the English text.
        if (label == QLatin1String(own))
            return QCoreApplication::translate("BackButton", own);
    }
    return label;
}
