#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes Velquor's dictionary file, data.dat, from Unicode's Unihan database.

Usage: mkdata.py OUTPUT [--report]

Sources (Debian packages unicode-data and python3-jieba; tools/regenerate-data.sh installs them):
  /usr/share/unicode/Unihan_Readings.txt.bz2       kMandarin, kTGHZ2013
  /usr/share/unicode/Unihan_OtherMappings.txt.bz2  kTGH, kGB0
  /usr/share/unicode/Unihan_IRGSources.txt.bz2     kTotalStrokes
  /usr/lib/python3/dist-packages/jieba/dict.txt    word frequencies -> character frequencies

The file layout, byte by byte
-----------------------------
data.dat is GBK text (code page 936): ASCII takes one byte, a Chinese character two. It holds one
field, written between double quotes and followed by CR LF. Counting the field's characters from 1:
  * odd positions 1, 3, ..., 68707 are the 34354 characters of the pinyin table;
  * even positions 2, 4, ..., 68706 are the first 34353 characters of the stroke table;
  * every position after 68707 is the rest of the stroke table.
The pinyin table is entries laid end to end: a character, then its syllable in letters from "0" to
"z" and a tone digit (1-4, 5 for the neutral tone), e.g. 你ni3 的de5 绿lv4. The stroke table is
entries of a character followed by its stroke count in decimal, e.g. 中4 国8.

Spellings: u-umlaut is written v (lv4, nve4); the interjection vowel e-circumflex is written eh
(eh2), after the Wade-Giles spelling; the syllabic nasals keep their letters (m2, n2, ng3).

Everything is deterministic: the same sources give the same bytes.
"""
import bz2
import re
import subprocess
import sys

UNIHAN = "/usr/share/unicode/"
JIEBA_DICT = "/usr/lib/python3/dist-packages/jieba/dict.txt"

PINYIN_LENGTH = 34354
STROKE_MIN_LENGTH = 34353
INTERLEAVED_END = 68707  # last position of the interleaved stretch
# Real Chinese texts for the coverage report (Debian's fortunes-zh): Tang poems and modern prose.
COVERAGE_TEXTS = ["/usr/share/games/fortunes/tang300", "/usr/share/games/fortunes/chinese"]

# Tone-marked vowels and consonants of Unihan's readings: base letters and tone.
TONE_MARKS = {
    "ā": ("a", 1), "á": ("a", 2), "ǎ": ("a", 3), "à": ("a", 4),
    "ē": ("e", 1), "é": ("e", 2), "ě": ("e", 3), "è": ("e", 4),
    "ī": ("i", 1), "í": ("i", 2), "ǐ": ("i", 3), "ì": ("i", 4),
    "ō": ("o", 1), "ó": ("o", 2), "ǒ": ("o", 3), "ò": ("o", 4),
    "ū": ("u", 1), "ú": ("u", 2), "ǔ": ("u", 3), "ù": ("u", 4),
    "ǖ": ("v", 1), "ǘ": ("v", 2), "ǚ": ("v", 3), "ǜ": ("v", 4),
    "ü": ("v", 0),
    "ḿ": ("m", 2),
    "ń": ("n", 2), "ň": ("n", 3), "ǹ": ("n", 4),
    "ế": ("eh", 2), "ề": ("eh", 4), "ê": ("eh", 0),
    "\u0304": ("", 1), "\u0301": ("", 2), "\u030c": ("", 3), "\u0300": ("", 4),
}


class DataError(Exception):
    pass


def to_reading(marked):
    """'lǜ' -> 'lv4', 'de' -> 'de5', 'ê̄' -> 'eh1', 'm̀' -> 'm4'."""
    letters, tone = [], 0
    for ch in marked:
        if "a" <= ch <= "z":
            letters.append(ch)
        elif ch in TONE_MARKS:
            base, mark = TONE_MARKS[ch]
            letters.append(base)
            if mark:
                if tone:
                    raise DataError(f"two tone marks in reading {marked!r}")
                tone = mark
        else:
            raise DataError(f"unknown sign {ch!r} in reading {marked!r}")
    reading = "".join(letters) + str(tone or 5)
    if not letters or any(not ("0" <= c <= "z") for c in reading):
        raise DataError(f"reading {marked!r} gives {reading!r}")
    return reading


def load_unihan(file_name, fields):
    table = {f: {} for f in fields}
    with bz2.open(UNIHAN + file_name, "rt", encoding="utf-8") as f:
        for line in f:
            if line.startswith("U+"):
                code, field, value = line.rstrip("\n").split("\t")
                if field in table:
                    table[field][chr(int(code[2:], 16))] = value
    return table


def character_frequencies(pinlu):
    """Ranking key of a character, larger for more frequent ones: (corpus count, jieba count).

    The corpus count is the sum over a character's readings of kHanyuPinlu, the counts of the
    Xiandai Hanyu Pinlu Cidian corpus (3,800 characters of modern Chinese text). The jieba count,
    which ranks the characters that corpus lacks, is the sum of jieba's word frequencies over every
    word a character occurs in, once per occurrence.
    """
    jieba = {}
    with open(JIEBA_DICT, encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if len(parts) < 2:
                continue
            word, count = parts[0], int(parts[1])
            for ch in word:
                jieba[ch] = jieba.get(ch, 0) + count
    corpus = {ch: sum(int(n) for n in re.findall(r"\((\d+)\)", v)) for ch, v in pinlu.items()}
    return {ch: (corpus.get(ch, 0), jieba.get(ch, 0)) for ch in set(jieba) | set(corpus)}


def gbk_encodable(ch):
    try:
        ch.encode("gbk")
        return True
    except UnicodeEncodeError:
        return False


def tghz_readings(value):
    """'480.020:zhōng 481.040:zhòng' -> ['zhong1', 'zhong4'] in the order given."""
    out = []
    for item in value.split():
        for marked in item.split(":", 1)[1].split(","):
            reading = to_reading(marked)
            if reading not in out:
                out.append(reading)
    return out


def rank(freq, ch):
    """Sort key: the most frequent character first."""
    return tuple(-n for n in freq.get(ch, (0, 0)))


def sort_entries(entries, freq):
    """Alphabetical by syllable, then tone, then the most frequent character first."""
    return sorted(entries, key=lambda e: (e[1][:-1], e[1][-1], rank(freq, e[0]), e[0]))


def coverage(path, heads):
    """Share of the Chinese characters of a text (running text, with repeats) that have pinyin."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = [c for c in f.read() if "\u4e00" <= c <= "\u9fff"]
    found = sum(1 for c in text if c in heads)
    return found, len(text)


