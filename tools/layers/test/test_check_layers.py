"""The layering check on small planted trees: a clean tree passes, and each kind of
violation (cycle, platform reaching up, Qt in a Qt-free layer, one engine reaching
another, a lower tier reaching a higher one) is found where it was planted."""

import contextlib
import io
import json
import os
import tempfile
import unittest

import check_layers

# A clean tree: every tier, generated headers, includes beside the includer (one of them
# in a subfolder named like a top folder), a test using a tool, the shared Qt test main
# (defined by the first folder needing it), link-list markers and generator expressions.
CLEAN_FILES = {
    "platform/base/Types.h": "",
    "platform/com/Unknown.h": '#include "platform/base/Types.h"\n',
    "platform/com/ClassObject.idl": "interface IClassObject {};\n",
    "platform/text/CodePage.h": '#include "platform/base/Types.h"\n',
    "platform/text/CodePage.cpp": '#include "CodePage.h"\n#include <string>\n',
    "platform/ui/Frame.h": '#include <QWidget>\n#include "platform/com/Unknown.h"\n',
    "platform/ui/client/Area.h": "",
    "platform/ui/Frame.cpp": '#include "client/Area.h"\n',
    "common/TranslationInterfaces.idl": 'import "platform/com/ClassObject.idl";\n',
    "common/LineEnds.h": '#include "platform/text/CodePage.h"\n#include "common/TranslationInterfaces.h"\n',
    "engine/framework/Token.h": '#include "common/LineEnds.h"\n',
    "engine/server/ServerProgram.cpp": '#include "engine/framework/Token.h"\n',
    "engine/enja/core/Translator.h": '#include "engine/framework/Token.h"\n#include "engine/server/ServerProgram.h"\n',
    "engine/enja/core/test/TestSupport.h": "",
    "engine/enja/core/test/TranslatorTest.cpp": ('#include "engine/enja/core/Translator.h"\n'
                                                 '#include "TestSupport.h"\n'
                                                 '#include "tools/dictc/DictionaryWriter.h"\n'
                                                 '#include <gtest/gtest.h>\n'),
    "engine/jaen/Session.cpp": '#include "engine/framework/Token.h"\n',
    "engine/jaen/CMakeLists.txt": "",
    "locator/Locator.h": '#include "common/TranslationInterfaces.h"\n',
    "client/engine/EngineClient.h": '#include "engine/enja/core/Translator.h"\n#include <QString>\n',
    "quick/Window.h": '#include "client/engine/EngineClient.h"\n#include <QtWidgets/QMainWindow>\n',
    "tools/dictc/DictionaryWriter.h": '#include "engine/framework/Token.h"\n',
    "tools/dictc/DictionaryWriter.cpp": '#include "tools/dictc/DictionaryWriter.h"\n',
    "bench/EngineBench.cpp": '#include "quick/Window.h"\n#include "tools/dictc/DictionaryWriter.h"\n',
    "cmake/QtTestMain.cpp": "#include <QApplication>\n",
}

# target: (folder, sources, links); sources starting with "@build/" lie in the build folder,
# with "@source/" elsewhere in the source tree.
CLEAN_TARGETS = {
    "platform_base": ("platform/base", [], []),
    "platform_com": ("platform/com", ["@build/idl/platform/com/ClassObject_i.cpp"], ["platform_base"]),
    "platform_ui": ("platform/ui", [], ["Qt6::Widgets", "platform_com"]),
    "suite_qt_test_main": ("platform/ui/test", ["@source/cmake/QtTestMain.cpp"], ["Qt6::Widgets"]),
    "common_idl": ("common", ["@build/idl/common/TranslationInterfaces_i.cpp"], ["platform_com"]),
    "engine_framework": ("engine/framework", [], ["common_idl", "$<LINK_ONLY:platform_com>"]),
    "engine_server": ("engine/server", [], ["engine_framework"]),
    "engine_enja_core": ("engine/enja/core", [], ["::@(0x1234)", "engine_framework", "::@", "engine_server"]),
    "engine-enja-core-tests": ("engine/enja/core/test",
                               ["TranslatorTest.cpp", "@source/tools/dictc/DictionaryWriter.cpp"],
                               ["engine_enja_core", "suite_qt_test_main", "GTest::gtest_main"]),
    "engine_jaen": ("engine/jaen", [], ["engine_framework", "-lpthread"]),
    "locator_lib": ("locator", [], ["common_idl"]),
    "client_engine": ("client/engine", [], ["engine_enja_core", "engine_jaen", "locator_lib", "Qt6::Core"]),
    "quick": ("quick", ["@build/quick/qrc_quick.cpp"], ["client_engine", "Qt6::Widgets"]),
    "dictc": ("tools/dictc", [], ["engine_framework"]),
}

