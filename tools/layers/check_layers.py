#!/usr/bin/env python3
"""check_layers: checks that the suite's folders include, compile and link only what
stands below them.

    check_layers.py --source DIR --build DIR

Reads every #include of the source tree's .h/.cpp/.c files, every import of its .idl
files, and the link graph that the configure step writes into the build folder
(cmake/LinkGraph.cmake): which targets link which, and which sources of other folders a
target compiles. A generated header belongs to the folder of its .idl, or of the
CMakeLists.txt that generates it. Prints one line per violation and exits with 1 when
there is any; exits with 2 when the link graph is missing."""

import argparse
import sys
from dataclasses import dataclass

from layers_graph import QT, Tree, include_edges, link_edges

# The layering, lowest tier first. A folder may include, compile and link only its own
# tier and the tiers below it (rule 5). A test/ or fuzz/ folder, and every folder inside
# one, is held to the tier and rules of the folder it tests (engine/enja/core/test is
# engine/enja/core); besides, it may use the build-time tools (tools/), with which
# tests compile their fixtures. Folders outside every tier (cmake/, data/) are held to
# no tier, but to the cycle rule.
PROGRAMS = ("quick", "helpers", "editor", "dictbrowser", "roundtrip", "typing", "studio",
            "panel", "styles", "settings", "termextract", "AddIns")
TIERS = (
    ("platform", ("platform",)),
    ("common", ("common",)),
    ("engines and locator", ("engine", "locator")),
    ("client", ("client",)),
    ("programs", PROGRAMS),
    ("tools and benchmarks", ("tools", "bench")),
)
TEST_FOLDER_NAMES = ("test", "fuzz")
TEST_SUPPORT = ("tools",)

# The layers that must stay free of Qt and of everything that brings it in.
QT_FREE = ("engine", "locator", "common", "platform/base", "platform/text", "platform/com",
           "platform/registry", "platform/storage", "platform/xml", "platform/jaen-lib",
           "platform/textkit/core")
QT_LAYERS = (QT, "platform/ui", "platform/textkit/view", "platform/desktop", "client")
ENGINES = ("engine/enja", "engine/jaen")


@dataclass(frozen=True)
class Rule:
    number: int
    title: str
    sources: tuple = ()
    targets: tuple = ()


CYCLE_RULE = Rule(1, "no folder cycles")
TIER_RULE = Rule(5, "a lower tier reaches a higher one")
# Edges that no folder of `sources` may have to a folder of `targets` ("Qt" is Qt itself:
# its headers and its Qt6:: targets).
FORBIDDEN = (
    Rule(2, "platform reaches above itself", ("platform",),
         ("common", "engine", "locator", "client") + PROGRAMS),
    Rule(3, "a Qt-free layer reaches Qt or a window layer", QT_FREE, QT_LAYERS),
    Rule(4, "one engine reaches the other", ("engine/enja",), ("engine/jaen",)),
    Rule(4, "one engine reaches the other", ("engine/jaen",), ("engine/enja",)),
    Rule(4, "the locator knows no engine", ("locator",), ENGINES),
    Rule(4, "the engines' shared parts know no engine", ("engine/framework", "engine/server"), ENGINES),
)


def is_under(folder, prefixes):
    return any(folder == prefix or folder.startswith(prefix + "/") for prefix in prefixes)


def subject(folder):
    """The folder a test/ or fuzz/ folder tests; any other folder is its own subject."""
    parts = folder.split("/")
    for index, part in enumerate(parts):
        if part in TEST_FOLDER_NAMES:
            return "/".join(parts[:index])
    return folder


def tier(folder):
    for index, (_, tops) in enumerate(TIERS):
        if is_under(folder, tops):
            return index
    return None


def broken_rules(source, target):
    """The rules that an edge from folder `source` to folder `target` breaks."""
    held_as = subject(source)
    broken = [rule for rule in FORBIDDEN if is_under(held_as, rule.sources) and is_under(target, rule.targets)]
    low, high = tier(held_as), tier(target)
    test_support = held_as != source and is_under(target, TEST_SUPPORT)
    if low is not None and high is not None and high > low and not test_support:
        broken.append(TIER_RULE)
    return broken


