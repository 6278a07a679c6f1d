#!/usr/bin/env python3
"""Turns bench/run's measurements into docs/benchmarks.md and docs/throughput.svg."""
import json
import os
import platform
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import readme as readme_parts  # noqa: E402  (bench/readme.py, beside this script)

# report.py WORK DOCS [--no-readme]: --no-readme for a quick run, whose figures are not the
# README's (they are of 10^7 points).
work, docs = sys.argv[1], sys.argv[2]
write_readme = "--no-readme" not in sys.argv[3:]
programs = ["crosscount", "sidecount", "detcount"]
peers = ["from_chars_count", "scanf_count", "cin_count"]
FULL = 2147483647


# The paths this processor runs natively, from the plain one to the fastest (which the shipped
# programs take), and those it does not, each "PATH: REASON"; bench/run asked tools/runnable-paths.
paths = open(f"{work}/paths.txt").read().split()
untested = [tuple(line.rstrip("\n").split(": ", 1)) for line in open(f"{work}/not-timed.txt")]
fastest = paths[-1]
path_names = {p: p for p in paths}
path_names[fastest] = f"{fastest} (the shipped programs take it here)"


def label(rng):
    return "full 32-bit" if rng == FULL else f"±{rng:,}"


def machine():
    model = "unknown processor"
    for line in open("/proc/cpuinfo"):
        if line.startswith("model name"):
            model = line.split(":", 1)[1].strip()
            break
    cxx = subprocess.run(["c++", "--version"], capture_output=True, text=True).stdout.splitlines()[0]
    ruled_out = "".join(f"; the {p} path is not timed: {why}" for p, why in untested)
    return (f"{model}, {os.cpu_count()} logical processors, Linux {platform.release()}, {cxx}; "
            f"the shipped programs take the {fastest} path here{ruled_out}")


# One file per round of a case (<LAYOUT>-n<N>-r<RANGE>-<SOURCE>.<ROUND>.json), in which every
# command ran once: each command's time is the median of its rounds, and a ratio of two commands
# the median of their rounds' ratios (paired, so that a drift of the machine's speed between
# rounds cancels).
rounds = {}
for name in sorted(os.listdir(f"{work}/json")):
    stem = name.split(".")[0]
    for r in json.load(open(f"{work}/json/{name}"))["results"]:
        rounds.setdefault(stem, {}).setdefault(r["command"], []).extend(r["times"])
cases = []
for stem, times in rounds.items():
    layout, n_part, range_part, source = stem.split("-")
    size = os.path.getsize(f"{work}/data/{layout}-{n_part}-{range_part}.txt")
    medians = {c: statistics.median(t) for c, t in times.items()}
    cases.append({"layout": layout, "n": int(n_part[1:]), "range": int(range_part[1:]),
                  "source": source, "size": size, "t": medians, "rounds": times})
cases.sort(key=lambda c: (c["layout"] != "dense", c["n"], c["range"], c["source"]))
commands = list(cases[0]["t"])
variants = [v for v in paths if any(c.endswith("." + v) for c in commands)]


def paired(c, a, b):
    """Command a's time over command b's in case c: the median of their rounds' ratios."""
    return statistics.median(x / y for x, y in zip(c["rounds"][a], c["rounds"][b]))


def case(layout, n, rng, source):
    return next((c for c in cases if (c["layout"], c["n"], c["range"], c["source"]) ==
                 (layout, n, rng, source)), None)


def shown(command):
    program, _, variant = command.partition(".")
    return f"{program}, {path_names[variant]}" if variant else command


memory, tables = {}, {}
for line in open(f"{work}/memory.txt"):
    command, n, kb, table_kb = line.split()
    memory[(command, int(n))] = int(kb)
    tables[command] = int(table_kb)

largest = max(c["n"] for c in cases if c["layout"] == "dense")
out = ["# Benchmarks\n",
       "Made by `bench/run`: the commands of a case take turns round by round, each pinned to one "
       "processor, and a ratio is the median of the rounds' ratios (a time, the median of its "
       f"rounds'); peak memory from GNU time. Machine: {machine()}.\n",
       "Each case is one generated input (`pointgen N --range R --seed 7`, and for the "
       "whitespace-heavy cases `--layout padded` or `--layout blanks`), read from a file "
       "(`PROGRAM < FILE`) or from a pipe (`cat FILE | PROGRAM`). `wc -l` on the same input is the "
       "floor: the cost of looking at every byte once. The peers (`bench/peers/`) are the programs "
       "a user would write: `std::from_chars` on a 1 MiB `read()` buffer with exact 128-bit tests "
       "(what a careful engineer writes in an hour), `scanf(\"%d\")`, and `std::cin >>`.\n",
       "Every program is timed on each path this processor runs, from its variant fixed to that "
       "path (`crosscount-avx2`, ...): "
       + ", ".join(f"**{path_names[v]}**" for v in variants)
       + ". The portable path is what every processor without AVX2 runs (ARM, s390x, RISC-V, old "
         "x86); the plain path is the byte-at-a-time reader and point-by-point test that the "
         "fast paths hand everything unusual to.\n"]

