// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

class ZELTO_Mobile;

/// The signed-in customer's favourite products, kept in the private storage in a file of
/// their own (favourites-<customer>.xml, written atomically like cart.xml), which also
/// names its customer: a file that names another is never shown. A file that cannot be
/// read is set aside (renamed, never deleted) and the customer is told; the list starts
/// empty. Nobody signed in: no favourites.
class Favourites : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList codes READ codes NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    /// What happened to an unreadable file ("" for nothing to tell).
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
public:
    struct Entry
    {
        QString code;
        QString name;
    };
    /// Most favourites kept; the oldest go first.
    static constexpr int MaxEntries = 200;
    /// Largest file read; a larger one is unreadable.
    static constexpr qint64 MaxFileBytes = 256 * 1024;

    explicit Favourites(ZELTO_Mobile &app, QObject *parent = nullptr);

    [[nodiscard]] QList<Entry> entries() const { return m_entries; }
    [[nodiscard]] QStringList codes() const;
    [[nodiscard]] int count() const { return int(m_entries.size()); }
    [[nodiscard]] QString message() const { return m_message; }
    [[nodiscard]] QString customer() const { return m_customer; }

    [[nodiscard]] Q_INVOKABLE bool isFavourite(const QString &code) const;
    /// Marks or unmarks a product (nobody signed in, or an empty code: nothing happens).
    /// False when the file could not be written (the list then stays as it was).
    Q_INVOKABLE bool setFavourite(const QString &code, const QString &name, bool favourite);
    Q_INVOKABLE bool toggle(const QString &code, const QString &name);
    Q_INVOKABLE void clearMessage();

    /// The file of a customer code (characters other than letters, digits, '-' and '_'
    /// written as their code), "" for none.
    [[nodiscard]] static QString fileNameFor(const QString &customer);
    /// The file's content; nothing when it is not a favourites document of `customer`.
    [[nodiscard]] static std::optional<QList<Entry>> parse(const QByteArray &content, const QString &customer);
    [[nodiscard]] static QByteArray document(const QList<Entry> &entries, const QString &customer);

Q_SIGNALS:
    void changed();
    void messageChanged();

private:
    [[nodiscard]] static QString unreadableText();
    void load();

    ZELTO_Mobile &m_app;
    QString m_customer;
    QList<Entry> m_entries;
    QString m_message;
};
