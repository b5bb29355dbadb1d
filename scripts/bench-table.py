#!/usr/bin/env python3
"""Turns the JSON of Google Benchmark runs into the ratio table of docs/PERFORMANCE.md.

Every figure is the median of all repetitions of one benchmark over all the runs given; a ratio
sets two such figures of the same run side by side. A benchmark that no binary provides is
"not measured", never guessed. Used by scripts/bench.sh.
"""

import argparse
import datetime
import json
import os
import platform
import statistics
import subprocess
import sys

BEGIN = "<!-- scripts/bench.sh writes this section: begin -->"
END = "<!-- scripts/bench.sh writes this section: end -->"

# What, the benchmark measured, its baseline, the kind of goal and its limit, and whether the
# goal includes no allocation. Kinds: "plus" (at most the baseline + limit ns), "times" (at
# most limit x the baseline), "faster" (the baseline at least limit x the figure), "at_most"
# (at most limit ns, the baseline shown for scale), "info" (no goal).
ROWS = [
    ("`Fire` by identifier, 1 subscriber", "BM_FireById/1", "BM_FunctionLoop/1", "plus", 2, True),
    ("`Fire` by identifier, 8 subscribers", "BM_FireById/8", "BM_FunctionLoop/8", "times", 1.2, True),
    ("`Fire` by identifier, 32 subscribers", "BM_FireById/32", "BM_FunctionLoop/32", "times", 1.2,
     True),
    ("`Fire` by event name, 1 subscriber", "BM_FireByName/1", "BM_FireById/1", "times", 1.1, True),
    ("`Fire` by event name, 8 subscribers", "BM_FireByName/8", "BM_FireById/8", "times", 1.1, True),
    ("`Fire` by event name, 32 subscribers", "BM_FireByName/32", "BM_FireById/32", "times", 1.1,
     True),
    ("decode + dispatch to one subscriber, 6-byte update", "BM_DecodeDispatchUpdate",
     "BM_DecodeUpdate", "plus", 5, True),
    ("text by key (`GetText`)", "BM_GetText", "BM_GetTextUnorderedMap", "at_most", 15, False),
    ("rank tier by trophies", "BM_GetRankLv", "BM_GetRankLvSortedVector", "at_most", 3, False),
    ("strengthen row", "BM_GetSkinStrengthData", "BM_GetSkinStrengthDataUnorderedMap", "at_most",
     5, False),
    ("a whole `Runtime` made and destroyed", "BM_RuntimeStartUp", "BM_TablesStartUp", "at_most",
     100_000, False),
    ("reused decode, avatar", "avatar/decode_reused", "avatar/memcpy", "times", 2, True),
    ("reused decode, rank page", "ranklist/decode_reused", "ranklist/memcpy", "times", 4, True),
    ("reused decode, relation page", "relation/decode_reused", "relation/memcpy", "times", 4, True),
    ("text lengths alone, rank page (the floor of any decoder, for scale)",
     "ranklist/walk_lengths", "ranklist/memcpy", "info", None, False),
    ("text lengths alone, relation page (for scale)", "relation/walk_lengths", "relation/memcpy",
     "info", None, False),
    ("zpp_bits reused decode, avatar (for scale)", "avatar/zpp_bits_reused", "avatar/memcpy",
     "info", None, False),
    ("codec vs protobuf, avatar", "avatar/decode_reused", "avatar/protobuf_reused", "faster", 12,
     False),
    ("encode vs decode, avatar", "avatar/encode_reused", "avatar/decode_reused", "times", 1.0, True),
    ("decode + dispatch, avatar (for scale)", "avatar/decode_dispatch", "avatar/decode_reused",
     "info", None, True),
    ("list refresh, 200 rows of new data", "BM_Refresh200NewData", None, "at_most", 10_000, True),
    ("list refresh with two sprites a row", "BM_Refresh200SpriteRows", "BM_Refresh200NewData",
     "times", 2, True),
]

# Why a benchmark may be missing, when that is known.
MISSING = {
    "avatar/zpp_bits_reused": "zpp_bits is not Debian-packaged",
}

UNIT_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def load(paths):
    times, allocs = {}, {}
    for path in paths:
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
        for run in doc.get("benchmarks", []):
            if run.get("run_type") != "iteration" or run.get("error_occurred"):
                continue
            name = run["run_name"]
            times.setdefault(name, []).append(run["real_time"] * UNIT_NS[run["time_unit"]])
            if "allocs" in run:
                allocs.setdefault(name, []).append(run["allocs"])
    return ({n: statistics.median(v) for n, v in times.items()},
            {n: statistics.median(v) for n, v in allocs.items()})


