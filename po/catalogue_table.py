#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the catalogues built into a program as C++ tables, for the front end where gettext
itself is not at hand (the browser page, and the words tests of every language): for each
compiled catalogue (msgfmt's .mo, read with Python's gettext), its messages sorted by their key
and its plural rule. The rule is C in the catalogue's Plural-Forms header; it is written out again
with every operation in parentheses, so that a rule such as "a && b || c" or "n==0 ? 0 : n==1 ? 1 :
..." reads the same to the compiler and raises none of its warnings, and beside it the form
gettext itself picks for each count from 0 to 1000, for the tests to hold the C++ against (left out
of the page, which has no use for it).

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


# The operators of a plural rule, loosest first, as C binds them: each level's operands are of the
# next level. "?:" (loosest, grouping to the right) and "!" (tightest, in front) are read apart.
BINARY = [["||"], ["&&"], ["==", "!="], ["<=", ">=", "<", ">"], ["+", "-"], ["*", "/", "%"]]
TOKEN = re.compile(r"\s*(\d+|n|\|\||&&|==|!=|<=|>=|[-+*/%<>!?:()])")


def parenthesized(expression):
    """The C plural rule `expression` as C++ with every operation in parentheses."""
    tokens, at = [], 0
    while expression[at:].strip():
        found = TOKEN.match(expression, at)
        if not found:
            raise ValueError("cannot read %r" % expression[at:])
        tokens.append(found.group(1))
        at = found.end()
    tokens.append("")
    position = [0]

    def take(expected=None):
        token = tokens[position[0]]
        if expected is not None and token != expected:
            raise ValueError("%r where %r belongs in %r" % (token, expected, expression))
        position[0] += 1
        return token

    def choice():
        condition = level(0)
        if tokens[position[0]] != "?":
            return condition
        take("?")
        chosen = choice()
        take(":")
        return "(%s ? %s : %s)" % (condition, chosen, choice())

    def level(depth):
        if depth == len(BINARY):
            return unary()
        left = level(depth + 1)
        while tokens[position[0]] in BINARY[depth]:
            operator = take()
            left = "(%s %s %s)" % (left, operator, level(depth + 1))
        return left

    def unary():
        token = take()
        if token == "!":
            return "(!%s)" % unary()
        if token == "(":
            inner = choice()
            take(")")
            return inner
        if token == "n":
            return token
        if token.isdigit():
            return token + "UL"
        raise ValueError("%r where a number belongs in %r" % (token, expression))

    result = choice()
    take("")
    return result


# The counts the tests check every language's rule at, against the forms gettext picks.
CHECKED_COUNTS = 1001


def table(language, path):
    with open(path, "rb") as file:
        catalogue = gettext.GNUTranslations(file)
    plural_forms = catalogue.info().get("plural-forms", "nplurals=2; plural=(n != 1);")
    rule = re.fullmatch(r"\s*nplurals\s*=\s*(\d+)\s*;\s*plural\s*=\s*(.+?)\s*;?\s*", plural_forms)
    if not rule:
        sys.exit("catalogue_table.py: %s: cannot read Plural-Forms: %s" % (path, plural_forms))
    count, expression = int(rule.group(1)), rule.group(2)
    try:
        picked = gettext.c2py(expression)  # fails on anything that is not a plural rule
        cpp = parenthesized(expression)
    except ValueError as error:
        sys.exit("catalogue_table.py: %s: cannot read the plural rule: %s" % (path, error))
    forms_picked = [picked(n) for n in range(CHECKED_COUNTS)]
    if any(not 0 <= form < count for form in forms_picked):
        sys.exit("catalogue_table.py: %s: the plural rule picks a form beyond nplurals=%d"
                 % (path, count))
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
    lines.append("// %s" % expression)
    lines.append("unsigned long %sPlural([[maybe_unused]] unsigned long n) {" % name)
    lines.append("  return static_cast<unsigned long>(%s);" % cpp)
    lines.append("}")
    # The page has no use for the forms gettext picks, which only the tests read.
    lines.append("#ifndef __EMSCRIPTEN__")
    lines.append("constexpr unsigned char %sForms[] = {%s};"
                 % (name, ", ".join(str(form) for form in forms_picked)))
    lines.append("constexpr std::span<const unsigned char> %sPicked(%sForms);" % (name, name))
    lines.append("#else")
    lines.append("constexpr std::span<const unsigned char> %sPicked;" % name)
    lines.append("#endif")
    entry = '{"%s", %sMessages, %sPlural, %d, %sPicked}' % (language, name, name, count, name)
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
