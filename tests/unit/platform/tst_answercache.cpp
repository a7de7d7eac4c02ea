// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// The bounded disk store of answers: found again under its key only, the least recently
// used going first past the bound, and a file that is not exactly what was written is a
// miss (and goes) rather than an answer.
#include "platform/answercache.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Keeps two outcomes apart that both leave value empty: a miss has delivered set, while a lookup
// that never called back does not.
struct Lookup
{
    bool delivered = false;
    std::optional<QByteArray> value;
};

/// Looks a key up and waits for the answer (or gives up: delivered stays false).
Lookup lookUp(AnswerCache &cache, const QByteArray &key)
{
    Lookup out;
    // Declared after out and so destroyed before it: if the wait gives up, a late callback finds
    // its receiver gone and cannot write into the dead result.
    QObject context;
    cache.find(key, &context, [&out](const std::optional<QByteArray> &value) {
        out.delivered = true;
        out.value = value;
    });
    (void)QTest::qWaitFor([&out] { return out.delivered; }, 10000);
    return out;
}

// A run of one letter makes answers easy to tell apart, and the default of 1000 bytes is what the
// bounds in the tests below are reckoned with.
QByteArray answer(char c, qsizetype size = 1000)
{
    return QByteArray(size, c);
}

// Measures the files themselves, headers included, so the bound is checked against the disk and
// not against the cache's own count.
qint64 folderBytes(const QString &dir)
{
    qint64 total = 0;
    for (const QFileInfo &f : QDir(dir).entryInfoList(QDir::Files))
        total += f.size();
    return total;
}

} // namespace

