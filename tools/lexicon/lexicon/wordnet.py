"""Reads WordNet's database files: the index of lemmas and their senses, the synsets with
their lexicographer files, pointers and verb frames, the tag counts of senses and the
exception lists of irregular forms, and how often each word occurs in the glosses."""

import os
import re
from collections import Counter
from dataclasses import dataclass, field

from lexicon.errors import SourceLineError

# The lexicographer files by number, as WordNet's documentation lists them.
LEXNAMES = (
    "adj.all", "adj.pert", "adv.all", "noun.Tops", "noun.act", "noun.animal", "noun.artifact",
    "noun.attribute", "noun.body", "noun.cognition", "noun.communication", "noun.event",
    "noun.feeling", "noun.food", "noun.group", "noun.location", "noun.motive", "noun.object",
    "noun.person", "noun.phenomenon", "noun.plant", "noun.possession", "noun.process",
    "noun.quantity", "noun.relation", "noun.shape", "noun.state", "noun.substance", "noun.time",
    "verb.body", "verb.change", "verb.cognition", "verb.communication", "verb.competition",
    "verb.consumption", "verb.contact", "verb.creation", "verb.emotion", "verb.motion",
    "verb.perception", "verb.possession", "verb.social", "verb.stative", "verb.weather",
    "adj.ppl",
)

POS_FILES = {"n": "noun", "v": "verb", "a": "adj", "r": "adv"}
_SS_TYPES = {"n": "n", "v": "v", "a": "a", "s": "a", "r": "r"}
_GLOSS_WORD = re.compile(r"[a-z]+")
_KEY_TYPES = {"1": "n", "2": "v", "3": "a", "4": "r", "5": "a"}


@dataclass
class Synset:
    lexname: str
    words: list                                     # lemmas, lower case, blanks for "_"
    frames: dict = field(default_factory=dict)      # word index (0: all) -> frame numbers
    pertainyms: list = field(default_factory=list)  # (source word index, pos, offset, target index)
    hypernyms: list = field(default_factory=list)   # offsets of the synsets above, same POS


@dataclass
class WordNet:
    senses: dict = field(default_factory=dict)      # (lemma, pos) -> synset offsets in order
    synsets: dict = field(default_factory=dict)     # (pos, offset) -> Synset
    counts: dict = field(default_factory=dict)      # (lemma, pos, sense number) -> tag count
    exceptions: dict = field(default_factory=dict)  # (form, pos) -> base forms
    adverbs_of: dict = field(default_factory=dict)  # adjective -> adverbs derived from it
    forms_of: dict = field(default_factory=dict)    # (base, pos) -> its exception forms
    gloss_words: Counter = field(default_factory=Counter)  # word -> its count in the glosses
    skipped: int = 0

    def has(self, lemma, pos):
        return (lemma.lower(), pos) in self.senses

    def sense_counts(self, lemma, pos):
        """The tag counts of the lemma's senses under the POS, in sense order."""
        key = lemma.lower()
        return [self.counts.get((key, pos, number), 0)
                for number in range(1, len(self.senses.get((key, pos), ())) + 1)]

    def count(self, lemma, pos):
        return sum(self.sense_counts(lemma, pos))

    def lemma_synsets(self, lemma, pos):
        return [self.synsets[(pos, offset)] for offset in self.senses.get((lemma.lower(), pos), ())
                if (pos, offset) in self.synsets]

    def falls_under(self, synset, pos, ancestors, depth=20):
        """True when the synset or a synset above it (through hypernym pointers) holds one of
        the ancestor lemmas."""
        seen, frontier = set(), [synset]
        for _ in range(depth):
            if not frontier:
                return False
            if any(word in ancestors for each in frontier for word in each.words):
                return True
            above = [offset for each in frontier for offset in each.hypernyms if offset not in seen]
            seen.update(above)
            frontier = [self.synsets[(pos, offset)] for offset in above if (pos, offset) in self.synsets]
        return False

    def verb_frames(self, lemma):
        """The frame numbers of every verb sense of the lemma."""
        frames = set()
        for synset in self.lemma_synsets(lemma, "v"):
            index = synset.words.index(lemma.lower()) + 1 if lemma.lower() in synset.words else -1
            frames |= set(synset.frames.get(0, ())) | set(synset.frames.get(index, ()))
        return frames

    def pertainym_adverbs(self, adjective):
        """The adverbs whose pertainym pointer leads to the adjective (quickly for quick)."""
        return sorted(self.adverbs_of.get(adjective.lower(), ()))

    def index_pertainyms(self):
        adverbs_of = self.adverbs_of
        for (pos, _), synset in self.synsets.items():
            if pos != "r":
                continue
            for source, target_pos, offset, target in synset.pertainyms:
                adjective = self.synsets.get((target_pos, offset))
                if adjective is None or not 0 < target <= len(adjective.words):
                    continue
                sources = synset.words if source == 0 else synset.words[source - 1:source]
                for adverb in sources:
                    adverbs_of.setdefault(adjective.words[target - 1], set()).add(adverb)

    def base_forms(self, form, pos):
        return self.exceptions.get((form.lower(), pos), [])

    def irregular_forms(self, base, pos):
        """The forms the exception list of the POS gives the base: went and gone for go."""
        if not self.forms_of:
            for (form, form_pos), bases in self.exceptions.items():
                for each in bases:
                    self.forms_of.setdefault((each, form_pos), []).append(form)
        return sorted(self.forms_of.get((base.lower(), pos), ()))