out.append("## Headline\n")
out.append(f"At {largest:,} points from a file, medians side by side in one run; speed-ups are "
           "the peer's time over the program's:\n")
out.append("| coordinates | program | path | time (ms) | × `wc -l` | over from_chars | over scanf "
           "| over std::cin |")
out.append("|---|---|---|---:|---:|---:|---:|---:|")
for rng in (10000, FULL):
    c = case("dense", largest, rng, "file")
    for p in programs:
        for v in variants:
            t, cmd = c["t"][f"{p}.{v}"], f"{p}.{v}"
            out.append(f"| {label(rng)} | {p} | {path_names[v]} | {t * 1e3:.1f} | "
                       f"{paired(c, cmd, 'wc'):.2f} | {paired(c, 'from_chars_count', cmd):.2f} | "
                       f"{paired(c, 'scanf_count', cmd):.1f} | {paired(c, 'cin_count', cmd):.1f} |")
out.append("")

# The targets the programs are held to, each with the figure from this run.
checks = []
for rng in (10000, FULL):
    for source in ("file", "pipe"):
        c = case("dense", largest, rng, source)
        for p in programs:
            cmd = f"{p}.{fastest}"
            ratio = paired(c, cmd, "wc")
            if source == "file":
                checks.append((f"{p}, {fastest} path, {label(rng)}, from a file: at most 3 × `wc -l`",
                               f"{ratio:.2f} ×", ratio <= 3))
                speedup = paired(c, "cin_count", cmd)
                if rng == FULL:
                    checks.append((f"{p}, {fastest} path, {label(rng)}, from a file: at least 15 × faster than "
                                   "std::cin", f"{speedup:.1f} ×", speedup >= 15))
                portable = paired(c, "from_chars_count", f"{p}.portable")
                checks.append((f"{p}, portable path, {label(rng)}, from a file: at least 1.5 × "
                               "the from_chars peer's speed", f"{portable:.2f} ×", portable >= 1.5))
            elif rng == FULL:
                checks.append((f"{p}, {fastest} path, {label(rng)}, from a pipe: at most 1.5 × "
                               "`cat FILE \\| wc -l`", f"{ratio:.2f} ×", ratio <= 1.5))
# The choice takes the last path of the table that the processor runs: that order must put the
# fastest last. A shipped path that another path beats by more than noise (2%) is named.
for rng in (10000, FULL):
    c = case("dense", largest, rng, "file")
    for p in programs:
        best = min(variants, key=lambda v: c["t"][f"{p}.{v}"])
        ratio = paired(c, f"{p}.{fastest}", f"{p}.{best}")
        checks.append((f"{p}, {label(rng)}, from a file: the shipped path ({fastest}) is the fastest "
                       "measured", f"the {best} path, {ratio:.2f} × faster" if best != fastest
                       else "it is", best == fastest or ratio <= 1.02))
dense = case("dense", largest, FULL, "file")
for layout in ("padded", "blanks"):
    c = next((c for c in cases if c["layout"] == layout), None)
    if c is None:
        continue
    for p in programs:
        for v in variants:
            heavy = c["size"] / c["t"][f"{p}.{v}"] / 1e6
            dense_speed = dense["size"] / dense["t"][f"{p}.{v}"] / 1e6
            checks.append((f"{p}, {path_names[v]}: {layout} input at no fewer MB/s than dense "
                           "full-range input", f"{heavy:.0f} against {dense_speed:.0f} MB/s",
                           heavy >= dense_speed))
smallest = min(n for _, n in memory)
for p in programs:
    for v in variants:
        low, high = memory[(f"{p}.{v}", smallest)], memory[(f"{p}.{v}", largest)]
        # Read-only tables are paged in as the input reaches them: a larger input may touch more
        # of them, never more than they hold.
        table_kb = tables[f"{p}.{v}"]
        checks.append((f"{p}, {path_names[v]}: peak memory the same (within 10%) at "
                       f"{smallest:,} and {largest:,} points, beyond the read-only tables "
                       "that the input pages in, and under 4 MiB",
                       f"{low} and {high} KiB (tables {table_kb} KiB)",
                       high - low <= 0.1 * low + table_kb and low - high <= 0.1 * high
                       and max(low, high) < 4096))
for target, figure, met in checks:
    if not met:
        print(f"missed: {target}: {figure}")
out.append("## Targets\n")
out.append(f"At {largest:,} points; a target missed says so.\n")
out.append("| target | this run | met |")
out.append("|---|---:|---|")
for target, figure, met in checks:
    out.append(f"| {target} | {figure} | {'yes' if met else '**no**'} |")
out.append("")

out.append("## Every case\n")
out.append("| input | N | coordinates | from | MB | command | median (ms) | MB/s | million points/s "
           "| × `wc -l` |")
