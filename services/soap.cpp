// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "soap.h"

#include "soapenvelope.h"
#include "wsdl.h"

#include "platform/answercache.h"

#include <QDataStream>
#include <QFile>
#include <QIODevice>
#include <QMetaMethod>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QSet>
#include <QSslError>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Accepts only absolute http and https addresses that name a host, so a relative reference, a file
// path or an empty QUrl is turned away. The WSDL address, its imports, redirect targets and the
// service address all pass through this check. QUrl keeps schemes in lower case, so the plain
// comparison also matches an address typed as HTTPS.
bool isWebUrl(const QUrl &url)
{
    return url.isValid() && !url.host().isEmpty()
        && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

/// What one HTTP exchange produced: the body (complete or not) and what went wrong.
struct Transfer
{
    // Shared by the reply handlers of watchReply(), which fill it, and the handler that runs at
    // the end. It is emptied when the cap is passed, so an oversized answer does not hold its
    // memory until the fault is reported.
    QByteArray body;
    qint64 maxBytes = 0;
    // Set before the reply is aborted, since abort() emits finished() and the end handler needs to
    // know why the exchange stopped.
    bool tooLarge = false;
    bool redirectRefused = false;
    QUrl refusedRedirect;
    QStringList sslErrors;
};

/// The fault for a reply that ended with a transport error, or a null fault when the
/// exchange reached an HTTP answer whose body is worth reading.
SoapFault transportFault(QNetworkReply *reply, const Transfer &t)
{
    SoapFault f;
    // Stays 0 when no HTTP status line arrived. The code below, and isUnreachable() for timeouts,
    // rely on 0 meaning that the server gave no HTTP answer.
    f.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString host = reply->url().host();
    // The two aborts made by watchReply() are looked at before reply->error(). Qt reports them as
    // a cancelled operation, which would end in the default case below as Connection and make a
    // server that did answer look unreachable.
    if (t.tooLarge) {
        f.kind = SoapFault::TooLarge;
        f.reason = QStringLiteral("The answer of %1 is larger than the limit of %2 bytes.").arg(host).arg(t.maxBytes);
        return f;
    }
    if (t.redirectRefused) {
        f.kind = SoapFault::Address;
        f.reason = QStringLiteral("The server redirected to an address that is not followed (%1).")
                       .arg(t.refusedRedirect.toDisplayString().left(200));
        return f;
    }
    const QNetworkReply::NetworkError e = reply->error();
    if (e == QNetworkReply::NoError)
        return f;
    // HTTP error statuses (content and server errors) carry a body: a SOAP fault maybe.
    // 400, the status of sender faults, comes as a protocol error.
    const int code = int(e);
    // These are the numeric ranges of QNetworkReply's content errors (201 to 299) and server
    // errors (401 to 499), not HTTP statuses. HTTP 404, for example, arrives as
    // ContentNotFoundError, which is 203, and HTTP 500 as InternalServerError, which is 401.
    if ((code >= 201 && code <= 299) || (code >= 401 && code <= 499)
        || e == QNetworkReply::ProtocolInvalidOperationError) {
        // The status decides whether there is an answer to read. ContentReSendError also lies in
        // the content range but comes without a status when the connection closed early, so it
        // goes on to the switch and is reported as Reset.
        if (f.httpStatus > 0)
            return f;
    }
    switch (e) {
    case QNetworkReply::ConnectionRefusedError:
        f.kind = SoapFault::Refused;
        f.reason = QStringLiteral("The connection to %1 was refused.").arg(host);
        break;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ContentReSendError: // closed before an answer; a POST is not sent again
        f.kind = SoapFault::Reset;
        f.reason = f.httpStatus > 0
            ? QStringLiteral("The connection to %1 was closed before the answer was complete.").arg(host)
            : QStringLiteral("The connection to %1 was closed by the server.").arg(host);
        break;
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::InsecureRedirectError:
        f.kind = SoapFault::Tls;
        f.reason = t.sslErrors.isEmpty()
            ? QStringLiteral("The secure connection to %1 failed: %2").arg(host, reply->errorString())
            : QStringLiteral("The certificate of %1 is not trusted: %2").arg(host, t.sslErrors.join(QStringLiteral("; ")));
        break;
    case QNetworkReply::ProtocolFailure:
        f.kind = SoapFault::Malformed;
        f.reason = QStringLiteral("The answer of %1 is not valid HTTP.").arg(host);
        break;
    case QNetworkReply::ProtocolUnknownError:
        f.kind = SoapFault::Address;
        f.reason = QStringLiteral("Only http and https addresses are used.");
        break;
    default:
        // Certificate errors gathered during the handshake decide the kind even when Qt ends the
        // reply with a more general error. The difference matters to callers: Connection counts as
        // unreachable and may be answered from the cache, Tls does not.
        f.kind = t.sslErrors.isEmpty() ? SoapFault::Connection : SoapFault::Tls;
        f.reason = QStringLiteral("No connection to %1: %2").arg(host, reply->errorString());
        break;
    }
    return f;
}

/// True when a reply's request certainly never reached the server: no connection, or
/// a TLS handshake that failed before anything of the request was sent.
bool sentNothing(QNetworkReply *reply)
{
    // A status means that the server read at least part of the request, whatever error followed
    // it.
    if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() > 0)
        return false;
    switch (reply->error()) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProtocolUnknownError:
        return true;
    // Any other error leaves open whether the request was delivered, so it counts as possibly
    // sent. A new case belongs above only if the error rules out that a single byte of the request
    // went out.
    default:
        return false;
    }
}

