"""The register's cost per operation against its size (bench/register_bench, built with the
benchmarks): issuing a document and the lookups the books need (a number, a series' last, a
client's documents), on a register of ten documents and on one of 10,000, timed alternately in
one run. The goal is on the processor time of each operation (user and system: what the
register does), the large register within 1.1 times the small one; the wall time, which adds
the disk's waits for the syncs of an issue, is shown beside it. The listing of every document
in date order and the rebuild of the index from the summaries grow with the register by
nature: their times are shown without a goal."""

import subprocess
from pathlib import Path

from pdf_bench import met

DOCUMENTS = 10000
MOST_RATIO = 1.1
LABELS = {
    "issue": "issue (XML, PDF, summary)",
    "number": "lookup of a number",
    "series_last": "last of a series",
    "client": "a client's 10 documents",
}


def measure(bench_build, runs=101):
    result = {"operations": {}, "notes": []}
    program = Path(bench_build).resolve() / "bench" / "register_bench"
    if not program.exists():
        result["notes"].append("%s is not built (make bench builds it)" % program)
        return result
    done = subprocess.run([str(program), str(DOCUMENTS), str(runs)], capture_output=True,
                          text=True, timeout=1800)
    if done.returncode != 0:
        result["notes"].append("the register's measurement failed: " + done.stderr.strip())
        return result
    for line in done.stdout.splitlines():
        name, *figures = line.split()
        result["operations"][name] = [None if f == "-" else float(f) for f in figures]
    return result


def rows(result, fmt):
    """(measure, ours, -, ratio, goal, met) rows: µs on ten documents / on 10,000."""
    out = []
    operations = result["operations"]
    for name, label in LABELS.items():
        if name not in operations:
            continue
        wall_small, wall_large, cpu_small, cpu_large = operations[name]
        ratio = cpu_large / cpu_small if cpu_small else None
        out.append(("µs processor, register %s, 10 then %d documents" % (label, DOCUMENTS),
                    "%s / %s" % (fmt(cpu_small, 0), fmt(cpu_large, 0)), "-", fmt(ratio, 2),
                    "<= %.1f x" % MOST_RATIO, met(ratio is not None and ratio <= MOST_RATIO, ratio)))
        out.append(("µs wall, register %s, 10 then %d documents" % (label, DOCUMENTS),
                    "%s / %s" % (fmt(wall_small, 0), fmt(wall_large, 0)), "-",
                    fmt(wall_large / wall_small if wall_small else None, 2), "-", "-"))
    for name, label in (("in_date_order", "every document in date order"),
                        ("rebuild", "index rebuilt from the summaries")):
        if name in operations:
            out.append(("ms wall, register %s, %d documents" % (label, DOCUMENTS),
                        fmt(operations[name][1] / 1000, 1), "-", "-", "-", "-"))
    return out


if __name__ == "__main__":
    import sys
    measured = measure(sys.argv[1] if len(sys.argv) > 1 else "build-bench")
    for row in rows(measured, lambda v, d=1: "-" if v is None else "%.*f" % (d, v)):
        print(" | ".join(map(str, row)))
    for note in measured["notes"]:
        print("NOTE: " + note)
