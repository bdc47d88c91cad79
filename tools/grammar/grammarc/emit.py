"""Writing the compiled tables as one C++ source of constant arrays, declared in
engine/enja/tables/GrammarData.h."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from grammar_tables import cpp_text, emit_array  # noqa: E402

from grammarc.classes import CLASS_COUNT  # noqa: E402
from grammarc.features import ATOM_TYPE, TYPE_COUNT  # noqa: E402
from grammarc.errors import Place  # noqa: E402
from grammarc.fixed import SPLIT_TABLES  # noqa: E402
from grammarc.transfer import LHS_MARK  # noqa: E402
from grammarc.triggers import MAX_TRIGGERS  # noqa: E402

HEADERS = ("engine/enja/tables/GrammarData.h", "engine/enja/tables/GrammarTables.h")
NAMESPACE = "enja::data"

# Given tables written out as they stand.
GIVEN_OUTPUTS = ("kSemanticCategoryNames", "kJapaneseCategoryNames", "kConjugationClasses", "kConversionCodes",
                 "kModeRuleScores")


def _words(name, codes):
    return emit_array("WORD", name, [str(c) for c in codes], len(codes))


def category_tables(categories):
    names = categories.names()
    index = categories.name_index()
    return (emit_array("char* const", "kCategoryNames", [cpp_text(n) for n in names] + ["nullptr"], len(names))
            + _words("kCategoryNameIndex", index))


def _type_record(types, number):
    if number == ATOM_TYPE:
        return "{1, 0, 0, 0, {}}"
    feature_type = types.by_number.get(number)
    if feature_type is None:
        return "{0, 0, 0, 0, {}}"
    return "{%d, %d, %d, %d, {%s}}" % (feature_type.words, feature_type.display, len(feature_type.fields),
                                       feature_type.first_field, ", ".join("'%s'" % c for c in feature_type.name))


def _field_record(field):
    pairs = ", ".join("%d, %d" % (ord(letter), code) for letter, code in field.letters)
    default = ord(field.default) if field.default else 0
    return "{%d, %d, 0, %d, {%s}, %d, {}}" % (field.width, field.position, len(field.letters), pairs, default)


def feature_tables(grammar):
    types = grammar.types
    slot_rows = grammar.categories.slot_rows()
    return (emit_array("FeatureTypeRecord", "kFeatureTypes", [_type_record(types, n) for n in range(TYPE_COUNT)],
                       TYPE_COUNT)
            + emit_array("FeatureFieldRecord", "kFeatureFields", [_field_record(f) for f in types.fields],
                         len(types.fields))
            + emit_array("CategorySlotTypes", "kCategorySlotTypes", ["{{%d, %d, %d}}" % row for row in slot_rows],
                         len(slot_rows)))


def class_tables(grammar):
    members = [grammar.classes.members[n] for n in range(CLASS_COUNT)]
    lists = grammar.lists
    return (emit_array("FeatureClassList", "kFeatureClasses",
                       ["{{{%s}}}" % ", ".join("{%d, 0}" % c for c in codes) for codes in members], CLASS_COUNT)
            + _words("kFeatureClassCounts", [len(codes) for codes in members])
            + emit_array("GrossPOSEntry", "kGrossPOS",
                         ["{%d, %s}" % (number, cpp_text(prefix) if prefix else "nullptr")
                          for number, prefix in lists.gross_pos], len(lists.gross_pos))
            + _words("kFunctionCategories", lists.function_categories)
            + emit_array("CommaListPair", "kCommaListPairs", ["{%d, %d}" % pair for pair in lists.comma_list_pairs],
                         len(lists.comma_list_pairs))
            + _words("kBreakCategories", lists.break_categories)
            + emit_array("FragmentCost", "kFragmentCosts",
                         ["{%d, %d, %s}" % (code, cost, "true" if flag else "false")
                          for code, cost, flag in lists.fragment_costs], len(lists.fragment_costs)))


def split_tables(grammar):
    """The split pattern tables, each record laid out as text, kind, result and offset."""
    return "".join(emit_array("SplitPattern", name, ["{%s, %d, 0, %d}" % (cpp_text(text), kind, offset)
                                                     for kind, text, offset in (row.values for row in
                                                                                grammar.given[name].rows)],
                              len(grammar.given[name].rows))
                   for name in SPLIT_TABLES)


def _cpp_float(value):
    """A float literal that reads back as the same 32-bit float."""
    text = "%.9g" % value
    return text + ("f" if "." in text or "e" in text else ".0f")


def semantic_tables(grammar):
    semantics = grammar.semantics
    records, relations = semantics.flat_relations(Place(grammar.semantic_path, 0))
    count = len(records)
    return (emit_array("SemanticCategoryRecord", "kSemanticRecords",
                       ["{%d, %d, %d, %d, %d}" % (code, code, first, size, semantics.flags[code])
                        for code, (first, size) in enumerate(records)], count)
            + emit_array("SemanticRelation", "kSemanticRelations",
                         ["{%d, %d, %s}" % (code, kind, _cpp_float(weight)) for code, kind, weight in relations],
                         len(relations))
            + emit_array("SpecificityRecord", "kSpecificities",
                         ["{%d, {}}" % spec for spec in semantics.specificity], count))


def _inflection_record(record):
    if record is None:
        return "{false, \"\", \"\", 0}"
    return "{true, %s, %s, 0x%04X}" % (cpp_text(record.replacement), cpp_text(record.suffix), record.flags)


def inflection_tables(grammar):
    """Each table's form names, its classes, and per class the primary records of every form
    followed by the recognition records of every form."""
    parts = []
    for prefix, table in zip(("Verb", "Predicate"), grammar.inflection):
        records = [_inflection_record(r) for c in table.classes for r in c.primary + c.recognition]
        parts += [emit_array("char* const", f"k{prefix}FormNames", [cpp_text(n) for n in table.form_names],
                             len(table.form_names)),
                  emit_array("InflectionClassRow", f"k{prefix}InflectionClasses",
                             ["{%d, %s}" % (c.code, cpp_text(c.name)) for c in table.classes], len(table.classes)),
                  emit_array("InflectionRecordRow", f"k{prefix}InflectionRecords", records, len(records))]
    return "".join(parts)


def verb_pattern_table(grammar):
    return emit_array("VerbPatternRow", "kVerbPatterns",
                      ["{%s, %d}" % (cpp_text(name), value) for name, value in grammar.verb_patterns],
                      len(grammar.verb_patterns))


def atom_table(grammar):
    built_in = grammar.given["kBuiltInFreeFeatures"].texts()
    names = ["<<FreeFeaturesBadValue>>"] + built_in + [name for name, _ in grammar.atoms]
    return emit_array("char* const", "kAtomNames", [cpp_text(n) for n in names] + ["nullptr"], len(names))


def _triplet(values):
    return "{%d, %d, %d}" % values


def _analysis_rule(rule):
    output, first, second = rule.constraints
    return "{0x%02X, %d, %d, %d, %d, %s, %s, %s, %d, %d, %d, %s}" % (
        rule.flags, rule.start_word, rule.result, rule.first(), rule.second(), _triplet(output),
        _triplet(first), _triplet(second), rule.grammar_rule, rule.program[0], rule.program[1],
        _cpp_float(rule.weight))


def _grammar_rule(row):
    return "{0, %d, %d, %d, 0, %d, %d, %d, %d, %d}" % (row.line, row.score, row.source.lhs.code, LHS_MARK,
                                                     row.items[0], row.items[1], row.actions[0], row.actions[1])


def transfer_tables(grammar):
    """The grammar rules, their items, template records and actions; record 0 of each is
    empty."""
    transfer = grammar.transfer
    rules = ["{}"] + [_grammar_rule(row) for row in transfer.rules[1:]]
    return (emit_array("GrammarRule", "kGrammarRules", rules, len(rules))
            + emit_array("RuleItem", "kRuleItems", ["{%d, %d, %d, %d}" % item for item in transfer.items],
                         len(transfer.items))
            + emit_array("TemplateRecord", "kTemplateRecords", ["{%d, %d, %d}" % t for t in transfer.templates],
                         len(transfer.templates))
            + emit_array("RuleAction", "kRuleActions", ["{0x%04X, %d}" % a for a in transfer.actions],
                         len(transfer.actions)))


def rule_tables(grammar):
    """The pools, the analysis rules with their comma-list flags, their index and the
    right-key lists. Record 0 of the rule table is empty."""
    analysis = grammar.analysis
    rules = ["{}"] + [_analysis_rule(r) for r in analysis.rules[1:]]
    return (_words("kConstraintPool", grammar.constraints.words())
            + _words("kProgramPool", grammar.programs.words())
            + emit_array("AnalysisRuleRecord", "kChartParserRules", rules, len(rules))
            + emit_array("BYTE", "kCommaListRules", ["0"] + ["1" if r.comma_list else "0" for r in analysis.rules[1:]],
                         len(rules))
            + emit_array("AnalysisRuleIndex", "kAnalysisRuleIndex", ["{%d, %d, %d, %d, %d, %d, %d}" % row
                                                                     for row in analysis.index], len(analysis.index))
            + emit_array("RightKeyPair", "kRightKeyLists", ["{0x%04X, %d}" % pair for pair in analysis.right_keys],
                         len(analysis.right_keys)))


def _pattern_rule(row):
    pattern = row.pattern
    gate = pattern.gate
    triggers = row.triggers + [0] * (MAX_TRIGGERS - len(row.triggers))
    return "{%d, %d, %d, %d, {%s}, 0x%X, {%s}}" % (row.first_element, row.number, len(pattern.elements), gate.flags,
                                                  ", ".join(map(str, gate.words())), gate.mask_k,
                                                  ", ".join(map(str, triggers)))


def pattern_tables(grammar):
    """The pattern rules, their elements and operations, the text pool and the trigger
    tries, prefix and suffix of each kind in order; record 0 of each table empty."""
    patterns = grammar.patterns
    rules = ["{}"] + [_pattern_rule(row) for row in patterns.rows[1:]]
    texts = ["%d" % byte for byte in patterns.texts]
    return (emit_array("PatternRule", "kPatternRules", rules, len(rules))
            + f"extern const std::size_t kFirstNumberPattern = {patterns.first_number};\n"
            + emit_array("PatternElement", "kPatternElements", ["{%d, %d, %d}" % e for e in patterns.elements],
                         len(patterns.elements))
            + emit_array("PatternOp", "kPatternOps", ["{%d, %d, 0x%X}" % op for op in patterns.operations],
                         len(patterns.operations))
            + emit_array("char", "kPatternTexts", ["static_cast<char>(%s)" % t if int(t) > 127 else t for t in texts],
                         len(texts))
            + emit_array("TriggerNode", "kTriggerNodes", ["{%d, 0, %d, %d, %d, %d}" % n for n in patterns.nodes],
                         len(patterns.nodes))
            + emit_array("TriggerTrie", "kTriggerTries", ["{%d, 0}" % root for root in patterns.roots],
                         len(patterns.roots)))


# The members of a GrammarTableSet (engine/enja/tables/GrammarTables.h) and the tables
# that fill them, in the order the built-in set assigns them.
TABLE_SET_MEMBERS = (
    ("categoryNames", "kCategoryNames"), ("categoryNameIndex", "kCategoryNameIndex"),
    ("featureTypes", "kFeatureTypes"), ("featureFields", "kFeatureFields"),
    ("categorySlotTypes", "kCategorySlotTypes"), ("featureClasses", "kFeatureClasses"),
    ("featureClassCounts", "kFeatureClassCounts"), ("grossPOS", "kGrossPOS"),
    ("functionCategories", "kFunctionCategories"), ("commaListPairs", "kCommaListPairs"),
    ("breakCategories", "kBreakCategories"), ("fragmentCosts", "kFragmentCosts"),
    ("conversionCodes", "kConversionCodes"), ("modeRuleScores", "kModeRuleScores"),
    ("generalSplitPatterns", "kGeneralSplitPatterns"), ("closeSplitPatterns", "kCloseSplitPatterns"),
    ("ingSplitPatterns", "kIngSplitPatterns"), ("andSplitPatterns", "kAndSplitPatterns"),
    ("toSplitPatterns", "kToSplitPatterns"), ("toNounSplitPatterns", "kToNounSplitPatterns"),
    ("semanticRecords", "kSemanticRecords"), ("semanticRelations", "kSemanticRelations"),
    ("specificities", "kSpecificities"), ("atomNames", "kAtomNames"), ("verbPatterns", "kVerbPatterns"),
    ("constraintPool", "kConstraintPool"), ("programPool", "kProgramPool"),
    ("analysisRules", "kChartParserRules"), ("commaListRules", "kCommaListRules"),
    ("analysisRuleIndex", "kAnalysisRuleIndex"), ("rightKeyLists", "kRightKeyLists"),
    ("grammarRules", "kGrammarRules"), ("ruleItems", "kRuleItems"), ("templateRecords", "kTemplateRecords"),
    ("ruleActions", "kRuleActions"), ("patternRules", "kPatternRules"),
    ("patternElements", "kPatternElements"), ("patternOps", "kPatternOps"), ("patternTexts", "kPatternTexts"),
    ("triggerNodes", "kTriggerNodes"), ("triggerTries", "kTriggerTries"),
)


def table_set_function():
    """The function of a grammar compiled beside the built-in one that gives its tables as
    a GrammarTableSet, built once."""
    lines = ["const GrammarTableSet& TableSet()\n{\n    static const GrammarTableSet set = [] {\n",
             "        GrammarTableSet tables;\n"]
    lines += [f"        tables.{member} = {{{table}, {table}Count}};\n" for member, table in TABLE_SET_MEMBERS]
    lines += ["        tables.firstNumberPattern = kFirstNumberPattern;\n        return tables;\n    }();\n",
              "    return set;\n}\n"]
    return "".join(lines)


def grammar_data_source(grammar, sub_namespace=None):
    """The source of the grammar's tables. A grammar compiled beside the built-in one (a
    test fixture) names a namespace inside enja::data for its tables, leaves the category
    count to the built-in grammar and adds its TableSet function."""
    parts = ["// Generated by tools/grammar/grammarc.py from data/grammar; do not edit.\n"]
    parts += [f'#include "{header}"\n' for header in HEADERS]
    if sub_namespace:
        parts.append(f"\nnamespace {NAMESPACE}::{sub_namespace} {{\n\n")
        parts.append("const GrammarTableSet& TableSet();\n\n")
    else:
        parts.append(f"\nnamespace enja {{\nextern const int kCategoryCount = {grammar.categories.count()};\n}}\n\n")
        parts.append(f"namespace {NAMESPACE} {{\n\n")
    parts += [grammar.given[name].emit() + "\n" for name in GIVEN_OUTPUTS]
    parts.append(category_tables(grammar.categories) + "\n")
    parts.append(feature_tables(grammar) + "\n")
    parts.append(class_tables(grammar) + "\n")
    parts.append(split_tables(grammar) + "\n")
    parts.append(semantic_tables(grammar) + "\n")
    parts.append(atom_table(grammar) + "\n")
    parts.append(verb_pattern_table(grammar) + "\n")
    parts.append(inflection_tables(grammar) + "\n")
    parts.append(rule_tables(grammar) + "\n")
    parts.append(transfer_tables(grammar) + "\n")
    parts.append(pattern_tables(grammar) + "\n")
    if sub_namespace:
        parts.append(table_set_function() + "\n")
        parts.append(f"}} // namespace {NAMESPACE}::{sub_namespace}\n")
        return "".join(parts)
    parts.append(f"}} // namespace {NAMESPACE}\n")
    return "".join(parts)