/// Appends what the reply holds, up to one byte past the cap. Only what is there is asked
/// for: QIODevice::read(n) allocates n bytes first, and a buffer of the cap's size for
/// every answer leaves the heap that large.
void takeAvailable(QNetworkReply *reply, Transfer &t)
{
    // The one byte past the cap is what tells an answer of exactly maxBytes from a longer one.
    // With a cap of 10 and 8 bytes held, room is 3: a longer answer brings the body to 11, which
    // the callers see as too large, while one that ends at 10 passes. Once 11 bytes are held, room
    // is 0 and nothing more is read.
    const qint64 room = t.maxBytes + 1 - t.body.size();
    const qint64 wanted = std::min(room, reply->bytesAvailable());
    if (wanted > 0)
        t.body += reply->read(wanted);
}

/// Starts reading a reply into `t` with the size cap; `done` runs once when it ends.
void watchReply(QNetworkReply *reply, const std::shared_ptr<Transfer> &t, QObject *context,
                std::function<void(QNetworkReply *)> done)
{
    // Refuses an answer by its declared length before its body is read. A chunked answer declares
    // none, so the readyRead handler below counts the bytes as well. These handlers have the reply
    // itself as context and end with it.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, t] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > t->maxBytes && !t->tooLarge) {
            t->tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, t] {
        if (t->tooLarge)
            return;
        takeAvailable(reply, *t);
        if (t->body.size() > t->maxBytes) {
            // The flag and the cleared body come before abort(), because finished() runs inside
            // that call and hands the transfer to the end handler.
            t->tooLarge = true;
            t->body.clear();
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::sslErrors, reply, [t](const QList<QSslError> &errors) {
        // Never ignored: the handshake fails and the reasons go into the fault.
        for (const QSslError &e : errors)
            t->sslErrors << e.errorString();
    });
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, t](const QUrl &url) {
        // A redirect from https to http is refused even though both are web addresses. Under the
        // user-verified policy set in makeRequest() Qt waits for redirectAllowed(), so leaving out
        // both the signal and the abort would leave the reply hanging.
        const bool downgrade = reply->url().scheme() == QLatin1String("https") && url.scheme() != QLatin1String("https");
        if (isWebUrl(url) && !downgrade) {
            Q_EMIT reply->redirectAllowed();
        } else {
            t->redirectRefused = true;
            t->refusedRedirect = url;
            reply->abort();
        }
    });
    // Tied to the context and not to the reply: when the context is destroyed first, the end
    // handler, which usually captures it, is not run.
    QObject::connect(reply, &QNetworkReply::finished, context, [reply, t, done = std::move(done)] {
        // Picks up bytes that arrived since the last readyRead. An aborted reply is already closed
        // and cannot be read, and the cap is checked again because these last bytes may pass it.
        if (!t->tooLarge && reply->isOpen()) {
            takeAvailable(reply, *t);
            if (t->body.size() > t->maxBytes) {
                t->tooLarge = true;
                t->body.clear();
            }
        }
        done(reply);
        // Deleted later and not at once, since this code still runs inside a signal of the reply.
        // The end handler may use the reply while it runs but must not keep it.
        reply->deleteLater();
    });
}

/// A request body that can be read once only. QNetworkAccessManager re-sends a request
/// whose connection closed before any byte of an answer, POSTs included (Qt 6.4 has no
/// attribute against it); for that it must reset the body, which this one refuses, so
/// the exchange fails (ContentReSendError) instead of reaching the service twice.
class OneShotBody : public QIODevice
{
public:
    // Opened here because QNetworkAccessManager::post() needs a device that is already open for
    // reading.
    OneShotBody(QByteArray data, QObject *parent) : QIODevice(parent), m_data(std::move(data)) { open(ReadOnly); }
    [[nodiscard]] bool isSequential() const override { return true; }
    // Adds the bytes QIODevice has already buffered to those not yet handed out, as the base class
    // asks of sequential devices.
    [[nodiscard]] qint64 bytesAvailable() const override { return m_data.size() - m_pos + QIODevice::bytesAvailable(); }
    bool reset() override { return false; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // Limited to what is left, so the copy stays within m_data and m_pos never passes its
        // size. At the end n is 0 and nothing is copied.
        const qint64 n = std::min(maxSize, qint64(m_data.size()) - m_pos);
        std::memcpy(data, m_data.constData() + m_pos, size_t(n));
        m_pos += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_pos = 0;
};

// Settings shared by the WSDL fetches and the POST; post() then replaces the redirect policy with
// the manual one. The user-verified policy is what makes Qt ask through redirected(), where
// watchReply() decides about each hop.
QNetworkRequest makeRequest(const QUrl &url, const QSslConfiguration &ssl)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setTransferTimeout(0); // the session's deadline limits the whole exchange
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("ZeltoMobile"));
    if (url.scheme() == QLatin1String("https"))
        request.setSslConfiguration(ssl);
    return request;
}

} // namespace

