// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

/// How the C library's allocator serves the process, set once at start.
namespace HeapTuning {

/// Blocks from this size up get pages of their own, returned to the system when freed.
inline constexpr std::size_t OwnPagesFrom = 128 * 1024;

/// Keeps large blocks (decoded pictures, answers, software-rendered layers) out of the
/// heap. glibc raises its threshold for that to the size of every such block freed, after
/// which they come from the heap and their pages stay with the process once freed; a fixed
/// threshold stops that. Elsewhere (Android, iOS) it does nothing.
void apply();

/// The threshold in force, or 0 where the allocator has none to set (for tests).
[[nodiscard]] std::size_t ownPagesThreshold();

} // namespace HeapTuning
