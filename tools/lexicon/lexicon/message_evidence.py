"""How strongly an English word and a Japanese word go together in message pairs (an English
message and its Japanese translation): the Dice coefficient of the pairs whose English
holds one of the word's forms and those whose Japanese holds the Japanese word, so that a
word that translates another shows up in the same pairs far more often than chance."""

import collections
import re

from lexicon import japanese_text

# Pairs shared below this many are chance, whatever the coefficient says.
MIN_SHARED = 2
_ENGLISH_WORD = re.compile(r"[A-Za-z]+")


class MessageEvidence:
    """The message pairs indexed by the English words and the Japanese word keys they hold."""

    def __init__(self):
        self._english = {}   # word in small letters -> ids of the pairs holding it
        self._japanese = {}  # word key -> ids of the pairs holding it
        self._keys = [()]    # pair id -> the word keys of its Japanese
        self.pairs = 0

    def add(self, english, japanese_keys):
        """Indexes one pair: the English message and the word keys of its Japanese."""
        self.pairs += 1
        pair = self.pairs
        for word in {word.lower() for word in _ENGLISH_WORD.findall(english)}:
            self._english.setdefault(word, set()).add(pair)
        keys = frozenset(japanese_keys)
        self._keys.append(keys)
        for key in keys:
            self._japanese.setdefault(key, set()).add(pair)

    def _pairs_of(self, english_forms):
        found = set()
        for form in english_forms:
            found |= self._english.get(form.lower(), set())
        return found

    def translations(self, english_forms, shared_floor, dice_floor):
        """(word key, Dice coefficient) of the Japanese word keys that share at least
        shared_floor pairs with the English forms and reach dice_floor, the strongest first."""
        english = self._pairs_of(english_forms)
        shared = collections.Counter()
        for pair in english:
            shared.update(self._keys[pair])
        found = [(key, 2.0 * count / (len(english) + len(self._japanese[key])))
                 for key, count in shared.items() if count >= max(shared_floor, MIN_SHARED)]
        return sorted(((key, dice) for key, dice in found if dice >= dice_floor), key=lambda pair: (-pair[1], pair[0]))

    def association(self, english_forms, japanese):
        """The Dice coefficient, 0.0 to 1.0, of the pairs holding any of the English forms and
        those holding the Japanese word key; 0.0 when they share fewer than MIN_SHARED."""
        english = self._pairs_of(english_forms)
        found = self._japanese.get(japanese, set())
        shared = len(english & found)
        if shared < MIN_SHARED:
            return 0.0
        return 2.0 * shared / (len(english) + len(found))


def read_pairs(segmenter, pairs):
    """The MessageEvidence of (English, Japanese) message pairs, the Japanese segmented by
    the segmenter."""
    evidence = MessageEvidence()
    for english, translated in pairs:
        evidence.add(english, japanese_text.word_keys(segmenter.words(translated)))
    return evidence