// Decides in SoapCall::fail() whether serviceUnreachable() is emitted and a kept answer may stand
// in. A timeout counts only while no HTTP status had come: one that strikes after a 200 header, in
// the middle of the body, does not. Reset and Tls are left out as well, since there something did
// respond.
bool SoapFault::isUnreachable() const
{
    return kind == Refused || kind == Connection || (kind == Timeout && httpStatus == 0);
}

// Gives the enumerator's own name. There is no default case, so a compiler that checks switches
// over enums can point out a kind added without a name here; a value outside the enum gives an
// empty string.
QString SoapFault::kindName(Kind kind)
{
    switch (kind) {
    case None: return QStringLiteral("None");
    case Connection: return QStringLiteral("Connection");
    case Refused: return QStringLiteral("Refused");
    case Reset: return QStringLiteral("Reset");
    case Tls: return QStringLiteral("Tls");
    case HttpStatus: return QStringLiteral("HttpStatus");
    case Fault: return QStringLiteral("Fault");
    case Wsdl: return QStringLiteral("Wsdl");
    case NoOperation: return QStringLiteral("NoOperation");
    case Arguments: return QStringLiteral("Arguments");
    case NotSoap: return QStringLiteral("NotSoap");
    case Malformed: return QStringLiteral("Malformed");
    case TooLarge: return QStringLiteral("TooLarge");
    case Dtd: return QStringLiteral("Dtd");
    case TooDeep: return QStringLiteral("TooDeep");
    case Address: return QStringLiteral("Address");
    case Timeout: return QStringLiteral("Timeout");
    }
    return {};
}

// --- SoapSession ---------------------------------------------------------------------

struct SoapSession::Pending
{
    // One caller waiting for a load in progress. The context is a QPointer, so a caller destroyed
    // before the document arrives is skipped and its callback is not run.
    struct Waiter
    {
        QPointer<QObject> context;
        WsdlCallback callback;
    };
    QList<Waiter> waiters;
};

SoapSession::SoapSession(QObject *parent)
    : QObject(parent), m_nam(new QNetworkAccessManager(this))
{
    // Needed for SoapFault to travel as a signal argument through queued connections and QVariant.
    qRegisterMetaType<SoapFault>();
    m_nam->setTransferTimeout(0);
}

// Built on first use and then kept, so changes to Qt's default configuration after that are not
// seen. setExtraCaCertificates() replaces the kept value, and requests made afterwards use the new
// one.
QSslConfiguration SoapSession::sslConfiguration() const
{
    if (!m_ssl) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
        m_ssl = ssl;
    }
    return *m_ssl;
}

SoapSession::~SoapSession()
{
    // Calls first (they abort their requests), then the network access with the WSDL
    // fetches still running, while the cache and the waiting lists still exist.
    qDeleteAll(findChildren<SoapCall *>(QString(), Qt::FindDirectChildrenOnly));
    delete m_nam;
    m_nam = nullptr;
}

// Builds the new configuration aside and stores it only at the end. On an unreadable file or one
// without certificates it returns false and the previous setting stays in force. An empty path
// goes back to the system authorities alone. The error pointer may be null.
bool SoapSession::setExtraCaCertificates(const QString &pemFile, QString *error)
{
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (pemFile.isEmpty()) {
        m_extraCas.clear();
        m_ssl = ssl;
        return true;
    }
    QFile file(pemFile);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Cannot read %1: %2").arg(pemFile, file.errorString());
        return false;
    }
    const QList<QSslCertificate> certs = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
    if (certs.isEmpty()) {
        if (error)
            *error = QStringLiteral("%1 holds no PEM certificate.").arg(pemFile);
        return false;
    }
    // setCaCertificates replaces the on-demand system store, so the system
    // authorities are listed explicitly alongside the extra ones.
    ssl.setCaCertificates(QSslConfiguration::systemCaCertificates() + certs);
    m_extraCas = certs;
    m_ssl = ssl;
    return true;
}

// Drops finished documents only. A load still running stays in m_pending and enters its document
// into the cache when it ends. Calls that already hold a document keep it alive through their
// shared pointer.
void SoapSession::clearWsdlCache()
{
    m_wsdlCache.clear();
}

