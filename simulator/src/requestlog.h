// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QFile>
#include <QJsonObject>
#include <QStringList>

// The JSON-lines request log; secrets are masked before anything is written.
class RequestLog
{
public:
    bool open(const QString &path);
    void write(const QJsonObject &entry);
    [[nodiscard]] QByteArray contents() const;

    // Masks passwords and card numbers in the arguments of an operation.
    [[nodiscard]] static QStringList masked(const QString &operation, const QStringList &args,
                                            const QString &produce, const QString &grocery);
    [[nodiscard]] static QString maskDocument(const QString &text);

private:
    QFile m_file;
    QByteArray m_all;
};
