"""Parses tokens into the syntax tree of one file (the MIDL subset the suite uses)."""

from .errors import IdlError
from .lexer import tokenize
from .syntax import Attribute, Declaration, Library, Method, Param, SourceFile, TypeRef

_SIGNED_WORDS = {"int", "long", "short", "char", "hyper"}


class Parser:
    def __init__(self, path, source):
        self.path = path
        self.tokens = tokenize(path, source)
        self.pos = 0

    # Token access

    def peek(self, offset=0):
        return self.tokens[min(self.pos + offset, len(self.tokens) - 1)]

    def next(self):
        token = self.tokens[self.pos]
        if token.kind != "end":
            self.pos += 1
        return token

    def error(self, message, token=None):
        token = token or self.peek()
        return IdlError(self.path, token.line, message)

    def at(self, text):
        token = self.peek()
        return token.kind in ("punct", "ident") and token.text == text

    def accept(self, text):
        if self.at(text):
            return self.next()
        return None

    def expect(self, text):
        if not self.at(text):
            raise self.error(f"expected '{text}', found {self.describe(self.peek())}")
        return self.next()

    def expect_ident(self, what):
        token = self.peek()
        if token.kind != "ident":
            raise self.error(f"expected {what}, found {self.describe(token)}")
        return self.next()

    @staticmethod
    def describe(token):
        return "end of file" if token.kind == "end" else f"'{token.text}'"

    # File level

    def parse_file(self):
        imports, declarations, library = [], [], None
        while self.peek().kind != "end":
            if self.accept("import"):
                while True:
                    token = self.next()
                    if token.kind != "string":
                        raise self.error("expected a file name in quotes after 'import'", token)
                    imports.append((token.text, token.line))
                    if not self.accept(","):
                        break
                self.expect(";")
                continue
            attrs = self.parse_attributes()
            if self.at("library"):
                if library is not None:
                    raise self.error("a file holds at most one library")
                library = self.parse_library(attrs)
            else:
                declarations.extend(self.parse_declaration(attrs, in_library=False))
        return SourceFile(self.path, imports, declarations, library)

    def parse_library(self, attrs):
        line = self.expect("library").line
        name = self.expect_ident("a library name").text
        self.expect("{")
        declarations, references = [], []
        while not self.accept("}"):
            if self.peek().kind == "end":
                raise self.error(f"library '{name}' is not closed")
            if self.accept("importlib"):
                self.expect("(")
                if self.next().kind != "string":
                    raise self.error("expected a library file name in quotes")
                self.expect(")")
                self.expect(";")
                continue
            member_attrs = self.parse_attributes()
            if self.at("interface") and self.peek(2).text == ";" and not member_attrs:
                self.next()
                token = self.expect_ident("an interface name")
                self.expect(";")
                references.append((token.text, token.line))
                continue
            declarations.extend(self.parse_declaration(member_attrs, in_library=True))
        self.accept(";")
        return Library(name, attrs, line, declarations, references)

    def parse_declaration(self, attrs, in_library):
        token = self.peek()
        if self.at("interface"):
            return self.parse_interface(attrs)
        if self.at("dispinterface"):
            return [self.parse_dispinterface(attrs)]
        if self.at("coclass"):
            if not in_library:
                raise self.error("a coclass belongs inside a library")
            return [self.parse_coclass(attrs)]
        if self.at("typedef"):
            return self.parse_typedef()
        if self.at("enum") or self.at("struct"):
            declaration = self.parse_tagged_body(self.next().text, attrs, None)
            self.expect(";")
            return [declaration]
        raise self.error(f"expected a declaration, found {self.describe(token)}")

    # Attributes

    def parse_attributes(self):
        attrs = []
        if not self.accept("["):
            return attrs
        while True:
            token = self.expect_ident("an attribute name")
            args = []
            if self.accept("("):
                args = self.parse_attribute_args()
            attrs.append(Attribute(token.text, args, token.line))
            if self.accept("]"):
                return attrs
            self.expect(",")

    def parse_attribute_args(self):
        args, current, depth = [], [], 0
        while True:
            token = self.next()
            if token.kind == "end":
                raise self.error("attribute arguments are not closed", token)
            if token.text == "(" and token.kind == "punct":
                depth += 1
            elif token.text == ")" and token.kind == "punct":
                if depth == 0:
                    args.append(current)
                    return [self.join_arg(arg) for arg in args]
                depth -= 1
            elif token.text == "," and token.kind == "punct" and depth == 0:
                args.append(current)
                current = []
                continue
            current.append(token)

    @staticmethod
    def join_arg(tokens):
        if len(tokens) == 1 and tokens[0].kind == "string":
            return ("string", tokens[0].text)
        return ("raw", "".join(token.text for token in tokens))

    # Interfaces

    def parse_interface(self, attrs):
        line = self.expect("interface").line
        name = self.expect_ident("an interface name").text
        if self.accept(";"):
            return []  # a forward declaration adds nothing
        base = None
        if self.accept(":"):
            base = self.expect_ident("a base interface name").text
        self.expect("{")
        methods = []
        while not self.accept("}"):
            if self.peek().kind == "end":
                raise self.error(f"interface '{name}' is not closed")
            methods.append(self.parse_method())
        self.accept(";")
        return [Declaration("interface", name, attrs, line, self.path, base=base, methods=methods)]

    def parse_dispinterface(self, attrs):
        line = self.expect("dispinterface").line
        name = self.expect_ident("a dispinterface name").text
        self.expect("{")
        properties, methods = [], []
        self.expect("properties")
        self.expect(":")
        while not self.at("methods"):
            if self.peek().kind == "end":
                raise self.error(f"dispinterface '{name}' has no 'methods:' section")
            prop_attrs = self.parse_attributes()
            prop_type = self.parse_type()
            prop_name = self.expect_ident("a property name")
            self.expect(";")
            properties.append(Param(prop_attrs, prop_type, prop_name.text, prop_name.line))
        self.expect("methods")
        self.expect(":")
        while not self.accept("}"):
            if self.peek().kind == "end":
                raise self.error(f"dispinterface '{name}' is not closed")
            methods.append(self.parse_method())
        self.accept(";")
        return Declaration("dispinterface", name, attrs, line, self.path, base="IDispatch",
                           methods=methods, properties=properties)

    def parse_method(self):
        attrs = self.parse_attributes()
        result = self.parse_type()
        name = self.expect_ident("a method name")
        self.expect("(")
        params = []
        if self.at("void") and self.peek(1).text == ")":
            self.next()
        while not self.accept(")"):
            if params:
                self.expect(",")
            params.append(self.parse_param())
        self.expect(";")
        return Method(attrs, result, name.text, params, name.line)

    def parse_param(self):
        attrs = self.parse_attributes()
        param_type = self.parse_type()
        token = self.peek()
        if token.kind != "ident":
            raise self.error(f"expected a parameter name, found {self.describe(token)}")
        self.next()
        return Param(attrs, param_type, token.text, token.line)

    # Types

    def parse_type(self):
        const = bool(self.accept("const"))
        token = self.peek()
        if token.kind != "ident":
            raise self.error(f"expected a type, found {self.describe(token)}")
        if self.accept("SAFEARRAY"):
            self.expect("(")
            element = self.parse_type()
            self.expect(")")
            type_ref = TypeRef("SAFEARRAY", 0, token.line, element=element, const=const)
        else:
            type_ref = TypeRef(self.parse_type_name(), 0, token.line, const=const)
        while self.accept("*"):
            type_ref.pointers += 1
        return type_ref

    def parse_type_name(self):
        first = self.next().text
        if first in ("unsigned", "signed"):
            if self.peek().kind == "ident" and self.peek().text in _SIGNED_WORDS:
                word = self.next().text
                if word in ("long", "short") and self.at("int"):
                    self.next()
                return word if first == "signed" else f"unsigned {word}"
            return "int" if first == "signed" else "unsigned int"
        if first in ("enum", "struct"):
            return self.expect_ident(f"a {first} name").text
        if first in ("long", "short") and self.at("int"):
            self.next()
        return first

    # Typedefs, enumerations and structures

    def parse_typedef(self):
        self.expect("typedef")
        attrs = self.parse_attributes()
        if self.at("enum") or self.at("struct"):
            keyword = self.next().text
            tag = self.next().text if self.peek().kind == "ident" else None
            if self.at("{"):
                body = self.parse_tagged_body(keyword, attrs, tag)
                names = self.parse_typedef_names()
                body.name = names[0][0]
                body.line = names[0][1]
                aliases = [Declaration("alias", name, attrs, line, self.path,
                                       aliased=TypeRef(body.name, 0, line)) for name, line in names[1:]]
                return [body] + aliases
            if tag is None:
                raise self.error(f"expected a {keyword} name or body")
            aliased = TypeRef(tag, 0, self.peek().line)
        else:
            aliased = self.parse_type()
        while self.accept("*"):
            aliased.pointers += 1
        names = self.parse_typedef_names()
        return [Declaration("alias", name, attrs, line, self.path,
                            aliased=TypeRef(aliased.name, aliased.pointers, line, aliased.element))
                for name, line in names]

    def parse_typedef_names(self):
        names = []
        while True:
            token = self.expect_ident("a type name")
            names.append((token.text, token.line))
            if self.accept(";"):
                return names
            self.expect(",")

    def parse_tagged_body(self, keyword, attrs, tag):
        if tag is None and self.peek().kind == "ident":
            tag = self.next().text
        line = self.expect("{").line
        declaration = Declaration(keyword, tag or "", attrs, line, self.path)
        if keyword == "enum":
            declaration.enumerators = self.parse_enumerators()
        else:
            declaration.fields = self.parse_fields()
        return declaration

    def parse_enumerators(self):
        enumerators = []
        while not self.accept("}"):
            self.parse_attributes()
            token = self.expect_ident("an enumerator name")
            value = None
            if self.accept("="):
                negative = bool(self.accept("-"))
                number = self.next()
                if number.kind != "number":
                    raise self.error("an enumerator's value must be a number", number)
                value = ("-" if negative else "") + number.text
            enumerators.append((token.text, value, token.line))
            if not self.accept(","):
                self.expect("}")
                break
        return enumerators

    def parse_fields(self):
        fields = []
        while not self.accept("}"):
            attrs = self.parse_attributes()
            field_type = self.parse_type()
            token = self.expect_ident("a field name")
            self.expect(";")
            fields.append(Param(attrs, field_type, token.text, token.line))
        return fields

    # Coclasses

    def parse_coclass(self, attrs):
        line = self.expect("coclass").line
        name = self.expect_ident("a coclass name").text
        self.expect("{")
        members = []
        while not self.accept("}"):
            member_attrs = self.parse_attributes()
            if not (self.accept("interface") or self.accept("dispinterface")):
                raise self.error("expected 'interface' or 'dispinterface' in a coclass")
            token = self.expect_ident("an interface name")
            self.expect(";")
            members.append((member_attrs, token.text, token.line))
        self.accept(";")
        return Declaration("coclass", name, attrs, line, self.path, members=members)


def parse(path, source):
    return Parser(path, source).parse_file()
