// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

// The eighteen service operations as typed calls. Each sends its arguments in the
// service's order (credentials first, except GetContactInfo) on the given client and
// returns the running call; read its result with the functions of readers.h.
//
// The five calls that must go to the host of the last server switch are posted to the
// WSDL address itself: GetInfoDeviceDays, CheckPostalCodeZip, APISignup with "Quick",
// UpdatePay, and GetAllOrders when `postToWsdl` is set (the load after sign-in).
//
// The catalogue calls (categorygroup, subcategorygroups, subcategories, GetProductsLtd,
// SearchProductsLtd) are read-only: their answers are kept under the session's answer
// scope and given again when the service cannot be reached (SoapClient::callKept).

#include "soap.h"

#include <QString>
#include <QVariantList>

/// The two credential settings every operation but GetContactInfo sends first.
struct Credentials
{
    QString produce;
    QString grocery;
};

namespace Operations {

/// Sign-in. `deviceItems`: the five values of getDeviceInfo. Posted to the WSDL address.
SoapCall *GetInfoDeviceDays(SoapClient &client, const Credentials &credentials, const QString &signInName,
                            const QString &password, const QString &version, const QString &ipAddress,
                            const QVariantList &deviceItems);
SoapCall *CheckVersion(SoapClient &client, const Credentials &credentials, const QString &version,
                       const QString &ipAddress, const QVariantList &deviceItems);
SoapCall *GetAllOrders(SoapClient &client, const Credentials &credentials, const QString &custCode, qint32 custId,
                       bool postToWsdl = false);
SoapCall *UpdateOrders(SoapClient &client, const Credentials &credentials, qint32 location,
                       const QString &orderDocument);
SoapCall *GetCalendar(SoapClient &client, const Credentials &credentials, qint32 custId, qint32 location,
                      const QString &deliveryDay, const QString &defaultDeliveryDay,
                      const QString &expressAvail);
/// Posted to the WSDL address.
SoapCall *CheckPostalCodeZip(SoapClient &client, const Credentials &credentials, const QString &postalCode);
/// `mode` "Quick", "FULL" or "Full"; "Quick" is posted to the WSDL address.
SoapCall *APISignup(SoapClient &client, const Credentials &credentials, const QString &customerDocument,
                    const QString &mode);
/// Posted to the WSDL address.
SoapCall *UpdatePay(SoapClient &client, const Credentials &credentials, qint32 location,
                    const QString &cardDocument);
/// Sends "All".
SoapCall *categorygroup(SoapClient &client, const Credentials &credentials);
/// Sends the category identifier, then "All".
SoapCall *subcategorygroups(SoapClient &client, const Credentials &credentials, qint32 categoryId);
SoapCall *subcategories(SoapClient &client, const Credentials &credentials, qint32 location, qint32 groupId);
/// `subcategory` 999 for all; `selector` "All", "SP" or an Item_Code; `date` "yyyy-MM-dd".
SoapCall *GetProductsLtd(SoapClient &client, const Credentials &credentials, qint32 location, qint32 subcategory,
                         const QString &date, const QString &selector, qint32 firstRow, qint32 rowCount,
                         const QString &priceLevel);
SoapCall *SearchProductsLtd(SoapClient &client, const Credentials &credentials, qint32 location,
                            const QString &date, const QString &searchText, qint32 firstRow, qint32 rowCount,
                            const QString &priceLevel);
SoapCall *GetStandingOrdersID(SoapClient &client, const Credentials &credentials, const QString &custCode,
                              qint32 custId, qint32 orderWeekId);
SoapCall *UpdateStandingOrders(SoapClient &client, const Credentials &credentials, qint32 location,
                               const QString &standingOrderDocument);
SoapCall *GetLegal(SoapClient &client, const Credentials &credentials);
SoapCall *GetAbout(SoapClient &client, const Credentials &credentials);
/// The only operation without credentials.
SoapCall *GetContactInfo(SoapClient &client, qint32 location);

} // namespace Operations
