// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <memory>

#include <QDBusVariant>

/// What the system asks of an app's look: light or dark colours and the text size the
/// customer chose (1 the platform's default size). Qt 6.4 has no colour scheme of its own,
/// so it is read where each platform keeps it: Android's configuration (night mode, font
/// scale), the desktop portal's settings on Linux (color-scheme, text-scaling-factor),
/// Windows' personalisation and accessibility keys; elsewhere, and where none says, the
/// application palette tells dark from light. changed() when either moves.
class SystemAppearance : public QObject
{
    Q_OBJECT
public:
    explicit SystemAppearance(QObject *parent = nullptr);
    ~SystemAppearance() override;

    [[nodiscard]] bool prefersDark() const { return m_dark; }
    [[nodiscard]] double fontScale() const { return m_fontScale; }

    /// Reads the system's settings again (also done on palette changes and on resume).
    void refresh();

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    /// The portal's answer or change notice of one setting.
    void portalSettingChanged(const QString &nameSpace, const QString &key, const QDBusVariant &value);

private:
    struct Platform;
    void readPortal(const QString &nameSpace, const QString &key);
    void update(bool dark, double fontScale);

    std::unique_ptr<Platform> m_platform;
    bool m_dark = false;
    double m_fontScale = 1;
};
