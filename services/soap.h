// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

// Asynchronous SOAP client on QNetworkAccessManager.
//
//   SoapSession   one per process: network access, TLS trust, WSDL cache, size cap,
//                 call time limit
//   SoapClient    one per service client of a screen (e.g. loginServiceZELTO); reads
//                 the current WSDL address of its endpoint variable on every call
//   SoapCall      one per invocation; emits finished(result) (after finishedUtf8) or
//                 failed(fault) exactly once, on the UI thread, then deletes itself
//                 (deleteLater)
//
// Usage:
//   SoapCall *c = client.call("GetCalendar", {produce, grocery, custId, ...});
//   connect(c, &SoapCall::finished, this, &View::getCalendarWebService_result);
//   connect(c, &SoapCall::failed, this, &View::getCalendarError_fault);
//
// Calls belong to the session, not to the client or the screen: a call outlives the
// screen that started it, and its signals still reach any receiver that is alive.

#include "platform/answercache.h"

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QTimer;

struct WsdlDocument;

/// Why a call failed. `reason` is always a human-readable sentence.
struct SoapFault
{
    enum Kind {
        None,
        Connection,  ///< host not found, network unreachable, other transport failure
        Refused,     ///< connection refused (nothing listens on the port)
        Reset,       ///< connection closed or reset by the peer, also mid-answer (truncated)
        Tls,         ///< certificate not trusted or handshake failed
        HttpStatus,  ///< HTTP error status without a SOAP fault in the body
        Fault,       ///< a SOAP Fault (faultcode / faultstring), whatever the HTTP status
        Wsdl,        ///< WSDL document unreadable, or its service address unusable
        NoOperation, ///< the WSDL document does not declare the operation
        Arguments,   ///< argument count does not match the operation's input parts
        NotSoap,     ///< well-formed answer that is not a SOAP envelope (e.g. an HTML page)
        Malformed,   ///< answer that is not well-formed XML (garbage, truncated)
        TooLarge,    ///< answer above the session's size limit
        Dtd,         ///< document type declaration in a WSDL document or an envelope
        TooDeep,     ///< element nesting above the limit
        Address,     ///< an address that is not http or https, or an http service address
                     ///< declared by a WSDL document that came over https (not sent)
        Timeout,     ///< no complete answer within the session's call time limit
    };

    Kind kind = None;
    QString faultcode;   ///< SOAP faultcode (SOAP 1.2: Code/Value), "" otherwise
    QString faultstring; ///< SOAP faultstring (SOAP 1.2: Reason/Text), "" otherwise
    int httpStatus = 0;  ///< HTTP status of the answer, 0 when none arrived
    QString reason;      ///< human-readable description
    /// Whether the request may have reached the service (and been carried out): false
    /// only when the call certainly sent nothing — it ended before its POST (WSDL document,
    /// operation, arguments, address, a time-out while loading the WSDL), or the connection
    /// was refused, the host not found or the TLS handshake failed. A POST is never re-sent
    /// by the HTTP stack, so a true value means at most once.
    bool maybeDelivered = false;

    [[nodiscard]] bool isNull() const { return kind == None; }
    /// The service could not be reached at all: refused, no route or name, or no answer
    /// in time (not one that came but was bad).
    [[nodiscard]] bool isUnreachable() const;
    [[nodiscard]] static QString kindName(Kind kind);
};
Q_DECLARE_METATYPE(SoapFault)

