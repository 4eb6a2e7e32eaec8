#!/usr/bin/env python3
"""The program's translatable texts and the two shipped translations.

  ts_tool.py check  --lupdate PATH --root DIR TS...
      Extracts every text (lupdate over the sources, plus the texts the
      operator catalogues, the shipped presets and the shipped add-ons (name,
      operator catalogue, presets) feed to translate()) and fails
      when one has no finished translation in a file, when a translation
      loses a placeholder (%1, %n), a tag or the accelerator of its source,
      when a file holds a message no longer in the program, when a
      translation holds a word of the sources' known misspellings, or when a German
      literal of the sources is no text lupdate finds (it would reach the
      English window untranslated); literals written to the log are exempt.

  ts_tool.py update --lupdate PATH --root DIR [--table FILE] TS...
      Writes the files anew from the extracted texts, in a stable order: each
      message takes its translation from the table or else keeps the one the
      file holds. The table has one text a line, tab-separated: context (or
      "*" for every context), source, en_GB, de_DE; "\\n" and "\\t" escaped;
      plural forms separated by "|"; an empty de_DE cell keeps the (German)
      source text.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from xml.sax.saxutils import escape

SOURCE_FOLDERS = ["GUI", "Helper", "app", "batch", "engine", "mainwindow", "model", "platform",
                  "plugins", "postprocessing", "raw", "views"]
CATALOGUE_ATTRIBUTES = ("name", "low", "high", "tooltip")
FORMS = "|"
PLACEHOLDER = re.compile(r"%(?:n|L?[0-9]{1,2})")
TAG = re.compile(r"</?([A-Za-z][A-Za-z0-9]*)")
# A comment, a raw string (delimiter, text), a character literal or a string
# literal (text), each with its encoding prefix.
TOKEN = re.compile(r"//[^\n]*|/\*.*?\*/|(?:u8|[uUL])?R\"([^(\s]*)\((.*?)\)\1\""
                   r"|'(?:\\.|[^'\\\n])*'|(?:u8|[uUL])?\"((?:\\.|[^\"\\\n])*)\"", re.S)
ESCAPE = re.compile(r"\\(x[0-9A-Fa-f]+|[0-7]{1,3}|.)")
ESCAPES = {"n": "\n", "r": "\r", "t": "\t"}
# German: an umlaut or "ß", a common short word, or an ending German nouns
# and participles have ("Aktivierung", "deaktiviert").
GERMAN = re.compile(r"[äöüÄÖÜß]|\b(?:und|oder|nicht|bitte|Bitte|Sie|das|die|der|ist|wird|wurde|"
                    r"werden|konnte|kann|ein|eine|mit|für|bei|Datei)\b|"
                    r"\b[A-Z][a-z]{3,}(?:ung|keit|heit|schaft)(?:en)?\b|\b[a-z]{3,}(?:iert|lich)\b")
# Misspellings in the (German) source texts that stay in the sources; no
# translation the window shows may hold them.
MISSPELT = ["Dadazuzu", "erfolgtreich", "Vergeben sie"]
# Names that only look German.
NOT_GERMAN = re.compile(r"\bSamsung\b")
# A statement that writes to the log or a stream, up to the literal.
LOG = re.compile(r"\b(?:cout|cerr|clog)\b|printf|<<")


def lupdate_texts(lupdate, root):
    """(context, source) pairs lupdate finds in the sources and the plural ones."""
    with tempfile.TemporaryDirectory() as folder:
        ts = os.path.join(folder, "all.ts")
        folders = [f for f in SOURCE_FOLDERS if os.path.isdir(os.path.join(root, f))]
        run = subprocess.run([lupdate, "-silent", "-I", ".", "-locations", "none", "-recursive",
                              "-extensions", "cpp,h"] + folders + ["-ts", ts],
                             cwd=root, capture_output=True, text=True)
        if run.returncode != 0 or not os.path.exists(ts):
            sys.exit("lupdate failed:\n" + run.stdout + run.stderr)
        pairs, plural = [], set()
        for context in ET.parse(ts).getroot().iter("context"):
            name = context.findtext("name")
            for message in context.iter("message"):
                key = (name, message.findtext("source"))
                pairs.append(key)
                if message.get("numerus") == "yes":
                    plural.add(key)
        return pairs, plural


def catalogue_pairs(path, context):
    """A catalogue file's captions and tool tips, in the given context."""
    pairs = []
    for element in ET.parse(path).getroot().iter():
        for attribute in CATALOGUE_ATTRIBUTES:
            value = element.get(attribute)
            if value and value.strip():
                pairs.append((context, value))
        if element.tag == "operator" and element.get("kernel"):
            pairs.append((context, "tooltip " + element.get("kernel")))
    return pairs


def catalogue_texts(root):
    """The operator catalogues' captions and tool tips, in their file's context."""
    pairs = []
    for file in ("PPOperators.xml", "HDROperators.xml"):
        path = os.path.join(root, "resources", "operators", file)
        if os.path.exists(path):
            pairs += catalogue_pairs(path, file)
    return pairs


