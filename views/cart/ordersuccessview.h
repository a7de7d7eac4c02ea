// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "views/screencontroller.h"

#include <QtQml/qqmlregistration.h>

/// The order confirmation: the last screen of check-out. It changes nothing but the
/// back-button label.
class OrderSuccessView : public ScreenController
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit OrderSuccessView(QObject *parent = nullptr) : ScreenController(parent) { }

    Q_INVOKABLE void OrderSuccessView_creationCompleteHandler();
    /// Shows the cart again, on top of this screen.
    Q_INVOKABLE void viewOrderClick();
    Q_INVOKABLE void customerServiceClick();
};
