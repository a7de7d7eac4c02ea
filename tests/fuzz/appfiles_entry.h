// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>

// One entry point per reader of the app's own files, which anyone with access to the
// device's storage (or a damaged write) can change.

/// cart.xml: the lines it offers back, written out again.
int fuzzCartFile(const uint8_t *data, size_t size);
/// user.xml: the remembered customer.
int fuzzUserFile(const uint8_t *data, size_t size);
/// The settings file named by --settings.
int fuzzSettingsFile(const uint8_t *data, size_t size);
