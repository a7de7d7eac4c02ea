// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

/// Dates, amounts and the app's fixed back-button labels in the language shown, for the
/// pages (QML singleton `LocaleFormat`). The language is chosen at launch (Language).
class LocaleFormat : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /// "en" or "fr".
    Q_PROPERTY(QString language READ language CONSTANT)
public:
    using QObject::QObject;

    [[nodiscard]] static QString language();
    /// The local date of `when` in a pattern ("dddd, MMMM d"); the pages pass the pattern
    /// through qsTr, so that each language orders day and month its own way.
    Q_INVOKABLE static QString date(const QDateTime &when, const QString &pattern);
    /// An amount as the cart writes it: "$12.34" in English, "12,34 $" in French.
    Q_INVOKABLE static QString money(double amount);
    /// A count as the cart writes it ("1,234"; "1 234" in French).
    Q_INVOKABLE static QString count(double value);
    /// A back-button label: the app's own labels ("Back", "More") in the language shown,
    /// a label from the service (a category name) as sent.
    Q_INVOKABLE static QString backLabel(const QString &label);
};
