// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "app/settings.h"
#include "views/screencontroller.h"

/// The regional office of the customer's delivery area, from the settings' office table.
class CustomerServiceView : public ScreenController
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name NOTIFY officeChanged)
    Q_PROPERTY(QString address READ address NOTIFY officeChanged)
    Q_PROPERTY(QString city READ city NOTIFY officeChanged)
    Q_PROPERTY(QString phone READ phone NOTIFY officeChanged)
    Q_PROPERTY(QString fax READ fax NOTIFY officeChanged)
    /// The toll-free line, or the e-mail line when the office has no toll-free number.
    Q_PROPERTY(QString tollFree READ tollFree NOTIFY officeChanged)
    /// The e-mail line below the toll-free one; empty when it moved up.
    Q_PROPERTY(QString email READ email NOTIFY officeChanged)
public:
    using ScreenController::ScreenController;

    [[nodiscard]] QString name() const { return m_office.name; }
    [[nodiscard]] QString address() const { return m_office.street; }
    [[nodiscard]] QString city() const { return m_office.city; }
    [[nodiscard]] QString phone() const { return shownLine(m_office.phone); }
    [[nodiscard]] QString fax() const { return shownLine(m_office.fax); }
    /// A line of the office table with its caption ("Phone: ") in the language shown.
    [[nodiscard]] static QString shownLine(const QString &line);
    [[nodiscard]] QString tollFree() const;
    [[nodiscard]] QString email() const;

    Q_INVOKABLE void CustomerServicePageComplete();

Q_SIGNALS:
    void officeChanged();

private:
    RegionalOffice m_office;
};
