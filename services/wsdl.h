// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

// What the client needs of a WSDL 1.1 document: the service address and, for each
// operation, its binding style, use, SOAP action and input parts in order.

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

/// A qualified XML name (namespace URI and local name).
struct WsdlQName
{
    QString ns;
    QString local;
    [[nodiscard]] bool isEmpty() const { return local.isEmpty(); }
    bool operator==(const WsdlQName &) const = default;
};

/// One input value of an operation, in order.
struct WsdlPart
{
    QString name;   ///< rpc: part name; document: child element name of the wrapper
    WsdlQName type; ///< schema type (may be empty for a document child without a type)
    bool qualified = false; ///< document: the child element is namespace-qualified
    QString ns;             ///< namespace of a qualified child element
};

struct WsdlOperation
{
    enum class Style { Rpc, Document };
    enum class Use { Encoded, Literal };

    QString name;
    QString soapAction;
    Style style = Style::Document;
    Use use = Use::Literal;
    QString encodingStyle; ///< soap:body encodingStyle (rpc/encoded)
    QString bodyNamespace; ///< rpc: soap:body namespace (else the target namespace)
    /// document/literal wrapped: the wrapper element of the input message.
    WsdlQName wrapper;
    QList<WsdlPart> parts;
};

struct WsdlDocument
{
    enum class SoapVersion { Soap11, Soap12 };

    QString targetNamespace;
    QString soapAddress; ///< soap:address location of the chosen port
    SoapVersion version = SoapVersion::Soap11;
    QHash<QString, WsdlOperation> operations;

    [[nodiscard]] const WsdlOperation *operation(const QString &name) const
    {
        auto it = operations.constFind(name);
        return it == operations.constEnd() ? nullptr : &*it;
    }

    enum class Error { None, NotXml, Dtd, TooDeep, NotWsdl, NoService };
    /// Parses a WSDL 1.1 document. Refuses a document type declaration and deep nesting.
    /// Prefers a SOAP 1.1 port; takes a SOAP 1.2 port when there is no other.
    [[nodiscard]] static std::optional<WsdlDocument> parse(const QByteArray &data, Error *error = nullptr,
                                                           QString *errorText = nullptr);
};
