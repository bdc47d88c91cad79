"""The compiler's stages over one grammar folder, in order: read the sources, their
includes and the given tables; assign category codes; lay out the feature fields and the
atoms; build the classes, the semantics and the other tables; read the rules, lay out
their constraints and programs and file them. Emitting follows (emit.py,
symbols.py, listing.py). Each stage checks what it builds against the given tables."""

import os

from grammarc.analysis import AnalysisTables
from grammarc.categories import Categories, read_verb_patterns
from grammarc.classes import CategoryLists, FeatureClasses
from grammarc.codestrings import check_code_strings
from grammarc.constraints import read_pinned_constraints
from grammarc.features import FeatureTypes, check_code_sets
from grammarc.errors import Place
from grammarc.fixed import check_conversion_codes, check_mode_scores, check_split_patterns
from grammarc.given import GivenTables
from grammarc.inflection import build_inflection_tables
from grammarc.pattern_tables import PatternTables
from grammarc.patterns import PatternReader, rewritten_texts
from grammarc.pools import RecordPool
from grammarc.rules import RuleReader
from grammarc.requirements import check_required_categories, read_affix_sources
from grammarc.semantics import Semantics, check_named_codes, read_atoms
from grammarc.source import SourceReader
from grammarc.transfer import TransferTables

CATEGORY_SOURCE = "categories.cat"
FEATURE_SOURCE = "features.ftr"
CLASS_SOURCE = "classes.cls"
SEMANTIC_SOURCE = "semantics.sem"
ATOM_SOURCE = "atoms.lst"
# The list of the rule and pattern sources in their order, and the folders and endings of
# the two kinds.
SOURCE_LIST = "sources.lst"
RULE_SOURCES = ("rules", ".gr")
PATTERN_SOURCES = ("patterns", ".pat")
# The constraint the forest evaluation tests a comma list's listed part with, on slot 2.
COMMA_LIST_CONSTRAINT = 2428
COMMA_LIST_SLOT = 2


class Grammar:
    """What the stages build: the given tables, the categories, the feature types, the
    classes, the category lists, the semantic hierarchy, the atoms and the conjugation
    tables."""

    def __init__(self, folder):
        self.folder = folder
        self.given = None
        self.categories = None
        self.types = None
        self.classes = None
        self.lists = None
        self.semantics = None
        self.semantic_path = None
        self.atoms = None
        self.inflection = None
        self.verb_patterns = None
        self.affixes = None
        self.constraints = None
        self.programs = None
        self.rules = None
        self.analysis = None
        self.transfer = None
        self.patterns = None


def statements_of(statements, *keywords):
    """The statements of each keyword, in order; a statement of any other is refused."""
    for statement in statements:
        if statement.words[0] not in keywords:
            raise statement.error(f'expected {" or ".join(repr(k) for k in keywords)}, not "{statement.words[0]}"')
    return [[s for s in statements if s.words[0] == keyword] for keyword in keywords]


class _Sources:
    """The statements of each grammar source, read with their includes."""

    def __init__(self, folder):
        reader = SourceReader()
        self.categories = reader.read(os.path.join(folder, CATEGORY_SOURCE))
        self.features = reader.read(os.path.join(folder, FEATURE_SOURCE))
        self.class_path = os.path.join(folder, CLASS_SOURCE)
        self.classes = reader.read(self.class_path)
        self.semantic_path = os.path.join(folder, SEMANTIC_SOURCE)
        self.semantics = reader.read(self.semantic_path)
        self.atoms = reader.read(os.path.join(folder, ATOM_SOURCE))
        rule_paths, pattern_paths = listed_sources(folder)
        self.rules = [s for path in rule_paths for s in reader.read(path)]
        self.patterns = [s for path in pattern_paths for s in reader.read(path)]


def listed_sources(folder):
    """The paths of the rule sources and of the pattern sources in the order sources.lst
    gives them (one path a line, relative to the folder, "/" between names; blank lines and
    lines starting with "#" skipped). The order numbers the rules and patterns and decides
    the order in which the patterns run, so it is given rather than taken from the folder's
    sorting. A line naming anything but a rule or pattern source, a file listed twice or
    missing, and a source of either folder left off the list are refused."""
    list_path = os.path.join(folder, SOURCE_LIST)
    listed = {RULE_SOURCES: [], PATTERN_SOURCES: []}
    seen = set()
    with open(list_path, encoding="utf-8") as stream:
        for number, line in enumerate(stream, 1):
            name = line.strip()
            if not name or name.startswith("#"):
                continue
            place = Place(list_path, number)
            kind = next((k for k in listed if name.startswith(k[0] + "/") and name.endswith(k[1])
                         and "/" not in name[len(k[0]) + 1:]), None)
            if kind is None:
                raise place.error(f'"{name}" is neither rules/NAME.gr nor patterns/NAME.pat')
            if name in seen:
                raise place.error(f'"{name}" is listed twice')
            path = os.path.join(folder, *name.split("/"))
            if not os.path.isfile(path):
                raise place.error(f'"{name}" does not exist')
            seen.add(name)
            listed[kind].append(path)
    for sub_folder, ending in listed:
        for name in sorted(os.listdir(os.path.join(folder, sub_folder))):
            if name.endswith(ending) and f"{sub_folder}/{name}" not in seen:
                raise Place(list_path, 0).error(f'"{sub_folder}/{name}" is not listed')
    return listed[RULE_SOURCES], listed[PATTERN_SOURCES]