def ini_values(path, group, keys):
    """The values of the keys in the group of an INI file, quotes taken off."""
    values, current = {}, ""
    with open(path, encoding="utf-8") as stream:
        for line in stream:
            line = line.rstrip("\r\n")
            if line.startswith("[") and line.endswith("]"):
                current = line[1:-1]
                continue
            key, sep, value = line.partition("=")
            if sep and current == group and key in keys:
                if len(value) > 1 and value[0] == value[-1] == '"':
                    value = value[1:-1]
                values[key] = value
    return values


def preset_pairs(path, uncategorised):
    """A preset's name, category and search tag; with uncategorised, the name
    of a preset without category too (an add-on's presets have none)."""
    values = ini_values(path, "General", ("DisplayName", "Category", "SearchTag"))
    pairs = []
    category = values.get("Category", "")
    if category != "user" and (category or uncategorised):
        if values.get("DisplayName"):
            pairs.append(("PPPreset", values["DisplayName"]))
        if category:
            pairs.append(("PPPresetCategory", category))
    if values.get("SearchTag"):
        pairs.append(("PPPresetCategory", values["SearchTag"]))
    return pairs


def preset_texts(root):
    """Names, categories and search tags of the shipped presets."""
    pairs = []
    folder = os.path.join(root, "resources", "presets")
    if not os.path.isdir(folder):
        return pairs
    for file in sorted(os.listdir(folder)):
        if file.endswith(".ini"):
            pairs += preset_pairs(os.path.join(folder, file), False)
    return pairs


def addon_texts(root):
    """The shipped add-ons' texts: each name (context "Addon"), its operator
    catalogue (read into the program's catalogue context) and its presets."""
    pairs = []
    folder = os.path.join(root, "resources", "addons")
    if not os.path.isdir(folder):
        return pairs
    for package in sorted(os.listdir(folder)):
        base = os.path.join(folder, package)
        for descriptor in sorted(f for f in os.listdir(base) if f.endswith(".oraddon")):
            keys = ini_values(os.path.join(base, descriptor), "Addon",
                              ("name", "xml", "ppxml", "settings", "presets"))
            if keys.get("name"):
                pairs.append(("Addon", keys["name"]))
            catalogue = os.path.join(base, keys.get("xml", ""), keys.get("ppxml", ""))
            if keys.get("ppxml") and os.path.isfile(catalogue):
                pairs += catalogue_pairs(catalogue, "PPOperators.xml")
            settings = os.path.join(base, keys.get("settings", ""))
            if keys.get("presets") and os.path.isdir(settings):
                for file in sorted(os.listdir(settings)):
                    if file.startswith(keys["presets"]) and file.endswith(".ini"):
                        pairs += preset_pairs(os.path.join(settings, file), True)
    return pairs


def unescape_literal(text):
    def one(match):
        code = match.group(1)
        if code[0] == "x":
            return chr(int(code[1:], 16))
        if code[0].isdigit():
            return chr(int(code, 8))
        return ESCAPES.get(code, code)
    return ESCAPE.sub(one, text)


def string_literals(code):
    """(offset, text) of each string literal, adjacent ones joined as the
    compiler joins them."""
    joined, end = [], -1
    for match in TOKEN.finditer(code):
        if match.group(2) is not None:
            text = match.group(2)
        elif match.group(3) is not None:
            text = unescape_literal(match.group(3))
        else:
            continue
        # Only blanks and comments between two literals: one text.
        if joined and not TOKEN.sub("", code[end:match.start()]).strip():
            joined[-1] = (joined[-1][0], joined[-1][1] + text)
        else:
            joined.append((match.start(), text))
        end = match.end()
    return joined


def is_german(text):
    return bool(GERMAN.search(NOT_GERMAN.sub("", text)))


def is_logged(code, offset):
    """Whether the literal at offset belongs to a statement writing the log."""
    start = max(code.rfind(c, 0, offset) for c in ";{}")
    return bool(LOG.search(code[start + 1:offset]))


def unmarked_german(code, marked):
    """(offset, text) of the German literals that are no marked text and not
    written to the log."""
    return [(offset, text) for offset, text in string_literals(code)
            if text not in marked and is_german(text) and not is_logged(code, offset)]


def source_problems(root, texts):
    """Every German literal of the sources that lupdate does not find."""
    marked = {source for _, source in texts}
    found = []
    for folder in SOURCE_FOLDERS:
        for directory, _, files in sorted(os.walk(os.path.join(root, folder))):
            for file in sorted(f for f in files if f.endswith((".cpp", ".h"))):
                path = os.path.join(directory, file)
                with open(path, encoding="utf-8") as stream:
                    code = stream.read()
                for offset, text in unmarked_german(code, marked):
                    found.append("unmarked: %s:%d: %s" % (os.path.relpath(path, root),
                                                          code.count("\n", 0, offset) + 1, text))
    return found


def program_texts(lupdate, root):
    """Every translatable text once, in a stable order, and the plural ones."""
    sources, plural = lupdate_texts(lupdate, root)
    seen, ordered = set(), []
    for pair in sources + catalogue_texts(root) + preset_texts(root) + addon_texts(root):
        if pair not in seen:
            seen.add(pair)
            ordered.append(pair)
    return ordered, plural


