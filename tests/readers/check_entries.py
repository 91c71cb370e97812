#!/usr/bin/env python3
"""Reads a file of bibliography entries with the program people read that
format with, and checks that every entry shows its record's title, authors
and note.

    check_entries.py FORMAT ENTRIES EXPECTED

FORMAT is bibtex, html, csv, rtf or text. EXPECTED holds one line per entry,
in file order: name, key, title, authors, separator, note, tab-separated,
with backslash, tab and line feed written as \\\\, \\t, \\n. Prints each problem
on a line of its own and exits with 1 when there is any.
"""

import csv
import html.parser
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unicodedata

problems = []


def problem(text):
    problems.append(text)


def unescape(field):
    return re.sub(r"\\(.)", lambda m: {"t": "\t", "n": "\n"}.get(m.group(1), m.group(1)), field)


def read_expected(path):
    rows = []
    with open(path, encoding="utf-8", newline="") as f:
        for line in f.read().split("\n"):
            if line:
                name, key, title, authors, separator, note = map(unescape, line.split("\t"))
                names = authors.split(separator) if authors else []
                rows.append(dict(name=name, key=key, title=title, authors=authors,
                                 names=[n for n in names if n.strip()], note=note))
    return rows


def need(program):
    if shutil.which(program) is None:
        print(f"{program} is not installed (scripts/install-deps.sh installs it)")
        sys.exit(2)


def run(command, cwd=None):
    return subprocess.run(command, cwd=cwd, capture_output=True)


def collapse(text):
    return " ".join(text.split())


def shown(needle, haystack):
    return collapse(needle) in collapse(haystack)


# ---- BibTeX: pdflatex + bibtex (plain style), then pdftotext ----

TYPESET = {"\u2019": "'", "\u2018": "'", "`": "'", "\u201d": '"', "\u201c": '"', "\u02dc": "~",
           "\u02c6": "^", "\u22c5": "\u00b7", "\u2212": "-", "\u2013": "-", "\u2014": "-",
           "\u2010": "-", "\u00ad": "", "_": "", "-": "", "\u2206": "\u0394",
           "\u0142": "l", "\u0141": "L", "\u2219": "\u2022",
           # Taken from T1's bitmap fonts, which pdftotext reads without the
           # ogonek and without guillemets.
           "\u0105": "a", "\u0119": "e", "\u012f": "i", "\u0173": "u", "\u0104": "A",
           "\u0118": "E", "\u012e": "I", "\u0172": "U", "\u00ab": "", "\u00bb": "",
           "\u2039": "", "\u203a": "", "\u014b": "", "\u014a": ""}


def typeset_form(text):
    """The text as pdftotext gives it back, whatever the line breaks and
    hyphenation: no blanks or hyphens, quotes and dashes of one kind; "_"
    left out and "\u0142" as "l", since LaTeX draws the rule and the stroke
    apart from a glyph, and \\Delta read as the increment sign."""
    text = "".join(TYPESET.get(c, c) for c in text)
    text = unicodedata.normalize("NFKC", text)
    # Glyphs of bitmap fonts without a name come out as control characters.
    text = "".join(TYPESET.get(c, c) for c in text
                   if not c.isspace() and unicodedata.category(c) != "Cc")
    return unicodedata.normalize("NFC", text)


def check_bibtex(entries, expected):
    for program in ("pdflatex", "bibtex", "pdftotext"):
        need(program)
    with tempfile.TemporaryDirectory(prefix="lexoria-bib-") as work:
        typeset_and_check(entries, expected, work)


def typeset_and_check(entries, expected, work):
    shutil.copy(entries, os.path.join(work, "lit.bib"))
    with open(os.path.join(work, "doc.tex"), "w") as f:
        f.write("\\documentclass{article}\n\\usepackage[utf8]{inputenc}\n"
                "\\pagestyle{empty}\n\\begin{document}\n\\nocite{*}\n\\bibliographystyle{plain}\n"
                "\\bibliography{lit}\n\\end{document}\n")
    latex = ["pdflatex", "-interaction=nonstopmode", "-halt-on-error", "doc.tex"]
    first = run(latex, work)
    if first.returncode != 0:
        problem("pdflatex (first run) failed:\n" + first.stdout.decode(errors="replace")[-2000:])
        return
    bib = run(["bibtex", "doc"], work)
    blg = open(os.path.join(work, "doc.blg"), encoding="utf-8", errors="replace").read()
    if bib.returncode > 1 or "error message" in blg or "Repeated entry" in blg:
        problem("bibtex reported errors:\n" + blg[-3000:])
    second = run(latex, work)
    log = open(os.path.join(work, "doc.log"), encoding="utf-8", errors="replace").read()
    if second.returncode != 0:
        problem("pdflatex failed:\n" + second.stdout.decode(errors="replace")[-3000:])
        return
    for line in log.splitlines():
        if line.startswith("!") or "Missing character" in line:
            problem("pdflatex: " + line)
    bbl = open(os.path.join(work, "doc.bbl"), encoding="utf-8", errors="replace").read()
    if bbl.count("\\bibitem") != len(expected):
        problem(f"{bbl.count(chr(92) + 'bibitem')} entries in the bibliography, "
                f"{len(expected)} written")
    text = run(["pdftotext", "-enc", "UTF-8", "doc.pdf", "-"], work).stdout.decode("utf-8")
    page = typeset_form(text)
    for row in expected:
        for what in ("title", "note"):
            if row[what] and typeset_form(row[what]) not in page:
                problem(f"{row['name']}: {what} not shown: {row[what][:120]}")
        for name in row["names"]:
            parts = [p.strip() for p in name.split(",")]
            # plain.bst prints "First von Last, Jr"; a name in braces whole.
            wanted = [parts[0] + ", " + parts[1], parts[2]] if len(parts) == 3 else parts
            for part in wanted:
                if typeset_form(part) not in page:
                    problem(f"{row['name']}: author {name!r} not shown ({part!r} missing)")


