// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "deviceinfo.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>
#include <QtGlobal>

#if defined(Q_OS_ANDROID)
#include <QJniObject>
#include <QtCore/qcoreapplication_platform.h>
#elif defined(Q_OS_IOS)
#include <sys/utsname.h>
#endif

namespace {

// One word: the description is split at spaces by its readers.
QString word(QString text)
{
    text.replace(QLatin1Char(' '), QLatin1Char('_'));
    // An empty text would leave a gap between two spaces and change the number of words, so
    // "unknown" holds its place. A text such as "10 Pro" becomes "10_Pro".
    return text.isEmpty() ? QStringLiteral("unknown") : text;
}

// Called just in the branch of operatingSystem() for platforms other than Android and iOS, so
// elsewhere it has no caller. macOS and Windows are spelled out because raising the first letter
// alone would give "Macos" for the first.
[[maybe_unused]] QString productWord()
{
    const QString type = QSysInfo::productType();
    if (type == QLatin1String("macos"))
        return QStringLiteral("macOS");
    if (type == QLatin1String("windows"))
        return QStringLiteral("Windows");
    QString product = word(type);
    // Index 0 exists because word() does not return an empty text. "debian" becomes "Debian".
    product[0] = product[0].toUpper();
    // "Linux" is the Android marker; a desktop Linux must not look like a phone.
    product.replace(QStringLiteral("Linux"), QStringLiteral("Gnu"), Qt::CaseInsensitive);
    // By now a type such as "archlinux" has gone through "Archlinux" to "ArchGnu".
    return product;
}

QScreen *primaryScreen()
{
    // The cast gives null both before an application object exists and in a program with a plain
    // QCoreApplication. The size methods turn that null into 0.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return nullptr;
    return QGuiApplication::primaryScreen();
}

#if defined(Q_OS_ANDROID)
// className is in JNI form, with slashes and a $ before a nested class. It suits String fields; an
// int field such as SDK_INT has another JNI type and is read separately.
QString buildText(const char *className, const char *field)
{
    const QJniObject value = QJniObject::getStaticObjectField<jstring>(className, field);
    return value.isValid() ? value.toString() : QString();
}

DeviceProperties readAndroidProperties()
{
    DeviceProperties p;
    p.osName = QStringLiteral("Android");
    p.osVersion = buildText("android/os/Build$VERSION", "RELEASE");
    p.osBuild = buildText("android/os/Build", "DISPLAY");
    p.sdkVersion = QString::number(QJniObject::getStaticField<jint>("android/os/Build$VERSION",
                                                                    "SDK_INT"));
    p.productVersion = buildText("android/os/Build$VERSION", "INCREMENTAL");
    p.productModel = buildText("android/os/Build", "MODEL");
    p.productBrand = buildText("android/os/Build", "BRAND");
    p.productName = buildText("android/os/Build", "PRODUCT");
    p.productBoard = buildText("android/os/Build", "BOARD");
    p.productCpu = buildText("android/os/Build", "CPU_ABI");
    p.productManufacturer = buildText("android/os/Build", "MANUFACTURER");
    // Uses productName, osVersion and productVersion, so it must come after they are filled. The
    // single arg() call with all the values replaces the markers in one pass, so a % sequence
    // inside a value is not taken for a marker.
    p.sdkDescription = QStringLiteral("%1-%2 %3 %4 %5 %6")
                           .arg(p.productName, buildText("android/os/Build", "TYPE"),
                                p.osVersion, buildText("android/os/Build", "ID"),
                                p.productVersion, buildText("android/os/Build", "TAGS"));

    // Without a context the Build values above are still returned, and the OpenGL ES version, heap
    // class and density stay empty.
    const QJniObject context = QNativeInterface::QAndroidApplication::context();
    if (context.isValid()) {
        const QJniObject name = QJniObject::fromString(QStringLiteral("activity"));
        const QJniObject activities = context.callObjectMethod(
            "getSystemService", "(Ljava/lang/String;)Ljava/lang/Object;", name.object<jstring>());
        if (activities.isValid()) {
            const QJniObject config = activities.callObjectMethod(
                "getDeviceConfigurationInfo", "()Landroid/content/pm/ConfigurationInfo;");
            if (config.isValid())
                p.openGlesVersion =
                    config.callObjectMethod("getGlEsVersion", "()Ljava/lang/String;").toString();
            // The memory class is a number of megabytes: 256 gives "256m".
            p.heapSize = QStringLiteral("%1m").arg(activities.callMethod<jint>("getMemoryClass", "()I"));
        }
        const QJniObject metrics =
            context.callObjectMethod("getResources", "()Landroid/content/res/Resources;")
                .callObjectMethod("getDisplayMetrics", "()Landroid/util/DisplayMetrics;");
        if (metrics.isValid())
            p.lcdDensity = QString::number(metrics.getField<jint>("densityDpi"));
    }
    return p;
}
#endif

} // namespace

// The lambda holds its own copies, so the caller's object may go away before it runs. With this as
// the context object, a call still queued when the object is destroyed is dropped. Until it runs,
// properties() returns the earlier values.
void DeviceInfo::publishProperties(const DeviceProperties &properties, bool available)
{
    QMetaObject::invokeMethod(
        this,
        [this, properties, available] {
            // Both members are set before the signal, so a slot that reads them sees a matching
            // pair.
            m_properties = properties;
            m_propertiesAvailable = available;
            Q_EMIT propertiesParsed();
        },
        Qt::QueuedConnection);
}