def build(report):
    readings = load_unihan("Unihan_Readings.txt.bz2", ["kMandarin", "kTGHZ2013", "kHanyuPinlu"])
    mappings = load_unihan("Unihan_OtherMappings.txt.bz2", ["kTGH", "kGB0"])
    strokes = load_unihan("Unihan_IRGSources.txt.bz2", ["kTotalStrokes"])["kTotalStrokes"]
    mandarin, tghz = readings["kMandarin"], readings["kTGHZ2013"]
    freq = character_frequencies(readings["kHanyuPinlu"])

    tgh_number = {c: int(v.split(":")[1]) for c, v in mappings["kTGH"].items()}
    gb_row = {c: int(v[:2]) for c, v in mappings["kGB0"].items()}
    list_level1 = {c for c, n in tgh_number.items() if n <= 3500}
    list_level2 = {c for c, n in tgh_number.items() if 3500 < n <= 6500}
    gb_level1 = {c for c, r in gb_row.items() if 16 <= r <= 55}
    gb_level2 = {c for c, r in gb_row.items() if 56 <= r <= 87}
    if len(list_level1) != 3500 or len(gb_level1) != 3755:
        raise DataError(f"level-1 lists hold {len(list_level1)} and {len(gb_level1)} characters")

    core = sorted(list_level1 | gb_level1)
    for ch in core:
        if ch not in mandarin or not gbk_encodable(ch):
            raise DataError(f"level-1 character {ch} has no kMandarin reading or no GBK code")
    primary = {ch: to_reading(mandarin[ch].split()[0]) for ch in core}
    secondary = []
    for ch in core:
        for reading in tghz_readings(tghz.get(ch, "")):
            if reading != primary[ch]:
                secondary.append((ch, reading))

    def length(entries):
        return sum(1 + len(r) for _, r in entries)

    room = PINYIN_LENGTH - length(primary.items()) - length(secondary)
    candidates = [c for c in (gb_level2 | list_level2) - set(core)
                  if c in mandarin and gbk_encodable(c)]
    candidates.sort(key=lambda c: (rank(freq, c), tgh_number.get(c, 99999), c))
    further = []
    for ch in candidates:
        if room == 0:
            break
        reading = to_reading(mandarin[ch].split()[0])
        size = 1 + len(reading)
        # Leave either nothing or room for at least one more entry (the shortest is 3 long: 饿e4).
        if room - size == 0 or room - size >= 3:
            further.append((ch, reading))
            room -= size
    if room != 0:
        raise DataError(f"could not fill the pinyin table exactly: {room} characters left")

    primary_entries = sort_entries(list(primary.items()) + further, freq)
    secondary_entries = sort_entries(secondary, freq)
    pytab = "".join(c + r for c, r in primary_entries + secondary_entries)

    stroke_chars = sorted(c for c in strokes if gbk_encodable(c))
    bhtab = "".join(c + strokes[c].split()[0] for c in stroke_chars)

    check(pytab, bhtab, primary_entries, secondary_entries, list_level1, gb_level1, primary)

    field = "".join(pytab[i] + bhtab[i] for i in range(STROKE_MIN_LENGTH))
    field += pytab[-1] + bhtab[STROKE_MIN_LENGTH:]
    if report:
        heads = {c for c, _ in primary_entries}
        poly = {c for c, _ in secondary_entries}
        print(f"pinyin table: {len(pytab)} characters, {len(primary_entries)} primary and "
              f"{len(secondary_entries)} further readings")
        print(f"characters with pinyin: {len(heads)} ({len(core)} level-1, {len(further)} further); "
              f"polyphones with all standard readings: {len(poly)}")
        print(f"stroke table: {len(bhtab)} characters, {len(stroke_chars)} characters")
        print(f"field: {len(field)} characters")
        for text in COVERAGE_TEXTS:
            found, total = coverage(text, heads)
            print(f"{text}: {found} of {total} Chinese characters have pinyin "
                  f"({100 * found / total:.2f}%)")
    return field