def assign_codes(grammar, sources):
    """Pinned codes first, then free names in file order; the names others rely on."""
    feature_names = frozenset(row.values[1] for row in grammar.given["kFeatureCodes"].rows)
    cat_statements, pattern_statements = statements_of(sources.categories, "cat", "verbpattern")
    grammar.categories = Categories.from_statements(cat_statements, feature_names)
    grammar.verb_patterns = read_verb_patterns(pattern_statements, grammar.categories)
    check_required_categories(grammar)


def lay_out(grammar, sources):
    """The feature fields with each category's slot types, and the atoms."""
    grammar.types = FeatureTypes.from_statements(sources.features)
    check_code_sets(grammar.types, grammar.given["kCodeSets"], grammar.given["kTellingDescriptors"])
    grammar.categories.resolve_slots(grammar.types)
    check_code_strings(grammar)
    grammar.atoms = read_atoms(sources.atoms, grammar.given["kBuiltInFreeFeatures"].texts())


def build(grammar, sources):
    """The classes and category lists, the given records, the semantics and the conjugation
    tables."""
    grammar.classes = FeatureClasses.from_statements(sources.classes, grammar.categories, Place(sources.class_path, 0))
    grammar.lists = CategoryLists(grammar)
    check_conversion_codes(grammar.given["kConversionCodes"])
    check_mode_scores(grammar.given["kModeRuleScores"])
    check_split_patterns(grammar.given)
    semantic_names = grammar.given["kSemanticCategoryNames"].texts()
    check_named_codes(semantic_names, grammar.given["kNamedSemanticCodes"])
    grammar.semantic_path = sources.semantic_path
    grammar.semantics = Semantics.from_statements(sources.semantics, semantic_names,
                                                  grammar.given["kHumanCategoryNames"])
    grammar.inflection = build_inflection_tables(grammar.given)


def _check_comma_list_constraint(grammar, pinned):
    record = grammar.constraints.records.get(COMMA_LIST_CONSTRAINT)
    if record is None:
        raise Place(os.path.join(grammar.folder, "rules"), 0).error(
            f"no constraint {COMMA_LIST_CONSTRAINT}, the comma-list member test")
    place = next(s.place for s in pinned if s.words[1] == str(COMMA_LIST_CONSTRAINT))
    for listed, _ in grammar.lists.comma_list_pairs:
        slot_type = grammar.categories.by_code[listed].slots[COMMA_LIST_SLOT]
        if record[0] & 0xFF != slot_type:
            raise place.error(f"constraint {COMMA_LIST_CONSTRAINT} tests slot {COMMA_LIST_SLOT} of"
                              f" {grammar.categories.by_code[listed].name}, which is of type {slot_type}")


def build_patterns(grammar, sources, selection):
    """The patterns with their gates, operations and triggers."""
    reader = PatternReader(grammar.categories, grammar.given["kJapaneseCategoryNames"].texts(), selection,
                           grammar.inflection)
    grammar.patterns = PatternTables(reader.read(sources.patterns), Place(os.path.join(grammar.folder, "patterns"), 0))


def build_rules(grammar, sources):
    """The constraint pool, starting with the records the engine names; the rules with their
    programs; the analysis rules filed for the parser; the patterns; the grammar rules of the
    transfer, whose new nodes' texts the patterns must rewrite."""
    grammar.constraints = RecordPool("constraint")
    grammar.programs = RecordPool("program")
    pinned = [s for s in sources.rules if s.words[0] == "constraint"]
    read_pinned_constraints(pinned, grammar.types, grammar.constraints)
    built_in = grammar.given["kBuiltInFreeFeatures"].texts()
    atoms = {name: index for index, name in enumerate(built_in + [name for name, _ in grammar.atoms], 1)}
    reader = RuleReader(grammar.categories, grammar.types, atoms, grammar.semantics.codes)
    grammar.rules = reader.read([s for s in sources.rules if s.words[0] != "constraint"])
    _check_comma_list_constraint(grammar, pinned)
    grammar.analysis = AnalysisTables(grammar.rules, grammar.constraints, grammar.programs)
    build_patterns(grammar, sources, reader.selection)
    grammar.transfer = TransferTables(grammar.rules, grammar.given["kConversionCodes"],
                                      grammar.given["kModeRuleScores"], rewritten_texts(grammar.patterns.patterns))


def compile_grammar(folder):
    """Runs the stages up to emitting: read, assign codes, lay out, build, build the rules."""
    grammar = Grammar(folder)
    sources = _Sources(folder)
    grammar.given = GivenTables(folder)
    grammar.affixes = read_affix_sources(folder)
    assign_codes(grammar, sources)
    lay_out(grammar, sources)
    build(grammar, sources)
    build_rules(grammar, sources)
    return grammar
