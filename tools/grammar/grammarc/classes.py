"""Feature classes and the category lists the engine's scoring and evaluation read: the
`class` declarations, the gross part-of-speech table, the function categories, the
comma-list and break categories and the fragment costs; and the scale labels of the number
rewriting, which must be categories.

    class NUMBER: NAME...       the members of a class, by category name"""

from grammarc.errors import GrammarError, Place

CLASS_COUNT = 42
CLASS_CAPACITY = 200


class FeatureClasses:
    """The sorted member codes of each class, by class number."""

    def __init__(self):
        self.members = {}
        self.places = {}

    @classmethod
    def from_statements(cls, statements, categories, end_place):
        classes = cls()
        for statement in statements:
            words = statement.words
            if len(words) < 2 or words[0] != "class" or not words[1].endswith(":") or not words[1][:-1].isdigit():
                raise statement.error("class NUMBER: NAME...")
            number = int(words[1][:-1])
            if number >= CLASS_COUNT:
                raise statement.error(f"classes are numbered 0 to {CLASS_COUNT - 1}")
            if number in classes.members:
                raise statement.error(f"class {number} is defined twice")
            codes = sorted({categories.code(name, statement.place) for name in words[2:]})
            if len(codes) > CLASS_CAPACITY:
                raise statement.error(f"class {number} has {len(codes)} members; a class holds {CLASS_CAPACITY}")
            classes.members[number] = codes
            classes.places[number] = statement.place
        missing = [n for n in range(CLASS_COUNT) if n not in classes.members]
        if missing:
            raise end_place.error(f"class {missing[0]} is not defined")
        return classes


def _codes(categories, table):
    """The codes of a given list of category names, each resolved at its line."""
    return [categories.code(row.values[0], Place(table.path, row.line)) for row in table.rows]


class CategoryLists:
    """The given category lists, resolved to codes."""

    def __init__(self, grammar):
        given, categories = grammar.given, grammar.categories
        self.function_categories = sorted(_codes(categories, given["kFunctionCategoryNames"]))
        self.break_categories = _codes(categories, given["kBreakCategoryNames"])
        _codes(categories, given["kScaleLabels"])
        pairs = given["kCommaListPairs"]
        self.comma_list_pairs = [tuple(categories.code(name, Place(pairs.path, row.line)) for name in row.values)
                                 for row in pairs.rows]
        costs = given["kFragmentCosts"]
        self.fragment_costs = [(categories.code(row.values[0], Place(costs.path, row.line)), row.values[1],
                                row.values[2]) for row in costs.rows]
        gross = given["kGrossPOS"]
        for row in gross.rows:
            if not -1 <= row.values[0] < CLASS_COUNT:
                raise GrammarError(gross.path, row.line, f"class {row.values[0]} does not exist")
        self.gross_pos = [tuple(row.values) for row in gross.rows]
