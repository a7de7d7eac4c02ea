// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "platform/credentialstore.h"

#include <QLocalServer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <memory>

namespace {

// Splits the keychain tests over two kinds of run: with the variable set to 1 the round trips skip
// themselves, otherwise the tests that expect failure do.
bool expectNoSecretService()
{
    return qEnvironmentVariable("ZELTO_EXPECT_NO_SECRET_SERVICE") == QLatin1String("1");
}

// A throwaway service name so that a run never touches a real entry of the app.
QString testService()
{
    // Each call gives a new name, so two stores that are to share an entry must be given the same
    // returned string.
    return QStringLiteral("zelto-mobile-test-") + QUuid::createUuid().toString(QUuid::Id128);
}

// Longer than the store's own time-out, so that a call the store gives up on is still seen as a
// reported failure and not as a signal that never came.
constexpr int WaitMs = KeychainCredentialStore::DefaultTimeoutMs + 5000;

// Has the shape of one recorded readFinished emission, status first and then the secret, so that a
// spy entry can be compared in one step. The secret stays empty for results that carry none.
QVariantList readResult(CredentialStore::ReadStatus status, const QString &secret = {})
{
    return {QVariant::fromValue(status), secret};
}

} // namespace

// The tests share one pattern: a spy for each signal, a call on the store, then a wait that runs
// the event loop until the answer is in. Both stores answer through signals and not through return
// values.
class TestCredentialStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void memoryRoundTrip();
    void memoryUnavailable();
    void keychainRoundTrip();
    void keychainReadAhead_data();
    void keychainReadAhead();
    void writeFailsWithoutSecretService();
    void readFailsWithoutSecretService();
    void callsEndWhenTheStoreNeverAnswers();
};

// Goes through the whole life of an entry: missing, written, read back, removed, and removed
// again. takeFirst() empties the spy each time, which is why the next wait expects a count of 1
// again.
void TestCredentialStore::memoryRoundTrip()
{
    MemoryCredentialStore store;
    QSignalSpy reads(&store, &CredentialStore::readFinished);
    QSignalSpy writes(&store, &CredentialStore::writeFinished);
    QSignalSpy removes(&store, &CredentialStore::removeFinished);

    store.read();
    QCOMPARE(reads.count(), 0); // never reported from inside the call
    QTRY_COMPARE(reads.count(), 1);
    QCOMPARE(reads.takeFirst(), readResult(CredentialStore::ReadStatus::NotFound));

    // Markup characters and a non-ASCII letter show that the secret comes back unchanged.
    store.write(QStringLiteral("s3cr&t <ü>"));
    QTRY_COMPARE(writes.count(), 1);
    QCOMPARE(writes.takeFirst().at(0).toBool(), true);
    store.read();
    QTRY_COMPARE(reads.count(), 1);
    QCOMPARE(reads.takeFirst(), readResult(CredentialStore::ReadStatus::Found, QStringLiteral("s3cr&t <ü>")));

    store.remove();
    QTRY_COMPARE(removes.count(), 1);
    QCOMPARE(removes.takeFirst().at(0).toBool(), true);
    QVERIFY(!store.hasSecret());
    store.remove(); // nothing left: still a success
    QTRY_COMPARE(removes.count(), 1);
    QCOMPARE(removes.takeFirst().at(0).toBool(), true);
}

// An unavailable store must fail all three operations and leave its content as it was.
void TestCredentialStore::memoryUnavailable()
{
    MemoryCredentialStore store;
    store.setSecret(QStringLiteral("kept"));
    store.setAvailable(false);
    QSignalSpy reads(&store, &CredentialStore::readFinished);
    QSignalSpy writes(&store, &CredentialStore::writeFinished);
    QSignalSpy removes(&store, &CredentialStore::removeFinished);

    store.read();
    store.write(QStringLiteral("new"));
    store.remove();
    // Waits for the last call only. The checks after it rely on the answers arriving in the order
    // of the calls, so the read and the write are already in.
    QTRY_COMPARE(removes.count(), 1);
    QCOMPARE(reads.count(), 1);
    // Failed and not NotFound: an entry exists but cannot be reached, and a caller must be able to
    // tell the two apart.
    QCOMPARE(reads.at(0), readResult(CredentialStore::ReadStatus::Failed));
    QCOMPARE(writes.at(0).at(0).toBool(), false);
    QCOMPARE(removes.at(0).at(0).toBool(), false);
    // Neither the refused write nor the refused removal may touch the stored secret.
    QCOMPARE(store.secret(), QStringLiteral("kept"));
}

