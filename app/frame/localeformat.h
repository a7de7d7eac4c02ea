// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

/// Dates, amounts and the app's fixed back-button labels in the language shown, for the
/// pages (QML singleton `LocaleFormat`), following the language shown (Language).
class LocaleFormat : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /// "en" or "fr".
    Q_PROPERTY(QString language READ language NOTIFY languageChanged)
public:
    explicit LocaleFormat(QObject *parent = nullptr);

    [[nodiscard]] static QString language();
    /// The app's date and time styles (DateFormat), for the pages: a page shows a date
    /// through these, never through a pattern or Qt.formatDate of its own.
    /// "Tuesday, January 5, 2027" / "mardi 5 janvier 2027".
    Q_INVOKABLE static QString longDate(const QDateTime &when);
    /// "Tue, Jan 5" / "mar. 5 janv.", where space is short.
    Q_INVOKABLE static QString shortDate(const QDateTime &when);
    /// "3:10 p.m." / "15 h 10".
    Q_INVOKABLE static QString time(const QDateTime &when);
    /// "Monday, January 4, 2027 at 2:10 p.m." / "lundi 4 janvier 2027 à 14 h 10".
    Q_INVOKABLE static QString deadline(const QDateTime &when);
    /// The local date of `when` in a pattern; kept for callers that have not moved to the
    /// styles above (the pages do not use it).
    Q_INVOKABLE static QString date(const QDateTime &when, const QString &pattern);
    /// An amount as the cart writes it: "$12.34" in English, "12,34 $" in French.
    Q_INVOKABLE static QString money(double amount);
    /// A count as the cart writes it ("1,234"; "1 234" in French).
    Q_INVOKABLE static QString count(double value);
    /// A back-button label: the app's own labels ("Back", "More") in the language shown,
    /// a label from the service (a category name) as sent.
    Q_INVOKABLE static QString backLabel(const QString &label);

Q_SIGNALS:
    void languageChanged();
};
