# SPDX-License-Identifier: MIT
"""Which readings a character gets in the pinyin table, and which of them comes first.

The first reading is the one conversion takes: the character's most used reading by the usage
estimate (tools/usage.py), among the readings of the 2013 standard dictionary (kTGHZ2013) where
it lists the character, else among every reading Unihan gives it. Without any estimate it is
kMandarin's most customary reading that the standard dictionary lists. 为: kTGHZ2013 lists wéi
and wèi, the estimate favours wei4 (因为, 为了) over wei2 (认为, 作为), so 为 converts to wei4.
"""


def ranked(ch, listed, usage, mandarin):
    """The readings in listed, the first reading first, then the most used; ties in kMandarin's order, then in the listed order."""
    uses = usage.get(ch, {})
    preferred = mandarin.get(ch, [])

    def key(r):
        return (-uses.get(r, 0), preferred.index(r) if r in preferred else len(preferred),
                listed.index(r))

    order = sorted(listed, key=key)
    if uses.get(order[0], 0) > 0:
        return order
    # No estimate at all: kMandarin's first reading that the standard dictionary lists.
    first = next((r for r in preferred if r in listed), listed[0])
    return [first] + [r for r in order if r != first]


def reading_order(ch, unihan, usage):
    """Every reading ch may have in the table (unihan.standard), its first reading first."""
    return ranked(ch, unihan.standard(ch), usage, unihan.mandarin)
