#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
#
# Brings the translation files up to date with the sources: every qsTr()/tr() text of
# app/ and views/ gets an entry (new ones unfinished, for a translator to fill in with
# Qt Linguist or an editor); entries whose text left the sources are dropped.
# Run it after a merge that adds texts, then translate the unfinished entries;
# the i18n_complete test fails while any is left.
set -euo pipefail
cd "$(dirname "$0")/.."
LUPDATE=${LUPDATE:-$(command -v lupdate6 || command -v lupdate || echo /usr/lib/qt6/bin/lupdate)}
for ts in i18n/zelto_fr_CA.ts; do
    "$LUPDATE" -locations none -no-obsolete -source-language en -target-language "$(basename "$ts" .ts | sed 's/^zelto_//')" \
        -extensions cpp,h,qml app views -ts "$ts"
done
