"""The symbol map: one tab-separated line of kind, name and code for every name the
dictionaries may use, read by dictc and the tests. Categories add their slot types, fields
their type, width, first bit, default and letters:

    category    NAME    CODE    SLOT SLOT SLOT          (type names, "@" atom, "-" none)
    japanese    NAME    CODE
    semantic    NAME    CODE
    domain      NAME    NUMBER
    atom        NAME    INDEX
    type        NAME    NUMBER  WORDS FIRST-FIELD FIELD-COUNT
    field       TYPE.NAME       INDEX   WIDTH POSITION DEFAULT LETTER=CODE...
    rule        NAME    NUMBER                  (the grammar rule's number)
    pattern     NAME    NUMBER                  (the pattern rule's number)
"""

from grammarc.features import ATOM_TYPE


def _slot_names(types, slots):
    def name(number):
        return "@" if number == ATOM_TYPE else "-" if number == 0 else types.by_number[number].name
    return " ".join(name(number) for number in slots)


def symbol_lines(grammar):
    lines = []
    for code in sorted(grammar.categories.by_code):
        category = grammar.categories.by_code[code]
        lines.append(("category", category.name, code, _slot_names(grammar.types, category.slots)))
    for kind, table in (("japanese", "kJapaneseCategoryNames"), ("semantic", "kSemanticCategoryNames"),
                        ("domain", "kDomainNames")):
        lines += [(kind, name, code) for code, name in enumerate(grammar.given[table].texts())]
    atoms = grammar.given["kBuiltInFreeFeatures"].texts() + [name for name, _ in grammar.atoms]
    lines += [("atom", name, index) for index, name in enumerate(atoms, 1)]
    for number in sorted(grammar.types.by_number):
        feature_type = grammar.types.by_number[number]
        lines.append(("type", feature_type.name, number,
                      f"{feature_type.words} {feature_type.first_field} {len(feature_type.fields)}"))
        for index, field in enumerate(feature_type.fields, feature_type.first_field):
            letters = " ".join(f"{letter}={code}" for letter, code in field.letters)
            lines.append(("field", f"{feature_type.name}.{field.name}", index,
                          f"{field.width} {field.position} {field.default or '-'} {letters}".rstrip()))
    lines += [("rule", rule.name, number) for number, rule in enumerate(grammar.rules, 1)]
    lines += [("pattern", row.pattern.name, row.number) for row in grammar.patterns.rows[1:]]
    return lines


def symbol_map(grammar):
    return "".join("\t".join(str(value) for value in line) + "\n" for line in symbol_lines(grammar))
