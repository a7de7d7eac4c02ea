// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "heaptuning.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace HeapTuning {

namespace {
std::size_t applied = 0;
}

void apply()
{
#if defined(__GLIBC__)
    // Setting it also stops the dynamic growth of the trim threshold.
    if (mallopt(M_MMAP_THRESHOLD, static_cast<int>(OwnPagesFrom)) == 1)
        applied = OwnPagesFrom;
#endif
}

std::size_t ownPagesThreshold()
{
    return applied;
}

} // namespace HeapTuning
