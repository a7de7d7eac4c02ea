// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

/// Opens a web address in the system browser or a mail address in the mail client.
/// Only http/https addresses with a host (and no user name or password in them) and
/// mailto addresses are opened; anything else is refused.
class UrlOpener : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    [[nodiscard]] static bool isAllowed(const QUrl &url);
    /// False when the address is refused or the platform could not open it.
    Q_INVOKABLE bool open(const QUrl &url);

protected:
    virtual bool openAllowed(const QUrl &url) = 0;
};

/// The platform's handlers (QDesktopServices).
class DesktopUrlOpener : public UrlOpener
{
    Q_OBJECT
public:
    using UrlOpener::UrlOpener;

protected:
    bool openAllowed(const QUrl &url) override;
};

/// Double for tests and flows: records the addresses it was asked to open (refused ones
/// are not recorded) and opens nothing.
class RecordingUrlOpener : public UrlOpener
{
    Q_OBJECT
public:
    using UrlOpener::UrlOpener;

    [[nodiscard]] QList<QUrl> openedUrls() const { return m_opened; }
    void clear() { m_opened.clear(); }

Q_SIGNALS:
    void opened(const QUrl &url);

protected:
    bool openAllowed(const QUrl &url) override;

private:
    QList<QUrl> m_opened;
};
