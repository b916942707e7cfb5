# SPDX-License-Identifier: MIT
"""The order of the pinyin table's entries, which is the order a pinyin search lists them in.

Two kinds of constraint: a character's first reading must come before its other readings (the
conversion takes the first entry of a character), and within one syllable the characters should
come most used first (hang2: 行 before 杭, because 银行 and 行业 are far more common than 杭州).
Only the relative order inside one syllable matters to a search, so the table is one list for
every syllable at once: entries in order of use, the most used first, each further reading
waiting until its character's first reading is placed. An entry that waits past a less used entry
of its own syllable is where the two constraints conflict; `displaced` counts those.
"""
import heapq


def search_order(readings, uses, tie):
    """The entries (character, reading) in table order.

    readings: {character: [first reading, further readings...]}; uses(ch, r): how often ch is read
    r; tie(ch): a sort key for equal uses (the more frequent character first).
    """
    def key(ch, k):
        r = readings[ch][k]
        return (-uses(ch, r), tie(ch), k, ch, r)

    ready = [key(ch, 0) for ch in readings]
    heapq.heapify(ready)
    order = []
    while ready:
        *_, k, ch, r = heapq.heappop(ready)
        order.append((ch, r))
        if k == 0:
            for further in range(1, len(readings[ch])):
                heapq.heappush(ready, key(ch, further))
    return order


def displaced(order, uses, tie):
    """The entries listed after a less used entry of their own syllable."""
    worst = {}  # per syllable: the largest sort key placed so far
    out = []
    for ch, r in order:
        k = (-uses(ch, r), tie(ch))
        if r in worst and worst[r] > k:
            out.append((ch, r))
        worst[r] = max(worst.get(r, k), k)
    return out