namespace {

/// One WSDL load: the document at the WSDL address and every document it imports or
/// includes, each fetched once; complete only when all of them arrived.
struct WsdlLoad
{
    QNetworkAccessManager *nam = nullptr;
    QSslConfiguration ssl;
    qint64 maxBytes = 0;
    QString address;
    // Taken from the address first asked for. When set, every import at every depth must be https
    // too.
    bool https = false;
    QByteArray rootData;
    QList<WsdlImported> imported; ///< in the order the references were found
    QList<QUrl> importUrls;
    QSet<QString> seen; ///< documents asked for (cycles and repeats end here)
    // Requests started and not yet ended. It rises in fetchWsdlDocument() and falls when a reply
    // ends; at 0, after the new references are queued, the set is complete.
    int outstanding = 0;
    // Set once by endLoad(). Replies and timers that end afterwards see it and do nothing, so
    // `done` runs a single time.
    bool ended = false;
    QList<QPointer<QNetworkReply>> replies;
    QPointer<QTimer> deadline;
    std::function<void(std::shared_ptr<const WsdlDocument>, const SoapFault &)> done;
    std::function<void()> answered; ///< an HTTP answer came, whatever it was
};

// Number text for messages, without needless decimals: 30000 gives 30 and 2500 gives 2.5.
QString seconds(int ms)
{
    return QString::number(ms / 1000.0);
}

// Makes different spellings of one document compare equal: /a/../b.xsd#types and /b.xsd on the
// same host give the same key. The query stays part of the key, because it can select another
// document.
QString documentKey(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveFragment | QUrl::NormalizePathSegments).toString(QUrl::FullyEncoded);
}

// The single way out of a load, for success, failure and timeout alike; doc is null on failure.
// The flag is set before the aborts because each abort runs that reply's end handler at once,
// which must find the load ended. The list is moved out first, so the loop does not depend on
// load->replies staying unchanged. Deleting the timer also releases the reference to the load that
// its lambda holds.
void endLoad(const std::shared_ptr<WsdlLoad> &load, std::shared_ptr<const WsdlDocument> doc, const SoapFault &fault)
{
    if (load->ended)
        return;
    load->ended = true;
    if (load->deadline)
        load->deadline->deleteLater();
    // The other imports are of no use any more.
    const QList<QPointer<QNetworkReply>> replies = std::exchange(load->replies, {});
    for (const QPointer<QNetworkReply> &r : replies) {
        if (r && r->isRunning())
            r->abort();
    }
    load->done(std::move(doc), fault);
}

// The kind is Wsdl whatever stopped the import, so such a failure does not count as unreachable.
// The shown address is cut to 200 characters, since it comes from a fetched document.
SoapFault importFault(const QUrl &url, const QString &why)
{
    SoapFault f;
    f.kind = SoapFault::Wsdl;
    f.reason = QStringLiteral("The document %1 that the WSDL document imports %2")
                   .arg(url.toDisplayString().left(200), why);
    return f;
}

/// Fetches one document of `load`: the WSDL document itself (`slot` -1) or an import,
/// then the documents it refers to.
void fetchWsdlDocument(const std::shared_ptr<WsdlLoad> &load, QObject *context, qsizetype slot, const QUrl &url,
                       int depth)
{
    auto transfer = std::make_shared<Transfer>();
    transfer->maxBytes = load->maxBytes;
    ++load->outstanding;
    QNetworkReply *reply = load->nam->get(makeRequest(url, load->ssl));
    load->replies.append(reply);
    watchReply(reply, transfer, context, [load, context, slot, url, depth, transfer](QNetworkReply *r) {
        if (load->ended)
            return;
        --load->outstanding;
        const bool root = slot < 0;
        SoapFault fault = transportFault(r, *transfer);
        const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Announced before the status is judged: even a 404 shows that the service can be reached.
        if (status > 0 && load->answered)
            load->answered();
        if (!fault.isNull()) {
            if (root) {
                fault.reason = QStringLiteral("The WSDL document could not be fetched. ") + fault.reason;
            } else {
                const SoapFault f = importFault(url, QStringLiteral("could not be fetched: ") + fault.reason);
                // Only kind and reason are replaced, so the HTTP status found by transportFault()
                // is kept. A refused connection for the WSDL document itself stays Refused and may
                // lead to a kept answer; the same failure for an import becomes Wsdl and does not.
                fault.kind = f.kind;
                fault.reason = f.reason;
            }
            endLoad(load, nullptr, fault);
            return;
        }
        if (status < 200 || status > 299) {
            if (root) {
                fault.kind = SoapFault::Wsdl;
                fault.reason = QStringLiteral("The WSDL document at %1 could not be read (HTTP status %2).")
                                   .arg(load->address.left(200))
                                   .arg(status);
            } else {
                fault = importFault(url, QStringLiteral("could not be read (HTTP status %1).").arg(status));
            }
            fault.httpStatus = status;
            endLoad(load, nullptr, fault);
            return;
        }
        WsdlDocument::Error error = WsdlDocument::Error::None;
        QString text;
        // The reply's own address is passed, not the one asked for: after a redirect the two
        // differ, and relative references belong to the place the document really came from.
        const auto refs = WsdlDocument::references(transfer->body, r->url(), root, &error, &text);
        if (!refs) {
            if (root) {
                fault.kind = error == WsdlDocument::Error::Dtd ? SoapFault::Dtd
                    : error == WsdlDocument::Error::TooDeep   ? SoapFault::TooDeep
                                                              : SoapFault::Wsdl;
                fault.reason = text;
            } else {
                fault = importFault(url, QStringLiteral("is refused: ") + text);
            }
            fault.httpStatus = status;
            endLoad(load, nullptr, fault);
            return;
        }
        // The body is moved only now, after references() has read it. Imports are addressed by
        // slot and not by pointer, as the list can grow and move its elements while other replies
        // are still under way.
        if (root)
            load->rootData = std::move(transfer->body);
        else
            load->imported[slot].data = std::move(transfer->body);

        for (const WsdlReference &ref : *refs) {
            // Never from an https document to a plain http one.
            if (!isWebUrl(ref.url) || (load->https && ref.url.scheme() != QLatin1String("https"))) {
                endLoad(load, nullptr,
                        importFault(ref.url, load->https ? QStringLiteral("is not fetched: only https addresses are "
                                                                          "used for the imports of an https document.")
                                                         : QStringLiteral("is not fetched: only http and https "
                                                                          "addresses are used.")));
                return;
            }
            const QString key = documentKey(ref.url);
            if (load->seen.contains(key))
                continue;
            // Marked when it is asked for and not when it arrives, so two documents that import
            // each other, or share a third, cause one fetch each.
            load->seen.insert(key);
            // The WSDL document has depth 0 and its direct imports depth 1, so an import at
            // exactly MaxImportDepth is still fetched.
            if (depth + 1 > WsdlDocument::MaxImportDepth) {
                endLoad(load, nullptr,
                        importFault(ref.url, QStringLiteral("is not fetched: imports are nested more than %1 deep.")
                                                 .arg(WsdlDocument::MaxImportDepth)));
                return;
            }
            if (load->imported.size() >= WsdlDocument::MaxImports) {
                endLoad(load, nullptr,
                        importFault(ref.url, QStringLiteral("is not fetched: a WSDL document imports at most %1 "
                                                            "documents.")
                                                 .arg(WsdlDocument::MaxImports)));
                return;
            }
            // The place is reserved before the fetch starts, which fixes the order of the imports
            // by reference and not by arrival. The index handed on is that of the entry just
            // added.
            load->imported.append({ {}, ref.includeNamespace });
            load->importUrls.append(ref.url);
            fetchWsdlDocument(load, context, load->imported.size() - 1, ref.url, depth + 1);
        }
        // The last document to arrive does the parsing. With a root that has two imports the count
        // goes from 1 to 0, then to 2 in the loop above, to 1 after the first import, which
        // returns here, and to 0 after the second, which goes on.
        if (load->outstanding > 0)
            return;

        auto parsed = WsdlDocument::parse(load->rootData, load->imported, &error, &text);
        if (!parsed) {
            fault.kind = error == WsdlDocument::Error::Dtd ? SoapFault::Dtd
                : error == WsdlDocument::Error::TooDeep   ? SoapFault::TooDeep
                                                          : SoapFault::Wsdl;
            fault.httpStatus = status;
            fault.reason = text;
            endLoad(load, nullptr, fault);
            return;
        }
        endLoad(load, std::make_shared<const WsdlDocument>(std::move(*parsed)), {});
    });
}

} // namespace

