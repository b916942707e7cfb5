# SPDX-License-Identifier: MIT
"""Which readings a character gets in the pinyin table, and which of them comes first.

The first reading is the one conversion takes: the character's most used reading by the usage
estimate (tools/usage.py), among the readings of the 2013 standard dictionary (kTGHZ2013) where
it lists the character, else among every reading Unihan gives it. Without any estimate it is
kMandarin's most customary reading that the standard dictionary lists. 为: kTGHZ2013 lists wéi
and wèi; the estimate finds wei2 (认为, 作为, 成为) more used than wei4 (因为, 为了), so 为
converts to wei2, where kMandarin gives wèi.
"""


def ranked(ch, listed, usage, mandarin):
    """The readings in listed, the most used first; equal uses (no estimate at all, say) keep
    kMandarin's order, then the listed order."""
    uses = usage.get(ch, {})
    preferred = mandarin.get(ch, [])

    def key(r):
        return (-uses.get(r, 0), preferred.index(r) if r in preferred else len(preferred),
                listed.index(r))

    return sorted(listed, key=key)


def reading_order(ch, unihan, usage):
    """Every reading ch may have in the table (unihan.standard), its first reading first."""
    return ranked(ch, unihan.standard(ch), usage, unihan.mandarin)
