"""The compiler's stages over one grammar folder: read the sources and the given tables,
assign category codes, lay out the feature fields, and check the names and code strings
that the given tables and the affix sources use."""

import os

from grammarc.categories import Categories, read_verb_patterns
from grammarc.classes import CategoryLists, FeatureClasses
from grammarc.codestrings import check_code_strings
from grammarc.features import FeatureTypes, check_code_sets
from grammarc.errors import Place
from grammarc.fixed import check_conversion_codes, check_mode_scores, check_split_patterns
from grammarc.given import GivenTables
from grammarc.inflection import build_inflection_tables
from grammarc.requirements import check_required_categories, read_affix_sources
from grammarc.semantics import Semantics, check_named_codes, read_atoms
from grammarc.source import SourceReader

CATEGORY_SOURCE = "categories.cat"
FEATURE_SOURCE = "features.ftr"
CLASS_SOURCE = "classes.cls"
SEMANTIC_SOURCE = "semantics.sem"
ATOM_SOURCE = "atoms.lst"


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


def statements_of(statements, *keywords):
    """The statements of each keyword, in order; a statement of any other is refused."""
    for statement in statements:
        if statement.words[0] not in keywords:
            raise statement.error(f'expected {" or ".join(repr(k) for k in keywords)}, not "{statement.words[0]}"')
    return [[s for s in statements if s.words[0] == keyword] for keyword in keywords]


def compile_grammar(folder):
    grammar = Grammar(folder)
    reader = SourceReader()
    category_statements = reader.read(os.path.join(folder, CATEGORY_SOURCE))
    feature_statements = reader.read(os.path.join(folder, FEATURE_SOURCE))
    class_path = os.path.join(folder, CLASS_SOURCE)
    class_statements = reader.read(class_path)
    grammar.semantic_path = os.path.join(folder, SEMANTIC_SOURCE)
    semantic_statements = reader.read(grammar.semantic_path)
    atom_statements = reader.read(os.path.join(folder, ATOM_SOURCE))
    grammar.given = GivenTables(folder)
    grammar.affixes = read_affix_sources(folder)

    feature_names = frozenset(row.values[1] for row in grammar.given["kFeatureCodes"].rows)
    cat_statements, pattern_statements = statements_of(category_statements, "cat", "verbpattern")
    grammar.categories = Categories.from_statements(cat_statements, feature_names)
    grammar.verb_patterns = read_verb_patterns(pattern_statements, grammar.categories)
    check_required_categories(grammar)

    grammar.types = FeatureTypes.from_statements(feature_statements)
    check_code_sets(grammar.types, grammar.given["kCodeSets"], grammar.given["kTellingDescriptors"])
    grammar.categories.resolve_slots(grammar.types)
    check_code_strings(grammar)

    grammar.classes = FeatureClasses.from_statements(class_statements, grammar.categories, Place(class_path, 0))
    grammar.lists = CategoryLists(grammar)

    check_conversion_codes(grammar.given["kConversionCodes"])
    check_mode_scores(grammar.given["kModeRuleScores"])
    check_split_patterns(grammar.given)

    semantic_names = grammar.given["kSemanticCategoryNames"].texts()
    check_named_codes(semantic_names, grammar.given["kNamedSemanticCodes"])
    grammar.semantics = Semantics.from_statements(semantic_statements, semantic_names,
                                                  grammar.given["kHumanCategoryNames"])
    grammar.atoms = read_atoms(atom_statements, grammar.given["kBuiltInFreeFeatures"].texts())
    grammar.inflection = build_inflection_tables(grammar.given)
    return grammar