def check(pytab, bhtab, primary_entries, secondary_entries, list_level1, gb_level1, primary):
    """The shape every data.dat must have; a failure stops the generator."""
    if len(pytab) != PINYIN_LENGTH:
        raise DataError(f"pinyin table is {len(pytab)} characters, not {PINYIN_LENGTH}")
    if len(bhtab) < STROKE_MIN_LENGTH:
        raise DataError(f"stroke table is {len(bhtab)} characters, under {STROKE_MIN_LENGTH}")
    heads = [c for c, _ in primary_entries]
    if len(heads) != len(set(heads)):
        raise DataError("a character heads two primary entries")
    for ch, reading in primary_entries + secondary_entries:
        letters, tone = reading[:-1], reading[-1]
        if not letters.isalpha() or not letters.isascii() or tone not in "12345" or ch.isascii():
            raise DataError(f"malformed entry {ch}{reading}")
    first = {}
    for ch, reading in primary_entries + secondary_entries:
        first.setdefault(ch, reading)
    for ch in list_level1 | gb_level1:
        if first.get(ch) != primary[ch]:
            raise DataError(f"{ch} does not convert by its kMandarin reading")


def main(argv):
    if len(argv) < 2:
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2
    try:
        field = build("--report" in argv[2:])
        data = ('"' + field + '"\r\n').encode("gbk")
        # The program decodes with glibc's GBK converter: make sure it reads back every character.
        back = subprocess.run(["iconv", "-f", "GBK", "-t", "UTF-8"], input=data,
                              capture_output=True, check=True).stdout.decode("utf-8")
        if back != '"' + field + '"\r\n':
            raise DataError("glibc's GBK converter does not read the file back unchanged")
    except (DataError, OSError, subprocess.CalledProcessError) as e:
        print(f"mkdata: {e}", file=sys.stderr)
        return 1
    with open(argv[1], "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
