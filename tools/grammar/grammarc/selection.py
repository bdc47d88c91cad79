"""Selection statements: the words of a rule's program that compare, merge and copy the
feature sets (0 to 3) of its children into those of its result.

    sem D <- C:S          the result's set D becomes child C's set S
    sem D <- temp         the result's set D becomes the temporary set
    restrict A:S B:S      scores a restriction against an argument
    names A:S B:S         scores equal second names, by the names only
    bind A:S B:S          scores like restrict; the temporary set becomes B's set named by A's atom
    attach A:S B:S        scores the attachment distance; the temporary set becomes the merged set
    merge A:S B:S         the temporary set becomes the merged set, without a score
    distance A:S B:S      scores the attachment distance, leaving the temporary set
    differ A:S B:S        penalises two differing sets
    place                 scores a result that is a place
    nonagent              penalises a result whose sets are of a non-agent or stative kind
    semtext "TEXT"        the result's four sets become those the feature set text describes

A comparison takes a set of an earlier child A and one of a later child B. In a rule split
into links (binarise.py) a comparison runs on the link where B enters, the copies into the
result and the operations on the result on the last link; the sets a later link reads of
earlier children are carried in the transients' four sets. The temporary set lives for one
link's program only."""

from grammarc.source import Text

SETS = 4
SET_COPY = 15
COMPARE, COPY_LEFT, COPY_RIGHT, COPY_TEMPORARY, ON_RESULT = 1, 2, 3, 4, 5
COMPARISONS = {"restrict": 4, "names": 5, "bind": 6, "attach": 7, "merge": 8, "distance": 9, "differ": 10}
WRITES_TEMPORARY = (6, 7, 8)
ON_RESULT_KINDS = {"place": 11, "nonagent": 13}
TEXT_KIND = 12
TEMPORARY = "temp"
# Feature set texts: the words that open a set, how many codes and names a set keeps, and
# how long a name may be (an anchored name, beginning with "!", one more).
SET_WORDS = ("N", "SUBJ", "OBJ1", "OBJ2")
MAX_CODES = 10
MAX_NAMES = 2
NAME_LENGTH = 10


def instruction(opcode, sub_kind, destination, source):
    return opcode << 12 | sub_kind << 7 | destination << 5 | source


class TextReference:
    """The pool index of a feature set text, known once the texts follow the programs."""

    def __init__(self, text):
        self.text = text

    def __eq__(self, other):
        return isinstance(other, TextReference) and other.text == self.text

    def __hash__(self):
        return hash(("text", self.text))


class SetCopy:
    def __init__(self, destination, source, place):
        self.destination = destination
        self.source = source  # (child, set), or None for the temporary set
        self.place = place


class Comparison:
    def __init__(self, sub_kind, first, second, place):
        self.sub_kind = sub_kind
        self.first = first  # (child, set)
        self.second = second
        self.place = place


class ResultOperation:
    def __init__(self, sub_kind, text=None):
        self.sub_kind = sub_kind
        self.text = text


def text_words(text):
    """A feature set text as the pool's words: its code page 932 bytes and a terminating
    zero, two bytes a word, the first in the low byte."""
    data = text.encode("cp932") + b"\0"
    data += b"\0" * (len(data) % 2)
    return tuple(data[i] | data[i + 1] << 8 for i in range(0, len(data), 2))


def _number(place, word, what, low, high):
    if not word.isdigit() or not low <= int(word) <= high:
        raise place.error(f'"{word}" is not {what} ({low} to {high})')
    return int(word)