// The same life of an entry as in the memory test, but against the real keyring of the session, so
// it skips itself where there is none.
void TestCredentialStore::keychainRoundTrip()
{
    if (expectNoSecretService())
        QSKIP("this run has no Secret Service");
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        QSKIP("no D-Bus session bus: run inside dbus-run-session with gnome-keyring (see test.sh)");

    KeychainCredentialStore store(testService(), QStringLiteral("remembered-password"));
    QSignalSpy reads(&store, &CredentialStore::readFinished);
    QSignalSpy writes(&store, &CredentialStore::writeFinished);
    QSignalSpy removes(&store, &CredentialStore::removeFinished);

    store.write(QStringLiteral("first pässword"));
    // wait() only notices signals that arrive while it runs; the count covers one that was emitted
    // before it started.
    QVERIFY(writes.wait(WaitMs) || writes.count() == 1);
    // A bus can be present without a working keyring behind it. The first write serves as the
    // probe, and its failure skips the test instead of failing it.
    if (!writes.at(0).at(0).toBool())
        QSKIP("the session bus has no usable Secret Service");
    writes.clear();

    // Writes to the entry that already exists: the read below must return this secret, so a write
    // replaces and does not add.
    store.write(QStringLiteral("second <pässword> & more"));
    QTRY_COMPARE_WITH_TIMEOUT(writes.count(), 1, WaitMs);
    QCOMPARE(writes.at(0).at(0).toBool(), true);

    store.read();
    QTRY_COMPARE_WITH_TIMEOUT(reads.count(), 1, WaitMs);
    QCOMPARE(reads.takeFirst(), readResult(CredentialStore::ReadStatus::Found, QStringLiteral("second <pässword> & more")));

    store.remove();
    QTRY_COMPARE_WITH_TIMEOUT(removes.count(), 1, WaitMs);
    QCOMPARE(removes.takeFirst().at(0).toBool(), true);

    store.read();
    QTRY_COMPARE_WITH_TIMEOUT(reads.count(), 1, WaitMs);
    QCOMPARE(reads.takeFirst(), readResult(CredentialStore::ReadStatus::NotFound));

    store.remove(); // removing a missing entry is not a failure
    QTRY_COMPARE_WITH_TIMEOUT(removes.count(), 1, WaitMs);
    QCOMPARE(removes.takeFirst().at(0).toBool(), true);
}

// Three cases, no change, a write and a removal, are each run with the read-ahead still under way
// and already landed. The expected result is the same within each pair: only the change decides
// it, never the timing.
void TestCredentialStore::keychainReadAhead_data()
{
    QTest::addColumn<QString>("between");
    QTest::addColumn<bool>("settled"); // the read-ahead has landed before read() is called
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("secret");
    const int found = int(CredentialStore::ReadStatus::Found);
    const int notFound = int(CredentialStore::ReadStatus::NotFound);
    QTest::newRow("read while it runs") << QString() << false << found << QStringLiteral("kept");
    QTest::newRow("read once it is in") << QString() << true << found << QStringLiteral("kept");
    QTest::newRow("a write comes first") << QStringLiteral("write") << false << found << QStringLiteral("newer");
    QTest::newRow("a write after it landed") << QStringLiteral("write") << true << found << QStringLiteral("newer");
    QTest::newRow("a removal comes first") << QStringLiteral("remove") << false << notFound << QString();
    QTest::newRow("a removal after it landed") << QStringLiteral("remove") << true << notFound << QString();
}

