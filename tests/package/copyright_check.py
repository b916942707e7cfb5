#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Checks the package's copyright file: machine-readable (DEP-5, parsed strictly by Debian's
python3-debian), every licence that a Files stanza names has its text in a License stanza and
every License stanza is used, and each data file installed in /usr/lib/velquor/ has a stanza of
its own (data/NAME in the source tree), since none of them is our code alone.
Usage: copyright_check.py COPYRIGHT_FILE PACKAGE_ROOT"""
import os
import re
import sys

from debian.copyright import Copyright


def licence_names(synopsis):
    return {name for name in re.split(r"\s+(?:and|or)\s+|[(),]", synopsis) if name.strip()}


def main(copyright_file, root):
    problems = []
    with open(copyright_file, encoding="utf-8") as f:
        copyright = Copyright(f, strict=True)
    named = set()
    for stanza in copyright.all_files_paragraphs():
        if not stanza.copyright or not stanza.copyright.strip():
            problems.append(f"Files: {' '.join(stanza.files)} has no Copyright")
        named |= licence_names(stanza.license.synopsis)
    texts = {s.license.synopsis: s.license.text for s in copyright.all_license_paragraphs()}
    for name in sorted(named):
        if not texts.get(name, "").strip():
            problems.append(f"licence {name} is named but its text is missing")
    for name in sorted(set(texts) - named):
        problems.append(f"License: {name} is not named by any Files stanza")

    libexec = os.path.join(root, "usr/lib/velquor")
    for name in sorted(os.listdir(libexec)):
        path = os.path.join(libexec, name)
        if os.path.isfile(path) and not os.access(path, os.X_OK):
            stanza = copyright.find_files_paragraph("data/" + name)
            if stanza is None or stanza.files == ("*",):
                problems.append(f"/usr/lib/velquor/{name} has no Files stanza (data/{name})")

    for problem in problems:
        print(f"copyright: {problem}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
