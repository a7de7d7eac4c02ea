// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

// What the client needs of a WSDL 1.1 document: the service address and, for each
// operation, its binding style, use, SOAP action and input parts in order.

#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>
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
    /// document/literal wrapped: the wrapper element of the input message. Empty for a
    /// bare document operation, whose parts are elements directly in the body.
    WsdlQName wrapper;
    QList<WsdlPart> parts;
};

/// A document that a WSDL document or schema refers to (wsdl:import, xsd:import,
/// xsd:include or xsd:redefine with a location).
struct WsdlReference
{
    QUrl url;
    /// include/redefine: the including schema's target namespace, taken by an included
    /// schema that declares none.
    QString includeNamespace;
};

/// The content of a referenced document, for WsdlDocument::parse.
struct WsdlImported
{
    QByteArray data;
    QString includeNamespace;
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
    /// Limits of one WSDL load: referenced documents in all, and the chain of references.
    static constexpr int MaxImports = 16;
    static constexpr int MaxImportDepth = 4;

    /// Checks one document of a WSDL load (well-formed, no document type declaration, not
    /// nested too deeply; WSDL definitions, or when not the root also an XML schema) and
    /// lists the documents it refers to, resolved against `base`. References to the
    /// standard namespaces (XML Schema, SOAP encoding, WSDL, xml) are left out: nothing
    /// of theirs is needed.
    [[nodiscard]] static std::optional<QList<WsdlReference>> references(const QByteArray &data, const QUrl &base,
                                                                        bool root, Error *error = nullptr,
                                                                        QString *errorText = nullptr);

    /// Parses a WSDL 1.1 document together with the documents it imports (WSDL
    /// definitions and XML schemas, any order). Refuses a document type declaration and
    /// deep nesting. Prefers a SOAP 1.1 port; takes a SOAP 1.2 port when there is no other.
    [[nodiscard]] static std::optional<WsdlDocument> parse(const QByteArray &data, const QList<WsdlImported> &imported,
                                                           Error *error = nullptr, QString *errorText = nullptr);
    [[nodiscard]] static std::optional<WsdlDocument> parse(const QByteArray &data, Error *error = nullptr,
                                                           QString *errorText = nullptr)
    {
        return parse(data, {}, error, errorText);
    }
};
