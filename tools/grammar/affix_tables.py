#!/usr/bin/env python3
"""Compiles the affix rule sources under data/grammar/affixes/ into one C++ source file:
the derivation templates and the prefix, suffix and first-word rule tables.

A source file holds templates and tables; "#" starts a comment outside a quoted text.

    template NAME [like BASE]       a derivation template, starting from BASE's fields
        FIELD VALUE...
    end

Fields of a template:

    direct                          the template makes an entry by itself
    stem CATEGORY                   the category a stem FinePOS must have
    derived CATEGORY                the category of the derived FinePOS
    category CATEGORY               both
    condition K TEXT                feature condition on the stem's string K (1 to 3)
    output K TEXT                   feature output of the derived string K
    semantic "name"...              semantic categories of the derived translations
    slots "name"...                 slot list, used when there is no semantic category
    slots2 "name"...                second slot list, appended to the first
    second TEXT                     template of the derived translation's second text
    japanese TEXT                   template of the derived translation's Japanese text
    code N                          code that replaces the stem translation's
    preference N [relative]         preference value set (or added, when relative)

A TEXT is one or more quoted pieces joined together; N*"x" stands for N copies of "x".

    table NAME prefix|suffix        a rule table, the C++ array NAME
        group|more [STEM <-] AFFIX TEMPLATE [category=C] [japanese="..."]
    end

"group" begins a rule group, "more" continues it. A prefix row names the prefix; a suffix
row names the stem side and the ending as written. A row may override its template's
category and Japanese text; every distinct template is emitted once.
"""

import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from grammar_tables import NotUtf8, cpp_text, utf8_lines  # noqa: E402

FEATURE_BYTES = 100
NAME_BYTES = 99
NAMES = 10
AFFIX_BYTES = 10
NO_ADJUSTMENT = 12345

TOKEN = re.compile(r'\s*(?:(?P<text>"(?:[^"\\]|\\.)*")|(?P<repeat>[0-9]+\*"(?:[^"\\]|\\.)*")'
                   r'|(?P<pair>[a-z]+=(?:"(?:[^"\\]|\\.)*"|\S+))|(?P<word>[^\s"]+))')


class AffixError(Exception):
    pass


def unquote(quoted):
    return re.sub(r'\\(.)', r'\1', quoted[1:-1])


def words(line):
    out = []
    pos = 0
    while pos < len(line) and line[pos:].strip():
        m = TOKEN.match(line, pos)
        if not m:
            raise AffixError('cannot read from: ' + line[pos:].strip())
        pos = m.end()
        kind = m.lastgroup
        value = m.group(kind)
        if kind == 'word' and value.startswith('#'):
            break
        out.append((kind, value))
    return out


def text_value(items):
    """The text that quoted pieces and repetitions make together."""
    if not items:
        raise AffixError('a text is missing')
    out = ''
    for kind, value in items:
        if kind == 'text':
            out += unquote(value)
        elif kind == 'repeat':
            count, quoted = value.split('*', 1)
            out += unquote(quoted) * int(count)
        else:
            raise AffixError('not a text: ' + value)
    return out


def sjis_length(text):
    return len(text.encode('cp932'))


class Template:
    FIELDS = ('direct', 'stem', 'derived', 'conditions', 'outputs', 'semantic', 'slots', 'slots2',
              'second', 'japanese', 'code', 'adjust', 'relative', 'preference')

    def __init__(self, base=None):
        # Where each field was last set: file and line, for the checks of the grammar compiler.
        self.places = dict(base.places) if base else {}
        if base:
            self.values = dict(base.values)
            for key in ('conditions', 'outputs', 'semantic', 'slots', 'slots2'):
                self.values[key] = list(base.values[key])
        else:
            self.values = {'direct': False, 'stem': '', 'derived': '', 'conditions': ['', '', ''],
                           'outputs': ['', '', ''], 'semantic': [], 'slots': [], 'slots2': [],
                           'second': '', 'japanese': '', 'code': 0, 'adjust': False, 'relative': False,
                           'preference': NO_ADJUSTMENT}

    def set_field(self, field, items, place=None):
        v = self.values
        if field == 'direct' and not items:
            v['direct'] = True
        elif field in ('stem', 'derived', 'category') and len(items) == 1 and items[0][0] == 'word':
            if field in ('stem', 'category'):
                v['stem'] = items[0][1]
                self.places['stem'] = place
            if field in ('derived', 'category'):
                v['derived'] = items[0][1]
                self.places['derived'] = place
        elif field in ('condition', 'output') and items and items[0][1] in ('1', '2', '3'):
            text = text_value(items[1:])
            if len(text) > FEATURE_BYTES:
                raise AffixError('a feature string longer than %d characters' % FEATURE_BYTES)
            v[field + 's'][int(items[0][1]) - 1] = text
            self.places[(field, int(items[0][1]) - 1)] = place
        elif field in ('semantic', 'slots', 'slots2'):
            names = [text_value([item]) for item in items]
            if len(names) > NAMES or any(sjis_length(n) > NAME_BYTES or not n for n in names):
                raise AffixError('at most %d names of 1 to %d bytes' % (NAMES, NAME_BYTES))
            v[field] = names
        elif field in ('second', 'japanese'):
            v[field] = text_value(items)
        elif field == 'code' and len(items) == 1:
            v['code'] = int(items[0][1])
        elif field == 'preference' and items and re.match(r'^-?[0-9]+$', items[0][1]):
            value = int(items[0][1])
            if not -32768 <= value <= 32767:
                raise AffixError('a preference value outside 16 bits')
            relative = [w for _, w in items[1:]]
            if relative not in ([], ['relative']):
                raise AffixError('preference N [relative]')
            v['adjust'], v['relative'], v['preference'] = True, bool(relative), value
        else:
            raise AffixError('not a template field: ' + field)

    def key(self):
        return tuple(tuple(self.values[f]) if isinstance(self.values[f], list) else self.values[f]
                     for f in self.FIELDS)

    def emit(self):
        v = self.values

        def names(items):
            return '{' + ', '.join(cpp_text(n) for n in items) + '}'

        return ('    {%s, %s, %s, {%s}, {%s}, %s, %s, %s, %s, %s, %d, %s, %s, %d},\n' % (
            'true' if v['direct'] else 'false', cpp_text(v['stem']), cpp_text(v['derived']),
            ', '.join(cpp_text(t) for t in v['conditions']), ', '.join(cpp_text(t) for t in v['outputs']),
            names(v['semantic']), names(v['slots']), names(v['slots2']), cpp_text(v['second']),
            cpp_text(v['japanese']), v['code'], 'true' if v['adjust'] else 'false',
            'true' if v['relative'] else 'false', v['preference']))