out.append("|---|---:|---:|---|---:|---|---:|---:|---:|---:|")
for c in cases:
    for command in commands:
        t = c["t"][command]
        out.append(f"| {c['layout']} | {c['n']:,} | {label(c['range'])} | {c['source']} | "
                   f"{c['size'] / 1e6:.1f} | {shown(command)} | {t * 1e3:.2f} | "
                   f"{c['size'] / 1e6 / t:.0f} | {c['n'] / 1e6 / t:.2f} | "
                   f"{paired(c, command, 'wc'):.2f} |")
out.append("")

out.append("## Peak memory (KiB, full-range input from a file)\n")
sizes = sorted({n for _, n in memory})
out.append("| program | path | " + " | ".join(f"{n:,} points" for n in sizes) + " |")
out.append("|---|---|" + "---:|" * len(sizes))
for p in programs:
    for v in variants:
        out.append(f"| {p} | {path_names[v]} | " +
                   " | ".join(str(memory[(f'{p}.{v}', n)]) for n in sizes) + " |")
out.append("")
out.append("![Throughput against N](throughput.svg)\n")
open(f"{docs}/benchmarks.md", "w").write("\n".join(out))


def span(figures, digits):
    low, high = min(figures), max(figures)
    return f"{low:.{digits}f}" if f"{low:.{digits}f}" == f"{high:.{digits}f}" else \
        f"{low:.{digits}f} to {high:.{digits}f}"


# README.md's speed tables, from this run.
readme = [f"Measured by `bench/run` on {largest:,} points read from a file, as multiples of the "
          "time `wc -l` takes on the same file, each the median of paired rounds' ratios (see "
          "[docs/benchmarks.md](docs/benchmarks.md) for every case, the targets and a chart). "
          f"Machine: {machine()}.\n",
          "| coordinates | path | " + " | ".join(programs) + " |",
          "|---|---|" + "---:|" * len(programs)]
for rng in (FULL, 10000):
    c = case("dense", largest, rng, "file")
    for i, v in enumerate(reversed(variants)):
        where = f"{label(rng)} ({c['size'] / 1e6:.0f} MB)" if i == 0 else ""
        readme.append(f"| {where} | `{v}` | " +
                      " | ".join(f"{paired(c, f'{p}.{v}', 'wc'):.1f}" for p in programs) + " |")
readme += ["", "and the programs a user would write instead (`bench/peers/`), in the same run:\n",
           "| coordinates | `from_chars` program | `scanf` program | `std::cin` program |",
           "|---|---:|---:|---:|"]
for rng in (FULL, 10000):
    c = case("dense", largest, rng, "file")
    readme.append(f"| {label(rng)} | " + " | ".join(
        f"{paired(c, peer, 'wc'):.{1 if peer == 'from_chars_count' else 0}f}"
        for peer in ("from_chars_count", "scanf_count", "cin_count")) + " |")
sentences = []
for v in reversed(variants):
    full = [paired(case("dense", largest, FULL, "file"), "from_chars_count", f"{p}.{v}")
            for p in programs]
    small = [paired(case("dense", largest, 10000, "file"), "from_chars_count", f"{p}.{v}")
             for p in programs]
    sentences.append(f"the `{v}` path {span(full, 2)} times as fast as it on full-range "
                     f"coordinates and {span(small, 2)} times within ±10^4")
pipe = [paired(case("dense", largest, FULL, "pipe"), f"{p}.{fastest}", "wc") for p in programs]
readme += ["", "Against the `from_chars` program: " + "; ".join(sentences) + ". From a pipe "
           f"(`cat FILE | crosscount`) the `{fastest}` path takes {span(pipe, 1)} times as long as "
           "`cat FILE | wc -l`."]
if untested:
    readme.append("Not timed here: " + "; ".join(f"the {p} path ({why})" for p, why in untested) +
                  ".")
if write_readme:
    readme_parts.replace_part("bench/run", "\n".join(readme))

# Throughput against N, full-range input from a file.
plotted = [f"crosscount.{v}" for v in variants] + peers + ["wc"]
rows = [c for c in cases if c["layout"] == "dense" and c["range"] == FULL and c["source"] == "file"]
data = f"{work}/throughput.dat"
with open(data, "w") as f:
    for c in rows:
        f.write(f"{c['n']} " + " ".join(f"{c['size'] / 1e6 / c['t'][p]:.1f}" for p in plotted) + "\n")
plot = "\n".join([
    "set terminal svg size 760,440 dynamic font 'sans,12'",
    f"set output '{docs}/throughput.svg'",
    "set title 'Throughput, full-range coordinates, input from a file'",
    "set xlabel 'points (N)'", "set ylabel 'MB/s'", "set logscale xy", "set key outside right",
    "set grid", "set termoption noenhanced", "set format x '%.0e'",
    "plot " + ", ".join(f"'{data}' using 1:{i + 2} with linespoints title '{shown(p)}'"
                        for i, p in enumerate(plotted)),
])
subprocess.run(["gnuplot"], input=plot, text=True, check=True)