// Serves from the cache, joins a running load or starts a new one, with the exact address text as
// key. Cached documents and refused addresses are reported through a zero timer and not from
// inside this function. SoapClient::call() depends on that: it starts the call before its caller
// has had a chance to connect to the signals.
void SoapSession::wsdl(const QString &address, QObject *context, WsdlCallback callback)
{
    if (auto it = m_wsdlCache.constFind(address); it != m_wsdlCache.constEnd()) {
        std::shared_ptr<const WsdlDocument> doc = *it;
        QTimer::singleShot(0, context, [doc, callback = std::move(callback)] { callback(doc, {}); });
        return;
    }
    // A later caller joins the running load and shares its deadline, which is not extended for it.
    if (auto it = m_pending.find(address); it != m_pending.end()) {
        (*it)->waiters.append({ context, std::move(callback) });
        return;
    }
    const QUrl url(address);
    if (!isWebUrl(url)) {
        SoapFault f;
        f.kind = SoapFault::Address;
        f.reason = QStringLiteral("The WSDL address is not an http or https address: %1").arg(address.left(200));
        QTimer::singleShot(0, context, [f, callback = std::move(callback)] { callback(nullptr, f); });
        return;
    }
    auto pending = std::make_shared<Pending>();
    pending->waiters.append({ context, std::move(callback) });
    m_pending.insert(address, pending);
    ++m_wsdlFetches;

    auto load = std::make_shared<WsdlLoad>();
    load->nam = m_nam;
    load->ssl = sslConfiguration();
    load->maxBytes = m_maxBytes;
    load->address = address;
    load->https = url.scheme() == QLatin1String("https");
    // The root counts as seen, so an import that points back to it is not fetched again.
    load->seen.insert(documentKey(url));
    // One limit for the document and all its imports: a load never stays pending.
    const int limit = m_callTimeoutMs;
    load->deadline = new QTimer(this);
    load->deadline->setSingleShot(true);
    // The limit is captured by value, so the message names the time that really applied even if
    // the session's timeout is changed meanwhile.
    connect(load->deadline, &QTimer::timeout, this, [load, limit] {
        SoapFault f;
        f.kind = SoapFault::Timeout;
        f.reason = QStringLiteral("The WSDL document at %1 did not arrive within %2 seconds.")
                       .arg(load->address.left(200), seconds(limit));
        endLoad(load, nullptr, f);
    });
    load->deadline->start(limit);
    load->answered = [this] { Q_EMIT serviceAnswered(); };
    // The entry is cached only once the document and all its imports are in.
    load->done = [this, address](std::shared_ptr<const WsdlDocument> doc, const SoapFault &fault) {
        // The entry leaves m_pending before any callback runs. A callback may ask for the same
        // address again: it then finds the cache, or after a failure starts a new load, instead of
        // adding to the list being walked. Failures are not cached.
        std::shared_ptr<Pending> p = m_pending.take(address);
        if (doc)
            m_wsdlCache.insert(address, doc);
        if (!p)
            return;
        for (const Pending::Waiter &w : p->waiters) {
            // Checked for each waiter in turn, since an earlier callback may have destroyed the
            // context of a later one.
            if (w.context)
                w.callback(doc, fault);
        }
    };
    fetchWsdlDocument(load, this, -1, url, 0);
}

