// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "platform/applifecycle.h"

#include <QGuiApplication>
#include <QTest>

using States = QList<Qt::ApplicationState>;
// Lets the list travel in a QVariant, which the test's data column and QFETCH rely on.
Q_DECLARE_METATYPE(States)

class TestAppLifecycle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stateChanges_data();
    void stateChanges();
};

void TestAppLifecycle::stateChanges_data()
{
    QTest::addColumn<States>("states");
    QTest::addColumn<bool>("quit");
    QTest::addColumn<QStringList>("events");
    const auto A = Qt::ApplicationActive, I = Qt::ApplicationInactive,
               S = Qt::ApplicationSuspended, H = Qt::ApplicationHidden;
    // Becoming active for the first time is not a resume, as nothing was suspended before.
    QTest::newRow("start up") << States{I, A} << false << QStringList{};
    // The early suspension goes unreported because the app had not been active yet; only the last
    // step, from active to inactive, counts.
    QTest::newRow("inactive before first shown") << States{I, S, I, A, I}
        << false << QStringList{"suspending"};
    // Inactive and then suspended is one departure, so it gives a single "suspending".
    QTest::newRow("to background and back")
        << States{A, I, S, A} << false << QStringList{"suspending", "resumed"};
    QTest::newRow("killed while suspended") << States{A, I, S} << false << QStringList{"suspending"};
    QTest::newRow("hidden") << States{A, H, A} << false << QStringList{"suspending", "resumed"};
    // Going inactive is enough to suspend: the first return to active already reports "resumed",
    // and the later suspension starts a second pair.
    QTest::newRow("twice")
        << States{A, I, A, S, A} << false
        << QStringList{"suspending", "resumed", "suspending", "resumed"};
    QTest::newRow("quit") << States{A} << true << QStringList{"exiting"};
    // Having been suspended does not swallow the exit.
    QTest::newRow("quit while suspended")
        << States{A, S} << true << QStringList{"suspending", "exiting"};
}

void TestAppLifecycle::stateChanges()
{
    QFETCH(States, states);
    QFETCH(bool, quit);
    QFETCH(QStringList, events);

    AppLifecycle lifecycle;
    QStringList seen;
    connect(&lifecycle, &AppLifecycle::suspending, this, [&] { seen << "suspending"; });
    connect(&lifecycle, &AppLifecycle::resumed, this, [&] { seen << "resumed"; });
    connect(&lifecycle, &AppLifecycle::exiting, this, [&] { seen << "exiting"; });
    // States are fed in by hand, so the result does not depend on the window system.
    for (const auto state : std::as_const(states))
        lifecycle.handleApplicationStateChanged(state);
    if (quit) {
        lifecycle.handleAboutToQuit();
        lifecycle.handleAboutToQuit(); // exit is reported once
        // A state change after the exit must add nothing to the list.
        lifecycle.handleApplicationStateChanged(Qt::ApplicationSuspended);
    }
    QCOMPARE(seen, events);
}

QTEST_MAIN(TestAppLifecycle)
#include "tst_applifecycle.moc"
