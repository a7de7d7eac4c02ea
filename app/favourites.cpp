// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "favourites.h"

#include "app/language.h"
#include "app/zeltomobile.h"
#include "platform/clock.h"
#include "platform/privatestorage.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {
// Keeps one customer's favourites in memory and mirrors them in an XML file whose name is derived
// from the customer code. load() swaps list and file when the customer changes, and setFavourite()
// changes both, writing the complete list anew each time. document() and parse() are counterparts
// that must agree on element names. Entries stay in the order they were added, which the size
// limit relies on.
const QString Root = QStringLiteral("favourites");
}

Favourites::Favourites(ZELTO_Mobile &app, QObject *parent) : QObject(parent), m_app(app)
{
    connect(&app, &ZELTO_Mobile::userChanged, this, &Favourites::load);
    // A message still waiting to be read is told in the language now shown.
    connect(LanguageEvents::instance(), &LanguageEvents::changed, this, [this] {
        if (m_message.isEmpty())
            return;
        // The message is stored as translated text, so another language needs it built again.
        m_message = unreadableText();
        Q_EMIT messageChanged();
    });
    // Covers a customer who signed in before this object was connected to userChanged.
    load();
}

QString Favourites::unreadableText()
{
    return tr("Your favourites could not be read. The file was set aside and the list starts empty.");
}

// Each character outside the plain set becomes "~" and four hex digits, so "A/1" gives
// "favourites-A~002f1.xml". A "~" in the code is itself written as "~007e", which keeps two
// different codes from sharing a name.
QString Favourites::fileNameFor(const QString &customer)
{
    if (customer.isEmpty())
        return {};
    QString safe;
    for (const QChar c : customer) {
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_')
            safe += c;
        else
            safe += QStringLiteral("~%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return QStringLiteral("favourites-%1.xml").arg(safe);
}

std::optional<QList<Favourites::Entry>> Favourites::parse(const QByteArray &content, const QString &customer)
{
    if (content.size() > MaxFileBytes)
        return std::nullopt;
    QXmlStreamReader r(content);
    while (!r.atEnd() && !r.isStartElement()) {
        // A document type declaration never belongs in the app's files.
        if (r.readNext() == QXmlStreamReader::DTD)
            return std::nullopt;
    }
    // Also reached when the reader stopped at an error or at the end of empty content, with no
    // root element found.
    if (!r.isStartElement() || r.name() != Root)
        return std::nullopt;
    QString owner;
    bool ownerSeen = false;
    QList<Entry> entries;
    while (r.readNextStartElement()) {
        if (r.name() == u"customer") {
            owner = r.readElementText();
            ownerSeen = true;
        } else if (r.name() == u"product") {
            Entry e;
            while (r.readNextStartElement()) {
                if (r.name() == u"code")
                    e.code = r.readElementText().trimmed();
                else if (r.name() == u"name")
                    e.name = r.readElementText();
                else
                    r.skipCurrentElement();
            }
            // Of several products with the same code the first is kept; one without a code is
            // dropped without making the file unreadable.
            if (!e.code.isEmpty() && std::none_of(entries.cbegin(), entries.cend(),
                                                  [&](const Entry &o) { return o.code == e.code; }))
                entries.append(e);
        } else {
            r.skipCurrentElement();
        }
    }
    // Reads on past the root's end, because faults in what follows it show up in hasError() only
    // once they are read.
    while (!r.atEnd())
        r.readNext();
    // ownerSeen tells a missing customer element from an empty one, which would otherwise match an
    // empty customer.
    if (r.hasError() || !ownerSeen || owner != customer)
        return std::nullopt;
    // The oldest entries stand first, so 203 entries lose the first three.
    if (entries.size() > MaxEntries)
        entries = entries.mid(entries.size() - MaxEntries);
    return entries;
}

QByteArray Favourites::document(const QList<Entry> &entries, const QString &customer)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartElement(Root);
    w.writeTextElement(QStringLiteral("customer"), customer);
    for (const Entry &e : entries) {
        w.writeStartElement(QStringLiteral("product"));
        w.writeTextElement(QStringLiteral("code"), e.code);
        w.writeTextElement(QStringLiteral("name"), e.name);
        w.writeEndElement();
    }
    w.writeEndElement();
    return out;
}

void Favourites::load()
{
    const QString customer = m_app.IsLoggedIn() ? m_app.user()->CustCode : QString();
    // userChanged for the same customer leaves list and message alone; with nobody signed in, both
    // are cleared every time.
    if (customer == m_customer && !customer.isEmpty())
        return;
    m_customer = customer;
    m_entries.clear();
    const bool hadMessage = !m_message.isEmpty();
    m_message.clear();
    const QString name = fileNameFor(customer);
    if (!name.isEmpty() && PrivateStorage::exists(name)) {
        const std::optional<QByteArray> content = PrivateStorage::read(name);
        // A failed read is handled like content that does not parse.
        const auto entries = content ? parse(*content, customer) : std::nullopt;
        if (entries) {
            m_entries = *entries;
        } else {
            // Kept for whoever wants to look at it, out of the way of the next write.
            const QString aside = name + QStringLiteral(".unreadable-")
                + Clock::now().toUTC().toString(QStringLiteral("yyyyMMddHHmmss"));
            if (!PrivateStorage::rename(name, aside))
                PrivateStorage::remove(name);
            m_message = unreadableText();
        }
    }
    Q_EMIT changed();
    // An old message that was just cleared has to be announced too, not only a new one.
    if (hadMessage || !m_message.isEmpty())
        Q_EMIT messageChanged();
}

QStringList Favourites::codes() const
{
    QStringList out;
    for (const Entry &e : m_entries)
        out.append(e.code);
    return out;
}

bool Favourites::isFavourite(const QString &code) const
{
    return !code.isEmpty()
        && std::any_of(m_entries.cbegin(), m_entries.cend(), [&](const Entry &e) { return e.code == code; });
}

bool Favourites::setFavourite(const QString &code, const QString &name, bool favourite)
{
    const QString customer = m_app.IsLoggedIn() ? m_app.user()->CustCode : QString();
    // Makes sure the change goes into the list and file of the customer signed in now, even if
    // load() has not run for them yet.
    if (customer != m_customer)
        load();
    // With nothing to change the result is still true, as long as somebody is signed in; without a
    // customer it is false.
    if (m_customer.isEmpty() || code.trimmed().isEmpty() || isFavourite(code) == favourite)
        return !m_customer.isEmpty();
    // The change is made on a copy, so a failed write leaves m_entries matching the file.
    QList<Entry> next = m_entries;
    if (favourite) {
        next.append({code.trimmed(), name});
        // At 200 entries the new one makes 201, and the first, the oldest, goes.
        if (next.size() > MaxEntries)
            next.removeFirst();
    } else {
        next.removeIf([&](const Entry &e) { return e.code == code; });
    }
    if (!PrivateStorage::write(fileNameFor(m_customer), document(next, m_customer)))
        return false;
    m_entries = next;
    Q_EMIT changed();
    return true;
}

bool Favourites::toggle(const QString &code, const QString &name)
{
    return setFavourite(code, name, !isFavourite(code));
}

void Favourites::clearMessage()
{
    if (m_message.isEmpty())
        return;
    m_message.clear();
    Q_EMIT messageChanged();
}
