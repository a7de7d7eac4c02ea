// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

// Building request envelopes and reading response envelopes. No network here, so the
// wire format is testable on its own (unit tests, fuzzing, benchmark).

#include "soap.h"
#include "wsdl.h"

#include <QByteArray>
#include <QString>
#include <QVariantList>

namespace SoapEnvelope {

inline constexpr const char *Soap11Namespace = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr const char *Soap12Namespace = "http://www.w3.org/2003/05/soap-envelope";
inline constexpr const char *SoapEncodingNamespace = "http://schemas.xmlsoap.org/soap/encoding/";
inline constexpr int MaxDepth = 256;

/// Text form of one argument: numbers in their shortest form, booleans as "true"/"false",
/// everything else as its text, unchanged.
[[nodiscard]] QString argumentText(const QVariant &value);

/// The request envelope for `op` with positional `args` (as many as the operation has
/// parts; the caller checks). rpc: wrapper in the body namespace, unqualified parts,
/// with xsi:type and encodingStyle when encoded. document: the wrapper element and its
/// children as the schema declares them.
[[nodiscard]] QByteArray buildRequest(const WsdlDocument &wsdl, const WsdlOperation &op, const QVariantList &args);

/// Content-Type and SOAPAction headers for a request of that version.
[[nodiscard]] QByteArray contentType(WsdlDocument::SoapVersion version, const QString &soapAction);

struct Response
{
    SoapFault fault;    ///< null on success
    QByteArray result;  ///< UTF-8 text of the return value on success
};

/// Reads a response body: the first child of the body's wrapper element (following an
/// rpc/encoded href to its multiRef), or its Fault. `httpStatus` goes into the fault.
/// A body that is no SOAP envelope becomes NotSoap / Malformed / Dtd / TooDeep.
[[nodiscard]] Response parseResponse(const char *data, size_t size, int httpStatus = 200);
[[nodiscard]] inline Response parseResponse(const QByteArray &body, int httpStatus = 200)
{
    return parseResponse(body.constData(), size_t(body.size()), httpStatus);
}

} // namespace SoapEnvelope
