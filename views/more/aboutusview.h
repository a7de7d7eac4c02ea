// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "views/screencontroller.h"

/// About the service: the service's text, the app's version and the builder's link.
class AboutUsView : public ScreenController
{
    Q_OBJECT
    QML_ELEMENT
    /// Text of AboutZELTO.
    Q_PROPERTY(QString aboutText READ aboutText NOTIFY aboutTextChanged)
    Q_PROPERTY(QString version READ version NOTIFY aboutTextChanged)
public:
    using ScreenController::ScreenController;

    [[nodiscard]] QString aboutText() const { return m_aboutText; }
    [[nodiscard]] QString version() const { return m_version; }

    SoapClient *aboutServiceZELTO = nullptr;

    Q_INVOKABLE void AboutUsViewCreated();
    void getWebService_result(const QString &result);
    void getError_fault(const SoapFault &fault);
    Q_INVOKABLE void nerraUrlLabel_clickHandler();

Q_SIGNALS:
    void aboutTextChanged();

private:
    QString m_aboutText;
    QString m_version;
};
