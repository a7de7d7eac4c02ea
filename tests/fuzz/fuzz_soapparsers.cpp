// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// libFuzzer target: fuzz_soapparsers [corpus dir] (clang builds only).
#include "soapparsers_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzzSoapParsers(data, size);
}