class Sources:
    def __init__(self):
        self.templates = {}
        self.tables = []  # (name, prefix flag, rows: (group start, stem side, affix, template))
        self.place = None  # the file and line being read

    def read(self, path):
        block = None
        try:
            lines = list(utf8_lines(path))
        except NotUtf8 as error:
            self.place = (path, error.line)
            raise AffixError(str(error))
        for number, raw in lines:
            self.place = (path, number)
            try:
                items = words(raw)
                if not items:
                    continue
                block = self.line(block, items)
            except (AffixError, UnicodeEncodeError) as error:
                raise AffixError('%s:%d: %s' % (path, number, error))
        if block is not None:
            raise AffixError('%s: "end" is missing' % path)

    def line(self, block, items):
        head = items[0][1]
        if block is None:
            if head == 'template' and len(items) in (2, 4):
                base = None
                if len(items) == 4:
                    if items[2][1] != 'like' or items[3][1] not in self.templates:
                        raise AffixError('template NAME [like BASE], with BASE defined above')
                    base = self.templates[items[3][1]]
                if items[1][1] in self.templates:
                    raise AffixError('template defined twice: ' + items[1][1])
                template = Template(base)
                self.templates[items[1][1]] = template
                return template
            if head == 'table' and len(items) == 3 and items[2][1] in ('prefix', 'suffix'):
                self.tables.append((items[1][1], items[2][1] == 'prefix', []))
                return self.tables[-1]
            raise AffixError('expected "template" or "table"')
        if head == 'end' and len(items) == 1:
            return None
        if isinstance(block, Template):
            block.set_field(head, items[1:], self.place)
        else:
            block[2].append(self.row(block[1], items))
        return block

    def row(self, prefix, items):
        if items[0][1] not in ('group', 'more'):
            raise AffixError('a row begins with "group" or "more"')
        rest = items[1:]
        stem = ''
        if not prefix:
            if len(rest) < 3 or rest[1] != ('word', '<-'):
                raise AffixError('a suffix row is: group|more STEM <- ENDING TEMPLATE')
            stem = text_value(rest[:1])
            rest = rest[2:]
        if len(rest) < 2 or rest[1][0] != 'word' or rest[1][1] not in self.templates:
            raise AffixError('a row names its affix and a template defined above')
        affix = text_value(rest[:1])
        if not affix or sjis_length(affix) > AFFIX_BYTES or sjis_length(stem) > AFFIX_BYTES:
            raise AffixError('an affix of 1 to %d bytes and a stem side of at most %d' % (AFFIX_BYTES, AFFIX_BYTES))
        template = Template(self.templates[rest[1][1]])
        for kind, pair in rest[2:]:
            if kind != 'pair':
                raise AffixError('not an override: ' + pair)
            key, value = pair.split('=', 1)
            if key not in ('category', 'japanese'):
                raise AffixError('a row overrides only category and japanese')
            template.set_field(key, [('text' if value.startswith('"') else 'word', value)], self.place)
        return items[0][1] == 'group', stem, affix, template


def emit(sources, include, namespace):
    unique = {}
    for _, _, rows in sources.tables:
        for row in rows:
            unique.setdefault(row[3].key(), (len(unique), row[3]))
    out = ['// Generated by tools/grammar/affix_tables.py from data/grammar/affixes; do not edit.\n',
           '#include "%s"\n\n' % include,
           'namespace %s {\n\n' % namespace,
           'namespace {\n\nconst AffixTemplate kTemplates[] = {\n']
    out += [t.emit() for _, t in sorted(unique.values(), key=lambda item: item[0])]
    out.append('};\n\n} // namespace\n\n')
    for name, prefix, rows in sources.tables:
        out.append('extern const AffixRule %s[] = {\n' % name)
        for group, stem, affix, template in rows:
            out.append('    {&kTemplates[%d], %s, %s, %s, %s},\n' % (
                unique[template.key()][0], 'true' if group else 'false', 'true' if prefix else 'false',
                cpp_text(stem), cpp_text(affix)))
        out.append('};\nextern const std::size_t %sCount = %d;\n\n' % (name, len(rows)))
    out.append('} // namespace %s\n' % namespace)
    return ''.join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--output', required=True)
    parser.add_argument('--include', required=True, help='header declaring the tables')
    parser.add_argument('--namespace', required=True)
    parser.add_argument('inputs', nargs='+')
    args = parser.parse_args()
    sources = Sources()
    try:
        for path in args.inputs:
            sources.read(path)
        text = emit(sources, args.include, args.namespace)
    except AffixError as error:
        print(error, file=sys.stderr)
        return 1
    with open(args.output, 'w', encoding='ascii') as f:
        f.write(text)
    return 0


if __name__ == '__main__':
    sys.exit(main())
