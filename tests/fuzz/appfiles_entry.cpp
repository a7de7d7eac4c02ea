// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "appfiles_entry.h"

#include "app/cartfile.h"
#include "app/settings.h"
#include "app/signincontroller.h"
#include "services/records.h"

namespace {
QByteArray bytesOf(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}
} // namespace

int fuzzCartFile(const uint8_t *data, size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(Q_INT64_C(1798000000000)); // Dec 2026
    CartFile::ReadResult result = CartFile::parse(bytes, now);
    // A file is mostly judged stale at a fixed moment; read it again as if just written so
    // that its lines are read too.
    if (result.outcome == CartFile::ReadResult::Outcome::Stale)
        result = CartFile::parse(bytes, result.writtenAt);
    for (const ProductPtr &line : std::as_const(result.lines)) {
        (void)Records::hasUnsentChange(*line);
        (void)Records::quantityChange(*line);
    }
    (void)CartFile::document(result.lines, result.writtenAt, result.deliveryDate, result.deadline, result.customer);
    (void)CartFile::dateText(result.deadline);
    return 0;
}

int fuzzUserFile(const uint8_t *data, size_t size)
{
    const SignInController::RememberedUser user = SignInController::rememberedUser(bytesOf(data, size));
    // What the file names is written back the next time the customer is remembered.
    if (!user.name.isEmpty() && SignInController::rememberedUser(SignInController::userDocument(user.name)).name != user.name)
        qFatal("a remembered customer code does not survive being written again");
    return 0;
}

int fuzzSettingsFile(const uint8_t *data, size_t size)
{
    Settings settings;
    settings.loadText(bytesOf(data, size));
    (void)settings.callTimeoutMs();
    for (int location = 0; location <= 6; ++location)
        (void)settings.officeForLocation(location);
    return 0;
}