def read_ts(path):
    """{(context, source): (translation, finished)} and the file's language;
    plural forms joined by FORMS."""
    tree = ET.parse(path)
    messages = {}
    for context in tree.getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            node = message.find("translation")
            if node is None:
                messages[(name, message.findtext("source"))] = ("", False)
                continue
            forms = node.findall("numerusform")
            text = FORMS.join(f.text or "" for f in forms) if forms else (node.text or "")
            messages[(name, message.findtext("source"))] = (text, node.get("type") is None)
    return messages, tree.getroot().get("language")


def has_accelerator(text):
    """A mnemonic such as "&File" or "Save &as"; an ampersand inside a word
    ("light&shadow") or before a space is plain text."""
    return bool(re.search(r"(?:^|\s)&\w", text.replace("&&", "")))


def lost_marks(source, translation):
    """What a translation lost of its source: placeholders, tags, the accelerator."""
    lost = []
    if set(PLACEHOLDER.findall(source)) != set(PLACEHOLDER.findall(translation)):
        lost.append("placeholders")
    tags = [t.lower() for t in TAG.findall(translation)]
    for tag in TAG.findall(source):
        if tag.lower() in tags:
            tags.remove(tag.lower())
        else:
            lost.append("tag <%s>" % tag)
    if has_accelerator(source) and not has_accelerator(translation):
        lost.append("accelerator")
    return lost


def misspelt(text):
    """The known misspellings a translation holds."""
    return [word for word in MISSPELT if word in text]


def problems(texts, plural, path):
    messages, _ = read_ts(path)
    found = []
    for key in texts:
        if key not in messages:
            found.append("missing: %s | %s" % key)
            continue
        text, finished = messages[key]
        forms = text.split(FORMS) if key in plural else [text]
        if not finished or not all(forms):
            found.append("unfinished: %s | %s" % key)
            continue
        for form in forms:
            lost = lost_marks(key[1], form)
            if lost:
                found.append("lost %s: %s | %s -> %s" % ((", ".join(lost),) + key + (form,)))
            for word in misspelt(form):
                found.append("misspelt %s: %s | %s -> %s" % ((word,) + key + (form,)))
    wanted = set(texts)
    for key in messages:
        if key not in wanted:
            found.append("obsolete: %s | %s" % key)
    return found


def unescape(text):
    return text.replace("\\n", "\n").replace("\\t", "\t")


def read_table(path):
    """{(context, source): {language: text}}."""
    table = {}
    with open(path, encoding="utf-8") as stream:
        for number, line in enumerate(stream, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            cells = line.split("\t")
            if len(cells) != 4:
                sys.exit("%s:%d: want 4 tab-separated cells, got %d" % (path, number, len(cells)))
            context, source, english, german = (unescape(c) for c in cells)
            table[(context, source)] = {"en_GB": english, "de_DE": german or source}
    return table


def table_text(table, key, language):
    cells = table.get(key) or table.get(("*", key[1]))
    return cells.get(language, "") if cells else ""


def write_ts(path, language, texts, plural, translations):
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<!DOCTYPE TS>",
             '<TS version="2.1" language="%s">' % language]
    contexts = {}
    for context, source in texts:
        contexts.setdefault(context, []).append(source)
    for context in sorted(contexts):
        lines += ["<context>", "    <name>%s</name>" % escape(context)]
        for source in contexts[context]:
            key = (context, source)
            text = translations.get(key, "")
            state = "" if text else ' type="unfinished"'
            if key in plural:
                forms = (text or FORMS).split(FORMS)
                body = "".join("<numerusform>%s</numerusform>" % escape(f) for f in forms)
                lines += ['    <message numerus="yes">']
            else:
                body = escape(text)
                lines += ["    <message>"]
            lines += ["        <source>%s</source>" % escape(source),
                      "        <translation%s>%s</translation>" % (state, body),
                      "    </message>"]
        lines.append("</context>")
    lines.append("</TS>")
    with open(path, "w", encoding="utf-8") as stream:
        stream.write("\n".join(lines) + "\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("command", choices=["check", "update"])
    parser.add_argument("--lupdate", required=True)
    parser.add_argument("--root", required=True)
    parser.add_argument("--table")
    parser.add_argument("ts", nargs="+")
    args = parser.parse_args()
    texts, plural = program_texts(args.lupdate, args.root)
    if args.command == "update":
        table = read_table(args.table) if args.table else {}
        for path in args.ts:
            messages, language = read_ts(path)
            current = {key: value[0] for key, value in messages.items() if value[1]}
            for key in texts:
                text = table_text(table, key, language)
                if text:
                    current[key] = text
            write_ts(path, language, texts, plural, current)
    failures = 0
    for line in source_problems(args.root, texts):
        print(line)
        failures += 1
    for path in args.ts:
        found = problems(texts, plural, path)
        for line in found:
            print("%s: %s" % (os.path.basename(path), line))
        failures += len(found)
    print("%d texts, %d problems" % (len(texts), failures))
    return 1 if failures and args.command == "check" else 0


if __name__ == "__main__":
    sys.exit(main())
