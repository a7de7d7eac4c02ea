// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "views/screencontroller.h"

/// The user agreement before registering: the service's text, agree (on to the quick
/// registration with a fresh customer record) or disagree (back to a sign-in screen).
class UserAgreementView : public ScreenController
{
    Q_OBJECT
    QML_ELEMENT
    /// Text of textArea; empty until the service answers.
    Q_PROPERTY(QString agreementText READ agreementText NOTIFY agreementTextChanged)
public:
    using ScreenController::ScreenController;

    [[nodiscard]] QString agreementText() const { return m_agreementText; }

    SoapClient *getLegalServiceZELTO = nullptr;

    Q_INVOKABLE void UserAgreementView_CreationComplete();
    void getWebService_result(const QString &result);
    void getError_fault(const SoapFault &fault);
    Q_INVOKABLE void agreeBtnClick();
    Q_INVOKABLE void disagreeBtnClick();

Q_SIGNALS:
    void agreementTextChanged();

private:
    QString m_agreementText;
};