def describe(rules):
    return "; ".join(f"rule {rule.number} ({rule.title})" for rule in rules)


@dataclass(frozen=True)
class Violation:
    rules: tuple
    text: str
    sort_key: tuple


def edge_violations(edges):
    violations = []
    for edge in edges:
        rules = broken_rules(edge.source, edge.target)
        if rules:
            text = f"{edge.evidence}: {edge.source} -> {edge.target}: {describe(rules)}"
            violations.append(Violation(tuple(rules), text, (min(rule.number for rule in rules), edge.evidence)))
    return violations


def strongly_connected(graph):
    """The components of `graph` (folder -> set of folders) with more than one folder."""
    index, low, stack, on_stack, components = {}, {}, [], set(), []

    def visit(root):
        work = [(root, iter(sorted(graph.get(root, ()))))]
        index[root] = low[root] = len(index)
        stack.append(root)
        on_stack.add(root)
        while work:
            node, successors = work[-1]
            step = next(successors, None)
            if step is None:
                work.pop()
                if work:
                    low[work[-1][0]] = min(low[work[-1][0]], low[node])
                if low[node] == index[node]:
                    component = []
                    while True:
                        member = stack.pop()
                        on_stack.discard(member)
                        component.append(member)
                        if member == node:
                            break
                    if len(component) > 1:
                        components.append(sorted(component))
            elif step not in index:
                index[step] = low[step] = len(index)
                stack.append(step)
                on_stack.add(step)
                work.append((step, iter(sorted(graph.get(step, ())))))
            elif step in on_stack:
                low[node] = min(low[node], index[step])

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return components


def shortest_cycle(graph, start, members):
    """A shortest path from `start` back to itself through `members`."""
    previous, frontier = {start: None}, [start]
    while frontier:
        following = []
        for node in frontier:
            for step in sorted(graph.get(node, ())):
                if step == start:
                    path = [node]
                    while previous[path[-1]] is not None:
                        path.append(previous[path[-1]])
                    return list(reversed(path)) + [start]
                if step in members and step not in previous:
                    previous[step] = node
                    following.append(step)
        frontier = following
    return [start]


def cycle_violations(edges):
    graph, evidence = {}, {}
    for edge in edges:
        if edge.target != QT:
            graph.setdefault(edge.source, set()).add(edge.target)
            evidence.setdefault((edge.source, edge.target), edge.evidence)
    violations = []
    for component in strongly_connected(graph):
        cycle = shortest_cycle(graph, component[0], set(component))
        steps = "; ".join(evidence[pair] for pair in zip(cycle, cycle[1:]))
        violations.append(Violation((CYCLE_RULE,), f"{describe((CYCLE_RULE,))}: folders {', '.join(component)} "
                                    f"form a cycle, e.g. {' -> '.join(cycle)} ({steps})", (1, component[0])))
    return violations


def check(source_root, build_root):
    tree = Tree(source_root, build_root)
    edges = include_edges(tree) + link_edges(tree)
    return sorted(cycle_violations(edges) + edge_violations(edges), key=lambda violation: violation.sort_key)


def summary(violations):
    counts = {}
    for violation in violations:
        for rule in violation.rules:
            counts[rule.number] = counts.get(rule.number, 0) + 1
    parts = ", ".join(f"rule {number}: {counts[number]}" for number in sorted(counts))
    return f"layers: {len(violations)} violations ({parts})" if violations else "layers: no violations"


def main(argv):
    arguments = argparse.ArgumentParser(description="Checks the suite's layering.")
    arguments.add_argument("--source", required=True, help="the source tree's root")
    arguments.add_argument("--build", required=True, help="the configured build folder")
    options = arguments.parse_args(argv)
    try:
        violations = check(options.source, options.build)
    except FileNotFoundError as error:
        print(f"layers: {error}", file=sys.stderr)
        return 2
    for violation in violations:
        print(violation.text)
    print(summary(violations))
    return 1 if violations else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
