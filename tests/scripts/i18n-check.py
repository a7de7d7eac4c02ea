#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
"""Fails when a text of the app's own would show untranslated in French.

Two checks over app/ and views/:
1. lupdate is run over the sources into a copy of each i18n/*.ts (as
   tools/i18n-update.sh does); every entry must then carry a finished translation.
   A new qsTr()/tr() text that nobody translated yet shows up as unfinished here.
2. A QML property that shows text (text, title, placeholderText, heading, message,
   Accessible.name, ...) must not be set to a bare string literal with letters: such
   a text never reaches the translation. Symbols ("+", "\u203a") are fine; a line
   whose comment says "not translated" (brand names) is left alone.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SHOWN = ("text", "title", "placeholderText", "heading", "message", "label", "caption",
         "actionButtonText", "displayText", "description", "buttons", "subtitle",
         "Accessible.name", "Accessible.description", "ToolTip.text")
PROPERTY = re.compile(r'(?<![\w.])(' + "|".join(re.escape(p) for p in SHOWN) +
                      r')\s*:\s*\[?\s*"((?:[^"\\]|\\.)*)"')
LETTER = re.compile(r"[^\W\d_]")
ESCAPE = re.compile(r"\\(u[0-9A-Fa-f]{4}|.)")
COLOUR = re.compile(r"#[0-9A-Fa-f]{3,8}")


def unfinished_entries(lupdate, source, ts):
    with tempfile.TemporaryDirectory() as tmp:
        copy = os.path.join(tmp, os.path.basename(ts))
        shutil.copyfile(ts, copy)
        language = os.path.basename(ts)[:-3].split("_", 1)[-1]
        run = subprocess.run([lupdate, "-locations", "none", "-no-obsolete", "-source-language", "en",
                              "-target-language", language, "-extensions", "cpp,h,qml",
                              "app", "views", "-ts", copy],
                             cwd=source, capture_output=True, text=True)
        if run.returncode != 0:
            return ["lupdate failed: " + run.stderr.strip()]
        problems = []
        for context in ET.parse(copy).getroot().iter("context"):
            name = context.findtext("name")
            for message in context.iter("message"):
                translation = message.find("translation")
                text = "".join(translation.itertext()) if translation is not None else ""
                if translation is None or translation.get("type") == "unfinished" or not text.strip():
                    problems.append("%s: %s: no finished translation of \"%s\""
                                    % (os.path.relpath(ts, source), name, message.findtext("source")))
        return problems


def bare_literals(source):
    problems = []
    for folder in ("app", "views"):
        for root, _, files in os.walk(os.path.join(source, folder)):
            for f in sorted(files):
                if not f.endswith(".qml"):
                    continue
                path = os.path.join(root, f)
                with open(path, encoding="utf-8") as qml:
                    for number, line in enumerate(qml, 1):
                        code, _, comment = line.partition("//")
                        if "not translated" in comment:
                            continue
                        for m in PROPERTY.finditer(code):
                            literal = ESCAPE.sub("", m.group(2))
                            if LETTER.search(literal) and not COLOUR.fullmatch(literal):
                                problems.append("%s:%d: %s is the bare text \"%s\"; wrap it in qsTr()"
                                                % (os.path.relpath(path, source), number, m.group(1), m.group(2)))
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lupdate", default=shutil.which("lupdate") or "/usr/lib/qt6/bin/lupdate")
    parser.add_argument("--source", default=os.path.join(os.path.dirname(__file__), "..", ".."))
    args = parser.parse_args()
    source = os.path.abspath(args.source)
    folder = os.path.join(source, "i18n")
    translations = sorted(os.path.join(folder, f) for f in os.listdir(folder) if f.endswith(".ts"))
    problems = [] if translations else ["no translation file in i18n/"]
    for ts in translations:
        problems += unfinished_entries(args.lupdate, source, ts)
    problems += bare_literals(source)
    for p in problems:
        print(p)
    if problems:
        print("%d text(s) would show untranslated: run tools/i18n-update.sh and translate them" % len(problems))
        return 1
    print("every text of the app has its translation")
    return 0


if __name__ == "__main__":
    sys.exit(main())
