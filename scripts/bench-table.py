#!/usr/bin/env python3
"""Turns the JSON of Google Benchmark runs into the ratio table and plot of docs/PERFORMANCE.md.

Every verdict is a ratio (or, for an additive goal, a difference) between a figure and a baseline
that the same binary measured in the same run: within each run file the figure and its baseline
are the medians of their repetitions, the ratio is taken there, and the table shows the median of
those per-run ratios over all runs (and the median figures for scale). A baseline is never orbit's
own code under test. A benchmark no binary provides is "not measured", never guessed. Used by
scripts/bench.sh.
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
PLOT = "images/bench-ratios.png"  # beside the document written

# What, the benchmark measured, its baseline (same binary, same run), the kind of goal and its
# limit, and whether the goal includes no allocation. Kinds: "times" (at most limit x the
# baseline), "plus" (at most the baseline + limit ns, the base measured beside it), "faster" (the
# baseline at least limit x the figure), "info" (for scale, no verdict).
ROWS = [
    ("`Fire` by identifier, 1 subscriber", "BM_FireById/1", "BM_FunctionLoop/1", "plus", 2, True),
    ("`Fire` by identifier, 8 subscribers", "BM_FireById/8", "BM_FunctionLoop/8", "times", 1.2, True),
    ("`Fire` by identifier, 32 subscribers", "BM_FireById/32", "BM_FunctionLoop/32", "times", 1.2,
     True),
    ("`Fire` by event name, 1 subscriber", "BM_FireByName/1", "BM_MapFunctionLoop/1", "plus", 2,
     True),
    ("`Fire` by event name, 8 subscribers", "BM_FireByName/8", "BM_MapFunctionLoop/8", "times", 1.2,
     True),
    ("`Fire` by event name, 32 subscribers", "BM_FireByName/32", "BM_MapFunctionLoop/32", "times",
     1.2, True),
    ("inbound 6-byte update: decode + dispatch to one subscriber", "BM_DecodeDispatchUpdate",
     "BM_DecodeUpdate", "plus", 5, True),
    ("text by key (`GetText`)", "BM_GetText", "BM_GetTextUnorderedMap", "times", 1.0, True),
    ("rank tier by trophies", "BM_GetRankLv", "BM_GetRankLvSortedVector", "times", 1.0, True),
    ("strengthen row", "BM_GetSkinStrengthData", "BM_GetSkinStrengthDataUnorderedMap", "times",
     1.0, True),
    ("blocked-name check, 72 words", "BM_BlockedName/72", "BM_BlockedNameUnorderedSet/72",
     "times", 1.2, True),
    ("blocked-name check, 5,000 words", "BM_BlockedName/5000", "BM_BlockedNameUnorderedSet/5000",
     "times", 1.2, True),
    ("reused decode, avatar", "avatar/decode_reused", "avatar/memcpy", "times", 2, True),
    ("reused decode, rank page", "ranklist/decode_reused", "ranklist/memcpy", "times", 4, True),
    ("reused decode, relation page", "relation/decode_reused", "relation/memcpy", "times", 4, True),
    ("text lengths alone, rank page (the floor of any decoder, for scale)",
     "ranklist/walk_lengths", "ranklist/memcpy", "info", None, False),
    ("text lengths alone, relation page (for scale)", "relation/walk_lengths", "relation/memcpy",
     "info", None, False),
    ("codec vs protobuf, avatar", "avatar/decode_reused", "avatar/protobuf_reused", "faster", 12,
     False),
    ("encode, avatar (for scale)", "avatar/encode_reused", "avatar/memcpy", "info", None, True),
    ("decode + dispatch, avatar (for scale)", "avatar/decode_dispatch", "avatar/decode_reused",
     "info", None, True),
    ("list refresh, 200 rows of new data", "BM_Refresh200NewData", "BM_PlainRefresh200", "times",
     3, True),
    ("list refresh with two sprites a row", "BM_Refresh200SpriteRows", "BM_PlainRefresh200",
     "times", 6, True),
    ("rank page (100 rows) answered to the closed ranking screen, kept for its next showing "
     "(for scale)", "BM_RankAnswerClosedScreen", "BM_RankPageDecode", "info", None, True),
    ("first open, skin shop", "BM_OpenShopFirst", "BM_Refresh200NewData", "times",
     3, False),
    ("reopen, skin shop", "BM_OpenShopAgain", "BM_Refresh200NewData", "times",
     1.2, False),
    ("first open, social hub", "BM_OpenSocialFirst", "BM_Refresh200NewData", "times", 3, False),
    ("reopen, social hub", "BM_OpenSocialAgain", "BM_Refresh200NewData", "times", 1.2, False),
    ("`orbit-lobby --offline --script quit`, start to exit", "BM_LobbyOfflineStart",
     "BM_EmptyMainStart", "times", 1.2, False),
    ("embedded-server start (for scale)", "BM_LobbyEmbeddedStart", "BM_LobbyOfflineStart", "info",
     None, False),
    ("a whole `Runtime` made and destroyed (for scale)", "BM_RuntimeStartUp", "BM_TablesStartUp",
     "info", None, False),
]

# Why a benchmark may be missing, when that is known.
MISSING = {
    "avatar/protobuf_reused": "protobuf is not installed",
}

UNIT_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def load(paths):
    """Per run file: the median time and allocations of each benchmark in it."""
    runs = []
    for path in paths:
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
        times, allocs = {}, {}
        for run in doc.get("benchmarks", []):
            if run.get("run_type") != "iteration" or run.get("error_occurred"):
                continue
            name = run["run_name"]
            for suffix in ("/manual_time", "/real_time"):
                name = name.removesuffix(suffix)
            times.setdefault(name, []).append(run["real_time"] * UNIT_NS[run["time_unit"]])
            if "allocs" in run:
                allocs.setdefault(name, []).append(run["allocs"])
        runs.append(({n: statistics.median(v) for n, v in times.items()},
                     {n: statistics.median(v) for n, v in allocs.items()}))
    return runs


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
        "info": "—",
    }[kind]
    if zero_allocs and kind != "info":
        text += ", 0 allocations"
    return text


def compare(kind, figure, base):
    """The per-run comparison: a difference for an additive goal, else a ratio."""
    if kind == "plus":
        return figure - base
    if kind == "faster":
        return base / figure
    return figure / base


def measure(runs, name, base, kind):
    """Median figure, baseline, comparison and allocations over the runs that have them."""
    figures = [t[name] for t, _ in runs if name in t]
    bases = [t[base] for t, _ in runs if base in t]
    pairs = [compare(kind, t[name], t[base]) for t, _ in runs if name in t and base in t]
    counts = [a[name] for _, a in runs if name in a]
    med = lambda v: statistics.median(v) if v else None  # noqa: E731
    return med(figures), med(bases), med(pairs), med(counts)


def verdict(kind, limit, value, count, zero_allocs):
    if kind == "info" or value is None:
        return None
    met = {"plus": value <= limit, "times": value <= limit, "faster": value >= limit}[kind]
    if zero_allocs:
        met = met and count is not None and count == 0
    return met


def row(runs, what, name, base, kind, limit, zero_allocs):
    goal = goal_text(kind, limit, zero_allocs)
    figure, base_ns, value, count = measure(runs, name, base, kind)
    if figure is None:
        why = MISSING.get(name, f"`{name}` not built")
        return [what, "not measured", show(base_ns) if base_ns else "—", "—", goal,
                f"not measured ({why})"], None
    figure_text = show(figure) + (f", {count:.1f} allocs".replace(".0 ", " ")
                                  if count is not None else "")
    if base_ns is None:
        why = MISSING.get(base, f"`{base}` not built")
        return [what, figure_text, f"not measured ({why})", "—", goal, "not measured"], None
    if kind == "plus":
        ratio_text = f"{value:+.1f} ns"
    elif kind == "faster":
        ratio_text = f"{value:.2f}× faster"
    else:
        ratio_text = f"{value:.2f}×"
    met = verdict(kind, limit, value, count, zero_allocs)
    result = "—" if met is None else ("met" if met else "missed")
    # The plot's share of the goal: 1 is the limit, below it is met.
    share = None
    if kind == "times":
        share = value / limit
    elif kind == "plus":
        share = figure / (base_ns + limit)
    elif kind == "faster":
        share = limit / value
    return [what, figure_text, show(base_ns), ratio_text, goal, result], (what, share, ratio_text,
                                                                           met)


def plot(points, path):
    import matplotlib  # Debian's python3-matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    points = [p for p in points if p is not None and p[1] is not None]
    fig, ax = plt.subplots(figsize=(9, 0.32 * len(points) + 1.2))
    labels = [p[0].replace("`", "") for p in points]
    shares = [p[1] for p in points]
    colours = ["#3a7d44" if p[3] else "#c0392b" for p in points]
    ys = list(range(len(points)))[::-1]
    ax.barh(ys, shares, color=colours)
    ax.axvline(1.0, color="black", linewidth=1)
    for y, p in zip(ys, points):
        ax.text(p[1] + 0.02, y, p[2], va="center", fontsize=7)
    ax.set_yticks(ys)
    ax.set_yticklabels(labels, fontsize=7)
    ax.set_xlabel("share of the goal (figure / what the goal allows; 1 = the goal, green = met)")
    ax.set_xlim(0, max(1.2, max(shares) * 1.15))
    fig.tight_layout()
    os.makedirs(os.path.dirname(path), exist_ok=True)
    fig.savefig(path, dpi=100, metadata={"Software": None})
    plt.close(fig)


def section(runs, entries, rounds, load_avg, plot_link):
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
    met = sum(1 for _, p in entries if p is not None and p[3] is True)
    missed = sum(1 for _, p in entries if p is not None and p[3] is False)
    lines = [
        BEGIN,
        "",
        f"Generated by `scripts/bench.sh` at {when}, commit {commit}: {rounds} repetitions; "
        f"each ratio taken inside one run of one binary, the median over the runs; cores {cores} "
        f"of a {cpu} ({platform.machine()}); load average {load_avg} (before / after). "
        f"{met} goals met, {missed} missed.",
        "",
        "| What | Figure | Baseline, same run | Ratio | Goal | Result |",
        "|---|---|---|---|---|---|",
    ]
    for cells, _ in entries:
        lines.append("| " + " | ".join(cells) + " |")
    if plot_link:
        lines += ["", f"![Each ratio against its goal]({plot_link})"]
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
    parser.add_argument("--verdicts", metavar="FILE",
                        help="also write one 'row<TAB>met|missed' line per goal (to compare runs)")
    args = parser.parse_args()
    runs = load(args.json)
    if not any(t for t, _ in runs):
        sys.exit("bench-table.py: no benchmark results")
    entries = [row(runs, *entry) for entry in ROWS]
    plot_link = None
    if args.write:
        plot_path = os.path.join(os.path.dirname(os.path.abspath(args.write)), PLOT)
        plot([p for _, p in entries], plot_path)
        plot_link = PLOT
    text = section(runs, entries, args.runs, args.load, plot_link)
    print(text, end="")
    if args.write:
        write(args.write, text)
    if args.verdicts:
        with open(args.verdicts, "w", encoding="utf-8") as f:
            for cells, _ in entries:
                f.write(f"{cells[0]}\t{cells[5]}\n")


if __name__ == "__main__":
    main()