def _lemma(word):
    word = word.split("(", 1)[0] if word.endswith(")") else word  # adjective markers: (p), (a), (ip)
    return word.replace("_", " ").lower()


def parse_index_line(line):
    """An index line: (lemma, pos, synset offsets)."""
    fields = line.split()
    try:
        pos, pointer_count = fields[1], int(fields[3])
        sense_count = int(fields[2])
        offsets = fields[6 + pointer_count:]
    except (IndexError, ValueError) as error:
        raise SourceLineError(f"not a WordNet index line: {error}") from error
    if pos not in POS_FILES or len(offsets) != sense_count or not all(o.isdigit() for o in offsets):
        raise SourceLineError("not a WordNet index line")
    return _lemma(fields[0]), pos, [int(o) for o in offsets]


def parse_data_line(line):
    """A data line: (pos, offset, Synset)."""
    fields = line.split(" | ", 1)[0].split()
    try:
        offset, lexfile, ss_type = int(fields[0]), int(fields[1]), _SS_TYPES[fields[2]]
        word_count = int(fields[3], 16)
        words = [_lemma(fields[4 + 2 * i]) for i in range(word_count)]
        at = 4 + 2 * word_count
        pointer_count = int(fields[at])
        synset = Synset(LEXNAMES[lexfile], words)
        at += 1
        for _ in range(pointer_count):
            symbol, target, target_pos, numbers = fields[at:at + 4]
            if symbol == "\\":
                synset.pertainyms.append((int(numbers[:2], 16), _SS_TYPES[target_pos], int(target),
                                          int(numbers[2:], 16)))
            elif symbol in ("@", "@i") and _SS_TYPES[target_pos] == ss_type:
                synset.hypernyms.append(int(target))
            at += 4
        if ss_type == "v":
            for _ in range(int(fields[at])):
                _, frame, word = fields[at + 1:at + 4]
                synset.frames.setdefault(int(word, 16), []).append(int(frame))
                at += 3
    except (IndexError, ValueError, KeyError) as error:
        raise SourceLineError(f"not a WordNet data line: {error}") from error
    return ss_type, offset, synset


def _data_row(line):
    """A data line's (pos, offset, Synset) and the words of its gloss, lower case."""
    _, bar, gloss = line.partition(" | ")
    return parse_data_line(line) + (_GLOSS_WORD.findall(gloss.lower()) if bar else [],)


def _store_data_row(wordnet, row):
    wordnet.synsets[(row[0], row[1])] = row[2]
    wordnet.gloss_words.update(row[3])


def parse_count_line(line):
    """A cntlist.rev line: (lemma, pos, sense number, count)."""
    try:
        key, number, count = line.split()
        lemma, rest = key.split("%", 1)
        return lemma.replace("_", " ").lower(), _KEY_TYPES[rest[0]], int(number), int(count)
    except (ValueError, KeyError, IndexError) as error:
        raise SourceLineError(f"not a cntlist.rev line: {error}") from error


def _read(path, wordnet, parse, store):
    with open(path, encoding="utf-8", errors="strict") as stream:
        for line in stream:
            if line.startswith("  ") or not line.strip():
                continue  # the licence at the head of the database files
            try:
                store(parse(line))
            except SourceLineError:
                wordnet.skipped += 1


def read_wordnet(folder):
    """The WordNet database of a folder holding index.*, data.*, *.exc and cntlist.rev."""
    wordnet = WordNet()
    for pos, name in POS_FILES.items():
        _read(os.path.join(folder, "index." + name), wordnet, parse_index_line,
              lambda row: wordnet.senses.__setitem__((row[0], row[1]), row[2]))
        _read(os.path.join(folder, "data." + name), wordnet, _data_row, lambda row: _store_data_row(wordnet, row))
        _read(os.path.join(folder, name + ".exc"), wordnet, lambda line: _exception(line, pos),
              lambda row: wordnet.exceptions.setdefault(row[0], []).extend(row[1]))
    _read(os.path.join(folder, "cntlist.rev"), wordnet, parse_count_line,
          lambda row: wordnet.counts.__setitem__(row[:3], row[3]))
    wordnet.index_pertainyms()
    return wordnet


def _exception(line, pos):
    fields = line.split()
    if len(fields) < 2:
        raise SourceLineError("not an exception line")
    return (fields[0].replace("_", " "), pos), [f.replace("_", " ") for f in fields[1:]]
