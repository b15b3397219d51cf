#!/usr/bin/env python3
"""Finds circles of calls among the window program's workspace files and among its shell files.

From the object files of a build, each source file's defined functions and the symbols it uses
(nm) give an edge "A calls B" when A uses a function B defines. A circle of such edges within
one floor is a knot: neither file can be read, changed or tested without the other. Calls
through a virtual function or a signal leave no symbol reference to the callee, so a child that
reports to its owner that way makes no edge back; that is the way out of a circle.

A class split over several files counts as one file: frmGrammar_editing.cpp goes with
frmGrammar.cpp when frmGrammar.h exists. The meta-object code of moc counts as its class's
file; what it calls is the signal and slot machinery and makes no edge.

    python3 scripts/call_circles.py [build folder]

Prints each circle with the calls that make it; exit code 1 when there is one.
"""
import collections
import pathlib
import subprocess
import sys

FLOORS = {"workspace": "interface/workspace", "shell": "interface/shell"}


def nm(obj, *flags):
    out = subprocess.run(["nm", "-C", *flags, str(obj)], check=True, capture_output=True, text=True).stdout
    for line in out.splitlines():
        parts = line.split(None, 2) if not line.startswith(" ") else ["", *line.split(None, 1)]
        if len(parts) == 3:
            yield parts[1], parts[2]


def defined_functions(obj):
    # Strong definitions of code only: inline and template code is defined weakly in every file
    # that uses it and belongs to none.
    return {name for kind, name in nm(obj, "--defined-only") if kind == "T"}


def used_symbols(obj):
    return {name for kind, name in nm(obj, "--undefined-only") if kind == "U"}


def unit_of(source, source_dir):
    stem = source.stem
    # frmGrammar_editing.cpp -> frmGrammar when frmGrammar.h is there.
    for cut in range(len(stem) - 1, 0, -1):
        if stem[cut] == "_" and (source_dir / (stem[:cut] + ".h")).exists():
            return stem[:cut]
    return stem


def class_of(symbol):
    head = symbol.split("(", 1)[0]
    return head.split("::", 1)[0] if "::" in head else None


def floor_graph(build, floor, source_rel, source_root):
    source_dir = source_root / source_rel
    objects = build / source_rel / "CMakeFiles" / f"{floor}.dir"
    defined, uses, mocs = {}, collections.defaultdict(set), []
    for obj in sorted(objects.rglob("*.o")):
        if "_autogen" in obj.parts[-2] or obj.name.startswith("mocs_compilation"):
            mocs.append(obj)
            continue
        source = source_dir / obj.name[: -len(".o")]
        # An object left over from a source file since removed is no longer part of the floor.
        if not source.exists():
            continue
        unit = unit_of(source, source_dir)
        for name in defined_functions(obj):
            defined[name] = unit
        uses[unit] |= used_symbols(obj)
    # A class's home is the file that defines most of its members.
    counts = collections.defaultdict(collections.Counter)
    for name, unit in defined.items():
        if cls := class_of(name):
            counts[cls][unit] += 1
    for obj in mocs:
        for name in defined_functions(obj):
            cls = class_of(name)
            if cls in counts:
                defined[name] = counts[cls].most_common(1)[0][0]
    edges = collections.defaultdict(lambda: collections.defaultdict(set))
    for unit, names in uses.items():
        for name in names:
            callee = defined.get(name)
            if callee and callee != unit:
                edges[unit][callee].add(name)
    return edges


def circles(edges):
    """Strongly connected components of more than one file (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    nodes = set(edges) | {b for a in edges for b in edges[a]}

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in edges.get(v, {}):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    sys.setrecursionlimit(10000)
    for v in sorted(nodes):
        if v not in index:
            visit(v)
    return found


def main():
    build = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build").resolve()
    source_root = pathlib.Path(__file__).resolve().parent.parent
    knots = 0
    for floor, rel in FLOORS.items():
        if not (build / rel / "CMakeFiles" / f"{floor}.dir").is_dir():
            print(f"{floor}: no object files under {build / rel}")
            return 2
        edges = floor_graph(build, floor, rel, source_root)
        found = circles(edges)
        if not found:
            print(f"{floor}: no circle of calls")
        for component in found:
            knots += 1
            print(f"{floor}: circle among {', '.join(component)}")
            members = set(component)
            for a in component:
                for b in sorted(set(edges.get(a, {})) & members):
                    names = sorted(edges[a][b])
                    more = f" and {len(names) - 3} more" if len(names) > 3 else ""
                    print(f"  {a} -> {b}: {'; '.join(names[:3])}{more}")
    return 1 if knots else 0


if __name__ == "__main__":
    sys.exit(main())
