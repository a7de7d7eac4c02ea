// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// The libFuzzer main of every target: ZELTO_FUZZ_ENTRY names its entry point
// (tools/fuzz.sh runs them).
#include "appfiles_entry.h"
#include "soapparsers_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return ZELTO_FUZZ_ENTRY(data, size);
}