def show(ns):
    if ns >= 1e6:
        return f"{ns / 1e6:.2f} ms"
    if ns >= 1e4:
        return f"{ns / 1e3:.0f} µs"
    if ns >= 1e3:
        return f"{ns / 1e3:.2f} µs"
    return f"{ns:.1f} ns"


def goal_text(kind, limit, zero_allocs):
    text = {
        "plus": f"≤ baseline + {limit} ns",
        "times": f"≤ {limit}× baseline",
        "faster": f"≥ {limit}× faster than baseline",
        "at_most": f"≤ {show(limit) if limit else ''}",
        "info": "—",
    }[kind]
    if zero_allocs:
        text += ", 0 allocations" if kind != "info" else ""
    return text


def row(times, allocs, what, name, base, kind, limit, zero_allocs):
    goal = goal_text(kind, limit, zero_allocs)
    missing = [n for n in (name, base) if n is not None and n not in times]
    if name not in times:
        why = MISSING.get(name, f"`{name}` not built yet")
        return [what, "not measured", show(times[base]) if base in times else "—", "—", goal,
                f"not measured ({why})"]
    figure = times[name]
    count = allocs.get(name)
    figure_text = show(figure) + (f", {count:.1f} allocs".replace(".0 ", " ")
                                  if count is not None else "")
    if base is not None and base not in times:
        why = MISSING.get(base, f"`{base}` not built yet")
        base_text, ratio_text, base_ns = f"not measured ({why})", "—", None
    elif base is not None:
        base_ns = times[base]
        base_text = show(base_ns)
        if kind == "faster":
            ratio_text = f"{base_ns / figure:.2f}× faster"
        elif kind == "plus":
            ratio_text = f"{figure - base_ns:+.1f} ns"
        else:
            ratio_text = f"{figure / base_ns:.2f}×"
    else:
        base_text, ratio_text, base_ns = "—", "—", None

    if kind == "info":
        result = "—"
    else:
        met = None
        if kind == "at_most":
            met = figure <= limit
        elif base_ns is not None:
            met = {"plus": figure <= base_ns + limit, "times": figure <= limit * base_ns,
                   "faster": base_ns >= limit * figure}[kind]
        if met is not None and zero_allocs:
            if count is None:
                met = None if met else False
            else:
                met = met and count == 0
        result = "met" if met else ("missed" if met is False else "not measured")
    return [what, figure_text, base_text, ratio_text, goal, result]


def section(times, allocs, runs, load_avg):
    try:
        commit = subprocess.run(["git", "describe", "--always", "--dirty"], capture_output=True,
                                text=True, check=False).stdout.strip()
    except OSError:
        commit = "?"
    cpu = "?"
    try:
        with open("/proc/cpuinfo", encoding="utf-8") as f:
            for line in f:
                if line.startswith("model name"):
                    cpu = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    cores = ",".join(str(c) for c in sorted(os.sched_getaffinity(0)))
    when = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    lines = [
        BEGIN,
        "",
        f"Generated by `scripts/bench.sh` at {when}, commit {commit}: {runs} repetitions, "
        f"medians; cores {cores} of a {cpu} ({platform.machine()}); load average "
        f"{load_avg} (before / after).",
        "",
        "| What | Figure | Baseline, same run | Ratio | Goal | Result |",
        "|---|---|---|---|---|---|",
    ]
    for entry in ROWS:
        lines.append("| " + " | ".join(row(times, allocs, *entry)) + " |")
    lines += ["", END]
    return "\n".join(lines) + "\n"


def write(path, text):
    with open(path, encoding="utf-8") as f:
        doc = f.read()
    if BEGIN in doc and END in doc:
        head, rest = doc.split(BEGIN, 1)
        tail = rest.split(END, 1)[1]
        doc = head + text.rstrip("\n") + tail
    else:
        doc = doc.rstrip("\n") + "\n\n## Ratio table\n\n" + text
    with open(path, "w", encoding="utf-8") as f:
        f.write(doc)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("json", nargs="+")
    parser.add_argument("--runs", default="?")
    parser.add_argument("--load", default="?")
    parser.add_argument("--write", metavar="DOC")
    args = parser.parse_args()
    times, allocs = load(args.json)
    if not times:
        sys.exit("bench-table.py: no benchmark results")
    text = section(times, allocs, args.runs, args.load)
    print(text, end="")
    if args.write:
        write(args.write, text)


if __name__ == "__main__":
    main()