/// Process-wide SOAP state. Must outlive every client and call made with it.
class SoapSession : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 DefaultMaxResponseBytes = 8 * 1024 * 1024;

    explicit SoapSession(QObject *parent = nullptr);
    ~SoapSession() override;

    [[nodiscard]] QNetworkAccessManager *networkAccessManager() const { return m_nam; }

    /// Trusts the certificates of a PEM file in addition to the system's authorities
    /// (the setting `extraCaCertificates`). Empty path: system authorities only.
    /// Returns false (and keeps the previous trust) when the file has no certificate.
    bool setExtraCaCertificates(const QString &pemFile, QString *error = nullptr);
    [[nodiscard]] QList<QSslCertificate> extraCaCertificates() const { return m_extraCas; }
    /// The TLS configuration used for every https request (verification always on). Made
    /// on first use: the TLS backend is a plugin to load, which start-up need not wait for.
    [[nodiscard]] QSslConfiguration sslConfiguration() const;

    static constexpr int DefaultCallTimeoutMs = 30000;

    /// Time limit of every call, from its start to its answer (WSDL load included), and
    /// of every WSDL load; a call that has not ended by then fails with a Timeout fault
    /// (its request is aborted; a late answer is dropped). At most a day; 0 or less: the
    /// default. Applies to calls and loads started afterwards.
    void setCallTimeoutMs(int ms) { m_callTimeoutMs = ms > 0 ? std::min(ms, 86400000) : DefaultCallTimeoutMs; }
    [[nodiscard]] int callTimeoutMs() const { return m_callTimeoutMs; }

    /// Largest accepted answer (WSDL or envelope) in bytes; a larger one is a fault.
    void setMaxResponseBytes(qint64 bytes) { m_maxBytes = bytes; }
    [[nodiscard]] qint64 maxResponseBytes() const { return m_maxBytes; }

    /// Number of WSDL loads over the network in this process so far (one per address;
    /// the documents a WSDL document imports are part of its load, not counted apart).
    [[nodiscard]] int wsdlFetchCount() const { return m_wsdlFetches; }
    /// Forgets every cached WSDL document (tests).
    void clearWsdlCache();

    /// Where the answers of read-only calls (SoapClient::callKept) are kept, to be given
    /// again when the service cannot be reached. Not owned; none: nothing is kept.
    void setAnswerCache(AnswerCache *cache) { m_answers = cache; }
    [[nodiscard]] AnswerCache *answerCache() const { return m_answers; }
    /// Whose answers are kept: part of every key, so that an answer is only ever given
    /// again under the scope it came under (the customer, their price level and region).
    /// Empty: nothing is kept or given. Calls take the scope of the moment they start.
    void setAnswerScope(const QString &scope) { m_answerScope = scope; }
    [[nodiscard]] QString answerScope() const { return m_answerScope; }

    using WsdlCallback = std::function<void(std::shared_ptr<const WsdlDocument>, const SoapFault &)>;
    /// Gets the WSDL document at that exact address, with every schema and WSDL document
    /// it imports or includes (see WsdlDocument::MaxImports): from the cache, by joining a fetch
    /// in flight, or by a new fetch. The callback runs later on the UI thread, once
    /// (never from within this call). `context` going away cancels the callback.
    void wsdl(const QString &address, QObject *context, WsdlCallback callback);

Q_SIGNALS:
    /// A call or WSDL load found no way to the service (SoapFault::isUnreachable).
    void serviceUnreachable();
    /// The service answered something over HTTP, whatever it was.
    void serviceAnswered();

private:
    struct Pending;

    QNetworkAccessManager *m_nam = nullptr;
    /// Empty until first used: even a default-constructed configuration loads the backend.
    mutable std::optional<QSslConfiguration> m_ssl;
    QList<QSslCertificate> m_extraCas;
    qint64 m_maxBytes = DefaultMaxResponseBytes;
    int m_callTimeoutMs = DefaultCallTimeoutMs;
    int m_wsdlFetches = 0;
    QPointer<AnswerCache> m_answers;
    QString m_answerScope;
    QHash<QString, std::shared_ptr<const WsdlDocument>> m_wsdlCache;
    QHash<QString, std::shared_ptr<Pending>> m_pending;

    friend class SoapCall;
};

/// One invocation. Emits exactly one of finished / failed, then deletes itself.
class SoapCall : public QObject
{
    Q_OBJECT
public:
    ~SoapCall() override;

