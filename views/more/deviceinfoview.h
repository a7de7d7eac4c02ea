// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "views/screencontroller.h"

/// The device type, the screen size in pixels and the runtime's version.
class DeviceInfoView : public ScreenController
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString type READ type NOTIFY infoChanged)
    Q_PROPERTY(QString size READ size NOTIFY infoChanged)
    Q_PROPERTY(QString runtimeVersion READ runtimeVersion NOTIFY infoChanged)
public:
    using ScreenController::ScreenController;

    /// "Android" for a description with "Linux", else "iPad", "iPhone" or "Other".
    [[nodiscard]] static QString typeOf(const QString &operatingSystem);

    [[nodiscard]] QString type() const { return m_type; }
    [[nodiscard]] QString size() const { return m_size; }
    [[nodiscard]] QString runtimeVersion() const { return m_runtimeVersion; }

    Q_INVOKABLE void DeviceInfoViewCreated();

Q_SIGNALS:
    void infoChanged();

private:
    QString m_type;
    QString m_size;
    QString m_runtimeVersion;
};
