// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

/// Network reachability, as a hint only: a failed service call is what decides.
/// `available` is false until the first verdict; every verdict that differs from the last
/// one reported, the first included (even "unavailable"), comes as availabilityChanged.
class NetworkMonitor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool available READ isAvailable NOTIFY availabilityChanged)
public:
    using QObject::QObject;

    [[nodiscard]] bool isAvailable() const { return m_available; }
    /// True once a first verdict was reported.
    [[nodiscard]] bool hasVerdict() const { return m_hasVerdict; }
    /// Begins watching; the first verdict follows asynchronously.
    virtual void start() = 0;
    /// Asks again now (for example after the app resumes).
    virtual void check() = 0;

Q_SIGNALS:
    void availabilityChanged(bool available);

protected:
    void setAvailable(bool available);

private:
    bool m_available = false;
    bool m_hasVerdict = false;
};

/// The system's reachability (QNetworkInformation, where the platform has a backend)
/// combined with an optional probe address, asked with an HTTP HEAD on start(), on check()
/// and whenever the system reports a change. Any HTTP answer from the probe, whatever its
/// status, means reachable; no answer means unreachable. The probe's verdict wins over the
/// system's. With neither a backend nor a probe the state is unknown and reported as
/// available, so that nothing is held back on a guess.
class SystemNetworkMonitor : public NetworkMonitor
{
    Q_OBJECT
public:
    static constexpr int ProbeTimeoutMs = 10000;

    explicit SystemNetworkMonitor(const QUrl &probeUrl = {}, QObject *parent = nullptr);
    ~SystemNetworkMonitor() override;

    [[nodiscard]] QUrl probeUrl() const { return m_probeUrl; }
    /// True when the platform's reachability backend could be loaded.
    [[nodiscard]] bool hasSystemBackend() const { return m_hasBackend; }

    void start() override;
    void check() override;

private:
    void probe();
    void evaluate();

    QUrl m_probeUrl;
    bool m_started = false;
    bool m_hasBackend = false;
    bool m_systemOnline = true;
    bool m_probeAnswered = false;
    bool m_probeReachable = false;
    QNetworkAccessManager *m_network = nullptr;
    QPointer<QNetworkReply> m_probeReply;
};

/// Double for tests and flows: reports whatever it is told.
class FakeNetworkMonitor : public NetworkMonitor
{
    Q_OBJECT
public:
    explicit FakeNetworkMonitor(bool available = true, QObject *parent = nullptr);

    void start() override;
    void check() override {}
    void setReachable(bool available) { setAvailable(available); }
    [[nodiscard]] bool isStarted() const { return m_started; }

private:
    bool m_initial;
    bool m_started = false;
};
