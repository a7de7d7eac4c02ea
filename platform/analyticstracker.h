// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>

class QNetworkAccessManager;

/// Reports page views to a collector speaking the Matomo HTTP tracking API
/// (GET <collector>?idsite=..&rec=1&action_name=..&url=..&_id=..&apiv=1&send_image=0).
///
/// Only page names are ever sent, plus a random visitor id made once per run. A page name
/// must look like a path of plain words ("/Welcome", "/ShoppingCart"); anything else
/// (an e-mail address, a long number, spaces) is refused and goes nowhere, so that no name,
/// e-mail address, card number or password can leave the device by mistake.
///
/// Without a collector (empty address) nothing is sent: the tracker only records the names,
/// which makes it the in-memory double for tests and flows as well. Sending is asynchronous
/// and its failures are ignored.
class AnalyticsTracker : public QObject
{
    Q_OBJECT
public:
    /// How many page names pageViews() and sentPageViews() keep (the latest ones).
    static constexpr int HistorySize = 100;

    explicit AnalyticsTracker(QObject *parent = nullptr);
    /// collector: the tracking endpoint (e.g. https://stats.example/matomo.php); site: idsite.
    AnalyticsTracker(const QUrl &collector, const QString &site, QObject *parent = nullptr);

    void setCollector(const QUrl &collector, const QString &site);
    [[nodiscard]] QUrl collector() const { return m_collector; }
    [[nodiscard]] QString site() const { return m_site; }
    /// True when page views go over the network.
    [[nodiscard]] bool isSending() const;
    /// The page address reported with a name is this base followed by the name.
    void setPageUrlBase(const QString &base) { m_pageUrlBase = base; }
    [[nodiscard]] QString visitorId() const { return m_visitorId; }

    /// True for a name that may be reported.
    [[nodiscard]] static bool isAcceptablePageName(const QString &name);

    /// Accepted page names, oldest first, whether or not a collector is configured.
    [[nodiscard]] QStringList pageViews() const { return m_pageViews; }
    /// Page names that were handed to the network for the collector, oldest first.
    [[nodiscard]] QStringList sentPageViews() const { return m_sentPageViews; }
    void clearHistory();

public Q_SLOTS:
    /// Reports one page view; returns at once. Refused names are dropped silently.
    void trackPageView(const QString &name);

Q_SIGNALS:
    /// An accepted page view (also without a collector).
    void pageViewTracked(const QString &name);

private:
    QNetworkAccessManager *network();

    QUrl m_collector;
    QString m_site;
    QString m_pageUrlBase = QStringLiteral("app://zelto-mobile");
    QString m_visitorId;
    QStringList m_pageViews;
    QStringList m_sentPageViews;
    QNetworkAccessManager *m_network = nullptr;
};