QString SystemDeviceInfo::operatingSystem() const
{
#if defined(Q_OS_ANDROID)
    return QStringLiteral("Linux %1 Android %2")
        .arg(word(QSysInfo::kernelVersion()), word(QSysInfo::productVersion()));
#elif defined(Q_OS_IOS)
    utsname names {};
    // If uname() fails, the model is empty: the family falls to "iPhone" and the last word to
    // "unknown".
    const QString model = uname(&names) == 0 ? QString::fromLatin1(names.machine) : QString();
    const QString family = model.startsWith(QLatin1String("iPad")) ? QStringLiteral("iPad")
                                                                    : QStringLiteral("iPhone");
    return QStringLiteral("%1 OS %2 %3").arg(family, word(QSysInfo::productVersion()), word(model));
#else
    // A system that reports no version still gives four words, for example "Arch OS unknown
    // x86_64".
    return QStringLiteral("%1 OS %2 %3")
        .arg(productWord(), word(QSysInfo::productVersion()),
             word(QSysInfo::currentCpuArchitecture()));
#endif
}

QString SystemDeviceInfo::runtimeVersion() const
{
#if defined(Q_OS_ANDROID)
    // Android must be tested before Linux, since Qt defines Q_OS_LINUX there too.
    const char *tag = "AND";
#elif defined(Q_OS_IOS)
    const char *tag = "IOS";
#elif defined(Q_OS_MACOS)
    const char *tag = "MAC";
#elif defined(Q_OS_WIN)
    const char *tag = "WIN";
#elif defined(Q_OS_LINUX)
    const char *tag = "LNX";
#else
    const char *tag = "OTH";
#endif
    // qVersion() names the Qt library loaded at run time, which can differ from the one compiled
    // against.
    return QStringLiteral("%1 Qt %2").arg(QLatin1String(tag), QLatin1String(qVersion()));
}

int SystemDeviceInfo::screenWidth() const
{
    const QScreen *screen = primaryScreen();
    // QScreen gives its size in device-independent pixels: 390 wide at a ratio of 3 gives 1170.
    // Rounding matters for fractional ratios: 411 at 2.625 is 1078.875, reported as 1079.
    return screen ? qRound(screen->size().width() * screen->devicePixelRatio()) : 0;
}

int SystemDeviceInfo::screenHeight() const
{
    const QScreen *screen = primaryScreen();
    return screen ? qRound(screen->size().height() * screen->devicePixelRatio()) : 0;
}

QString SystemDeviceInfo::appVersion() const
{
    return QCoreApplication::applicationVersion();
}

// On Android two queued steps follow each other: the first reads the fields, then
// publishProperties() queues the storing and the signal.
void SystemDeviceInfo::readProperties()
{
#if defined(Q_OS_ANDROID)
    // A handful of field reads; done from the event loop so that callers see one order.
    QMetaObject::invokeMethod(
        this, [this] { publishProperties(readAndroidProperties(), true); },
        Qt::QueuedConnection);
#else
    publishProperties({}, false);
#endif
}

FakeDeviceInfo::FakeDeviceInfo(QObject *parent)
    : DeviceInfo(parent)
{
    // A new fake is thus complete before any setter is called.
    pretendIPhone();
}

void FakeDeviceInfo::setScreenSize(int width, int height)
{
    m_width = width;
    m_height = height;
}

// Changes what the next readProperties() publishes; properties() keeps its old values until then.
void FakeDeviceInfo::setProperties(const DeviceProperties &properties, bool available)
{
    m_next = properties;
    m_nextAvailable = available;
}

// Like the other presets it overwrites every value set earlier, so individual setters belong after
// it.
void FakeDeviceInfo::pretendAndroid()
{
    m_os = QStringLiteral("Linux 5.10.157 Android 13");
    m_runtime = QStringLiteral("AND Qt 6.4.2");
    m_width = 1080;
    m_height = 2400;
    m_appVersion = QStringLiteral("1.1.14");
    DeviceProperties p;
    p.osName = QStringLiteral("Android");
    p.osVersion = QStringLiteral("13");
    p.osBuild = QStringLiteral("TQ3A.230805.001");
    p.sdkVersion = QStringLiteral("33");
    // Repeats the product name, release, build id and incremental version set in the other fields;
    // change them together.
    p.sdkDescription = QStringLiteral("oriole-user 13 TQ3A.230805.001 10316531 release-keys");
    p.productModel = QStringLiteral("Pixel 6");
    p.productBrand = QStringLiteral("google");
    p.productName = QStringLiteral("oriole");
    p.productVersion = QStringLiteral("10316531");
    p.productBoard = QStringLiteral("oriole");
    p.productCpu = QStringLiteral("arm64-v8a");
    p.productManufacturer = QStringLiteral("Google");
    p.openGlesVersion = QStringLiteral("3.2");
    p.lcdDensity = QStringLiteral("420");
    p.heapSize = QStringLiteral("256m");
    setProperties(p, true);
}

void FakeDeviceInfo::pretendIPhone()
{
    m_os = QStringLiteral("iPhone OS 16.1 iPhone14,2");
    m_runtime = QStringLiteral("IOS Qt 6.4.2");
    m_width = 1170;
    m_height = 2532;
    m_appVersion = QStringLiteral("1.1.14");
    // Clears what an earlier pretendAndroid() left to be published.
    setProperties({}, false);
}

void FakeDeviceInfo::pretendIPad()
{
    m_os = QStringLiteral("iPad OS 16.1 iPad13,4");
    m_runtime = QStringLiteral("IOS Qt 6.4.2");
    m_width = 1668;
    m_height = 2388;
    m_appVersion = QStringLiteral("1.1.14");
    setProperties({}, false);
}

void FakeDeviceInfo::readProperties()
{
    // The values are copied at this call, so a setProperties() made before the signal arrives does
    // not alter them.
    publishProperties(m_next, m_nextAvailable);
}