# name: (files added, targets added, rules broken, a line the check prints); a file
# named "@build/..." lies in the build folder.
CASES = {
    "include cycle through a generated header": (
        {"engine/enja/front/Lexer.h": '#include "engine/enja/core/CoreLib.h"\n',
         "engine/enja/core/CoreLib.idl": "",
         "engine/enja/core/Chart.cpp": '#include "engine/enja/front/Lexer.h"\n'},
        {}, {1}, "folders engine/enja/core, engine/enja/front form a cycle, e.g. engine/enja/core -> engine/enja/front"
                 " -> engine/enja/core (engine/enja/core/Chart.cpp:1"),
    "cycle through a link": (
        {"engine/enja/front/Lexer.h": "", "engine/enja/core/Chart.cpp": '#include "engine/enja/front/Lexer.h"\n'},
        {"engine_enja_front": ("engine/enja/front", [], ["engine_enja_core"])},
        {1}, "target engine_enja_front -> engine_enja_core"),
    "platform includes an engine": (
        {"platform/xml/Dom.cpp": '#include <vector>\n#include "engine/framework/Token.h"\n'}, {}, {2, 5},
        'platform/xml/Dom.cpp:2: #include "engine/framework/Token.h": platform/xml -> engine/framework: rule 2'),
    "platform links the locator": (
        {}, {"platform_xml": ("platform/xml", [], ["locator_lib"])}, {2, 5},
        "target platform_xml -> locator_lib: platform/xml -> locator: rule 2"),
    "engine includes a Qt header": (
        {"engine/framework/Token.cpp": '#include "engine/framework/Token.h"\n#include <QString>\n'}, {}, {3},
        "engine/framework/Token.cpp:2: #include <QString>: engine/framework -> Qt: rule 3"),
    "engine links Qt": (
        {}, {"engine_jaen_prefs": ("engine/jaen/prefs", [], ["$<LINK_ONLY:Qt6::Core>"])}, {3},
        "target engine_jaen_prefs -> Qt6::Core: engine/jaen/prefs -> Qt: rule 3"),
    "headless platform layer includes the UI layer": (
        {"platform/storage/Storage.cpp": '#include "platform/ui/Frame.h"\n'}, {}, {3},
        "platform/storage -> platform/ui: rule 3"),
    "text store includes its Qt views": (
        {"platform/textkit/view/View.h": "",
         "platform/textkit/core/Store.cpp": '#include "platform/textkit/view/View.h"\n'},
        {}, {3}, "platform/textkit/core -> platform/textkit/view: rule 3"),
    "locator test links the UI layer": (
        {}, {"locator-tests": ("locator/test", [], ["locator_lib", "platform_ui"])}, {3},
        "target locator-tests -> platform_ui: locator/test -> platform/ui: rule 3"),
    "common includes a client header": (
        {"client/framework/Fonts.h": "", "common/Prefs.cpp": '#include "client/framework/Fonts.h"\n'}, {}, {3, 5},
        "common -> client/framework: rule 3 (a Qt-free layer reaches Qt or a window layer); rule 5"),
    "one engine includes the other's missing header": (
        {"engine/enja/dict/Dict.cpp": '#include "engine/jaen/Missing.h"\n'}, {}, {4},
        "engine/enja/dict -> engine/jaen: rule 4 (one engine reaches the other)"),
    "one engine links the other": (
        {}, {"engine_jaen_server": ("engine/jaen/server", [], ["engine_enja_core"])}, {4},
        "target engine_jaen_server -> engine_enja_core: engine/jaen/server -> engine/enja/core: rule 4"),
    "locator includes an engine's generated header": (
        {"engine/enja/EnJaLib.idl": "", "locator/Locator.cpp": '#include "engine/enja/EnJaLib.h"\n'}, {}, {4},
        "locator -> engine/enja: rule 4 (the locator knows no engine)"),
    "locator's definitions import an engine's": (
        {"engine/enja/EnJaLib.idl": "",
         "locator/LocatorLib.idl": '// The locator.\nimport "engine/enja/EnJaLib.idl";\n'},
        {}, {4}, 'locator/LocatorLib.idl:2: import "engine/enja/EnJaLib.idl": locator -> engine/enja: rule 4'),
    "engine server part includes an engine": (
        {"engine/server/Registration.cpp": '#include "engine/jaen/Session.h"\n'}, {}, {4},
        "engine/server -> engine/jaen: rule 4 (the engines' shared parts know no engine)"),
    "engine includes a header generated in another engine's build folder": (
        {"engine/jaen/tables/grammar.txt": "", "@build/engine/jaen/tables/Tables.h": "",
         "engine/enja/core/Tables.cpp": '#include "engine/jaen/tables/Tables.h"\n'},
        {}, {4},
        'engine/enja/core/Tables.cpp:1: #include "engine/jaen/tables/Tables.h": engine/enja/core -> engine/jaen:'),
    "client includes a program": (
        {"client/framework/App.cpp": '#include "quick/Window.h"\n'}, {}, {5},
        "client/framework -> quick: rule 5 (a lower tier reaches a higher one)"),
    "test folder held to its folder's tier": (
        {"common/test/LineEndsTest.cpp": '#include "locator/Locator.h"\n'}, {}, {5},
        "common/test -> locator: rule 5"),
    "library includes a build tool": (
        {"engine/enja/dict/Reader.cpp": '#include "tools/dictc/DictionaryWriter.h"\n'}, {}, {5},
        "engine/enja/dict -> tools/dictc: rule 5"),
    "test compiles a higher tier's source": (
        {"client/engine/test/EngineClientTest.cpp": "", "quick/test/WindowFixture.cpp": ""},
        {"client-engine-tests": ("client/engine/test",
                                 ["EngineClientTest.cpp", "@source/quick/test/WindowFixture.cpp"], [])},
        {5}, "target client-engine-tests compiles quick/test/WindowFixture.cpp:"
             " client/engine/test -> quick/test: rule 5"),
}


