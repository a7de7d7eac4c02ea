// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "deviceinfoview.h"

#include <QtGlobal>

// Collects the device type, screen size and Qt version as texts when the screen is created, then
// announces them together with one signal. The type comes from a case-sensitive search of the
// system description, tested in order, so "Linux" wins over the later words.
QString DeviceInfoView::typeOf(const QString &operatingSystem)
{
    if (operatingSystem.contains(QLatin1String("Linux")))
        return QStringLiteral("Android");
    if (operatingSystem.contains(QLatin1String("iPad")))
        return QStringLiteral("iPad");
    if (operatingSystem.contains(QLatin1String("iPhone")))
        return QStringLiteral("iPhone");
    return tr("Other");
}

void DeviceInfoView::DeviceInfoViewCreated()
{
    // Without an app the texts stay as they were and no signal is sent.
    if (!app())
        return;
    m_type = typeOf(app()->opreatingSys);
    const QSize screen = app()->screenSize();
    m_size = QStringLiteral("%1 x %2").arg(screen.width()).arg(screen.height());
    m_runtimeVersion = QStringLiteral("Qt %1").arg(QLatin1String(qVersion()));
    Q_EMIT infoChanged();
}
