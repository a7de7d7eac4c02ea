// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "platform/heaptuning.h"

#include <QTest>
#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
/// Bytes the allocator holds in blocks with pages of their own.
std::size_t ownPagesBytes()
{
#if defined(__GLIBC__)
    return mallinfo2().hblkhd;
#else
    return 0;
#endif
}

/// Allocates and touches a block (so that no compiler drops the pair).
char *touched(std::size_t size)
{
    auto *block = static_cast<char *>(std::malloc(size));
    std::memset(block, 0x5a, size);
    return block;
}
}

class TestHeapTuning : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void largeBlocksKeepOwnPagesAfterLargerOnesWereFreed_data();
    void largeBlocksKeepOwnPagesAfterLargerOnesWereFreed();
};

void TestHeapTuning::largeBlocksKeepOwnPagesAfterLargerOnesWereFreed_data()
{
    QTest::addColumn<int>("earlierKiB");
    QTest::addColumn<int>("laterKiB");
    // A decoded picture of a row's diagonal, then a list's picture; an answer, then a smaller one.
    QTest::newRow("700 KiB then 300 KiB") << 700 << 300;
    QTest::newRow("8 MiB then 200 KiB") << 8192 << 200;
}

void TestHeapTuning::largeBlocksKeepOwnPagesAfterLargerOnesWereFreed()
{
#if !defined(__GLIBC__)
    QSKIP("only the GNU C library moves its threshold");
#else
    QFETCH(int, earlierKiB);
    QFETCH(int, laterKiB);
    HeapTuning::apply();
    QCOMPARE(HeapTuning::ownPagesThreshold(), HeapTuning::OwnPagesFrom);

    // Left alone, freeing this one would raise the threshold to its size.
    std::free(touched(std::size_t(earlierKiB) * 1024));

    const std::size_t before = ownPagesBytes();
    char *later = touched(std::size_t(laterKiB) * 1024);
    QVERIFY2(ownPagesBytes() >= before + std::size_t(laterKiB) * 1024,
             "the block came from the heap, where its pages would stay after it is freed");
    std::free(later);
    QCOMPARE(ownPagesBytes(), before);
#endif
}

QTEST_GUILESS_MAIN(TestHeapTuning)
#include "tst_heaptuning.moc"
