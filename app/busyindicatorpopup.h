// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

/// State of the modal busy overlay; the frame's overlay binds to it.
class BusyIndicatorPopup : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool opened READ isOpened WRITE setOpened NOTIFY openedChanged)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)
public:
    explicit BusyIndicatorPopup(QObject *parent = nullptr) : QObject(parent) { }

    [[nodiscard]] bool isOpened() const { return m_opened; }
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    void setOpened(bool opened)
    {
        if (m_opened == opened)
            return;
        m_opened = opened;
        Q_EMIT openedChanged();
    }
    void setEnabled(bool enabled)
    {
        if (m_enabled == enabled)
            return;
        m_enabled = enabled;
        Q_EMIT enabledChanged();
    }

public Q_SLOTS:
    /// Opens the overlay modally.
    void open() { setOpened(true); }
    void close() { setOpened(false); }

Q_SIGNALS:
    void openedChanged();
    void enabledChanged();

private:
    bool m_opened = false;
    bool m_enabled = false;
};
