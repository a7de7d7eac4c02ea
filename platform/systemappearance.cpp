// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "systemappearance.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

#if defined(Q_OS_ANDROID)
#include <QCoreApplication>
#include <QJniObject>
#elif defined(Q_OS_LINUX)
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#elif defined(Q_OS_WIN)
#include <QSettings>
#endif

namespace {
/// A palette whose window is darker than its text is a dark one (what desktops and Qt's
/// platform themes of 6.4 give when the system is dark).
bool paletteIsDark()
{
    // QGuiApplication::palette() needs a GUI application; with a plain core application, or none,
    // the answer is light.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    const QPalette palette = QGuiApplication::palette();
    // Lightness runs from 0 to 255: a window at 30 with text at 240 is dark, while equal values
    // count as light.
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString PortalSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString AppearanceNamespace = QStringLiteral("org.freedesktop.appearance");
const QString ColorSchemeKey = QStringLiteral("color-scheme");
const QString InterfaceNamespace = QStringLiteral("org.gnome.desktop.interface");
const QString TextScalingKey = QStringLiteral("text-scaling-factor");

/// A value the portal answers: Read wraps it in a second variant.
QVariant portalValue(QVariant value)
{
    // The caller has already taken off one layer. A Read answer still holds another, which this
    // loop removes; a SettingChanged value is bare by now and passes through untouched.
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}
#endif
} // namespace

/// What the platform's own setting said, where it has one.
struct SystemAppearance::Platform
{
    /// 1 dark, 2 light, 0 no preference (the palette decides).
    int colorScheme = 0;
    double fontScale = 1;
};

// Listeners are set up before the first refresh(), so a change during start-up is not lost.
SystemAppearance::SystemAppearance(QObject *parent) : QObject(parent), m_platform(std::make_unique<Platform>())
{
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        app->installEventFilter(this);
        // Phones change these while the app is away: read again when it comes back.
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                refresh();
        });
    }
#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        // Subscribed before the two reads, so a change made between them still arrives as a
        // signal.
        bus.connect(PortalService, PortalPath, PortalSettings, QStringLiteral("SettingChanged"), this,
                    SLOT(portalSettingChanged(QString, QString, QDBusVariant)));
        readPortal(AppearanceNamespace, ColorSchemeKey);
        readPortal(InterfaceNamespace, TextScalingKey);
    }
#endif
    // Portal answers arrive only through the event loop, so on Linux this first result rests on
    // the palette and a scale of 1. Nothing can be connected to changed() yet; creators read the
    // getters for the starting state.
    refresh();
}

// Defined here because unique_ptr needs the complete Platform type to delete it, and the header
// only declares it.
SystemAppearance::~SystemAppearance() = default;

// Android and Windows are queried afresh on each call. On Linux no portal request is sent: the
// values last stored by portalSettingChanged() are combined with the current palette.
void SystemAppearance::refresh()
{
#if defined(Q_OS_ANDROID)
    // The configuration's night flag and font scale; Qt 6.4 applies neither to QML.
    const QJniObject context(QNativeInterface::QAndroidApplication::context());
    const QJniObject resources = context.callObjectMethod("getResources", "()Landroid/content/res/Resources;");
    const QJniObject configuration =
        resources.isValid() ? resources.callObjectMethod("getConfiguration", "()Landroid/content/res/Configuration;")
                            : QJniObject();
    // Without a configuration the values from the previous refresh stay in force.
    if (configuration.isValid()) {
        constexpr jint UiModeNightMask = 0x30, UiModeNightYes = 0x20, UiModeNightNo = 0x10;
        // The mask drops the other bits of uiMode: 0x21 becomes 0x20, dark; 0x11 becomes 0x10,
        // light; neither bit set leaves the choice to the palette.
        const jint night = configuration.getField<jint>("uiMode") & UiModeNightMask;
        m_platform->colorScheme = night == UiModeNightYes ? 1 : night == UiModeNightNo ? 2 : 0;
        const jfloat scale = configuration.getField<jfloat>("fontScale");
        m_platform->fontScale = scale > 0 ? double(scale) : 1.0;
    }
#elif defined(Q_OS_WIN)
    const QSettings personalize(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
        QSettings::NativeFormat);
    const QVariant light = personalize.value(QStringLiteral("AppsUseLightTheme"));
    // A missing value means no preference, 0 means dark and any other number light.
    m_platform->colorScheme = !light.isValid() ? 0 : light.toInt() == 0 ? 1 : 2;
    const QSettings accessibility(QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Accessibility"),
                                  QSettings::NativeFormat);
    const int percent = accessibility.value(QStringLiteral("TextScaleFactor"), 100).toInt();
    // 150 percent gives 1.5. A missing value defaults to 100, and text that is no number reads as
    // 0 and falls back to 1.0.
    m_platform->fontScale = percent > 0 ? percent / 100.0 : 1.0;
#endif
    // An explicit light setting (2) wins over a dark palette; the palette is consulted only at 0.
    const bool dark = m_platform->colorScheme == 1 || (m_platform->colorScheme == 0 && paletteIsDark());
    update(dark, m_platform->fontScale);
}

#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
void SystemAppearance::readPortal(const QString &nameSpace, const QString &key)
{
    QDBusMessage call = QDBusMessage::createMethodCall(PortalService, PortalPath, PortalSettings, QStringLiteral("Read"));
    call << nameSpace << key;
    // Asynchronous: the answer (or no portal) comes later; the palette stands in meanwhile.
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    // With this object as both parent and context, a late answer cannot reach a destroyed
    // instance.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, nameSpace, key](QDBusPendingCallWatcher *w) {
        // Deletion is deferred because the watcher is still emitting its signal and is read on the
        // next line.
        w->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *w;
        // An error, such as no portal running, leaves the stored value alone.
        if (!reply.isError())
            portalSettingChanged(nameSpace, key, reply.value());
    });
}
#endif

void SystemAppearance::portalSettingChanged(const QString &nameSpace, const QString &key, const QDBusVariant &value)
{
#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
    const QVariant v = portalValue(value.variant());
    if (nameSpace == AppearanceNamespace && key == ColorSchemeKey) {
        const uint scheme = v.toUInt();
        // The portal's numbers match Platform's own, so 1 and 2 are stored as they are; an unknown
        // value such as 3 becomes 0.
        m_platform->colorScheme = scheme <= 2 ? int(scheme) : 0;
    } else if (nameSpace == InterfaceNamespace && key == TextScalingKey) {
        bool ok = false;
        const double scale = v.toDouble(&ok);
        m_platform->fontScale = ok && scale > 0 ? scale : 1.0;
    } else {
        // The portal announces changes to other settings too; these end here without a refresh.
        return;
    }
    refresh();
#else
    Q_UNUSED(nameSpace)
    Q_UNUSED(key)
    Q_UNUSED(value)
#endif
}

bool SystemAppearance::eventFilter(QObject *watched, QEvent *event)
{
    // A filter on the application object sees the events of other objects as well, so the receiver
    // is checked along with the type.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange)
        refresh();
    return QObject::eventFilter(watched, event);
}

void SystemAppearance::update(bool dark, double fontScale)
{
    // The relative comparison suits scales because refresh() passes only positive ones. If the
    // system matches the defaults, light and 1, the first call emits nothing.
    if (dark == m_dark && qFuzzyCompare(fontScale, m_fontScale))
        return;
    // Both fields are stored before the signal, so slots read the new pair, and a slot that calls
    // refresh() with nothing changed stops at the test above.
    m_dark = dark;
    m_fontScale = fontScale;
    Q_EMIT changed();
}
