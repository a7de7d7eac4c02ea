# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
target_sources(zelto_services PRIVATE
    records.h records.cpp
    resultdocument.h resultdocument.cpp
    utils.h utils.cpp
)
