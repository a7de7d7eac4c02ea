// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

/// What the system asks of an app's look: light or dark colours and the text size the
/// customer chose (1 the platform's default size). Read from the platform's own setting
/// where there is one, else from the application palette; changed() when either moves.
class SystemAppearance : public QObject
{
    Q_OBJECT
public:
    explicit SystemAppearance(QObject *parent = nullptr);
    ~SystemAppearance() override;

    [[nodiscard]] bool prefersDark() const { return m_dark; }
    [[nodiscard]] double fontScale() const { return m_fontScale; }

    /// Reads the system's settings again (also done on its change notices and on resume).
    void refresh();

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void update(bool dark, double fontScale);

    bool m_dark = false;
    double m_fontScale = 1;
};
