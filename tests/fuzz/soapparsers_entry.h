// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>

/// Feeds one input to every parser that reads service answers: the response envelope,
/// the WSDL reader, the result document and the record readers over it.
int fuzzSoapParsers(const uint8_t *data, size_t size);
