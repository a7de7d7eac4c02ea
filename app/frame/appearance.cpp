// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "appearance.h"

#include "platform/systemappearance.h"

#include <QJSEngine>
#include <QQmlEngine>

#include <algorithm>

// Lets the stored setting decide colours and text size, and otherwise asks the system object on
// each call. Settings are copied at construction, so changed() relays system changes alone. An
// engine that calls create() before publish() gets a separate instance.
Appearance::Appearance(const Settings &settings, SystemAppearance *system, QObject *parent)
    : QObject(parent), m_theme(settings.themeChoice()), m_system(system)
{
    if (m_theme.isEmpty())
        m_theme = QStringLiteral("system");
    // A negative setting becomes 0, which fontScale() takes as no choice.
    m_fontScale = std::max(0.0, settings.fontScaleValue());
    if (!m_system) {
        m_ownSystem = std::make_unique<SystemAppearance>();
        m_system = m_ownSystem.get();
    }
    connect(m_system, &SystemAppearance::changed, this, &Appearance::changed);
}

Appearance::~Appearance() = default;

bool Appearance::dark() const
{
    if (m_theme == QLatin1String("dark"))
        return true;
    if (m_theme == QLatin1String("light"))
        return false;
    return m_system->prefersDark();
}

double Appearance::fontScale() const
{
    if (m_fontScale > 0)
        return m_fontScale;
    // The upper limit applies to the system's factor alone: a reported 3.0 gives 2.0, while a
    // setting of 3.0 has already been returned unchanged.
    return std::clamp(m_system->fontScale(), Settings::MinFontScale, MaxSystemFontScale);
}

void Appearance::publish(Appearance *appearance)
{
    s_published = appearance;
}

Appearance *Appearance::create(QQmlEngine *qmlEngine, QJSEngine *engine)
{
    if (s_published) {
        // AppInstance holds this object in a unique_ptr, so an engine that took ownership would
        // delete it a second time.
        QJSEngine::setObjectOwnership(s_published.data(), QJSEngine::CppOwnership);
        return s_published.data();
    }
    // The engine owns what it is handed without an owner of its own.
    Q_UNUSED(qmlEngine)
    Q_UNUSED(engine)
    return new Appearance(Settings());
}
