// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace soap {

inline constexpr auto kNamespace = "http://api.zelto.example";

// One web service: its path(s), its one operation and the parameter names in order.
struct Service
{
    QString path;
    QString operation;
    QStringList parameters;
    bool httpsOnly = false;
};

// Every path served, the two spelling variants included.
[[nodiscard]] const QList<Service> &services();
[[nodiscard]] const Service *serviceForPath(const QString &path);

struct Request
{
    bool ok = false;
    QString error;
    QString operation;
    QStringList arguments;
};

// Parses a SOAP 1.1 envelope; any DTD, malformed XML or missing body gives ok == false.
[[nodiscard]] Request parseRequest(const QByteArray &body);

[[nodiscard]] QByteArray response(const QString &operation, const QString &resultDocument);
[[nodiscard]] QByteArray fault(const QString &faultCode, const QString &faultString);
[[nodiscard]] QByteArray wsdl(const Service &service, const QString &address);

} // namespace soap