// --- SoapClient ----------------------------------------------------------------------

SoapClient::SoapClient(SoapSession *session, AddressFn wsdlAddress, QObject *parent)
    : QObject(parent), m_session(session), m_address(std::move(wsdlAddress))
{
}

SoapClient::SoapClient(SoapSession *session, const QString &wsdlAddress, QObject *parent)
    : SoapClient(session, [wsdlAddress] { return wsdlAddress; }, parent)
{
}

// Returns a call that is already started but has not reported yet; the caller connects to its
// signals before returning to the event loop. The call deletes itself after reporting, so the
// pointer must not be kept beyond that.
SoapCall *SoapClient::call(const QString &operation, const QVariantList &args, Post post)
{
    const bool toWsdl = post == Post::Default ? m_postToWsdl : post == Post::ToWsdlAddress;
    auto *c = new SoapCall(m_session, operation, args, currentWsdlAddress(), toWsdl);
    c->start();
    return c;
}

// Like call(), but a successful answer is stored and may be served when the service is
// unreachable. The key is made from keyArgs and not from args, so calls that differ only in
// arguments left out of keyArgs share one stored answer. Without a cache or a scope the key stays
// empty and this behaves as call().
SoapCall *SoapClient::callKept(const QString &operation, const QVariantList &args, Post post,
                               const QVariantList &keyArgs)
{
    const bool toWsdl = post == Post::Default ? m_postToWsdl : post == Post::ToWsdlAddress;
    // Read once, so the request and the key are sure to name the same address.
    const QString address = currentWsdlAddress();
    auto *c = new SoapCall(m_session, operation, args, address, toWsdl);
    if (m_session && m_session->answerCache() && !m_session->answerScope().isEmpty()) {
        // Length-prefixed texts: no two different keys write the same bytes.
        QByteArray key;
        QDataStream out(&key, QIODevice::WriteOnly);
        out << QStringLiteral("answer/1") << m_session->answerScope() << address << operation
            << qint32(keyArgs.size());
        // The type name is part of the key, so the number 1 and the text "1" are stored apart.
        for (const QVariant &arg : keyArgs)
            out << QString::fromLatin1(arg.typeName()) << arg.toString();
        c->m_keepKey = key;
        c->m_keepScope = m_session->answerScope();
    }
    c->start();
    return c;
}

// --- SoapCall ------------------------------------------------------------------------

SoapCall::SoapCall(SoapSession *session, QString operation, QVariantList args, QString wsdlAddress, bool postToWsdl)
    : QObject(session), m_session(session), m_operation(std::move(operation)), m_args(std::move(args)),
      m_wsdlAddress(std::move(wsdlAddress)), m_postToWsdl(postToWsdl)
{
}

// Disconnected before the abort, because abort() emits finished() and its handler would otherwise
// run on a call that is being destroyed.
SoapCall::~SoapCall()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

// One deadline spans the WSDL load, the POST and its redirects. Even without a session the failure
// is reported from the event loop, so the caller can still connect first.
void SoapCall::start()
{
    if (!m_session) {
        QTimer::singleShot(0, this, [this] {
            SoapFault f;
            f.kind = SoapFault::Connection;
            f.reason = QStringLiteral("The call of %1 has no SOAP session.").arg(m_operation);
            fail(f);
        });
        return;
    }
    // From here to the answer, the WSDL load included.
    m_deadline = new QTimer(this);
    m_deadline->setSingleShot(true);
    connect(m_deadline, &QTimer::timeout, this, &SoapCall::timeOut);
    m_deadline->start(m_session->callTimeoutMs());
    m_session->wsdl(m_wsdlAddress, this, [this](std::shared_ptr<const WsdlDocument> wsdl, const SoapFault &fault) {
        onWsdl(std::move(wsdl), fault);
    });
}

