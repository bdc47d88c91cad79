"""Categories: the `cat` declarations, the codes they get and the sorted name index.

    cat NAME =CODE [slots T1 [T2 [T3]]]     a pinned code
    cat NAME [slots T1 [T2 [T3]]]           a free name, given the lowest code no pinned or
                                            earlier name holds

A name that is no word (one beginning with "#") is written as a quoted text. Pinned codes
are placed first, then free names in file order. The slots are the feature
types of the category's three sub-part-of-speech texts: a type name, "@" for an atom or "-"
for none; slots not given are none. Codes of 15000 and above
are the analysis's phrase codes, which no declaration may take.

    verbpattern NAME VALUE      a row of the verb-pattern table: the value of a verb category"""

FIRST_PHRASE_CODE = 15000
VERB_PATTERN_ROWS = 65


def starts_lower_case(name):
    return "a" <= name[:1] <= "z"


class Category:
    def __init__(self, name, code, place, slot_words):
        self.name = name
        self.code = code
        self.place = place
        self.slot_words = slot_words
        self.slots = (0, 0, 0)


class Categories:
    """The declared categories by name and by code."""

    def __init__(self):
        self.by_name = {}
        self.by_code = {}

    @classmethod
    def from_statements(cls, statements, lower_case_allowed=frozenset()):
        """Reads the `cat` statements. A name beginning with a lower-case letter is taken only
        when it is in lower_case_allowed (the dictionaries' own feature names)."""
        categories = cls()
        free = {}
        for statement in statements:
            name, pinned, slot_words = cls._declaration(statement, lower_case_allowed)
            if name in categories.by_name or name in free:
                raise statement.error(f'category "{name}" is defined twice')
            if pinned is None:
                free[name] = (statement.place, slot_words)
            else:
                categories._pin(Category(name, pinned, statement.place, slot_words))
        code = 0
        for name, (place, slot_words) in free.items():
            while code in categories.by_code:
                code += 1
            if code >= FIRST_PHRASE_CODE:
                raise place.error(f'no code below {FIRST_PHRASE_CODE} is left for "{name}"')
            categories._add(Category(name, code, place, slot_words))
        return categories

    @staticmethod
    def _declaration(statement, lower_case_allowed):
        words = list(statement.words)
        slot_words = []
        if "slots" in words:
            at = words.index("slots")
            words, slot_words = words[:at], words[at + 1:]
            if not 1 <= len(slot_words) <= 3:
                raise statement.error("slots names one to three feature types")
        if len(words) not in (2, 3) or (len(words) == 3 and not words[2].startswith("=")):
            raise statement.error("cat NAME [=CODE] [slots T1 [T2 [T3]]]")
        name = words[1]
        if not name.isascii() or not name.isprintable() or " " in name or not name:
            raise statement.error(f'"{name}": a category name is printable ASCII without blanks')
        if starts_lower_case(name) and name not in lower_case_allowed:
            raise statement.error(f'"{name}": only atoms begin with a lower-case letter')
        if len(words) == 2:
            return name, None, slot_words
        if not words[2][1:].isdigit():
            raise statement.error(f'"{words[2][1:]}" is not a code')
        return name, int(words[2][1:]), slot_words

    def _pin(self, category):
        code = category.code
        if code >= FIRST_PHRASE_CODE:
            raise category.place.error(f"code {code} is a phrase code; codes from {FIRST_PHRASE_CODE} on are allocated")
        if code in self.by_code:
            other = self.by_code[code]
            raise category.place.error(f'code {code} is already taken by "{other.name}" ({other.place})')
        self._add(category)

    def _add(self, category):
        self.by_name[category.name] = category
        self.by_code[category.code] = category

    def resolve_slots(self, types):
        """Turns each category's slot words into type numbers."""
        for category in self.by_code.values():
            numbers = [types.slot_type(word, category.place) for word in category.slot_words]
            category.slots = tuple(numbers + [0] * (3 - len(numbers)))

    def code(self, name, place):
        """The code of a name that must be a category."""
        category = self.by_name.get(name)
        if category is None:
            raise place.error(f'unknown category "{name}"')
        return category.code

    def count(self):
        """The size of the name table: one past the highest code."""
        return max(self.by_code) + 1 if self.by_code else 0

    def names(self):
        """The name table by code; an empty name for a code without a category."""
        return [self.by_code[c].name if c in self.by_code else "" for c in range(self.count())]

    def slot_rows(self):
        """The slot types of every code of the name table; none for a code without a name."""
        return [self.by_code[c].slots if c in self.by_code else (0, 0, 0) for c in range(self.count())]

    def name_index(self):
        """The codes ordered by their names' bytes, for the look-up by name."""
        return sorted(self.by_code, key=lambda c: (self.by_code[c].name.encode("ascii"), c))


def read_verb_patterns(statements, categories):
    """The verb-pattern rows, `verbpattern NAME VALUE`, each naming a category, in order."""
    rows = []
    for statement in statements:
        words = statement.words
        if len(words) != 3 or not words[2].lstrip("-").isdigit():
            raise statement.error("verbpattern NAME VALUE")
        categories.code(words[1], statement.place)
        if any(name == words[1] for name, _ in rows):
            raise statement.error(f'the verb pattern of "{words[1]}" is given twice')
        rows.append((words[1], int(words[2])))
        if len(rows) > VERB_PATTERN_ROWS:
            raise statement.error(f"the verb-pattern table holds {VERB_PATTERN_ROWS} rows")
    return rows
