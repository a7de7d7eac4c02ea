// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Makes a throwaway CA and a host certificate for 127.0.0.1, 127.0.0.2 and localhost
// with the openssl command-line tool. Files: ca.pem, ca.key, host.pem, host.key in dir.
bool makeCertificates(const QString &dir, QString *error);
