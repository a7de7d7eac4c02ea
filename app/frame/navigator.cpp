// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "navigator.h"

#include <QFile>
#include <QRegularExpression>

// Keeps a tab's screens as a list whose last entry is the top, and finds the QML page for a screen
// type. Pushes and pops edit the list, then call changed(), so handlers of stackChanged already
// read the new top. A single push or pop then emits its own screen signal; the bulk pops emit
// stackChanged alone. A new stack is empty, since the constructor only stores firstView.
Navigator::Navigator(const QString &name, const QString &firstView, QObject *parent)
    : QObject(parent), m_name(name), m_firstView(firstView)
{
}

QString Navigator::topType() const
{
    return m_entries.isEmpty() ? QString() : m_entries.last().type;
}

QVariant Navigator::topData() const
{
    return m_entries.isEmpty() ? QVariant() : m_entries.last().data;
}

QUrl Navigator::topPageUrl() const
{
    return m_entries.isEmpty() ? QUrl() : pageUrlFor(m_entries.last().type);
}

QUrl Navigator::pageUrlFor(const QString &type)
{
    // "SignInView" -> SignInPage.qml; a suffix after View stays ("...ViewReadOnly" ->
    // "...PageReadOnly.qml").
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z][A-Za-z0-9]*View[A-Za-z0-9]*$"));
    if (plainName.match(type).hasMatch()) {
        QString page = type;
        // Only the last "View" is replaced: "ViewOrderView" becomes "ViewOrderPage".
        page.replace(page.lastIndexOf(QLatin1String("View")), 4, QStringLiteral("Page"));
        page += QStringLiteral(".qml");
        if (QFile::exists(QStringLiteral(":/Zelto/Views/") + page))
            return QUrl(QStringLiteral("qrc:/Zelto/Views/") + page);
    }
    return QUrl(QStringLiteral("qrc:/Zelto/ComingSoonPage.qml"));
}

QString Navigator::textOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("null");
    // Lists are held back here because a QStringList counts as convertible to QString, yet
    // toString() gives its text only when it has exactly one item.
    if (value.canConvert<QString>() && value.typeId() != QMetaType::QVariantList
        && value.typeId() != QMetaType::QStringList)
        return value.toString();
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    if (value.typeId() == QMetaType::QVariantList) {
        // Nested lists are flattened: [1, [2, null]] reads "1,2,null".
        QStringList parts;
        for (const QVariant &item : value.toList())
            parts << textOf(item);
        return parts.join(QLatin1Char(','));
    }
    return value.toString();
}

void Navigator::pushView(const QString &type, const QVariant &data)
{
    m_entries.append({type, data});
    changed();
    Q_EMIT screenAdded(type);
}

void Navigator::popView()
{
    if (m_entries.isEmpty())
        return;
    const QString type = m_entries.takeLast().type;
    changed();
    Q_EMIT screenRemoved(type);
}

void Navigator::popToFirstView()
{
    if (m_entries.size() <= 1)
        return;
    m_entries.resize(1);
    changed();
}

void Navigator::popAll()
{
    if (m_entries.isEmpty())
        return;
    m_entries.clear();
    changed();
}

void Navigator::changed()
{
    // Raised before the signal, so that handlers see a new value even when the same type is pushed
    // twice.
    ++m_revision;
    Q_EMIT stackChanged();
}
