"""The symbol map: one tab-separated line of kind, name and code for every name the
dictionaries may use, read by dictc and the tests."""


def symbol_lines(grammar):
    lines = []
    for code in sorted(grammar.categories.by_code):
        lines.append(("category", grammar.categories.by_code[code].name, code))
    for kind, table in (("japanese", "kJapaneseCategoryNames"), ("semantic", "kSemanticCategoryNames"),
                        ("domain", "kDomainNames")):
        lines += [(kind, name, code) for code, name in enumerate(grammar.given[table].texts())]
    lines += [("atom", name, code) for code, name in enumerate(grammar.given["kBuiltInFreeFeatures"].texts(), 1)]
    return lines


def symbol_map(grammar):
    return "".join(f"{kind}\t{name}\t{code}\n" for kind, name, code in symbol_lines(grammar))