class tst_AnswerCache : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keptUnderItsKeyOnly()
    {
        QTemporaryDir dir;
        {
            // The inner scope destroys this cache before a second one opens the same folder, as
            // between two runs of the app.
            AnswerCache cache(dir.filePath(QStringLiteral("answers")));
            cache.put("products/111", "<Products><Product/></Products>");
            // Nothing waits between put() and the lookup: a lookup has to see what was put before
            // it.
            const Lookup hit = lookUp(cache, "products/111");
            QVERIFY(hit.delivered);
            QCOMPARE(hit.value, std::optional<QByteArray>("<Products><Product/></Products>"));
            const Lookup miss = lookUp(cache, "products/112");
            QVERIFY(miss.delivered);
            QVERIFY(!miss.value);
        }
        // A later run finds it again; the key itself is nowhere on disk.
        AnswerCache again(dir.filePath(QStringLiteral("answers")));
        QCOMPARE(lookUp(again, "products/111").value, std::optional<QByteArray>("<Products><Product/></Products>"));
        const QStringList files = QDir(again.directory()).entryList(QDir::Files);
        // Comparing the whole list also shows that no temporary or index file stays behind.
        QCOMPARE(files, QStringList {AnswerCache::fileNameFor("products/111")});
        QFile file(QDir(again.directory()).filePath(files.first()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("products/111"));
    }

    void replacedUnderTheSameKey()
    {
        QTemporaryDir dir;
        AnswerCache cache(dir.path());
        cache.put("k", answer('a'));
        // Shorter than the first answer, so leftover bytes of the longer one would show up in the
        // comparison.
        cache.put("k", answer('b', 10));
        QCOMPARE(lookUp(cache, "k").value, std::optional<QByteArray>(answer('b', 10)));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    }

    void boundDropsTheLeastRecentlyUsed()
    {
        QTemporaryDir dir;
        // Room for three answers of 1000 bytes with their headers, not four.
        AnswerCache cache(dir.path(), 3500);
        cache.put("a", answer('a'));
        cache.put("b", answer('b'));
        cache.put("c", answer('c'));
        QVERIFY(lookUp(cache, "a").value); // a is used: b is now the oldest
        // Four answers make at least 4000 bytes, over the bound of 3500, so one has to go. By
        // order of writing that would be a; the lookup above moves it to b.
        cache.put("d", answer('d'));
        // The folder is read directly below, so pending work has to be finished first.
        cache.waitForDone();
        QVERIFY(folderBytes(dir.path()) <= 3500);
        QVERIFY(!lookUp(cache, "b").value);
        QCOMPARE(lookUp(cache, "a").value, std::optional<QByteArray>(answer('a')));
        QCOMPARE(lookUp(cache, "c").value, std::optional<QByteArray>(answer('c')));
        QCOMPARE(lookUp(cache, "d").value, std::optional<QByteArray>(answer('d')));
    }

    void boundHoldsAcrossRunsInOrderOfUse()
    {
        QTemporaryDir dir;
        {
            AnswerCache cache(dir.path());
            cache.put("old", answer('o'));
            cache.put("recent", answer('r'));
            cache.put("middle", answer('m'));
            cache.waitForDone();
        }
        // The files' times are the order of use an earlier run left.
        const QDateTime base = QDateTime::currentDateTimeUtc().addSecs(-3600);
        const QList<std::pair<QByteArray, int>> ages {{"old", 0}, {"middle", 60}, {"recent", 120}};
        // Sets the times by hand, since files written moments apart could not be told apart
        // reliably: old is an hour back, middle one minute later and recent two.
        for (const auto &[key, seconds] : ages) {
            QFile f(QDir(dir.path()).filePath(AnswerCache::fileNameFor(key)));
            // setFileTime() works only on an open file.
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(base.addSecs(seconds), QFileDevice::FileModificationTime));
        }
        // The three files hold over 3000 bytes against a bound of 2200, so the oldest has to go
        // though nothing is put in this run. The remaining two take 2000 bytes plus their headers.
        AnswerCache smaller(dir.path(), 2200); // two answers fit
        QVERIFY(!lookUp(smaller, "old").value);
        QVERIFY(lookUp(smaller, "middle").value);
        QVERIFY(lookUp(smaller, "recent").value);
    }

    void answerAboveTheBoundIsNotKept()
    {
        QTemporaryDir dir;
        AnswerCache cache(dir.path(), 2000);
        cache.put("k", answer('a'));
        QVERIFY(lookUp(cache, "k").value);
        // At 5000 bytes this can never fit into 2000. The earlier answer must go as well, or the
        // cache would go on returning content that has been superseded.
        cache.put("k", answer('b', 5000));
        QVERIFY(!lookUp(cache, "k").value); // neither the large one nor the one it replaced
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 0);
    }

    void brokenFileIsAMiss_data()
    {
        // The value picks the branch in the test below; anything it does not name there ends in
        // the last one, the swap.
        QTest::addColumn<QString>("damage");
        QTest::newRow("cut short") << "truncate";
        QTest::newRow("a changed byte in the answer") << "flip";
        QTest::newRow("bytes added at the end") << "append";
        QTest::newRow("not our format") << "magic";
        QTest::newRow("empty") << "empty";
        QTest::newRow("another key's file under this name") << "swap";
    }
    void brokenFileIsAMiss()
    {
        QFETCH(QString, damage);
        QTemporaryDir dir;
        AnswerCache cache(dir.path());
        cache.put("k", answer('a'));
        cache.put("other", answer('z'));
        // The file is opened behind the cache's back, so it must be written completely by now.
        cache.waitForDone();
        const QString path = QDir(dir.path()).filePath(AnswerCache::fileNameFor("k"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        file.close();
        if (damage == QLatin1String("truncate")) {
            bytes.chop(10);
        } else if (damage == QLatin1String("flip")) {
            // Changes a single byte and leaves the length as it was, so a check of the size alone
            // would not notice.
            bytes[bytes.size() - 100] = 'x';
        } else if (damage == QLatin1String("append")) {
            // Everything originally written is still there and intact; only the surplus makes the
            // file wrong.
            bytes += "aaaa";
        } else if (damage == QLatin1String("magic")) {
            bytes[0] = 'X';
        } else if (damage == QLatin1String("empty")) {
            bytes.clear();
        } else {
            QFile other(QDir(dir.path()).filePath(AnswerCache::fileNameFor("other")));
            QVERIFY(other.open(QIODevice::ReadOnly));
            // This file is valid in itself, so only its tie to the key "other" can give it away.
            bytes = other.readAll();
        }
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        // Closing flushes the damaged bytes, so the lookup below cannot read a half-written file.
        file.close();

        const Lookup found = lookUp(cache, "k");
        QVERIFY(found.delivered);
        QVERIFY(!found.value);
        // The file must already be gone when the miss is delivered; there is no waitForDone() in
        // between.
        QVERIFY(!QFile::exists(path));
        // The other answer is untouched.
        QCOMPARE(lookUp(cache, "other").value, std::optional<QByteArray>(answer('z')));
    }

    void clearRemovesEverything()
    {
        QTemporaryDir dir;
        AnswerCache cache(dir.path());
        cache.put("a", answer('a'));
        cache.put("b", answer('b'));
        // Called without waiting for the two puts, which must not bring their files back
        // afterwards.
        cache.clear();
        cache.waitForDone();
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 0);
        QVERIFY(!lookUp(cache, "a").value);
    }

    void othersFilesAreLeftAlone()
    {
        QTemporaryDir dir;
        QFile foreign(dir.filePath(QStringLiteral("notes.txt")));
        QVERIFY(foreign.open(QIODevice::WriteOnly));
        // At 5000 bytes this file alone exceeds the bound of 2200, so a cache that counted or
        // evicted by folder content would be tempted to delete it. Both the puts and clear() have
        // to pass it by.
        foreign.write(answer('n', 5000));
        foreign.close();
        AnswerCache cache(dir.path(), 2200);
        cache.put("a", answer('a'));
        cache.put("b", answer('b'));
        cache.clear();
        cache.waitForDone();
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("notes.txt"))));
    }

    void noFolderKeepsNothing()
    {
        AnswerCache cache(QString {});
        cache.put("a", answer('a'));
        // Even without a folder the callback has to come, with a miss; a caller waiting for it
        // would otherwise hang.
        const Lookup found = lookUp(cache, "a");
        QVERIFY(found.delivered);
        QVERIFY(!found.value);
    }

    void answerForAGoneReceiverIsDropped()
    {
        QTemporaryDir dir;
        AnswerCache cache(dir.path());
        cache.put("a", answer('a'));
        bool called = false;
        auto *context = new QObject;
        cache.find("a", context, [&called](const std::optional<QByteArray> &) { called = true; });
        // Deleted before control returns to the event loop, so the callback cannot have been
        // delivered yet.
        delete context;
        // A later lookup's answer comes after the first one would have.
        QVERIFY(lookUp(cache, "a").value);
        QVERIFY(!called);
    }
};

QTEST_GUILESS_MAIN(tst_AnswerCache)
#include "tst_answercache.moc"
