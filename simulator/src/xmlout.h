// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Small helpers to write result documents as text; values are always escaped (element text only).
namespace xo {

inline QString esc(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        default:
            // Control characters other than tab and line breaks are not allowed in XML 1.0.
            if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
                continue;
            out += c;
        }
    }
    return out;
}

inline QString el(const QString &name, const QString &text)
{
    return QLatin1Char('<') + name + QLatin1Char('>') + esc(text) + QLatin1String("</") + name
            + QLatin1Char('>');
}

// An element whose content is already markup.
inline QString wrap(const QString &name, const QString &markup)
{
    return QLatin1Char('<') + name + QLatin1Char('>') + markup + QLatin1String("</") + name
            + QLatin1Char('>');
}

inline QString num(double v)
{
    return QString::number(v, 'g', 15);
}

} // namespace xo