class SelectionReader:
    """Reads the selection statements of a rule, checking semantic names against the table."""

    KEYWORDS = ("sem", "semtext") + tuple(COMPARISONS) + tuple(ON_RESULT_KINDS)

    def __init__(self, semantic_codes):
        self.semantic_codes = semantic_codes

    def read(self, rule, keyword, arguments, place):
        if keyword == "sem":
            entry = self._copy(rule, arguments, place)
        elif keyword == "semtext":
            entry = self._text(arguments, place)
        elif keyword in COMPARISONS:
            entry = self._compare(rule, keyword, arguments, place)
        else:
            if arguments:
                raise place.error(f'"{keyword}" takes no operands')
            entry = ResultOperation(ON_RESULT_KINDS[keyword])
        rule.selection.append(entry)
        rule.selection_place = rule.selection_place or place

    def _set(self, rule, place, text):
        """A child and one of its feature sets, written C:S."""
        child, colon, number = text.partition(":")
        if not colon:
            raise place.error(f'expected CHILD:SET, not "{text}"')
        return (_number(place, child, "a child", 1, len(rule.children)),
                _number(place, number, "a feature set", 0, SETS - 1))

    def _copy(self, rule, arguments, place):
        if len(arguments) != 3 or arguments[1] != "<-":
            raise place.error(f"sem SET <- CHILD:SET or sem SET <- {TEMPORARY}")
        destination = _number(place, arguments[0], "a feature set", 0, SETS - 1)
        if arguments[2] == TEMPORARY:
            return SetCopy(destination, None, place)
        return SetCopy(destination, self._set(rule, place, arguments[2]), place)

    def _compare(self, rule, keyword, arguments, place):
        if len(arguments) != 2:
            raise place.error(f"{keyword} CHILD:SET CHILD:SET")
        first, second = (self._set(rule, place, a) for a in arguments)
        if first[0] >= second[0]:
            raise place.error(f"{keyword} compares a set of an earlier child with one of a later child")
        return Comparison(COMPARISONS[keyword], first, second, place)

    def _text(self, arguments, place):
        if len(arguments) != 1 or not isinstance(arguments[0], Text):
            raise place.error('semtext "FEATURE SET TEXT"')
        self.check_text(arguments[0], place)
        return ResultOperation(TEXT_KIND, arguments[0])

    def check_text(self, text, place):
        """Refuses a feature set text that the engine would read otherwise than written: an
        unknown semantic name, or more codes or names in a set than it keeps."""
        codes = names = 0
        for word in text.split():
            if word in SET_WORDS:
                codes = names = 0
            elif word.startswith('"'):
                name = word[1:-1]
                limit = NAME_LENGTH + (1 if name.startswith("!") else 0)
                if len(word) < 2 or not word.endswith('"') or not name or len(name) > limit:
                    raise place.error(f"a name in a feature set is quoted and at most {limit} characters: {word}")
                names += 1
                if names > MAX_NAMES:
                    raise place.error(f"a feature set keeps {MAX_NAMES} names")
            else:
                name = word[1:] if word[:1] in "+-" else word
                if name not in self.semantic_codes:
                    raise place.error(f'unknown semantic category "{name}"')
                codes += 1
                if codes > MAX_CODES:
                    raise place.error(f"a feature set keeps {MAX_CODES} semantic categories")


def set_reads(rule):
    """Each (child, set) read from a link's left side, with the link that reads it."""
    count = len(rule.children)
    reads = [(e.first, e.second[0] - 1) for e in rule.selection if isinstance(e, Comparison)]
    reads += [(e.source, count - 1) for e in rule.selection
              if isinstance(e, SetCopy) and e.source and e.source[0] < count]
    return reads


def check_temporary(rule):
    """A copy of the temporary set runs on the last link, after what writes it there."""
    written = False
    for entry in rule.selection:
        if isinstance(entry, Comparison) and entry.sub_kind in WRITES_TEMPORARY:
            written = written or entry.second[0] == len(rule.children)
        elif isinstance(entry, SetCopy) and entry.source is None and not written:
            raise entry.place.error("the temporary set is copied before a comparison of the last child writes it")


def link_words(rule, right, last, carried, left_position):
    """The selection words of the link where child right enters: the sets carried into its
    transient, or on the last link the copies and the operations on the result; and the
    comparisons whose later child is right. left_position(child, set) says where an earlier
    child's set is on the link's left side."""

    def copy(destination, child, number):
        if child == right:
            return instruction(COPY_RIGHT, SET_COPY, destination, number)
        return instruction(COPY_LEFT, SET_COPY, destination, left_position(child, number))

    words = [] if last else [copy(position, *source) for position, source in enumerate(carried)]
    for entry in rule.selection:
        if isinstance(entry, Comparison) and entry.second[0] == right:
            words.append(instruction(COMPARE, entry.sub_kind, left_position(*entry.first), entry.second[1]))
        elif isinstance(entry, SetCopy) and last:
            words.append(instruction(COPY_TEMPORARY, SET_COPY, entry.destination, 0) if entry.source is None
                         else copy(entry.destination, *entry.source))
        elif isinstance(entry, ResultOperation) and last:
            words.append(instruction(ON_RESULT, entry.sub_kind, 0, 0))
            if entry.text is not None:
                words.append(TextReference(entry.text))
    return words