// What a store reads ahead at launch stands for the storage only until something changes it.
void TestCredentialStore::keychainReadAhead()
{
    QFETCH(QString, between);
    QFETCH(bool, settled);
    QFETCH(int, status);
    QFETCH(QString, secret);
    if (expectNoSecretService())
        QSKIP("this run has no Secret Service");
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        QSKIP("no D-Bus session bus: run inside dbus-run-session with gnome-keyring (see test.sh)");
    // Kept in a variable because the writer and the store under test must address the same entry.
    const QString service = testService();
    {
        // A separate store in its own scope puts the secret in place and is gone before the one
        // under test is built, so that one can get "kept" only from the keyring.
        KeychainCredentialStore writer(service, QStringLiteral("remembered-password"));
        QSignalSpy writes(&writer, &CredentialStore::writeFinished);
        writer.write(QStringLiteral("kept"));
        QTRY_COMPARE_WITH_TIMEOUT(writes.count(), 1, WaitMs);
        if (!writes.at(0).at(0).toBool())
            QSKIP("the session bus has no usable Secret Service");
    }

    KeychainCredentialStore store(service, QStringLiteral("remembered-password"));
    QSignalSpy reads(&store, &CredentialStore::readFinished);
    QSignalSpy writes(&store, &CredentialStore::writeFinished);
    QSignalSpy removes(&store, &CredentialStore::removeFinished);
    store.prefetchRead();
    QVERIFY(!store.hasPendingCalls()); // reading ahead is no call of anyone's
    // The unsettled rows can be checked at once: the event loop has not run since prefetchRead(),
    // so the answer has had no chance to land.
    if (settled)
        QTRY_VERIFY_WITH_TIMEOUT(store.holdsReadAhead(), WaitMs);
    else
        QVERIFY(!store.holdsReadAhead());
    // The change is waited for before the read. The read-ahead may land during that wait, and its
    // old "kept" must still not be handed out.
    if (between == QLatin1String("write")) {
        store.write(QStringLiteral("newer"));
        QTRY_COMPARE_WITH_TIMEOUT(writes.count(), 1, WaitMs);
        QCOMPARE(writes.at(0).at(0).toBool(), true);
    } else if (between == QLatin1String("remove")) {
        store.remove();
        QTRY_COMPARE_WITH_TIMEOUT(removes.count(), 1, WaitMs);
        QCOMPARE(removes.at(0).at(0).toBool(), true);
    }
    store.read();
    QCOMPARE(reads.count(), 0); // never from inside the call
    QTRY_COMPARE_WITH_TIMEOUT(reads.count(), 1, WaitMs);
    // The status travels through the data table as an int and is turned back into the enum here.
    QCOMPARE(reads.takeFirst(), readResult(CredentialStore::ReadStatus(status), secret));
    QVERIFY(!store.hasPendingCalls());

    // Taken once: the next read asks the storage itself.
    store.write(QStringLiteral("latest"));
    // The spy was not emptied after the change above, so in the write rows this is the second
    // entry and in the others the first.
    QTRY_COMPARE_WITH_TIMEOUT(writes.count(), between == QLatin1String("write") ? 2 : 1, WaitMs);
    store.read();
    QTRY_COMPARE_WITH_TIMEOUT(reads.count(), 1, WaitMs);
    QCOMPARE(reads.takeFirst(), readResult(CredentialStore::ReadStatus::Found, QStringLiteral("latest")));
    // Takes the test entry out of the keyring again. The wait is on the pending calls because in
    // the removal rows the spy already holds an earlier answer.
    store.remove();
    QTRY_VERIFY_WITH_TIMEOUT(!store.hasPendingCalls(), WaitMs);
}

// Without a keyring a write must still be answered, and with false, so that a caller is not left
// waiting or told that the secret was stored.
void TestCredentialStore::writeFailsWithoutSecretService()
{
    if (!expectNoSecretService())
        QSKIP("only in the run without a Secret Service (tst_credentialstore_nosecretservice)");
    KeychainCredentialStore store(testService(), QStringLiteral("remembered-password"));
    QSignalSpy writes(&store, &CredentialStore::writeFinished);
    store.write(QStringLiteral("never stored"));
    QTRY_COMPARE_WITH_TIMEOUT(writes.count(), 1, WaitMs);
    QCOMPARE(writes.at(0).at(0).toBool(), false);
}

