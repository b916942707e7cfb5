#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""velquor-cli pinyin --json, --ruby and --ruby-page on hostile lines, read back by Python's own
json module and html.parser: every line of JSON output is one document that says the line it
came from, every ruby line and page parses and shows the text given, markup in the text stays
text, and a line that is not valid UTF-8 stops the run with status 2 leaving only whole documents.

Usage: structured_output_test.py VELQUOR_CLI"""

import html.parser
import json
import subprocess
import sys
import unittest

CLI = None

# Lines that break careless writers. A line of standard input holds no line feed, and a carriage
# return before one is part of the line end.
HOSTILE = [
    "银行<script>alert('x')</script>",
    '"quoted" \\back\\slashed\\ 你好',
    "tab\there, nul\0 and escape\x1b[31m 一",
    "del\x7f and c1\x85\x9f 不",
    "line\u2028paragraph\u2029end 行",
    "\u0301 a lone acute, then \u0308\u0308 好",
    "😀 𠀀 &amp; &lt; ]]> --> <!-- 中",
    "</p></ruby><rt>重</rt>",
    "",
]


def run(args, data):
    return subprocess.run([CLI, "pinyin", *args], input=data, capture_output=True, timeout=60)


def shown(text):
    """A text as a page shows it: control characters but tab as U+FFFD."""
    return "".join("\ufffd" if (ord(c) < 0x20 and c != "\t") or 0x7F <= ord(c) <= 0x9F else c for c in text)


class RubyText(html.parser.HTMLParser):
    """The text of ruby markup outside <rt>, per paragraph of a page (or the whole), and every
    start tag seen."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.tags, self.paragraphs, self.current, self.in_rt = [], [], [], False

    def handle_starttag(self, tag, attrs):
        self.tags.append(tag)
        self.in_rt = self.in_rt or tag == "rt"
        if tag == "p":
            self.current = []

    def handle_endtag(self, tag):
        if tag == "rt":
            self.in_rt = False
        if tag == "p":
            self.paragraphs.append("".join(self.current))

    def handle_data(self, data):
        if not self.in_rt:
            self.current.append(data)


class StructuredOutput(unittest.TestCase):
    def test_json_lines_say_their_lines(self):
        for words in ([], ["--words"]):
            with self.subTest(words=words):
                r = run(["--json", *words], "\n".join(HOSTILE).encode() + b"\n")
                self.assertEqual(r.returncode, 0, r.stderr)
                lines = r.stdout.decode("utf-8").split("\n")
                self.assertEqual(lines.pop(), "")
                self.assertEqual(len(lines), len(HOSTILE))
                for line, given in zip(lines, HOSTILE):
                    doc = json.loads(line)
                    self.assertEqual(doc["text"], given)
                    self.assertEqual("".join(p["text"] for p in doc["pieces"]), given)
                    for p in doc["pieces"]:
                        self.assertIsInstance(p["converted"], bool)
                        self.assertEqual("reading" in p, p["converted"])
                    self.assertNotIn("\u2028", line)

    def test_ruby_lines_show_their_lines(self):
        r = run(["--ruby"], "\n".join(HOSTILE).encode() + b"\n")
        self.assertEqual(r.returncode, 0, r.stderr)
        lines = r.stdout.decode("utf-8").split("\n")
        self.assertEqual(lines.pop(), "")
        self.assertEqual(len(lines), len(HOSTILE))
        for line, given in zip(lines, HOSTILE):
            parser = RubyText()
            parser.feed(line)
            parser.close()
            self.assertEqual("".join(parser.current), shown(given))
            self.assertLessEqual(set(parser.tags), {"ruby", "rt"})

    def test_ruby_page_has_a_paragraph_per_line(self):
        r = run(["--ruby-page"], "\n".join(HOSTILE).encode() + b"\n")
        self.assertEqual(r.returncode, 0, r.stderr)
        page = r.stdout.decode("utf-8")
        self.assertTrue(page.startswith("<!DOCTYPE html>"))
        parser = RubyText()
        parser.feed(page)
        parser.close()
        self.assertEqual(parser.paragraphs, [shown(line) for line in HOSTILE])
        self.assertNotIn("script", parser.tags)
        self.assertEqual(parser.tags.count("html"), 1)

    def test_bad_utf8_leaves_whole_documents(self):
        # The bad byte comes late in a long line, after the first blocks of it were read.
        good = ("银行\n" * 3).encode()
        bad = ("重庆" * 5000).encode() + b"\xff"
        for args in (["--json"], ["--json", "--words"]):
            with self.subTest(args=args):
                r = run(args, good + bad + "\n后来\n".encode())
                self.assertEqual(r.returncode, 2)
                self.assertEqual(r.stderr.decode().count("\n"), 1)
                self.assertIn("not valid UTF-8", r.stderr.decode())
                out = r.stdout.decode("utf-8")
                self.assertTrue(out.endswith("\n"))
                docs = [json.loads(line) for line in out.splitlines()]
                self.assertEqual([d["text"] for d in docs], ["银行"] * 3)


if __name__ == "__main__":
    CLI = sys.argv.pop(1)
    unittest.main(verbosity=2)
