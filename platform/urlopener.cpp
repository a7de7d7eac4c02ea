// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "urlopener.h"

#include <QDesktopServices>

// Decides by scheme whether an address may be opened, and passes accepted ones to the subclass's
// openAllowed. Callers enter through open, whose && keeps a refused address from reaching the
// handler.
bool UrlOpener::isAllowed(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty() && url.userInfo().isEmpty();
    if (scheme == QLatin1String("mailto")) {
        // Decoded first, so that a line break written as %0A is found too.
        const QString address = url.path(QUrl::FullyDecoded);
        return address.contains(QLatin1Char('@')) && !address.contains(QLatin1Char('\n'))
            && !address.contains(QLatin1Char('\r'));
    }
    return false;
}

bool UrlOpener::open(const QUrl &url)
{
    return isAllowed(url) && openAllowed(url);
}

bool DesktopUrlOpener::openAllowed(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

bool RecordingUrlOpener::openAllowed(const QUrl &url)
{
    // Stored before the signal, so a slot that reads openedUrls already finds it.
    m_opened.append(url);
    Q_EMIT opened(url);
    return true;
}
