// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>

// One entry point per parser of service answers, each of the libFuzzer signature.

/// A result document and every record reader over it.
int fuzzResultDocument(const uint8_t *data, size_t size);
/// The WSDL reader: the input is the root document, then imported documents, each after
/// an "<!--import-->" line; every operation found is built into a request.
int fuzzWsdl(const uint8_t *data, size_t size);
/// The response envelope under an ordinary and an error status, and the result document
/// it carries.
int fuzzSoapEnvelope(const uint8_t *data, size_t size);
/// All three over the same input.
int fuzzSoapParsers(const uint8_t *data, size_t size);
