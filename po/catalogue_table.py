#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the catalogues built into a program as C++ tables, for the front end where gettext
itself is not at hand (the browser page, and the words tests of every language): for each
compiled catalogue (msgfmt's .mo, read with Python's gettext), its messages sorted by their key
and its plural rule, which is C in the catalogue's Plural-Forms header and so is C++ as it stands.

Usage: catalogue_table.py OUTPUT.cpp LANGUAGE=FILE.mo...
"""

import gettext
import re
import sys


def c_string(text):
    """A C++ string literal of text's UTF-8 bytes, every byte outside printable ASCII escaped
    (in octal, which never runs into the digits after it as hex escapes would)."""
    out = []
    for byte in text.encode("utf-8"):
        char = chr(byte)
        if char in '"\\':
            out.append("\\" + char)
        elif 32 <= byte < 127 and char != "?":  # no trigraphs
            out.append(char)
        else:
            out.append("\\%03o" % byte)
    return '"' + "".join(out) + '"'


def table(language, path):
    with open(path, "rb") as file:
        catalogue = gettext.GNUTranslations(file)
    plural_forms = catalogue.info().get("plural-forms", "nplurals=2; plural=(n != 1);")
    rule = re.fullmatch(r"\s*nplurals\s*=\s*(\d+)\s*;\s*plural\s*=\s*(.+?)\s*;?\s*", plural_forms)
    if not rule:
        sys.exit("catalogue_table.py: %s: cannot read Plural-Forms: %s" % (path, plural_forms))
    count, expression = int(rule.group(1)), rule.group(2)
    gettext.c2py(expression)  # fails on anything that is not a plural rule
    forms = {}
    for key, text in catalogue._catalog.items():  # the messages the .mo holds, as gettext read them
        if key == "":
            continue  # the header
        if isinstance(key, tuple):
            forms.setdefault(key[0], {})[key[1]] = text
        else:
            forms.setdefault(key, {})[0] = text
    name = "k" + language.replace("-", "_").replace("@", "_").capitalize()
    lines = ["// %s: %d messages." % (language, len(forms)),
             "constexpr Message %sMessages[] = {" % name]
    for key in sorted(forms, key=lambda k: k.encode("utf-8")):
        texts = [forms[key][i] for i in sorted(forms[key])]
        lines.append("    {%s, %s, %d}," % (c_string(key), c_string("\0".join(texts)), len(texts)))
    lines.append("};")
    lines.append("unsigned long %sPlural(unsigned long n) {" % name)
    lines.append("  return static_cast<unsigned long>(%s);" % expression)
    lines.append("}")
    entry = '{"%s", %sMessages, %sPlural, %d}' % (language, name, name, count)
    return "\n".join(lines), entry


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    parts, entries = [], []
    for argument in sys.argv[2:]:
        language, _, path = argument.partition("=")
        part, entry = table(language, path)
        parts.append(part)
        entries.append(entry)
    source = "\n".join([
        "// SPDX-License-Identifier: MIT",
        "// Written by po/catalogue_table.py from the compiled catalogues; not to be edited.",
        '#include "built_in_catalogues.h"',
        "",
        "namespace plimo::words::built_in {",
        "namespace {",
        "",
        "\n\n".join(parts),
        "",
        "}  // namespace",
        "",
        "const Table kTables[] = {",
        "".join("    %s,\n" % entry for entry in entries) + "};",
        "const std::span<const Table> kAll(kTables);",
        "",
        "}  // namespace plimo::words::built_in",
        ""])
    with open(sys.argv[1], "w", encoding="utf-8") as out:
        out.write(source)


main()
