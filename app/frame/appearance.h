// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "app/settings.h"

#include <QObject>
#include <QPointer>
#include <memory>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;
class SystemAppearance;

/// The look the pages use (QML singleton `Appearance`, read by Brand): dark or light
/// colours and the text size, each the setting's (theme, fontScale) where it chooses
/// one, else the system's.
class Appearance : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /// The setting: "system", "light" or "dark".
    Q_PROPERTY(QString theme READ theme CONSTANT)
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    /// The factor on every text size; 1 the default size.
    Q_PROPERTY(double fontScale READ fontScale NOTIFY changed)
public:
    /// The system's text size is followed up to this factor (the setting goes further).
    static constexpr double MaxSystemFontScale = 2.0;

    /// `system` null: the system's own settings, read by an object of its own.
    // Not default-constructible: QML then makes it through create().
    explicit Appearance(const Settings &settings, SystemAppearance *system = nullptr,
                        QObject *parent = nullptr);
    ~Appearance() override;

    [[nodiscard]] QString theme() const { return m_theme; }
    [[nodiscard]] bool dark() const;
    [[nodiscard]] double fontScale() const;

    /// The object the engines created from now on use.
    static void publish(Appearance *appearance);
    /// The published one, or (engines of tests that publish none) one of the engine's own.
    static Appearance *create(QQmlEngine *qmlEngine, QJSEngine *engine);

Q_SIGNALS:
    void changed();

private:
    QString m_theme;
    double m_fontScale = 0; ///< the setting's; 0: the system's
    SystemAppearance *m_system = nullptr;
    std::unique_ptr<SystemAppearance> m_ownSystem;
    static inline QPointer<Appearance> s_published;
};