void SoapCall::onWsdl(std::shared_ptr<const WsdlDocument> wsdl, const SoapFault &fault)
{
    if (m_done)
        return; // timed out while the WSDL document was on its way
    if (!wsdl) {
        fail(fault);
        return;
    }
    const WsdlOperation *op = wsdl->operation(m_operation);
    if (!op) {
        SoapFault f;
        f.kind = SoapFault::NoOperation;
        f.reason = QStringLiteral("The WSDL document at %1 has no operation %2.").arg(m_wsdlAddress.left(200), m_operation);
        fail(f);
        return;
    }
    // Checked before anything is sent, because the envelope pairs arguments with the operation's
    // parts.
    if (op->parts.size() != m_args.size()) {
        SoapFault f;
        f.kind = SoapFault::Arguments;
        f.reason = QStringLiteral("The operation %1 takes %2 arguments, not %3.")
                       .arg(m_operation)
                       .arg(op->parts.size())
                       .arg(m_args.size());
        fail(f);
        return;
    }
    const QUrl wsdlUrl(m_wsdlAddress);
    // A relative service address is resolved against the WSDL address, and an absolute one is
    // taken as it stands. An empty one would resolve to the WSDL address itself and look valid,
    // which is why the next condition tests for it separately.
    m_target = m_postToWsdl ? wsdlUrl : wsdlUrl.resolved(QUrl(wsdl->soapAddress));
    if (!isWebUrl(m_target) || (!m_postToWsdl && wsdl->soapAddress.isEmpty())) {
        SoapFault f;
        f.kind = SoapFault::Address;
        f.reason = QStringLiteral("The service address of %1 is not an http or https address: %2")
                       .arg(m_operation, wsdl->soapAddress.left(200));
        fail(f);
        return;
    }
    // What an https service is sent (passwords, card details) never goes out in the clear,
    // whatever address its WSDL document declares.
    if (wsdlUrl.scheme() == QLatin1String("https") && m_target.scheme() != QLatin1String("https")) {
        SoapFault f;
        f.kind = SoapFault::Address;
        f.reason = QStringLiteral("The call of %1 is not sent: its WSDL document came over https but declares the "
                                  "unencrypted service address %2.")
                       .arg(m_operation, m_target.toDisplayString().left(200));
        fail(f);
        return;
    }

    m_contentType = SoapEnvelope::contentType(wsdl->version, op->soapAction);
    // SOAP 1.1 carries the action in a header of its own, in quotes; inner quotes are removed so
    // they cannot end the value early. An operation without an action gives a pair of quotes,
    // which is not empty, so post() still sends the header. For other versions the action is only
    // handed to contentType().
    if (wsdl->version == WsdlDocument::SoapVersion::Soap11)
        m_soapAction = '"' + op->soapAction.toUtf8().replace('"', "") + '"';
    m_envelope = SoapEnvelope::buildRequest(*wsdl, *op, m_args);
    post(0);
}

// Sends the stored envelope to m_target, once for the first attempt and again for each followed
// redirect, with `redirects` counting the hops so far. Each attempt gets its own body device,
// since a OneShotBody can be read once.
void SoapCall::post(int redirects)
{
    QNetworkRequest request = makeRequest(m_target, m_session->sslConfiguration());
    request.setHeader(QNetworkRequest::ContentTypeHeader, m_contentType);
    if (!m_soapAction.isEmpty())
        request.setRawHeader("SOAPAction", m_soapAction);
    // A 307 or 308 is followed below with a body of its own (this one cannot be re-read).
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // A sequential device has no size Qt could ask for, and unbuffered upload from one needs the
    // length stated up front.
    request.setHeader(QNetworkRequest::ContentLengthHeader, m_envelope.size());
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true); // else it is copied and resettable
    auto transfer = std::make_shared<Transfer>();
    transfer->maxBytes = m_session->maxResponseBytes();
    auto *body = new OneShotBody(m_envelope, this);
    m_reply = m_session->networkAccessManager()->post(request, body);
    // The body belongs to the call until the reply exists, then to the reply, so it lives as long
    // as something may read from it.
    body->setParent(m_reply); // read until the reply ends
    watchReply(m_reply, transfer, this, [this, transfer, redirects](QNetworkReply *r) {
        // The reply has ended and will be deleted, so neither timeOut() nor the destructor may
        // touch it. A redirect sets the member again through post().
        m_reply = nullptr;
        // Every fault from here on: the request may have reached the service unless the
        // connection never carried it.
        const bool maybeDelivered = !sentNothing(r);
        if (m_session && r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() > 0)
            Q_EMIT m_session->serviceAnswered();
        const auto failPosted = [this, maybeDelivered](SoapFault f) {
            f.maybeDelivered = maybeDelivered;
            fail(std::move(f));
        };
        SoapFault f = transportFault(r, *transfer);
        if (!f.isNull()) {
            failPosted(f);
            return;
        }
        const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status == 307 || status == 308) {
            // The service did not take the call and names where to post it instead.
            const QUrl next = r->url().resolved(r->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl());
            const bool downgrade = r->url().scheme() == QLatin1String("https") && next.scheme() != QLatin1String("https");
            // With a limit of n this allows n further posts after the first one. Statuses 307 and
            // 308 keep the method and the body; other redirect statuses are not followed and go on
            // to the answer handling below.
            if (redirects < MaxPostRedirects && isWebUrl(next) && !downgrade) {
                m_target = next;
                post(redirects + 1);
                return;
            }
            SoapFault a;
            a.kind = SoapFault::Address;
            a.httpStatus = status;
            a.reason = QStringLiteral("The server redirected to an address that is not followed (%1).")
                           .arg(next.toDisplayString().left(200));
            failPosted(a);
            return;
        }
        // The order below settles overlapping cases. A SOAP fault wins over the status, so a 500
        // with a fault in its body gives the service's own reason. A 503 with an ordinary error
        // page is reported by its status, not by the parse problem. What remains is a 2xx answer
        // whose body could not be used, reported with the parser's fault.
        SoapEnvelope::Response response = SoapEnvelope::parseResponse(transfer->body, status);
        const bool httpOk = status >= 200 && status <= 299;
        if (response.fault.isNull() && httpOk) {
            succeed(std::move(response.result));
            return;
        }
        if (response.fault.kind == SoapFault::Fault) {
            failPosted(response.fault);
            return;
        }
        if (!httpOk) {
            // An HTTP error without a SOAP fault in its body.
            SoapFault h;
            h.kind = SoapFault::HttpStatus;
            h.httpStatus = status;
            h.reason = QStringLiteral("The service answered with HTTP status %1 %2.")
                           .arg(status)
                           .arg(r->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
            failPosted(h);
            return;
        }
        failPosted(response.fault);
    });
}

