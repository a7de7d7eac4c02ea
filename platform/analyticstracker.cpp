// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "analyticstracker.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrlQuery>

namespace {

// Joins two 32-bit draws from the system's random source into 64 bits and writes them as exactly
// 16 lower-case hex digits, the form the collector API takes for _id. Zero padding keeps the
// length fixed: a value of 255 becomes 00000000000000ff.
QString makeVisitorId()
{
    auto *random = QRandomGenerator::system();
    // The first draw is widened before the shift, since shifting a 32-bit value by 32 is
    // undefined.
    const quint64 value = (quint64(random->generate()) << 32) | random->generate();
    return QStringLiteral("%1").arg(value, 16, 16, QLatin1Char('0'));
}

// Appends a name and trims from the front, so a list holds the latest HistorySize names: adding a
// 101st drops the first.
void remember(QStringList &list, const QString &name)
{
    list.append(name);
    while (list.size() > AnalyticsTracker::HistorySize)
        list.removeFirst();
}

} // namespace

AnalyticsTracker::AnalyticsTracker(QObject *parent)
    : QObject(parent)
    , m_visitorId(makeVisitorId())
{
}

AnalyticsTracker::AnalyticsTracker(const QUrl &collector, const QString &site, QObject *parent)
    : AnalyticsTracker(parent)
{
    setCollector(collector, site);
}

void AnalyticsTracker::setCollector(const QUrl &collector, const QString &site)
{
    m_collector = collector;
    m_site = site;
}

bool AnalyticsTracker::isSending() const
{
    return m_collector.isValid() && !m_collector.isEmpty()
        && (m_collector.scheme() == QLatin1String("http")
            || m_collector.scheme() == QLatin1String("https"));
}

// Both patterns must agree. The first wants a slash, a letter and up to 99 further characters; the
// second looks for six digits in a row anywhere. So /Order-12345 passes and /Order-123456 is
// refused.
bool AnalyticsTracker::isAcceptablePageName(const QString &name)
{
    // Path of plain words: no '@' or '.', so no e-mail address; no run of six digits,
    // so no card, phone or customer number.
    static const QRegularExpression shape(QStringLiteral("^/[A-Za-z][A-Za-z0-9_/-]{0,99}$"));
    static const QRegularExpression longNumber(QStringLiteral("[0-9]{6}"));
    return shape.match(name).hasMatch() && !longNumber.match(name).hasMatch();
}

void AnalyticsTracker::clearHistory()
{
    m_pageViews.clear();
    m_sentPageViews.clear();
}

QNetworkAccessManager *AnalyticsTracker::network()
{
    // Created on the first send, so a tracker without a collector never makes one. Being a child
    // of the tracker, it is destroyed with it.
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    return m_network;
}

void AnalyticsTracker::trackPageView(const QString &name)
{
    if (!isAcceptablePageName(name))
        return;
    // Recorded and signalled before the collector is looked at, so listeners and pageViews()
    // behave the same with sending on or off.
    remember(m_pageViews, name);
    Q_EMIT pageViewTracked(name);
    if (!isSending())
        return;

    // Starting from the collector's own query keeps parameters already in its address; setQuery()
    // below would otherwise replace them.
    QUrlQuery query(m_collector);
    query.addQueryItem(QStringLiteral("idsite"), m_site);
    query.addQueryItem(QStringLiteral("rec"), QStringLiteral("1"));
    query.addQueryItem(QStringLiteral("action_name"), name);
    query.addQueryItem(QStringLiteral("url"), m_pageUrlBase + name);
    query.addQueryItem(QStringLiteral("_id"), m_visitorId);
    // A fresh number for each request keeps a cached answer from standing in for a real hit.
    query.addQueryItem(QStringLiteral("rand"),
                       QString::number(QRandomGenerator::global()->generate()));
    query.addQueryItem(QStringLiteral("apiv"), QStringLiteral("1"));
    query.addQueryItem(QStringLiteral("send_image"), QStringLiteral("0"));
    QUrl url = m_collector;
    url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);

    QNetworkRequest request(url);
    // No cookies either way: the visitor id is the only identifier, and it lives one run.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // After 30 seconds without progress the transfer is aborted, which also ends in finished() and
    // so frees the reply.
    request.setTransferTimeout(30000);
    QNetworkReply *reply = network()->get(request);
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    // Noted when the request is handed over, not when it succeeds, so a failed request still
    // counts here.
    remember(m_sentPageViews, name);
}
