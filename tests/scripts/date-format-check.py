#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
"""Fails when a screen writes a date or time itself instead of through the app's styles.

The shown dates and times of app/ and views/ go through DateFormat (C++) or the
LocaleFormat singleton's longDate/shortDate/time/deadline (QML), so that one set of
forms holds everywhere. This walk flags, outside those helpers:
- in QML: Qt.formatDate/formatTime/formatDateTime, Date's toLocale*String,
  LocaleFormat.date() with a pattern of its own, and a clock time written into a text;
- in C++: Language::formatDate, QLocale's day and month names, and toString() with a
  shown-date pattern or QLocale's Long/ShortFormat (the "yyyy-MM-dd" and other texts that
  the service and the stored files read are not shown dates and stay allowed).
"""
import argparse
import os
import re
import sys

# The helpers themselves, and the stored cart file, whose date text is a file format.
ALLOWED = {
    "app/dateformat.cpp", "app/dateformat.h",
    "app/frame/localeformat.cpp", "app/frame/localeformat.h",
    "app/language.cpp", "app/language.h",
    "app/cartfile.cpp",
}

QML_RULES = [
    (re.compile(r"\bQt\.format(Date|Time|DateTime)\s*\("), "Qt.format* of its own"),
    (re.compile(r"\.toLocale(Date|Time)?String\s*\("), "Date.toLocale*String"),
    (re.compile(r"\bLocaleFormat\.date\s*\("), "a date pattern of its own (LocaleFormat.date)"),
]
# A clock time written into a text ("until 3:10 pm") instead of the customer's deadline.
FIXED_TIME = (re.compile(r"\"[^\"]*\b\d{1,2}(:\d{2}| h \d{2})\s*([ap]\.?m\b\.?)?[^\"]*\""), "a fixed clock time in a text")
CPP_RULES = [
    (re.compile(r"\bLanguage::formatDate\s*\("), "Language::formatDate with a pattern"),
    (re.compile(r"\b(dayName|monthName)\s*\("), "QLocale's day or month names"),
    (re.compile(r"toString\s*\([^;]*QLocale::(Long|Short|Narrow)Format"), "QLocale's date/time format"),
    (re.compile(r"toString\s*\([^;]*\"[^\"]*(ddd|MMM|h:mm|HH:mm|AP|ap)[^\"]*\""), "a shown-date pattern"),
    (re.compile(r"\btr\(\"[^\"]*(dddd|MMMM|MMM d|ddd MMM)[^\"]*\"\)"), "a translated date pattern"),
]


def findings(source):
    out = []
    for top in ("app", "views"):
        for root, _dirs, files in os.walk(os.path.join(source, top)):
            for name in files:
                path = os.path.join(root, name)
                rel = os.path.relpath(path, source).replace(os.sep, "/")
                if rel in ALLOWED:
                    continue
                if name.endswith(".qml"):
                    rules = QML_RULES + [FIXED_TIME]
                elif name.endswith((".cpp", ".h")):
                    rules = CPP_RULES
                else:
                    continue
                with open(path, encoding="utf-8") as f:
                    for number, line in enumerate(f, 1):
                        code = line.split("//", 1)[0]
                        for pattern, what in rules:
                            if pattern.search(code):
                                out.append(f"{rel}:{number}: {what}: {line.strip()}")
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    args = parser.parse_args()
    found = findings(args.source)
    for f in found:
        print(f)
    if found:
        print(f"{len(found)} place(s) write dates or times without DateFormat/LocaleFormat's styles")
        return 1
    print("every shown date and time goes through the app's styles")
    return 0


if __name__ == "__main__":
    sys.exit(main())
