"""Feature types and their fields: the `type` and `field` declarations, the bit layout of
each field, and the checks against the code sets that the dictionaries share.

    type NAME NUMBER words=W display=D
      field NAME WIDTH [@BIT] LETTER=CODE... [default LETTER]

A field starts where the previous one of its type ends unless @BIT places it further on."""

from grammarc.errors import GrammarError

ATOM_TYPE = 15
TYPE_COUNT = 16
MAX_LETTERS = 19
MAX_WIDTH = 6
NAME_BYTES = 16
# Characters that the affix sources and the encoder give a meaning of their own.
RESERVED_LETTERS = "?*$#="


class Field:
    def __init__(self, name, width, position, letters, default, place):
        self.name = name
        self.width = width
        self.position = position
        self.letters = letters  # (letter, code) pairs in source order
        self.default = default  # a letter, or None
        self.place = place

    def end(self):
        return self.position + self.width

    def code_of(self, letter):
        return next((code for l, code in self.letters if l == letter), None)


class FeatureType:
    def __init__(self, name, number, words, display, place):
        self.name = name
        self.number = number
        self.words = words
        self.display = display
        self.place = place
        self.fields = []
        self.first_field = 0

    def end(self):
        return max((f.end() for f in self.fields), default=0)


def _keyword(statement, word, key):
    if not word.startswith(key + "=") or not word[len(key) + 1:].isdigit():
        raise statement.error(f"expected {key}=NUMBER, not \"{word}\"")
    return int(word[len(key) + 1:])


def _number(statement, word, what):
    if not word.isdigit():
        raise statement.error(f'"{word}" is not a {what}')
    return int(word)


class FeatureTypes:
    """The declared types by number and name, with every field in table order."""

    def __init__(self):
        self.by_number = {}
        self.by_name = {}
        self.fields = []

    @classmethod
    def from_statements(cls, statements):
        types = cls()
        current = None
        for statement in statements:
            if statement.words[0] == "type":
                current = types._type(statement)
            elif statement.words[0] == "field":
                if current is None:
                    raise statement.error("a field before its type")
                types._field(current, statement)
            else:
                raise statement.error(f'expected "type" or "field", not "{statement.words[0]}"')
        first = 0
        for number in sorted(types.by_number):
            feature_type = types.by_number[number]
            feature_type.first_field = first
            first += len(feature_type.fields)
            types.fields += feature_type.fields
        return types

    def _type(self, statement):
        words = statement.words
        if len(words) != 5:
            raise statement.error("type NAME NUMBER words=W display=D")
        name = words[1]
        number = _number(statement, words[2], "type number")
        if not 1 <= number < TYPE_COUNT or number == ATOM_TYPE or number == 14:
            raise statement.error(f"type {number}: types are numbered 1 to 13")
        if not name.isascii() or len(name) >= NAME_BYTES or name == "@" or name == "-":
            raise statement.error(f'"{name}" is not a type name')
        if number in self.by_number or name in self.by_name:
            raise statement.error(f'type "{name}" ({number}) is defined twice')
        feature_type = FeatureType(name, number, _keyword(statement, words[3], "words"),
                                   _keyword(statement, words[4], "display"), statement.place)
        if feature_type.words > 8:
            raise statement.error("a type has at most 8 words")
        self.by_number[number] = feature_type
        self.by_name[name] = feature_type
        return feature_type

    def _field(self, feature_type, statement):
        words = list(statement.words)
        if len(words) < 3:
            raise statement.error("field NAME WIDTH [@BIT] LETTER=CODE... [default LETTER]")
        name = words[1]
        if any(f.name == name for f in feature_type.fields):
            raise statement.error(f'field "{name}" is defined twice in {feature_type.name}')
        width = _number(statement, words[2], "width")
        if not 1 <= width <= MAX_WIDTH:
            raise statement.error(f"a field is 1 to {MAX_WIDTH} bits wide")
        rest = words[3:]
        position = feature_type.end()
        if rest and rest[0].startswith("@"):
            at = _number(statement, rest[0][1:], "bit")
            if at < position:
                raise statement.error(f"bit {at} overlaps the field before, which ends at bit {position}")
            position = at
            rest = rest[1:]
        default = None
        if len(rest) >= 2 and rest[-2] == "default":
            default = rest[-1]
            rest = rest[:-2]
        letters = [self._letter(statement, word, width) for word in rest]
        if len({l for l, _ in letters}) != len(letters):
            raise statement.error("a letter is given twice")
        if len(letters) > MAX_LETTERS:
            raise statement.error(f"a field has at most {MAX_LETTERS} letters")
        if default is not None and all(l != default for l, _ in letters):
            raise statement.error(f'the default "{default}" is not a letter of the field')
        field = Field(name, width, position, letters, default, statement.place)
        if field.end() > 16 * feature_type.words:
            raise statement.error(f"the field ends at bit {field.end()},"
                                  f" past the {feature_type.words} words of its type")
        feature_type.fields.append(field)

    @staticmethod
    def _letter(statement, word, width):
        letter, equals, code = word.partition("=")
        if not equals or len(letter) != 1 or not letter.isascii() or not letter.isprintable() \
                or letter in RESERVED_LETTERS or letter == " ":
            raise statement.error(f'expected LETTER=CODE, not "{word}"')
        code = _number(statement, code, "code")
        if code >= 1 << width:
            raise statement.error(f'the code of "{letter}" does not fit in {width} bits')
        return letter, code

    def slot_type(self, word, place):
        """The type number that a slot word names: a type, "@" (an atom) or "-" (none)."""
        if word == "@":
            return ATOM_TYPE
        if word == "-":
            return 0
        if word not in self.by_name:
            raise place.error(f'unknown feature type "{word}"')
        return self.by_name[word].number


def check_code_sets(types, code_sets, descriptors):
    """Holds the types to the given code sets and their fields to the telling descriptors."""
    for row in code_sets.rows:
        number, name, words, display, positions, first, last_bit = row.values
        if not name:
            continue
        feature_type = types.by_number.get(number)
        if feature_type is None or feature_type.name != name:
            raise GrammarError(code_sets.path, row.line, f'the grammar does not define type {number} "{name}"')
        expected = (words, display, positions, first, last_bit)
        actual = (feature_type.words, feature_type.display, len(feature_type.fields), feature_type.first_field,
                  feature_type.end())
        if expected != actual:
            raise feature_type.place.error(
                f"{name} has words={actual[0]} display={actual[1]}, {actual[2]} fields from field {actual[3]}"
                f" ending at bit {actual[4]}; the code set has {expected[0]}, {expected[1]}, {expected[2]},"
                f" {expected[3]} and {expected[4]}")
    for row in descriptors.rows:
        number, width, position, letters, codes, default = row.values
        field = types.fields[number] if number < len(types.fields) else None
        if field is None:
            raise GrammarError(descriptors.path, row.line, f"the grammar has no field {number}")
        given_letters = list(zip(letters, codes)) if letters is not None else field.letters
        if (field.width, field.position, field.letters, field.default) != (width, position, given_letters, default):
            raise field.place.error(f"field {number} differs from the descriptor the dictionaries rely on"
                                    f" ({descriptors.path}:{row.line})")