// The answer must be Failed. NotFound would claim that the storage was asked and had no entry.
void TestCredentialStore::readFailsWithoutSecretService()
{
    if (!expectNoSecretService())
        QSKIP("only in the run without a Secret Service (tst_credentialstore_nosecretservice)");
    KeychainCredentialStore store(testService(), QStringLiteral("remembered-password"));
    QSignalSpy reads(&store, &CredentialStore::readFinished);
    store.read();
    QTRY_COMPARE_WITH_TIMEOUT(reads.count(), 1, WaitMs);
    QCOMPARE(reads.at(0), readResult(CredentialStore::ReadStatus::Failed));
}

// A bus that accepts connections and never says a word, like a keyring stuck on an
// unlock prompt: every call must still end, with failure, after the store's time-out.
void TestCredentialStore::callsEndWhenTheStoreNeverAnswers()
{
    if (qEnvironmentVariable("ZELTO_SILENT_BUS_TEST") != QLatin1String("1"))
        QSKIP("only in its own process (tst_credentialstore_silentbus): it replaces the bus");
    QTemporaryDir dir;
    // QVERIFY leaves the test on failure, so the socket is not created under an invalid path.
    QVERIFY(dir.isValid());
    QLocalServer silentBus;
    QVERIFY(silentBus.listen(dir.filePath(QStringLiteral("bus"))));
    // Changes the environment of the whole process, so whatever uses the session bus afterwards
    // would reach the silent socket too. It has to be in place before the first store is used.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(silentBus.fullServerName()));

    KeychainCredentialStore store(testService(), QStringLiteral("remembered-password"));
    // Shortens the wait to 300 ms so that the failures come quickly; WaitMs stays as the generous
    // outer limit.
    store.setTimeout(300);
    QSignalSpy reads(&store, &CredentialStore::readFinished);
    QSignalSpy writes(&store, &CredentialStore::writeFinished);
    QSignalSpy removes(&store, &CredentialStore::removeFinished);
    // All three calls are outstanding at once. Each is waited for on its own below, so no order
    // among the failures is assumed.
    store.write(QStringLiteral("never stored"));
    store.read();
    store.remove();
    QTRY_COMPARE_WITH_TIMEOUT(removes.count(), 1, WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(writes.count(), 1, WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(reads.count(), 1, WaitMs);
    QCOMPARE(writes.at(0).at(0).toBool(), false);
    QCOMPARE(reads.at(0), readResult(CredentialStore::ReadStatus::Failed));
    QCOMPARE(removes.at(0).at(0).toBool(), false);

    // A read that waits for a read-ahead that never lands ends the same way; the store
    // goes while its storage still owes it answers.
    auto ahead = std::make_unique<KeychainCredentialStore>(testService(), QStringLiteral("remembered-password"));
    ahead->setTimeout(300);
    QSignalSpy aheadReads(ahead.get(), &CredentialStore::readFinished);
    ahead->prefetchRead();
    // Called while the read-ahead is still open, so this read depends on an answer that will not
    // come and needs the time-out to end it.
    ahead->read();
    QTRY_COMPARE_WITH_TIMEOUT(aheadReads.count(), 1, WaitMs);
    QCOMPARE(aheadReads.at(0), readResult(CredentialStore::ReadStatus::Failed));
    ahead->write(QStringLiteral("never stored"));
    // Destroyed right after the write, before any answer or time-out. No check follows: the step
    // passes if taking the store down with a call outstanding does not crash or hang.
    ahead.reset();
}

// Supplies the QCoreApplication whose event loop the waits above run to deliver the stores'
// answers.
QTEST_GUILESS_MAIN(TestCredentialStore)
#include "tst_credentialstore.moc"