# ---- HTML: tidy, then Python's html.parser ----

class EntryParser(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.entries = []
        self.in_cite = False

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "p" and attrs.get("class") == "lexoria-entry":
            self.entries.append(dict(key=attrs.get("data-key"), text="", cite=""))
        elif tag == "cite":
            self.in_cite = True

    def handle_endtag(self, tag):
        if tag == "cite":
            self.in_cite = False

    def handle_data(self, data):
        if self.entries:
            self.entries[-1]["text"] += data
            if self.in_cite:
                self.entries[-1]["cite"] += data


def check_html(entries, expected):
    need("tidy")
    result = run(["tidy", "-q", "-e", "--show-body-only", "yes", entries])
    if result.returncode != 0:
        problem("tidy: " + result.stderr.decode(errors="replace"))
    parser = EntryParser()
    parser.feed(open(entries, encoding="utf-8").read())
    parser.close()
    if len(parser.entries) != len(expected):
        problem(f"{len(parser.entries)} entries read, {len(expected)} written")
        return
    for got, row in zip(parser.entries, expected):
        if got["key"] != row["key"]:
            problem(f"{row['name']}: key {got['key']!r}, not {row['key']!r}")
        if collapse(got["cite"]) != collapse(row["title"]):
            problem(f"{row['name']}: title {got['cite']!r}, not {row['title']!r}")
        for what in ("authors", "note"):
            if not shown(row[what], got["text"]):
                problem(f"{row['name']}: {what} not shown: {row[what][:120]}")


# ---- CSV: Python's csv, strict ----

def check_csv(entries, expected):
    try:
        with open(entries, newline="", encoding="utf-8") as f:
            rows = list(csv.reader(f, strict=True))
    except csv.Error as error:
        problem(f"csv: {error}")
        return
    if len(rows) != len(expected):
        problem(f"{len(rows)} rows read, {len(expected)} written")
        return
    for got, row in zip(rows, expected):
        if len(got) != 11:
            problem(f"{row['name']}: {len(got)} columns")
            continue
        for column, what in ((0, "key"), (1, "authors"), (2, "title"), (10, "note")):
            if got[column] != row[what]:
                problem(f"{row['name']}: {what} {got[column][:80]!r}, not {row[what][:80]!r}")


# ---- RTF: unrtf (its HTML output shows the Unicode characters) ----

class TextParser(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.text = ""

    def handle_data(self, data):
        self.text += data


def check_rtf(entries, expected):
    need("unrtf")
    for mode in ("--text", "--html"):
        result = run(["unrtf", mode, entries])
        if result.returncode != 0 or result.stderr.strip():
            problem(f"unrtf {mode}: exit {result.returncode} "
                    + result.stderr.decode(errors="replace"))
    parser = TextParser()
    parser.feed(run(["unrtf", "--html", entries]).stdout.decode("utf-8", errors="replace"))
    parser.close()
    for row in expected:
        for what in ("title", "authors", "note"):
            if not shown(row[what], parser.text):
                problem(f"{row['name']}: {what} not shown: {row[what][:120]}")
        if not shown("[" + row["key"] + "]", parser.text):
            problem(f"{row['name']}: key [{row['key']}] not shown")


def check_text(entries, expected):
    text = open(entries, encoding="utf-8").read()
    for row in expected:
        for what in ("title", "authors", "note"):
            if row[what] not in text:
                problem(f"{row['name']}: {what} not shown: {row[what][:120]}")


CHECKS = {"bibtex": check_bibtex, "html": check_html, "csv": check_csv, "rtf": check_rtf,
          "text": check_text}

if __name__ == "__main__":
    format_name, entries_path, expected_path = sys.argv[1:4]
    CHECKS[format_name](entries_path, read_expected(expected_path))
    for line in problems:
        print(line)
    sys.exit(1 if problems else 0)
