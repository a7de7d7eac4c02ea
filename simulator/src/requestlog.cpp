// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "requestlog.h"

#include <QJsonDocument>
#include <QRegularExpression>

bool RequestLog::open(const QString &path)
{
    m_file.setFileName(path);
    return m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
}

void RequestLog::write(const QJsonObject &entry)
{
    const QByteArray line = QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n';
    m_all += line;
    if (m_file.isOpen()) {
        m_file.write(line);
        m_file.flush();
    }
}

QByteArray RequestLog::contents() const
{
    return m_all;
}

QString RequestLog::maskDocument(const QString &text)
{
    QString out = text;
    // Password elements, whatever their spelling, lose their content.
    static const QRegularExpression password(
            QStringLiteral("<((?:\\w+:)?(?:password|custpass2?|pass))(\\s[^>]*)?>([^<]*)</\\1>"),
            QRegularExpression::CaseInsensitiveOption);
    out.replace(password, QStringLiteral("<\\1\\2>***</\\1>"));
    // The card number element keeps only the last four of its digits, whatever else it holds.
    static const QRegularExpression cardElement(
            QStringLiteral("<((?:\\w+:)?CC_Number)(\\s[^>]*)?>([^<]*|<!\\[CDATA\\[.*?\\]\\]>)</\\1>"),
            QRegularExpression::CaseInsensitiveOption);
    QString masked;
    qsizetype last = 0;
    for (auto it = cardElement.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        QString digits;
        for (const QChar c : m.captured(3)) {
            if (c.isDigit())
                digits += c;
        }
        masked += out.mid(last, m.capturedStart() - last);
        masked += QLatin1Char('<') + m.captured(1) + m.captured(2) + QLatin1Char('>') + digits.right(4)
                + QLatin1String("</") + m.captured(1) + QLatin1Char('>');
        last = m.capturedEnd();
    }
    out = masked + out.mid(last);
    // Anything else that looks like a card number keeps only its last four digits.
    static const QRegularExpression card(QStringLiteral("(?<!\\d)(?:\\d[ -]?){9,18}(\\d{4})(?!\\d)"));
    out.replace(card, QStringLiteral("\\1"));
    return out;
}

QStringList RequestLog::masked(const QString &operation, const QStringList &args, const QString &produce,
                               const QString &grocery)
{
    QStringList out = args;
    // The application credentials are secrets too; the log only tells whether they matched.
    if (operation != QLatin1String("GetContactInfo")) {
        if (out.size() > 0)
            out[0] = out[0] == produce ? QStringLiteral("***") : QStringLiteral("*** (wrong)");
        if (out.size() > 1)
            out[1] = out[1] == grocery ? QStringLiteral("***") : QStringLiteral("*** (wrong)");
    }
    if (operation == QLatin1String("GetInfoDeviceDays") && out.size() > 3)
        out[3] = QStringLiteral("***");
    for (int i = 2; i < out.size(); ++i) {
        if (out[i].contains(QLatin1Char('<')) || operation == QLatin1String("UpdatePay"))
            out[i] = maskDocument(out[i]);
    }
    return out;
}
