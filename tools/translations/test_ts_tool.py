#!/usr/bin/env python3
"""The source scan of ts_tool.py: which literals of the sources are German
texts that no translation marker hands to lupdate; and the texts a shipped
add-on feeds to translate()."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ts_tool  # noqa: E402


def unmarked(code, marked=()):
    return [text for _, text in ts_tool.unmarked_german(code, set(marked))]


class GermanWords(unittest.TestCase):
    def test_tells_german_from_other_texts(self):
        for text in ["schließen", "Um das Addon", "Aktivierung", "Deaktivierung", "deaktiviert",
                     "NEUSTART erforderlich", "Bitte warten", "Die Datei %1 fehlt", "Einstellungen"]:
            self.assertTrue(ts_tool.is_german(text), text)
        for text in ["Samsung RAW (*.srw)", "Open the file", "Layer_xx_impossible", "normal",
                     "<H4><p>", "Young and sung", "KEY_Ctrl", "mirevalhelp%1_"]:
            self.assertFalse(ts_tool.is_german(text), text)


class SourceScan(unittest.TestCase):
    def test_finds_unmarked_german_and_passes_the_rest(self):
        rows = [
            # (what, code, marked texts, unmarked German found)
            ("a note passed without a marker, its adjacent literals joined",
             'note("Um das Addon nutzen zu können, schließen Sie bitte "\n'
             '     /* one text */ "das Programm.");', [],
             ["Um das Addon nutzen zu können, schließen Sie bitte das Programm."]),
            ("the same text marked",
             'note(QT_TRANSLATE_NOOP("C", "Um das Addon nutzen zu können, "\n'
             '                            "schließen Sie bitte das Programm."));',
             ["Um das Addon nutzen zu können, schließen Sie bitte das Programm."], []),
            ("one word without a marker", 'lines(names, "#5fbf5f", "Aktivierung");', [],
             ["Aktivierung"]),
            ("both texts of a choice", 'tr(turn ? "Bild wird gedreht" : "Bild wird gespiegelt");',
             [], ["Bild wird gedreht", "Bild wird gespiegelt"]),
            ("lines of the log", 'std::cout << "Öffne: " << path << std::endl;\n'
             'std::printf("%f ms Zurückbelichtung\\n", t);\n'
             'log() << path << " wurde gelöscht";', [], []),
            ("comments", '// schließen Sie bitte\n/* "Das ist" */ int x = 0;', [], []),
            ("escapes and a quote in a character literal",
             "char q = '\"'; show(\"Er sagte \\\"nein\\\" und ging\\n\");", [],
             ['Er sagte "nein" und ging\n']),
            ("a raw string", 'show(R"(<b>Datei öffnen</b>)");', [], ["<b>Datei öffnen</b>"]),
            ("literals with code between stay apart", 'f("a", "Zurück");', [], ["Zurück"]),
            ("names and keys", 'f("Samsung RAW (*.srw)", "Layer_xx_impossible", "m_iImagesSaved");',
             [], []),
        ]
        for what, code, marked, found in rows:
            with self.subTest(what):
                self.assertEqual(unmarked(code, marked), found)

    def test_names_file_and_line(self):
        with tempfile.TemporaryDirectory() as root:
            os.mkdir(os.path.join(root, "mainwindow"))
            with open(os.path.join(root, "mainwindow", "Info.cpp"), "w", encoding="utf-8") as out:
                out.write('// Info\n\ntext += lines(imported, "Aktivierung");\n'
                          'text += lines(removed, tr("Deaktivierung"));\n')
            self.assertEqual(ts_tool.source_problems(root, [("Info", "Deaktivierung")]),
                             ["unmarked: mainwindow/Info.cpp:3: Aktivierung"])


class Misspellings(unittest.TestCase):
    def test_a_translation_holding_a_misspelt_source_word_is_a_problem(self):
        ts = ('<?xml version="1.0" encoding="utf-8"?>\n<TS version="2.1" language="de_DE">'
              "<context><name>W</name>"
              "<message><source>Auf Dadazuzuwerte setzen</source>"
              "<translation>Auf Dadazuzuwerte setzen</translation></message>"
              "<message><source>Dadazuzupfade</source><translation>Standardordner</translation></message>"
              "<message><source>Vergeben sie einen Namen:</source>"
              "<translation>Vergeben Sie einen Namen:</translation></message>"
              "<message><source>Das Addon wurde erfolgtreich entfernt.</source>"
              "<translation>Das Addon wurde erfolgtreich entfernt.</translation></message>"
              "</context></TS>")
        with tempfile.TemporaryDirectory() as root:
            path = os.path.join(root, "de.ts")
            write(path, ts)
            texts = [("W", "Auf Dadazuzuwerte setzen"), ("W", "Dadazuzupfade"),
                     ("W", "Vergeben sie einen Namen:"), ("W", "Das Addon wurde erfolgtreich entfernt.")]
            found = ts_tool.problems(texts, set(), path)
        self.assertEqual([line.split(":")[0] for line in found],
                         ["misspelt Dadazuzu", "misspelt erfolgtreich"])


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


class AddonTexts(unittest.TestCase):
    def test_takes_name_catalogue_and_presets_of_each_shipped_addon(self):
        with tempfile.TemporaryDirectory() as root:
            package = os.path.join(root, "resources", "addons", "pack")
            write(os.path.join(package, "pack.oraddon"),
                  "[Addon]\nname=Muster\nppxml=Ops.xml\nxml=Addon/xml\n"
                  "settings=Addon/settings\npresets=mirevalpp_pack_\n")
            write(os.path.join(package, "Addon", "xml", "Ops.xml"),
                  '<operators><operator name="Kreise" kernel="MP_calcPixelCircles">'
                  '<slider name="Dichte" low="wenig" high="" tooltip="tooltip Kreise Dichte"/>'
                  "</operator></operators>")
            write(os.path.join(package, "Addon", "settings", "mirevalpp_pack_va_1.ini"),
                  '[General]\nCategory=\nDisplayName="Kreise auf Stoff"\nSearchTag=Muster\n'
                  "[Operator_000000]\nDisplayName=kein Name\n")
            write(os.path.join(package, "Addon", "settings", "other_preset.ini"),
                  "[General]\nDisplayName=fremd\n")
            self.assertEqual(ts_tool.addon_texts(root), [
                ("Addon", "Muster"),
                ("PPOperators.xml", "Kreise"), ("PPOperators.xml", "tooltip MP_calcPixelCircles"),
                ("PPOperators.xml", "Dichte"), ("PPOperators.xml", "wenig"),
                ("PPOperators.xml", "tooltip Kreise Dichte"),
                ("PPPreset", "Kreise auf Stoff"), ("PPPresetCategory", "Muster")])


if __name__ == "__main__":
    unittest.main()