    [[nodiscard]] QString operation() const { return m_operation; }
    /// The address the request was (or will be) posted to; empty before the WSDL is read.
    [[nodiscard]] QUrl postedTo() const { return m_target; }
    [[nodiscard]] bool isFinished() const { return m_done; }
    /// The fault of a failed call (null otherwise).
    [[nodiscard]] SoapFault fault() const { return m_fault; }
    /// The fault's reason, "" while running or after success.
    [[nodiscard]] QString errorString() const { return m_fault.reason; }
    /// The result string after success.
    [[nodiscard]] QString result() const;
    /// The result as UTF-8, as it came out of the envelope, after success.
    [[nodiscard]] QByteArray resultUtf8() const { return m_resultUtf8; }
    /// The result is the kept answer of an earlier call: the service could not be reached.
    [[nodiscard]] bool isKeptAnswer() const { return m_keptAnswer; }

Q_SIGNALS:
    /// The return value of the operation as UTF-8, emitted right before finished():
    /// ResultDocument::parse reads it without converting to a QString and back (the
    /// product lists are half a megabyte).
    void finishedUtf8(const QByteArray &result);
    /// The return value of the operation: the text holding its result document. Built
    /// only when something is connected to this signal or asks for result().
    void finished(const QString &result);
    void failed(const SoapFault &fault);

private:
    friend class SoapClient;
    SoapCall(SoapSession *session, QString operation, QVariantList args, QString wsdlAddress, bool postToWsdl);
    void start();
    void onWsdl(std::shared_ptr<const WsdlDocument> wsdl, const SoapFault &fault);
    void post(int redirects);
    void fail(SoapFault fault);
    void succeed(QByteArray utf8);
    void emitFailure();
    void emitSuccess();
    void timeOut();

    QPointer<SoapSession> m_session;
    QString m_operation;
    QVariantList m_args;
    QString m_wsdlAddress;
    bool m_postToWsdl = false;
    QUrl m_target;
    static constexpr int MaxPostRedirects = 5;
    QByteArray m_contentType;
    QByteArray m_soapAction; ///< the SOAPAction header (SOAP 1.1), "" otherwise
    QByteArray m_envelope;
    QPointer<QNetworkReply> m_reply;
    QTimer *m_deadline = nullptr;
    QByteArray m_body;
    bool m_tooLarge = false;
    bool m_done = false;
    QByteArray m_keepKey; ///< where a live answer is kept and looked up; "" for none
    QString m_keepScope;  ///< the session's answer scope when the call started
    bool m_keptAnswer = false;
    SoapFault m_fault;
    QByteArray m_resultUtf8;
    mutable QString m_result;     ///< made from m_resultUtf8 when first needed
    mutable bool m_hasResultText = false;
};

/// The service client of one endpoint variable.
class SoapClient : public QObject
{
    Q_OBJECT
public:
    using AddressFn = std::function<QString()>;

    /// `wsdlAddress` returns the endpoint variable's current WSDL address; it is read
    /// on every call, so a server switch reaches clients created before it.
    SoapClient(SoapSession *session, AddressFn wsdlAddress, QObject *parent = nullptr);
    /// A client on a fixed WSDL address (tools, tests).
    SoapClient(SoapSession *session, const QString &wsdlAddress, QObject *parent = nullptr);

    /// Default for calls that do not say: post to the WSDL address itself ("?wsdl"
    /// included) instead of the service address that the WSDL document declares.
    void setPostToWsdl(bool on) { m_postToWsdl = on; }
    [[nodiscard]] bool postToWsdl() const { return m_postToWsdl; }

    [[nodiscard]] QString currentWsdlAddress() const { return m_address ? m_address() : QString(); }
    [[nodiscard]] SoapSession *session() const { return m_session; }

    enum class Post { Default, ToServiceAddress, ToWsdlAddress };
    /// Invokes `operation` with positional arguments (numbers as numbers, texts as
    /// typed, documents as XML text). Never returns null; the call starts at once. Without
    /// a session the call fails (asynchronously, like every fault).
    SoapCall *call(const QString &operation, const QVariantList &args, Post post = Post::Default);
    /// A read-only call whose live answer is kept (SoapSession::setAnswerCache) and given
    /// instead of a fault when a later call of the same key cannot reach the service; never
    /// instead of a live answer. The key: the session's scope, the WSDL address, the
    /// operation and `keyArgs`, the arguments that choose the answer (never credentials).
    SoapCall *callKept(const QString &operation, const QVariantList &args, Post post, const QVariantList &keyArgs);

private:
    SoapSession *m_session;
    AddressFn m_address;
    bool m_postToWsdl = false;
};