class PlantedTree:
    """A source tree and a configured build folder in a temporary folder."""

    def __init__(self, folder, files, targets):
        self.source = os.path.join(folder, "source")
        self.build = os.path.join(self.source, "build", "release")
        for name, text in files.items():
            if name.startswith("@build/"):
                self._write(os.path.join(self.build, name[len("@build/"):]), text)
            else:
                self._write(os.path.join(self.source, name), text)
        graph = {name: self._entry(*target) for name, target in targets.items()}
        self._write(os.path.join(self.build, "layers", "link-graph.json"), json.dumps({"targets": graph}))

    def _entry(self, folder, sources, links):
        places = {"@build/": self.build + "/", "@source/": self.source + "/"}
        for mark, place in places.items():
            sources = [place + source[len(mark):] if source.startswith(mark) else source for source in sources]
        return {"folder": os.path.join(self.source, folder), "sources": sources, "links": links}

    @staticmethod
    def _write(path, text):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as stream:
            stream.write(text)


class CheckLayersTest(unittest.TestCase):
    def plant(self, files=None, targets=None):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        return PlantedTree(folder.name, {**CLEAN_FILES, **(files or {})}, {**CLEAN_TARGETS, **(targets or {})})

    def test_clean_tree_passes(self):
        tree = self.plant()
        self.assertEqual([violation.text for violation in check_layers.check(tree.source, tree.build)], [])

    def test_each_planted_violation_is_found(self):
        for name, (files, targets, rules, line) in CASES.items():
            with self.subTest(name):
                tree = self.plant(files, targets)
                violations = check_layers.check(tree.source, tree.build)
                texts = [violation.text for violation in violations]
                self.assertEqual({rule.number for violation in violations for rule in violation.rules}, rules, texts)
                self.assertTrue(any(line in text for text in texts), texts)

    def run_main(self, tree):
        output = io.StringIO()
        with contextlib.redirect_stdout(output), contextlib.redirect_stderr(output):
            status = check_layers.main(["--source", tree.source, "--build", tree.build])
        return status, output.getvalue().splitlines()

    def test_command_prints_each_violation_and_fails(self):
        files, targets, _, line = CASES["one engine links the other"]
        extra_files, _, _, other_line = CASES["client includes a program"]
        status, lines = self.run_main(self.plant({**files, **extra_files}, targets))
        self.assertEqual(status, 1)
        self.assertEqual(len(lines), 3, lines)
        self.assertIn(line, lines[0])
        self.assertIn(other_line, lines[1])
        self.assertEqual(lines[2], "layers: 2 violations (rule 4: 1, rule 5: 1)")

    def test_command_passes_a_clean_tree(self):
        self.assertEqual(self.run_main(self.plant()), (0, ["layers: no violations"]))

    def test_command_refuses_a_build_without_link_graph(self):
        tree = self.plant()
        os.remove(os.path.join(tree.build, "layers", "link-graph.json"))
        status, lines = self.run_main(tree)
        self.assertEqual(status, 2)
        self.assertIn("configure the build first", lines[0])


if __name__ == "__main__":
    unittest.main()
