"""The interface compiler on small definitions: what it generates, and the error with
file and line that each kind of bad definition gives."""

import os
import tempfile
import unittest

from idlcompiler.errors import IdlError
from idlcompiler.header import write_header
from idlcompiler.resolver import Resolver
from idlcompiler.tables import write_tables

_DUAL = '[object, uuid(11111111-2222-3333-4444-555555555555), dual, oleautomation]'


class CompilerTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def write(self, name, text):
        with open(os.path.join(self.folder.name, name), "w", encoding="utf-8") as stream:
            stream.write(text)

    def compile(self, text, name="sample.idl"):
        self.write(name, text)
        return Resolver([self.folder.name]).compile(name)

    def error(self, text):
        with self.assertRaises(IdlError) as caught:
            self.compile(text)
        return caught.exception

    def test_automatic_dispids_count_the_inheritance_level(self):
        unit = self.compile(_DUAL + ' interface IA : IDispatch { HRESULT First(); [id(7)] HRESULT Second();'
                            ' HRESULT Third([out, retval] long* x); };')
        self.assertEqual([m.dispid for m in unit.declarations[0].members], [0x60020000, 7, 0x60020002])

    def test_property_accessors_share_their_dispid(self):
        unit = self.compile(_DUAL + ' interface IA : IDispatch { [propget] HRESULT P([out, retval] BSTR* v);'
                            ' [propput] HRESULT P([in] BSTR v); };')
        getter, setter = unit.declarations[0].members
        self.assertEqual(getter.dispid, setter.dispid)
        self.assertIn("HRESULT put_P(BSTR v) override;", write_header(unit))

    def test_import_declares_once_and_includes_the_imported_header(self):
        self.write("base.idl", _DUAL + " interface IBase : IDispatch { HRESULT F(); };")
        unit = self.compile('import "base.idl";\n[object, uuid(11111111-2222-3333-4444-555555555556), dual]'
                            ' interface IDerived : IBase { HRESULT G(); };')
        header = write_header(unit)
        self.assertIn('#include "base.h"', header)
        self.assertNotIn("struct IBase :", header)
        self.assertEqual(unit.declarations[0].members[0].dispid, 0x60030000)

    def test_help_strings_keep_japanese_text(self):
        unit = self.compile(_DUAL + ' interface IA : IDispatch { [helpstring("エラーメッセージ")] HRESULT F(); };')
        self.assertIn('u"エラーメッセージ"', write_tables(unit))

    def test_library_lists_coclasses_in_its_namespace(self):
        unit = self.compile(_DUAL + ' interface IA : IDispatch { HRESULT F(); };'
                            '[uuid(11111111-2222-3333-4444-555555555560), version(1.2), lcid(0x409)] library L {'
                            ' [uuid(11111111-2222-3333-4444-555555555561), noncreatable] coclass C'
                            ' { [default] interface IA; }; };')
        header = write_header(unit)
        self.assertIn("namespace L {", header)
        self.assertIn("inline constexpr CLSID CLSID_C", header)
        self.assertEqual((unit.library.major, unit.library.minor, unit.library.lcid), (1, 2, 0x409))

    def test_declared_interfaces_are_listed_under_the_file_name(self):
        unit = self.compile(_DUAL + ' interface IA : IDispatch { HRESULT F(); };'
                            '[object, uuid(11111111-2222-3333-4444-555555555556), dual, oleautomation]'
                            ' interface IB : IA { HRESULT G(); };', name="Shared.idl")
        self.assertIn("extern const InterfaceSetDescription Shared;", write_header(unit))
        tables = write_tables(unit)
        self.assertIn("Shared_Declared[] = {\n    &IA::Description,\n    &IB::Description,\n};", tables)
        self.assertIn("com::declared::Shared = {Shared_Declared, 2};", tables)

    def test_definition_without_interfaces_lists_none(self):
        unit = self.compile("typedef struct tagS { long a; } S;", name="Plain.idl")
        self.assertNotIn("InterfaceSetDescription", write_header(unit) + write_tables(unit))

    def test_structure_description_measures_the_structure_not_itself(self):
        unit = self.compile("typedef struct tagS { long a; BSTR b; } S;")
        tables = write_tables(unit)
        self.assertIn("const com::StructDescription com::described::S = {", tables)
        self.assertIn("sizeof(::S)}", tables)
        self.assertIn("offsetof(::S, b)", tables)

    def test_only_interfaces_that_cross_get_a_proxy_and_a_stub(self):
        unit = self.compile(_DUAL + ' interface IA : IDispatch { HRESULT F([in] long x); };'
                            '[object, uuid(11111111-2222-3333-4444-555555555570), local]'
                            ' interface IL : IUnknown { HRESULT G([in] long x); };'
                            '[uuid(11111111-2222-3333-4444-555555555571)] dispinterface DE { properties: methods: };')
        tables = write_tables(unit)
        self.assertIn("class IA_Proxy final : public com::detail::DispatchProxyOf<IA>", tables)
        self.assertIn("IA_Members, 1, 7, 2, &IA_ProxyStub};", tables)
        self.assertIn("IL_Members, 1, 3, 1, nullptr};", tables)
        self.assertNotIn("IL_Proxy", tables)
        self.assertNotIn("DE_Proxy", tables)

    def test_stub_of_a_derived_interface_serves_its_base_through_the_base(self):
        unit = self.compile('[object, uuid(11111111-2222-3333-4444-555555555572)]'
                            ' interface IB : IUnknown { HRESULT F([in] long x); };'
                            '[object, uuid(11111111-2222-3333-4444-555555555573)]'
                            ' interface ID : IB { HRESULT G([out] long* x); };')
        tables = write_tables(unit)
        self.assertIn("IB::Description.proxyStub->serve(object, slot, in, from, out)", tables)
        proxy = tables[tables.index("class ID_Proxy"):tables.index("HRESULT ID_Serve")]
        self.assertIn("HRESULT F(LONG x) override", proxy, "the proxy implements its base's members too")

    def test_member_whose_argument_cannot_travel_fails_in_the_proxy(self):
        unit = self.compile('typedef struct tagS { long a; } S;'
                            '[object, uuid(11111111-2222-3333-4444-555555555574)]'
                            ' interface IA : IUnknown { HRESULT F([in] S s); };')
        tables = write_tables(unit)
        self.assertIn("HRESULT F(S) override { return E_NOTIMPL; }", tables)
        self.assertNotIn("case 3:", tables)

    def test_bad_definitions_name_file_and_line(self):
        cases = [
            ("interface IA : IDispatch { };", 1, "has no uuid"),
            (_DUAL + "\ninterface IA : IUnknown { HRESULT F(); };", 2, "must derive from IDispatch"),
            (_DUAL + "\ninterface IA : IDispatch {\n HRESULT F([in] Nothing x); };", 3, "unknown type 'Nothing'"),
            (_DUAL + "\ninterface IA : IDispatch {\n HRESULT F([out] long x); };", 3, "must be a pointer"),
            (_DUAL + "\ninterface IA : IDispatch {\n HRESULT F([out, retval] long* x, [in] long y); };", 3,
             "must be the last"),
            (_DUAL + "\ninterface IA : IDispatch {\n long F(); };", 3, "must return HRESULT"),
            (_DUAL + "\ninterface IA : IDispatch {\n [id(1)] HRESULT F();\n [id(1)] HRESULT G(); };", 4,
             "DISPID 1"),
            (_DUAL + "\ninterface IA : IDispatch {\n HRESULT F([in] void* p); };", 3, "automation cannot carry"),
            (_DUAL + "\ninterface IA : IDispatch {\n [bogus] HRESULT F(); };", 3, "'bogus' is not allowed"),
            ('[object, uuid(1234)] interface IA : IUnknown {};', 1, "not a GUID"),
            (_DUAL + "\ninterface IA : IDispatch {\n HRESULT F()\n};", 4, "expected ';'"),
            ('import "missing.idl";', 1, "'missing.idl' not found"),
            (_DUAL + " interface IA : IDispatch {};\n" + _DUAL + "\ninterface IA : IDispatch {};", 3,
             "declared twice"),
            ('\n\n"unterminated', 3, "not closed"),
        ]
        for text, line, message in cases:
            with self.subTest(message=message):
                error = self.error(text)
                self.assertEqual(error.path, "sample.idl")
                self.assertEqual(error.line, line)
                self.assertIn(message, str(error))
                self.assertTrue(str(error).startswith(f"sample.idl:{line}: error:"))


if __name__ == "__main__":
    unittest.main()
