#!/usr/bin/env python3
"""Splits a test binary's sources into unity groups whose file-level names do not meet.

    unity_groups.py SIZE SOURCE...

Prints one line per source: the source, a tab, its group number. Two sources share a group
only if no name declared at namespace scope in one (a helper in an anonymous namespace, a
static function, a fixture, a constant, a type) is declared in the other, and both have the same
using-directives at namespace scope: compiled together they see each other's names, so a same
name would be a second definition or, worse, an overload that changes which helper a call
picks. A group holds at most SIZE sources. Test macros (TEST, TEST_F, ...) declare nothing, nor does
the definition of a member declared in a header (Foo::Bar). A source that does not exist yet
(generated at build time) is left out: it compiles alone.
"""
import os
import re
import sys


def strip(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    text = re.sub(r"//[^\n]*", " ", text)
    text = re.sub(r'R"(\w*)\(.*?\)\1"', '""', text, flags=re.S)
    text = re.sub(r'"(\\.|[^"\\\n])*"', '""', text)
    text = re.sub(r"'(\\.|[^'\\\n])*'", "''", text)
    return re.sub(r"^\s*#[^\n]*(\\\n[^\n]*)*", " ", text, flags=re.M)


def declared(head):
    """The name a namespace-scope declaration or definition head introduces, if any."""
    head = re.sub(r"^\s*template\s*<[^;{]*?>\s*", "", head.strip())
    if not head or re.match(r"[A-Z][A-Z0-9_]*\s*\(", head):  # a macro: TEST(...), ...
        return None
    m = re.match(r"(?:struct|class|union|enum(?:\s+class)?)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)", head)
    if m:
        return m.group(1)
    m = re.match(r"using\s+(\w+)\s*=", head)
    if m:
        return m.group(1)
    m = re.match(r"namespace\s+(\w+)\s*=", head)
    if m:
        return m.group(1)
    before = re.split(r"[=({\[]", head, maxsplit=1)[0]
    m = re.search(r"(::\s*)?(~?\s*operator\s*\S+|~?\w+)\s*$", before)
    if not m or m.group(1):  # none, or a member of a class declared elsewhere (Foo::Bar)
        return None
    return m.group(2).replace(" ", "")


def names(path):
    """The names a source declares at namespace scope, and its namespace-scope using-directives."""
    text = strip(open(path, encoding="utf-8").read())
    found, usings, stack, head = set(), set(), [], ""
    for token in re.finditer(r"[{};]|[^{};]+", text):
        t = token.group(0)
        at_namespace_scope = all(kind == "namespace" for kind in stack)
        if t == "{":
            is_namespace = re.search(r"(^|[\s;}])(inline\s+)?namespace(\s+[\w:]+)?\s*$", head)
            if at_namespace_scope and not is_namespace:
                name = declared(head)
                if name:
                    found.add(name)
            stack.append("namespace" if is_namespace else "other")
            head = ""
        elif t == "}":
            if stack:
                stack.pop()
            head = ""
        elif t == ";":
            if at_namespace_scope:
                m = re.match(r"\s*using\s+namespace\s+([\w:]+)", head)
                if m:
                    usings.add(m.group(1))
                elif not re.match(r"\s*using\s+[\w:]+::(\w+)\s*$", head):
                    name = declared(head)
                    if name:
                        found.add(name)
                else:
                    found.add(re.match(r"\s*using\s+[\w:]+::(\w+)", head).group(1))
            head = ""
        else:
            head += t
    return found, frozenset(usings)


def main():
    size = int(sys.argv[1])
    groups = []  # [names, usings, count]
    for source in sys.argv[2:]:
        if not os.path.isfile(source):  # generated at build time: compiled alone
            continue
        found, usings = names(source)
        for number, group in enumerate(groups):
            if group[2] < size and group[1] == usings and not (group[0] & found):
                group[0] |= found
                group[2] += 1
                break
        else:
            number = len(groups)
            groups.append([set(found), usings, 1])
        print(f"{source}\t{number}")


if __name__ == "__main__":
    main()
