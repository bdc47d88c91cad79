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
    def __init__(self, message, path=None, line=None):
        super().__init__(message if path is None else '%s:%d: %s' % (path, line, message))
        self.message = message
        self.path = path
        self.line = line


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


def number_value(word):
    digits = word.lstrip('-')
    value = int(digits, 16 if digits.startswith('0x') else 10)
    return -value if word.startswith('-') else value


def parse_values(line):
    """The values of one data line: texts as str, numbers as int, yes/no as bool, none as
    None and parenthesised groups as lists."""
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
            stack[-1].append(unescape(m.group('text')))
        elif m.group('open'):
            stack.append([])
        elif m.group('close'):
            if len(stack) == 1:
                raise DataError('")" without "("')
            inner = stack.pop()
            stack[-1].append(inner)
        else:
            word = m.group('word')
            if word.startswith('#'):
                break
            if word == 'none':
                stack[-1].append(None)
            elif word in ('yes', 'no'):
                stack[-1].append(word == 'yes')
            elif NUMBER.match(word):
                stack[-1].append(number_value(word))
            else:
                raise DataError('not a value: ' + word)
    if len(stack) != 1:
        raise DataError('"(" without ")"')
    return stack[0]


def cpp_value(value):
    """The C++ initialiser of a value that parse_values read."""
    if value is None:
        return 'nullptr'
    if isinstance(value, bool):
        return 'true' if value else 'false'
    if isinstance(value, int):
        return str(value)
    if isinstance(value, str):
        return cpp_text(value)
    return '{' + ', '.join(cpp_value(v) for v in value) + '}'


class Row:
    """One element of a table: its values and the line it was read from."""

    def __init__(self, line, values):
        self.line = line
        self.values = values


class Table:
    def __init__(self, kind, type_name, name, path, line):
        self.kind = kind
        self.type_name = type_name
        self.name = name
        self.path = path
        self.line = line
        self.rows = []

    def add(self, line, values):
        if self.kind == 'list' and (len(values) != 1 or not isinstance(values[0], str)):
            raise DataError('a list line holds one text')
        self.rows.append(Row(line, values))

    def texts(self):
        """The texts of a list."""
        return [row.values[0] for row in self.rows]

    def emit(self):
        if self.kind == 'list':
            elements = [cpp_value(row.values[0]) for row in self.rows] + ['nullptr']
        else:
            elements = [cpp_value(row.values) for row in self.rows]
        return emit_array(self.type_name, self.name, elements, len(self.rows))


def emit_array(type_name, name, elements, count):
    """The C++ definition of an array and of its element count. An empty table gets one
    zeroed element, as C++ has no empty arrays, and its count stays 0."""
    body = ''.join('    %s,\n' % e for e in elements or ['{}'])
    return ('extern const %s %s[] = {\n%s};\nextern const std::size_t %sCount = %d;\n'
            % (type_name, name, body, name, count))


class NotUtf8(Exception):
    """A line of a file that is not UTF-8."""

    def __init__(self, path, line):
        super().__init__('%s:%d: the line is not valid UTF-8' % (path, line))
        self.line = line


def utf8_lines(path):
    """The numbered lines of a UTF-8 file, without their line ends; NotUtf8 names the first
    line that is not UTF-8."""
    with open(path, 'rb') as f:
        for number, raw in enumerate(f, 1):
            try:
                yield number, raw.decode('utf-8').rstrip('\r\n')
            except UnicodeDecodeError:
                raise NotUtf8(path, number)


def read_tables(path):
    tables = []
    try:
        for number, line in utf8_lines(path):
            read_line(tables, path, number, line)
    except NotUtf8 as error:
        raise DataError('the line is not valid UTF-8', path, error.line)
    return tables


def read_line(tables, path, number, line):
    stripped = line.strip()
    if not stripped or stripped.startswith('#'):
        return
    try:
        if stripped.startswith('@'):
            parts = stripped.split()
            if parts[0] == '@list' and len(parts) == 2:
                tables.append(Table('list', 'char* const', parts[1], path, number))
            elif parts[0] == '@rows' and len(parts) == 3:
                tables.append(Table('rows', parts[1], parts[2], path, number))
            else:
                raise DataError('unknown directive: ' + stripped)
        elif not tables:
            raise DataError('a value line before the first directive')
        else:
            values = parse_values(stripped)
            check_code_page(values)
            tables[-1].add(number, values)
    except DataError as error:
        raise DataError(error.message, path, number)


def check_code_page(values):
    for value in values:
        if isinstance(value, list):
            check_code_page(value)
        elif isinstance(value, str):
            try:
                value.encode('cp932')
            except UnicodeEncodeError:
                raise DataError('a text that code page 932 cannot hold: ' + value)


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
