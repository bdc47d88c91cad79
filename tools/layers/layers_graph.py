"""The folder graph of the source tree that the layering check judges: which folder
includes, compiles or links which, each edge with the file and line or the targets that
make it."""

import json
import os
import posixpath
import re
from dataclasses import dataclass

# The pseudo-folder of Qt: its headers (<QString>, <QtCore/QTimer>) and its targets (Qt6::Widgets).
QT = "Qt"

SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cc", ".cpp", ".inl")
LINK_GRAPH = os.path.join("layers", "link-graph.json")
IDL_FOLDER = "idl"

_INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
_IMPORT = re.compile(r'^\s*import\s+"([^"]+)"')
_QT_HEADER = re.compile(r"^Q[A-Za-z0-9_]*(/|$)")
_QT_TARGET = re.compile(r"^Qt[0-9]*::")
_TARGET_NAME = re.compile(r"[A-Za-z0-9_.+-]+(?:::[A-Za-z0-9_.+-]+)*")


@dataclass(frozen=True)
class Edge:
    source: str
    target: str
    evidence: str


class Tree:
    """The files and folders of a source tree (build folder and hidden folders left out),
    and where its generated files come from."""

    def __init__(self, source_root, build_root):
        self.root = os.path.abspath(source_root)
        self.build = os.path.abspath(build_root)
        self.files, self.folders = set(), set()
        for folder, subfolders, files in os.walk(self.root):
            relative = self.relative(folder)
            subfolders[:] = sorted(name for name in subfolders if self._walks_into(folder, name))
            self.folders.add(relative)
            self.files.update(posixpath.join(relative, name) for name in files)

    def _walks_into(self, folder, name):
        path = os.path.join(folder, name)
        top_build = folder == self.root and name == "build"
        return not (name.startswith(".") or name == "__pycache__" or top_build or path == self.build)

    def relative(self, path):
        relative = os.path.relpath(path, self.root).replace(os.sep, "/")
        return "" if relative == "." else relative

    def in_tree(self, path):
        return not _is_within(path, self.build) and _is_within(path, self.root)

    def defining_folder(self, folder):
        """The nearest folder at or above `folder` whose CMakeLists.txt can generate files there."""
        while folder and posixpath.join(folder, "CMakeLists.txt") not in self.files:
            folder = posixpath.dirname(folder)
        return folder or None

    def named_folder(self, path):
        """The deepest source folder that an include path names, if any."""
        folder = posixpath.dirname(path)
        while folder and folder not in self.folders:
            folder = posixpath.dirname(folder)
        return folder or None

    def generated_owner(self, path):
        """The owner folder of a file under the build folder: the folder of the .idl it is
        generated from, or the folder of the CMakeLists.txt that generates it."""
        idl_root = os.path.join(self.build, IDL_FOLDER)
        if _is_within(path, idl_root):
            name = os.path.relpath(path, idl_root).replace(os.sep, "/")
            stem = re.sub(r"(_i\.cpp|\.h)$", "", name)
            return posixpath.dirname(name) if stem + ".idl" in self.files else None
        return self.defining_folder(os.path.relpath(os.path.dirname(path), self.build).replace(os.sep, "/"))

    def include_owner(self, includer_folder, path, angled):
        """The folder that owns what an include names, Qt for a Qt header, None when the
        include is outside the tree."""
        if angled and _QT_HEADER.match(path):
            return QT
        if not angled:
            beside = posixpath.normpath(posixpath.join(includer_folder, path))
            if beside in self.files:
                return posixpath.dirname(beside)
        if "/" not in path:
            return None
        path = posixpath.normpath(path)
        if path in self.files or (path.endswith(".h") and path[:-2] + ".idl" in self.files):
            return posixpath.dirname(path)
        if os.path.isfile(os.path.join(self.build, path)):
            return self.defining_folder(posixpath.dirname(path))
        return self.named_folder(path)


def _is_within(path, folder):
    return os.path.commonpath([os.path.abspath(path), folder]) == folder


def _includes(text, suffix):
    """(line number, written form, path, angled) of each include or .idl import."""
    for number, line in enumerate(text.splitlines(), 1):
        if suffix == ".idl":
            match = _IMPORT.match(line)
            if match:
                yield number, f'import "{match.group(1)}"', match.group(1), False
        else:
            match = _INCLUDE.match(line)
            if match:
                opening, path = match.groups()
                written = f'#include "{path}"' if opening == '"' else f"#include <{path}>"
                yield number, written, path, opening == "<"


def include_edges(tree):
    edges = []
    for name in sorted(tree.files):
        suffix = posixpath.splitext(name)[1]
        if suffix not in SOURCE_SUFFIXES and suffix != ".idl":
            continue
        folder = posixpath.dirname(name)
        with open(os.path.join(tree.root, name), encoding="utf-8", errors="replace") as stream:
            text = stream.read()
        for number, written, path, angled in _includes(text, suffix):
            owner = tree.include_owner(folder, path, angled)
            if owner is not None and owner != folder:
                edges.append(Edge(folder, owner, f"{name}:{number}: {written}"))
    return edges


class _Targets:
    """The targets of the link graph with the folders that own them."""

    def __init__(self, tree, entries):
        self.tree = tree
        self.entries = entries
        self.folders = {name: self._owner(entry) for name, entry in entries.items()}

    def sources(self, entry):
        return [os.path.normpath(os.path.join(entry["folder"], source)) for source in entry["sources"]]

    def _owner(self, entry):
        """The folder that defines a target; but a target all of whose sources lie in one
        other folder (a test main that the first folder needing it defines) is that folder's."""
        folder = self.tree.relative(entry["folder"])
        own = [self.tree.relative(os.path.dirname(path)) for path in self.sources(entry) if self.tree.in_tree(path)]
        if own and len(set(own)) == 1 and not _is_below(own[0], folder):
            return own[0]
        return folder

    def linked(self, item):
        """The targets, or Qt, that one LINK_LIBRARIES item names."""
        names = _TARGET_NAME.findall(item) if "$<" in item else [item]
        return [name for name in names if name in self.folders or _QT_TARGET.match(name)]

    def folder_of(self, name):
        return self.folders.get(name, QT)


def _is_below(folder, top):
    return folder == top or folder.startswith(top + "/")


def _source_owner(tree, path):
    if tree.in_tree(path):
        return tree.relative(os.path.dirname(path))
    if _is_within(path, tree.build):
        return tree.generated_owner(path)
    return None


def link_edges(tree):
    """Edges of each target to what it links and to the other folders whose sources it compiles."""
    path = os.path.join(tree.build, LINK_GRAPH)
    if not os.path.isfile(path):
        raise FileNotFoundError(f"no link graph at {path}: configure the build first")
    with open(path, encoding="utf-8") as stream:
        targets = _Targets(tree, json.load(stream)["targets"])
    edges = set()
    for name, entry in sorted(targets.entries.items()):
        folder = targets.folders[name]
        for linked in {linked for item in entry["links"] for linked in targets.linked(item)}:
            if targets.folder_of(linked) != folder:
                edges.add(Edge(folder, targets.folder_of(linked), f"target {name} -> {linked}"))
        for source in targets.sources(entry):
            owner = _source_owner(tree, source)
            if owner is not None and not _is_below(owner, folder):
                edges.add(Edge(folder, owner, f"target {name} compiles {_shown(tree, source)}"))
    return sorted(edges, key=lambda edge: edge.evidence)


def _shown(tree, path):
    return tree.relative(path) if tree.in_tree(path) else os.path.relpath(path, tree.build)