// Ends the call wherever it stands, during the WSDL load or the POST. m_target is not set until
// the WSDL document is in, so before that the host comes from the WSDL address.
void SoapCall::timeOut()
{
    if (m_done)
        return;
    SoapFault f;
    f.kind = SoapFault::Timeout;
    const QString host = m_target.isValid() ? m_target.host() : QUrl(m_wsdlAddress).host();
    f.reason = QStringLiteral("%1 did not answer the call of %2 within %3 seconds.")
                   .arg(host, m_operation, seconds(m_deadline->interval()));
    // Taken out of the member first and held in a QPointer, because receivers of the failure
    // signal run inside fail() and might destroy the reply. The status is read before the abort;
    // if it is 0 the timeout counts as unreachable and a kept answer may be used.
    QPointer<QNetworkReply> reply = std::exchange(m_reply, nullptr);
    if (reply)
        f.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    f.maybeDelivered = reply != nullptr; // the POST was under way
    fail(f);
    if (reply)
        reply->abort(); // its end finds the call done and changes nothing
}

// The first outcome wins: m_done is set before anything is emitted, so a late reply or timer
// returns at the top. The call then ends in emitFailure(), or in emitSuccess() when the cache
// holds an answer for its key.
void SoapCall::fail(SoapFault fault)
{
    if (m_done)
        return;
    m_done = true;
    if (m_deadline)
        m_deadline->stop();
    // A fault without a kind would read as no fault to the receiver of failed(), so it gets one
    // here, and a reason as well.
    if (fault.kind == SoapFault::None)
        fault.kind = SoapFault::Connection;
    if (fault.reason.isEmpty())
        fault.reason = QStringLiteral("The call of %1 failed.").arg(m_operation);
    m_fault = fault;
    if (!fault.isUnreachable() || !m_session) {
        emitFailure();
        return;
    }
    Q_EMIT m_session->serviceUnreachable();
    AnswerCache *cache = m_session->answerCache();
    if (m_keepKey.isEmpty() || !cache) {
        emitFailure();
        return;
    }
    // The lookup reports through a callback, so the call stays alive until then and m_fault holds
    // the original fault in case nothing was kept.
    cache->find(m_keepKey, this, [this](const std::optional<QByteArray> &kept) {
        if (!kept) {
            emitFailure();
            return;
        }
        // A kept answer arrives by the same signals as a fresh one; this flag and the cleared
        // fault are what set it apart from a live answer and from a failure.
        m_keptAnswer = true;
        m_fault = {};
        m_resultUtf8 = *kept;
        emitSuccess();
    });
}

void SoapCall::emitFailure()
{
    Q_EMIT failed(m_fault);
    deleteLater();
}

// The answer is stored before it is announced. If the scope changed while the request was under
// way, it still goes to the caller but is not stored, as the key was made for the earlier scope.
void SoapCall::succeed(QByteArray utf8)
{
    if (m_done)
        return;
    m_done = true;
    if (m_deadline)
        m_deadline->stop();
    m_resultUtf8 = std::move(utf8);
    // Not kept when the customer changed meanwhile (a sign-out has emptied the store).
    if (!m_keepKey.isEmpty() && m_session && m_session->answerCache() && m_session->answerScope() == m_keepScope)
        m_session->answerCache()->put(m_keepKey, m_resultUtf8);
    emitSuccess();
}

void SoapCall::emitSuccess()
{
    Q_EMIT finishedUtf8(m_resultUtf8);
    // The conversion from UTF-8 to QString is made only when someone listens to finished();
    // readers of finishedUtf8() alone do not pay for it.
    if (isSignalConnected(QMetaMethod::fromSignal(&SoapCall::finished)))
        Q_EMIT finished(result());
    deleteLater();
}

// Converts on the first request and keeps the text for later ones. An empty answer needs no
// conversion and gives the empty m_result.
QString SoapCall::result() const
{
    if (!m_hasResultText && !m_resultUtf8.isEmpty()) {
        m_result = QString::fromUtf8(m_resultUtf8);
        m_hasResultText = true;
    }
    return m_result;
}
