// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

/// Android's device properties; all empty where the platform has none.
struct DeviceProperties
{
    QString osName;             ///< "Android"
    QString osVersion;          ///< release, e.g. "13"
    QString osBuild;            ///< build display id
    QString sdkVersion;         ///< API level, e.g. "33"
    QString sdkDescription;     ///< "<product>-<type> <release> <id> <incremental> <tags>"
    QString productModel;
    QString productBrand;
    QString productName;
    QString productVersion;     ///< incremental build version
    QString productBoard;
    QString productCpu;         ///< primary ABI, e.g. "arm64-v8a"
    QString productManufacturer;
    QString openGlesVersion;    ///< e.g. "3.2"
    QString lcdDensity;         ///< dots per inch, e.g. "420"
    QString heapSize;           ///< per-app heap class, e.g. "256m"

    friend bool operator==(const DeviceProperties &, const DeviceProperties &) = default;
};

/// The platform's descriptions of the device.
///
/// operatingSystem() is a line of words in one of three shapes:
///  - Android: "Linux <kernel version> Android <release>" (the only shape with the word
///    "Linux", which is how the app tells Android apart);
///  - iOS:     "<iPhone|iPad> OS <version> <model id>", e.g. "iPad OS 16.1 iPad13,4";
///  - others:  "<Product> OS <version> <cpu>", e.g. "Debian OS 12 x86_64".
/// Outside Android the third word is therefore the system version (when the platform
/// knows it). runtimeVersion() starts with a platform tag: "AND" (Android), "IOS", "MAC",
/// "WIN", "LNX" or "OTH", then the toolkit version: "AND Qt 6.4.2".
class DeviceInfo : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    [[nodiscard]] virtual QString operatingSystem() const = 0;
    [[nodiscard]] virtual QString runtimeVersion() const = 0;
    /// Primary screen in physical pixels; 0 without a screen.
    [[nodiscard]] virtual int screenWidth() const = 0;
    [[nodiscard]] virtual int screenHeight() const = 0;
    /// The installed app's version number.
    [[nodiscard]] virtual QString appVersion() const = 0;

    /// Starts reading the device properties; propertiesParsed() follows asynchronously,
    /// also where there are none (then propertiesAvailable() is false, all texts empty).
    virtual void readProperties() = 0;
    [[nodiscard]] DeviceProperties properties() const { return m_properties; }
    [[nodiscard]] bool propertiesAvailable() const { return m_propertiesAvailable; }

Q_SIGNALS:
    void propertiesParsed();

protected:
    /// Stores the properties and emits propertiesParsed() from the event loop.
    void publishProperties(const DeviceProperties &properties, bool available);

private:
    DeviceProperties m_properties;
    bool m_propertiesAvailable = false;
};

/// This device, as the platform describes it.
class SystemDeviceInfo : public DeviceInfo
{
    Q_OBJECT
public:
    using DeviceInfo::DeviceInfo;

    [[nodiscard]] QString operatingSystem() const override;
    [[nodiscard]] QString runtimeVersion() const override;
    [[nodiscard]] int screenWidth() const override;
    [[nodiscard]] int screenHeight() const override;
    [[nodiscard]] QString appVersion() const override;
    void readProperties() override;
};

/// A device that tests describe (an iPad, an Android phone, no screen...).
class FakeDeviceInfo : public DeviceInfo
{
    Q_OBJECT
public:
    explicit FakeDeviceInfo(QObject *parent = nullptr);

    void setOperatingSystem(const QString &text) { m_os = text; }
    void setRuntimeVersion(const QString &text) { m_runtime = text; }
    void setScreenSize(int width, int height);
    void setAppVersion(const QString &version) { m_appVersion = version; }
    /// What readProperties() will report.
    void setProperties(const DeviceProperties &properties, bool available = true);

    /// Presets: the shapes the real platforms produce.
    void pretendAndroid();
    void pretendIPhone();
    void pretendIPad();

    [[nodiscard]] QString operatingSystem() const override { return m_os; }
    [[nodiscard]] QString runtimeVersion() const override { return m_runtime; }
    [[nodiscard]] int screenWidth() const override { return m_width; }
    [[nodiscard]] int screenHeight() const override { return m_height; }
    [[nodiscard]] QString appVersion() const override { return m_appVersion; }
    void readProperties() override;

private:
    QString m_os;
    QString m_runtime;
    int m_width = 0;
    int m_height = 0;
    QString m_appVersion;
    DeviceProperties m_next;
    bool m_nextAvailable = false;
};
