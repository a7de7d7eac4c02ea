// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "operations.h"

namespace {
// Every call says where it goes, whatever the client's default: only the five calls of
// the last server switch go to the WSDL address.
using Post = SoapClient::Post;

// Builds the positional argument list: produce, grocery, then the rest in the order given. For
// example { 7, "x" } becomes produce, grocery, 7, "x", and an empty rest leaves just the two
// credentials.
QVariantList withCredentials(const Credentials &c, std::initializer_list<QVariant> rest)
{
    QVariantList args;
    args.reserve(qsizetype(rest.size()) + 2);
    args << c.produce << c.grocery;
    for (const QVariant &v : rest)
        args << v;
    return args;
}

/// A catalogue call: read-only, its answer kept for when the service cannot be reached,
/// under the arguments after the credentials.
SoapCall *catalogueCall(SoapClient &client, const QString &operation, const Credentials &c,
                        std::initializer_list<QVariant> rest)
{
    // The key leaves the credentials out, so a kept answer is found by what was asked for. An
    // argument that changes the answer must therefore be passed in rest, or two different
    // questions would share one key.
    const QVariantList key(rest.begin(), rest.end());
    return client.callKept(operation, withCredentials(c, rest), Post::ToServiceAddress, key);
}

// Takes args by value and appends to that copy, so the device items come last and withCredentials
// has to be applied first. Three items are followed by two empty strings; a sixth item is not
// sent.
QVariantList withDevice(QVariantList args, const QVariantList &deviceItems)
{
    // Always five device items, so that a short list cannot shift the arguments.
    for (int i = 0; i < 5; ++i)
        args << (i < deviceItems.size() ? deviceItems.at(i) : QVariant(QString()));
    return args;
}
} // namespace

