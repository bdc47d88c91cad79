"""The listing: every compiled table decompiled back into source terms, each entry with
the file and line it came from, so that a code in a table can be traced to its source."""

import os

from grammarc.classes import CLASS_COUNT
from grammarc.features import ATOM_TYPE
from grammarc.fixed import SPLIT_TABLES
from grammarc.semantics import ASSOCIATED


class _Listing:
    def __init__(self, folder):
        self.folder = folder
        self.lines = []

    def where(self, path, line):
        return f"{os.path.relpath(path, self.folder)}:{line}"

    def given(self, table, row):
        return self.where(table.path, row.line)

    def section(self, title):
        self.lines.append(f"\n== {title}\n")

    def add(self, text, place=""):
        self.lines.append(f"{text:<88} {place}".rstrip() + "\n")


def _slot_name(types, number):
    return "@" if number == ATOM_TYPE else "-" if number == 0 else types.by_number[number].name


def _categories(out, grammar):
    out.section("categories: code, name, slot types")
    for code in sorted(grammar.categories.by_code):
        category = grammar.categories.by_code[code]
        slots = " ".join(_slot_name(grammar.types, n) for n in category.slots)
        out.add(f"{code:5} {category.name:<24} {slots}", out.where(category.place.path, category.place.line))
    out.section("verb patterns: name, value")
    for name, value in grammar.verb_patterns:
        out.add(f"{name:<24} {value}")


def _features(out, grammar):
    out.section("feature types and fields: index, name, width at bit, letters, default")
    for number in sorted(grammar.types.by_number):
        feature_type = grammar.types.by_number[number]
        out.add(f"type {number} {feature_type.name} words={feature_type.words} display={feature_type.display}"
                f" fields {feature_type.first_field}-{feature_type.first_field + len(feature_type.fields) - 1}",
                out.where(feature_type.place.path, feature_type.place.line))
        for index, field in enumerate(feature_type.fields, feature_type.first_field):
            letters = " ".join(f"{letter}={code}" for letter, code in field.letters)
            out.add(f"  {index:3} {field.name:<10} {field.width}@{field.position:<3} {letters}"
                    f"{' default ' + field.default if field.default else ''}",
                    out.where(field.place.path, field.place.line))


def _classes(out, grammar):
    names = grammar.categories.by_code
    out.section("feature classes: number, members in code order")
    for number in range(CLASS_COUNT):
        place = grammar.classes.places[number]
        members = " ".join(names[code].name for code in grammar.classes.members[number])
        out.add(f"class {number}: {members}", out.where(place.path, place.line))
    lists, given = grammar.lists, grammar.given
    out.section("function categories")
    out.add(" ".join(names[code].name for code in lists.function_categories))
    out.section("gross parts of speech: class, prefix")
    for row in given["kGrossPOS"].rows:
        out.add(f"{row.values[0]:3} {row.values[1] or '-'}", out.given(given["kGrossPOS"], row))
    out.section("comma-list pairs and break categories")
    for (listed, item), row in zip(lists.comma_list_pairs, given["kCommaListPairs"].rows):
        out.add(f"{names[listed].name} {names[item].name}", out.given(given["kCommaListPairs"], row))
    out.add("break: " + " ".join(names[code].name for code in lists.break_categories))
    out.section("fragment costs: category, cost, entry required")
    for (code, cost, flag), row in zip(lists.fragment_costs, given["kFragmentCosts"].rows):
        out.add(f"{names[code].name:<10} {cost} {'yes' if flag else 'no'}", out.given(given["kFragmentCosts"], row))


def _given_records(out, grammar):
    given = grammar.given
    out.section("conversion codes: code, terms, extra, wrap, nested, top, text, templates")
    table = given["kConversionCodes"]
    for row in table.rows:
        code, terms, extra, wrap, nested, top, text, templates = row.values
        shown = " ".join("new" if t == 0xFFFF else str(t) for t in templates)
        out.add(f"{code:4} {terms:2} {extra} {wrap} {nested:2} {top} {text!r:10} ({shown})", out.given(table, row))
    out.section("mode rule scores: key, preference, mode")
    table = given["kModeRuleScores"]
    for row in table.rows:
        out.add(f"{row.values[0]:6} {row.values[1]:6} {row.values[2]}", out.given(table, row))
    out.section("split patterns: table, kind, text, offset")
    for name in SPLIT_TABLES:
        for row in given[name].rows:
            out.add(f"{name} {row.values[0]} {row.values[1]!r} {row.values[2]}", out.given(given[name], row))


def _semantics(out, grammar):
    semantics = grammar.semantics
    out.section("semantic categories: code, name, specificity, flags, relations (kind 1 marked +)")
    for code, name in enumerate(semantics.names):
        relations = " ".join(f"{'+' if kind == ASSOCIATED else ''}{semantics.names[related]}:{weight:g}"
                             for related, kind, weight in semantics.relations[code])
        declared = semantics.declared.get(code)
        place = out.where(declared.place.path, declared.place.line) if declared else ""
        out.add(f"{code:4} {name:<22} {semantics.specificity[code]:3} {semantics.flags[code]} {relations}", place)
    out.section("atoms: index, name")
    built_in = grammar.given["kBuiltInFreeFeatures"]
    for index, row in enumerate(built_in.rows, 1):
        out.add(f"{index:4} {row.values[0]}", out.given(built_in, row))
    for index, (name, place) in enumerate(grammar.atoms, len(built_in.rows) + 1):
        out.add(f"{index:4} {name}", out.where(place.path, place.line))


