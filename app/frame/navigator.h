// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

/// One tab's stack of screens. An entry is a screen type name ("SignInView") with the data
/// value it was pushed with; only the top entry has a live screen, which the frame's QML
/// creates from topPageUrl. Going back drops the top entry, and the screen below is created
/// afresh from its data value, so its creation logic runs again.
class Navigator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Navigators belong to the tab frame")
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString firstView READ firstView CONSTANT)
    Q_PROPERTY(int depth READ depth NOTIFY stackChanged)
    Q_PROPERTY(QString topType READ topType NOTIFY stackChanged)
    Q_PROPERTY(QVariant topData READ topData NOTIFY stackChanged)
    Q_PROPERTY(QUrl topPageUrl READ topPageUrl NOTIFY stackChanged)
    /// Grows with every change of the stack: a new value means a new top screen.
    Q_PROPERTY(int revision READ revision NOTIFY stackChanged)
public:
    struct Entry
    {
        QString type;
        QVariant data;
    };

    Navigator(const QString &name, const QString &firstView, QObject *parent = nullptr);

    [[nodiscard]] QString name() const { return m_name; }
    [[nodiscard]] QString firstView() const { return m_firstView; }
    [[nodiscard]] int depth() const { return int(m_entries.size()); }
    [[nodiscard]] QString topType() const;
    [[nodiscard]] QVariant topData() const;
    [[nodiscard]] QUrl topPageUrl() const;
    [[nodiscard]] int revision() const { return m_revision; }
    [[nodiscard]] QList<Entry> entries() const { return m_entries; }

    /// The page of a screen type: "SignInView" -> qrc:/Zelto/Views/SignInPage.qml, or the
    /// frame's development page for a type that has no page of its own.
    [[nodiscard]] static QUrl pageUrlFor(const QString &type);
    /// Text form of a data value; no value at all reads "null".
    [[nodiscard]] Q_INVOKABLE static QString textOf(const QVariant &value);

    Q_INVOKABLE void pushView(const QString &type, const QVariant &data = {});
    /// Removes the top screen (nothing when the stack is empty).
    Q_INVOKABLE void popView();
    /// Removes every screen above the first one.
    Q_INVOKABLE void popToFirstView();
    /// Removes every screen; the frame shows the first screen again when the tab is shown.
    Q_INVOKABLE void popAll();

Q_SIGNALS:
    void stackChanged();
    void screenAdded(const QString &type);
    void screenRemoved(const QString &type);

private:
    void changed();

    QString m_name;
    QString m_firstView;
    QList<Entry> m_entries;
    int m_revision = 0;
};
