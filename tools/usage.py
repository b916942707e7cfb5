# SPDX-License-Identifier: MIT
"""How often each character is read each way in running text: an estimate from word frequencies.

Three kinds of evidence, all in the unit of jieba's counts:
  * words of two or more characters: every word of jieba's list that CC-CEDICT has, under its
    simplified or traditional headword, gives its count to the reading of each of its characters
    (行人 xing2 ren2: 行 xing2; 银行 yin2 hang2: 行 hang2). A word with several readings in
    CC-CEDICT shares its count equally among them; names (capitalised pinyin) count only when
    the word has no common-word reading. Words that CC-CEDICT lacks give no evidence.
  * a character standing alone (jieba's one-character words): all its count goes to its reading
    when CC-CEDICT gives it one; when it gives several, the count is shared in proportion to the
    character's kHanyuPinlu counts, or left out where that corpus has none. Surname entries
    (单 Shan4) and readings found only inside other words ("used in 单于") do not count here.
  * kHanyuPinlu itself: the reading counts of the Xiandai Hanyu Pinlu corpus (running text),
    scaled so that its total equals that of the word evidence over the characters both cover.
A reading that Unihan does not give the character (儿 r5 of erhua words, Taiwan readings) is
dropped. A neutral-tone reading that the standard dictionary (kTGHZ2013) does not list goes to
the character's listed reading with the same letters (桌子 zhuo1 zi5 counts for 子 zi3): the
neutral tone is the weakened form of the syllable's own tone.
"""


def word_evidence(cedict, jieba):
    """{character: {reading: count}} from jieba's words of two or more characters."""
    evidence = {}
    for word, count in jieba.items():
        if len(word) < 2 or word not in cedict:
            continue
        aligned = [(e, e.aligned(word)) for e in cedict[word]]
        aligned = [(e, r) for e, r in aligned if r]
        common = [r for e, r in aligned if not e.proper]
        readings = sorted({tuple(r) for r in (common or [r for _, r in aligned])})
        for reading in readings:
            for ch, r in zip(word, reading):
                slot = evidence.setdefault(ch, {})
                slot[r] = slot.get(r, 0) + count / len(readings)
    return evidence


def alone_evidence(cedict, jieba, pinlu):
    """{character: {reading: count}} from jieba's one-character words."""
    evidence = {}
    for ch, count in jieba.items():
        if len(ch) != 1 or ch not in cedict:
            continue
        readings = sorted({e.aligned(ch)[0] for e in cedict[ch]
                           if not e.proper and not e.bound and e.aligned(ch)})
        if len(readings) == 1:
            evidence[ch] = {readings[0]: count}
            continue
        corpus = {r: pinlu.get(ch, {}).get(r, 0) for r in readings}
        total = sum(corpus.values())
        if total:
            evidence[ch] = {r: count * n / total for r, n in corpus.items() if n}
    return evidence


def add(into, evidence, scale=1.0):
    for ch, counts in evidence.items():
        slot = into.setdefault(ch, {})
        for r, n in counts.items():
            slot[r] = slot.get(r, 0) + n * scale


def pinlu_scale(words, pinlu):
    """The factor that puts kHanyuPinlu's counts on the scale of the word evidence."""
    both = set(words) & set(pinlu)
    word_total = sum(sum(words[c].values()) for c in both)
    corpus_total = sum(sum(pinlu[c].values()) for c in both)
    return word_total / corpus_total if corpus_total else 0.0


def fold(ch, counts, unihan):
    """Drops readings Unihan does not give ch; moves unlisted neutral tones to a listed reading."""
    known = unihan.known.get(ch, set())
    listed = unihan.standard(ch)
    out = {r: n for r, n in counts.items() if r in listed}
    for r, n in sorted(counts.items()):
        if r in listed:
            continue
        same = [s for s in listed if s[:-1] == r[:-1]]
        if r.endswith("5") and same:
            # The listed reading with the same letters and the most evidence of its own.
            target = max(same, key=lambda s: (out.get(s, 0), -listed.index(s)))
            out[target] = out.get(target, 0) + n
        elif r in known:
            out[r] = out.get(r, 0) + n
    return out


def estimate(unihan, cedict, jieba):
    """{character: {reading: estimated uses}} over every character with any evidence."""
    words = word_evidence(cedict, jieba)
    add(words, alone_evidence(cedict, jieba, unihan.pinlu))
    usage = {}
    add(usage, words)
    add(usage, unihan.pinlu)
    return {ch: fold(ch, counts, unihan) for ch, counts in usage.items()}
