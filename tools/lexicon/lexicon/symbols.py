"""The grammar's symbol map as the builder reads it: the names of categories, Japanese
categories, semantic categories and domains, and the letters each feature field takes, so
that hand rows are checked against the grammar and refused with their file and line."""

from dataclasses import dataclass, field


@dataclass
class GrammarNames:
    categories: dict = field(default_factory=dict)  # name -> slot types ("@", "-" or a type)
    japanese: set = field(default_factory=set)
    semantic: set = field(default_factory=set)
    domains: set = field(default_factory=set)
    types: dict = field(default_factory=dict)       # type -> letters of each field in order

    def check_code(self, category, which, text):
        """Why the category's sub-POS slot refuses the text; empty when it takes it."""
        if not text or text == "#":
            return ""
        slot = self.categories.get(category, ("-", "-", "-"))[which]
        where = f'code string {which + 1} "{text}"'
        if slot == "-":
            return f"{where}: {category} has no feature type for it"
        if slot == "@":
            return "" if text[0].islower() else f"{where}: a free feature begins with a lower-case letter"
        fields = self.types.get(slot, [])
        if text[0].islower():
            return f"{where}: a free feature where {slot} is expected"
        if len(text) > len(fields):
            return f"{where}: longer than the {len(fields)} fields of {slot}"
        for index, letter in enumerate(text):
            if letter != "?" and letter not in fields[index]:
                return f'{where}: "{letter}" is no letter of {slot} field {index}'
        return ""


def read_symbols(text):
    names = GrammarNames()
    for line in text.splitlines():
        columns = line.split("\t")
        if len(columns) < 3:
            continue
        kind, name = columns[0], columns[1]
        if kind == "category":
            slots = columns[3].split(" ") if len(columns) > 3 else []
            names.categories[name] = tuple((slots + ["-", "-", "-"])[:3])
        elif kind == "japanese":
            names.japanese.add(name)
        elif kind == "semantic":
            names.semantic.add(name)
        elif kind == "domain":
            names.domains.add(name)
        elif kind == "field" and len(columns) > 3:
            type_name = name.split(".", 1)[0]
            letters = "".join(part[0] for part in columns[3].split(" ")[3:] if len(part) >= 3 and part[1] == "=")
            names.types.setdefault(type_name, []).append(letters)
    return names


def load_symbols(path):
    with open(path, encoding="utf-8") as stream:
        return read_symbols(stream.read())