def _inflection(out, grammar):
    for title, table, classes in zip(("verb", "predicate"), grammar.inflection,
                                     (grammar.given["kVerbClasses"], grammar.given["kPredicateClasses"])):
        out.section(f"{title} conjugation table: class, then per form the written and recognised records")
        for cls, row in zip(table.classes, classes.rows):
            out.add(f"{cls.code:3} {cls.name or '(unreachable)'}", out.given(classes, row))
            for form, primary, recognised in zip(table.form_names, cls.primary, cls.recognition):
                extra = (f"  also {recognised.replacement}/{recognised.suffix} 0x{recognised.flags:04X}"
                         if recognised else "")
                out.add(f"    {form:<14} {primary.replacement}/{primary.suffix} 0x{primary.flags:04X}{extra}")


def _constraints(out, grammar):
    out.section("constraints: index, type, then the require and forbid masks or the atom")
    pool = grammar.constraints
    for index in sorted(pool.records):
        head, *words = pool.records[index]
        masks = " ".join(f"{w:04X}" for w in words)
        place = pool.places[index]
        out.add(f"{index:5} {_slot_name(grammar.types, head & 0xFF)} 0x{head & 0xFF00:03X} {masks}".rstrip(),
                out.where(place.path, place.line))


def _analysis_rules(out, grammar):
    out.section("analysis rules: number, flags, start word, result <- children with key bits, grammar rule,"
                " constraint triplets, program length and start, weight")
    def name(code):
        category = grammar.categories.by_code.get(code)
        return category.name if category else f"#{code}"

    for number, rule in enumerate(grammar.analysis.rules[1:], 1):
        children = f"{name(rule.first())}:{rule.first_bit}"
        if rule.second():
            children += f" {name(rule.second())}:{rule.second_bit}"
        triplets = " ".join("/".join(str(i) for i in t) for t in rule.constraints)
        text = (f"{number:5} 0x{rule.flags:02X} {rule.start_word} {name(rule.result)} <- {children}"
                f" [{rule.source.name} {rule.grammar_rule}] {triplets} {rule.program[0]}@{rule.program[1]}"
                f" {rule.weight:g}{' commalist' if rule.comma_list else ''}")
        out.add(text, out.where(rule.source.place.path, rule.source.place.line))


def _grammar_rules(out, grammar):
    out.section("grammar rules: number, label, score, items (label or operation, template records kind'/count),"
                " actions")
    transfer = grammar.transfer
    names = grammar.categories.by_code
    for number, row in enumerate(transfer.rules[1:], 1):
        count, first = row.items
        items = []
        for label, operation, records, first_record in transfer.items[first:first + count]:
            templates = [f"{{{names[kind].name}{chr(39) if mark == 22 else ''}/{children}}}"
                         for kind, mark, children in transfer.templates[first_record:first_record + records]]
            items.append(" ".join(templates + [names[label].name if label else str(operation)]))
        count, first = row.actions
        actions = " ".join(f"{code}@{target}" for code, target in transfer.actions[first:first + count])
        out.add(f"{number:5} {row.source.lhs.name} {row.score} -> {' '.join(items)} ; {actions}".rstrip(" ;"),
                out.where(row.source.place.path, row.line))


def _patterns(out, grammar):
    out.section("patterns: number, name, gate flags and masks A-K, triggers; then each element's gap and"
                " overlap mode, and its operations as code, operands and flags")
    patterns = grammar.patterns
    for row in patterns.rows[1:]:
        pattern = row.pattern
        gate = pattern.gate
        masks = " ".join(f"{w:X}" for w in gate.words() + [gate.mask_k])
        out.add(f"{row.number:5} {pattern.name}{' number' if pattern.number else ''} gate {gate.flags:X} [{masks}]"
                f" triggers {' '.join(map(str, row.triggers)) or '-'}", out.where(pattern.place.path,
                                                                                  pattern.place.line))
        for element in pattern.elements:
            operations = [f"{op.code}{'!' if op.action else ''} {op.first!r} {op.second!r} 0x{op.flags():X}"
                          for op in element.conditions + element.actions]
            out.add(f"      gap {element.gap} overlap {element.overlap}: {'; '.join(operations)}")
    out.section("trigger ids: id, kind, trie, text, end or pass value")
    for (kind, trie, data, value), number in patterns.tries.ids.items():
        out.add(f"{number:5} {kind} {'suffix' if trie else 'prefix'} {data.decode('cp932')!r}"
                f" {'pass' if value else 'end'}")


def listing(grammar):
    out = _Listing(grammar.folder)
    out.lines.append("Listing of the grammar compiled from " + os.path.basename(os.path.abspath(grammar.folder)) + "\n")
    for part in (_categories, _features, _classes, _given_records, _semantics, _inflection, _constraints,
                 _analysis_rules, _grammar_rules, _patterns):
        part(out, grammar)
    return "".join(out.lines)