namespace Operations {

// The argument count is fixed at eleven: two credentials, four sign-in values and five device
// items, whatever the length of deviceItems.
SoapCall *GetInfoDeviceDays(SoapClient &client, const Credentials &credentials, const QString &signInName,
                            const QString &password, const QString &version, const QString &ipAddress,
                            const QVariantList &deviceItems)
{
    return client.call(QStringLiteral("GetInfoDeviceDays"),
                       withDevice(withCredentials(credentials, { signInName, password, version, ipAddress }), deviceItems),
                       Post::ToWsdlAddress);
}

// Nine arguments: the credentials, version and address, then the same five device items as at
// sign-in, but posted to the service address.
SoapCall *CheckVersion(SoapClient &client, const Credentials &credentials, const QString &version,
                       const QString &ipAddress, const QVariantList &deviceItems)
{
    return client.call(QStringLiteral("CheckVersion"),
                       withDevice(withCredentials(credentials, { version, ipAddress }), deviceItems),
                       Post::ToServiceAddress);
}

// postToWsdl changes only the address; the arguments are the same four either way.
SoapCall *GetAllOrders(SoapClient &client, const Credentials &credentials, const QString &custCode, qint32 custId,
                       bool postToWsdl)
{
    return client.call(QStringLiteral("GetAllOrders"), withCredentials(credentials, { custCode, custId }),
                       postToWsdl ? Post::ToWsdlAddress : Post::ToServiceAddress);
}

// Uses call rather than callKept, because an answer kept from an earlier update would say nothing
// about this one.
SoapCall *UpdateOrders(SoapClient &client, const Credentials &credentials, qint32 location,
                       const QString &orderDocument)
{
    return client.call(QStringLiteral("UpdateOrders"), withCredentials(credentials, { location, orderDocument }),
                       Post::ToServiceAddress);
}

// The last three arguments are all strings, so the compiler cannot notice when two of them are
// swapped; keep the order of the declaration.
SoapCall *GetCalendar(SoapClient &client, const Credentials &credentials, qint32 custId, qint32 location,
                      const QString &deliveryDay, const QString &defaultDeliveryDay, const QString &expressAvail)
{
    return client.call(QStringLiteral("GetCalendar"),
                       withCredentials(credentials, { custId, location, deliveryDay, defaultDeliveryDay, expressAvail }),
                       Post::ToServiceAddress);
}

SoapCall *CheckPostalCodeZip(SoapClient &client, const Credentials &credentials, const QString &postalCode)
{
    return client.call(QStringLiteral("CheckPostalCodeZip"), withCredentials(credentials, { postalCode }),
                       Post::ToWsdlAddress);
}

// The comparison is exact and case-sensitive: "Quick" selects the WSDL address, while "FULL",
// "Full" or even "quick" go to the service address. The mode is also sent as the last argument.
SoapCall *APISignup(SoapClient &client, const Credentials &credentials, const QString &customerDocument,
                    const QString &mode)
{
    return client.call(QStringLiteral("APISignup"), withCredentials(credentials, { customerDocument, mode }),
                       mode == QLatin1String("Quick") ? Post::ToWsdlAddress : Post::ToServiceAddress);
}

// Sends a change, so like UpdateOrders it does not use callKept; the location comes before the
// document.
SoapCall *UpdatePay(SoapClient &client, const Credentials &credentials, qint32 location, const QString &cardDocument)
{
    return client.call(QStringLiteral("UpdatePay"), withCredentials(credentials, { location, cardDocument }),
                       Post::ToWsdlAddress);
}

// The key is always the single value "All", so every call of this operation asks under the same
// key.
SoapCall *categorygroup(SoapClient &client, const Credentials &credentials)
{
    return catalogueCall(client, QStringLiteral("categorygroup"), credentials, { QStringLiteral("All") });
}

// The category is part of the key, so the groups of category 4 and those of category 5 are kept
// apart.
SoapCall *subcategorygroups(SoapClient &client, const Credentials &credentials, qint32 categoryId)
{
    return catalogueCall(client, QStringLiteral("subcategorygroups"), credentials,
                         { categoryId, QStringLiteral("All") });
}

// Both numbers are qint32 and easy to swap: the location comes first, then the group.
SoapCall *subcategories(SoapClient &client, const Credentials &credentials, qint32 location, qint32 groupId)
{
    return catalogueCall(client, QStringLiteral("subcategories"), credentials, { location, groupId });
}

// All seven values enter the key, so each page, date and price level has an answer of its own. A
// page kept for one date is not given for another.
SoapCall *GetProductsLtd(SoapClient &client, const Credentials &credentials, qint32 location, qint32 subcategory,
                         const QString &date, const QString &selector, qint32 firstRow, qint32 rowCount,
                         const QString &priceLevel)
{
    return catalogueCall(client, QStringLiteral("GetProductsLtd"), credentials,
                         { location, subcategory, date, selector, firstRow, rowCount, priceLevel });
}

// Has no subcategory or selector, unlike GetProductsLtd. The search text is sent and used in the
// key as given, without trimming or case folding here.
SoapCall *SearchProductsLtd(SoapClient &client, const Credentials &credentials, qint32 location, const QString &date,
                            const QString &searchText, qint32 firstRow, qint32 rowCount, const QString &priceLevel)
{
    return catalogueCall(client, QStringLiteral("SearchProductsLtd"), credentials,
                         { location, date, searchText, firstRow, rowCount, priceLevel });
}

// Sends the customer both as a code and as a number, then the order week. It is not a catalogue
// call, so no kept answer is asked for.
SoapCall *GetStandingOrdersID(SoapClient &client, const Credentials &credentials, const QString &custCode,
                              qint32 custId, qint32 orderWeekId)
{
    return client.call(QStringLiteral("GetStandingOrdersID"),
                       withCredentials(credentials, { custCode, custId, orderWeekId }),
                       Post::ToServiceAddress);
}

SoapCall *UpdateStandingOrders(SoapClient &client, const Credentials &credentials, qint32 location,
                               const QString &standingOrderDocument)
{
    return client.call(QStringLiteral("UpdateStandingOrders"),
                       withCredentials(credentials, { location, standingOrderDocument }),
                       Post::ToServiceAddress);
}

// The empty list leaves the two credentials as the only arguments.
SoapCall *GetLegal(SoapClient &client, const Credentials &credentials)
{
    return client.call(QStringLiteral("GetLegal"), withCredentials(credentials, {}),
                       Post::ToServiceAddress);
}

SoapCall *GetAbout(SoapClient &client, const Credentials &credentials)
{
    return client.call(QStringLiteral("GetAbout"), withCredentials(credentials, {}),
                       Post::ToServiceAddress);
}

// Skips withCredentials, so the location is the first argument. The braces build a list of one
// value.
SoapCall *GetContactInfo(SoapClient &client, qint32 location)
{
    return client.call(QStringLiteral("GetContactInfo"), { location },
                       Post::ToServiceAddress);
}

} // namespace Operations
