#!/usr/bin/env python3
"""Compiles the readable grammar data files under data/grammar/ into one C++ source file
of constant arrays.

A data file holds one or more tables. A table starts with a directive line:

    @list NAME            an array of texts, const char* const NAME[], ended by nullptr
    @rows TYPE NAME       an array of TYPE records, one per line

and continues with one line per element until the next directive. Blank lines and lines
starting with "#" are skipped. A line is a sequence of values separated by blanks:

    "text"        a text (UTF-8 in the file, written as Shift-JIS, code page 932);
                  \\" and \\\\ stand for a double quote and a backslash
    -12, 0x8000   a number
    yes, no       true, false
    none          a null text
    ( ... )       a nested record or array, written as { ... }

and a "#" outside a text starts a comment to the end of the line.
Each table NAME also gets a constant NAMECount with its number of elements (the end mark
of a list not counted). Every name is declared, with its element type, in the header given
with --include, so that a mistake in a data file shows as a compile error there.
"""

import argparse
import re
import sys

TOKEN = re.compile(r'\s*(?:(?P<text>"(?:[^"\\]|\\.)*")|(?P<open>\()|(?P<close>\))|(?P<word>[^\s()"]+))')
NUMBER = re.compile(r'^-?(?:0x[0-9A-Fa-f]+|[0-9]+)$')


class DataError(Exception):
    pass


def cpp_text(value):
    """A C++ string literal of the text in code page 932, non-ASCII bytes as octal escapes."""
    out = ['"']
    for byte in value.encode('cp932'):
        ch = chr(byte)
        if ch in '"\\':
            out.append('\\' + ch)
        elif 0x20 <= byte < 0x7F:
            out.append(ch)
        else:
            out.append('\\%03o' % byte)
    out.append('"')
    return ''.join(out)


def unescape(quoted):
    return re.sub(r'\\(.)', r'\1', quoted[1:-1])


def parse_values(line):
    """The C++ initialisers of one data line, nesting parentheses into braces."""
    stack = [[]]
    pos = 0
    while pos < len(line):
        if line[pos:].strip() == '':
            break
        m = TOKEN.match(line, pos)
        if not m:
            raise DataError('cannot read from: ' + line[pos:].strip())
        pos = m.end()
        if m.group('text') is not None:
            stack[-1].append(cpp_text(unescape(m.group('text'))))
        elif m.group('open'):
            stack.append([])
        elif m.group('close'):
            if len(stack) == 1:
                raise DataError('")" without "("')
            inner = stack.pop()
            stack[-1].append('{' + ', '.join(inner) + '}')
        else:
            word = m.group('word')
            if word.startswith('#'):
                break
            if word == 'none':
                stack[-1].append('nullptr')
            elif word in ('yes', 'no'):
                stack[-1].append('true' if word == 'yes' else 'false')
            elif NUMBER.match(word):
                stack[-1].append(word)
            else:
                raise DataError('not a value: ' + word)
    if len(stack) != 1:
        raise DataError('"(" without ")"')
    return stack[0]


class Table:
    def __init__(self, kind, type_name, name):
        self.kind = kind
        self.type_name = type_name
        self.name = name
        self.elements = []

    def add(self, values):
        if self.kind == 'list':
            if len(values) != 1:
                raise DataError('a list line holds one text')
            self.elements.append(values[0])
        else:
            self.elements.append('{' + ', '.join(values) + '}')

    def emit(self):
        elements = list(self.elements)
        if self.kind == 'list':
            elements.append('nullptr')
        body = ''.join('    %s,\n' % e for e in elements)
        return ('extern const %s %s[] = {\n%s};\nextern const std::size_t %sCount = %d;\n'
                % (self.type_name, self.name, body, self.name, len(self.elements)))


def read_tables(path):
    tables = []
    with open(path, encoding='utf-8') as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip('\n')
            stripped = line.strip()
            if not stripped or stripped.startswith('#'):
                continue
            try:
                if stripped.startswith('@'):
                    parts = stripped.split()
                    if parts[0] == '@list' and len(parts) == 2:
                        tables.append(Table('list', 'char* const', parts[1]))
                    elif parts[0] == '@rows' and len(parts) == 3:
                        tables.append(Table('rows', parts[1], parts[2]))
                    else:
                        raise DataError('unknown directive: ' + stripped)
                elif not tables:
                    raise DataError('a value line before the first directive')
                else:
                    tables[-1].add(parse_values(stripped))
            except (DataError, UnicodeEncodeError) as error:
                raise DataError('%s:%d: %s' % (path, number, error))
    return tables


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--output', required=True)
    parser.add_argument('--include', required=True, help='header declaring the tables')
    parser.add_argument('--namespace', required=True)
    parser.add_argument('inputs', nargs='+')
    args = parser.parse_args()
    try:
        tables = [t for path in args.inputs for t in read_tables(path)]
    except DataError as error:
        print(error, file=sys.stderr)
        return 1
    text = ['// Generated by tools/grammar/grammar_tables.py from data/grammar; do not edit.\n',
            '#include "%s"\n\n' % args.include,
            'namespace %s {\n\n' % args.namespace]
    text += [t.emit() + '\n' for t in tables]
    text.append('} // namespace %s\n' % args.namespace)
    with open(args.output, 'w', encoding='ascii') as f:
        f.write(''.join(text))
    return 0


if __name__ == '__main__':
    sys.exit(main())
