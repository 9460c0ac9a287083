"""The register's cost per operation against its size (bench/register_bench, built with the
benchmarks): issuing a document and the lookups the books need (a number, a series' last, a
client's documents), on a register of ten documents and on one of 10,000, timed alternately in
one run. The goal is on the processor time of each operation (user and system: what the
register does), the large register within 1.1 times the small one; the wall time, which adds
the disk's waits for the syncs of an issue, is shown beside it. The whole `facturx` issue of the
saved invoice is timed the same way, on the test folder with ten and with 10,000 documents of
another series in its register. The listing of every document
in date order and the rebuild of the index from the summaries grow with the register by
nature: their times are shown without a goal."""

import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from facturx_bench import FOLDER
from pdf_bench import met

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "e2e"))
from facturx_folder import change_lines  # noqa: E402

DOCUMENTS = 10000
MOST_RATIO = 1.1
LABELS = {
    "facturx": "issue with the whole facturx process",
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


def measure_all(build, bench_build):
    result = measure(bench_build)
    try:
        result["operations"]["facturx"] = measure_whole(build)
    except (subprocess.CalledProcessError, OSError) as error:
        result["notes"].append("the whole issue's measurement stopped: %s" % error)
    return result


SUMMARY = ("billing fiche 1\nnumero=B-%06d\ntype=380\ndate=20260101\ndevise=EUR\n"
           "client=Client %d\nacheteur=Client\nsiren_acheteur=\ntva_acheteur=\nparticulier=non\n"
           "total_ht=1.00\ntotal_tva=0.20\ntotal_ttc=1.20\ndeja_paye=0.00\narrondi=0.00\n"
           "a_payer=1.20\nventilation=S 20 biens 1.00 0.20\ndevis=\ntva_debits=non\nfin\n")


def _folder(work, name, size):
    """The Factur-X test folder with `size` documents of another series in its register, its
    index built by a first issue (not counted)."""
    folder = work / name
    shutil.copytree(FOLDER, folder)
    register = folder / "factures"
    register.mkdir(mode=0o700, exist_ok=True)
    for n in range(1, size + 1):
        base = register / ("B-%06d" % n)
        (register / (base.name + ".xml")).write_text("<facture/>")
        (register / (base.name + ".pdf")).write_text("%PDF-1.7")
        (register / (base.name + ".fiche")).write_text(SUMMARY % (n, n % 1000))
    return folder


def measure_whole(build, runs=15):
    """The whole `facturx` issue of the saved invoice, under the next number each time, on a
    register of ten documents and on one of 10,000, in turn: wall and processor time (ms)."""
    facturx = str(Path(build).resolve() / "facturx")
    work = Path(tempfile.mkdtemp(prefix="register-bench-"))
    try:
        folders = [_folder(work, "small", 10), _folder(work, "large", DOCUMENTS)]
        for folder in folders:
            subprocess.run([facturx], cwd=folder, check=True, capture_output=True)
        number = (folders[0] / "fac1.dat").read_bytes().decode("cp437").split("\r\n")[7]
        prefix = number.rstrip("0123456789")
        digits = number[len(prefix):]
        wall, cpu = ([], []), ([], [])
        for k in range(1, runs + 1):
            following = prefix + str(int(digits) + k).zfill(len(digits))
            for which in ((0, 1) if k % 2 else (1, 0)):
                change_lines(folders[which], "fac1.dat", {8: following})
                before = resource.getrusage(resource.RUSAGE_CHILDREN)
                start = time.monotonic()
                subprocess.run([facturx], cwd=folders[which], check=True, capture_output=True)
                wall[which].append((time.monotonic() - start) * 1000)
                after = resource.getrusage(resource.RUSAGE_CHILDREN)
                cpu[which].append((after.ru_utime - before.ru_utime +
                                   after.ru_stime - before.ru_stime) * 1000)
        return [statistics.median(wall[0]), statistics.median(wall[1]),
                statistics.median(cpu[0]), statistics.median(cpu[1])]
    finally:
        shutil.rmtree(work, ignore_errors=True)


def rows(result, fmt):
    """(measure, ours, -, ratio, goal, met) rows: the figure on ten documents / on 10,000."""
    out = []
    operations = result["operations"]
    for name, label in LABELS.items():
        if name not in operations:
            continue
        wall_small, wall_large, cpu_small, cpu_large = operations[name]
        ratio = cpu_large / cpu_small if cpu_small else None
        unit = "ms" if name == "facturx" else "µs"
        out.append(("%s processor, register %s, 10 then %d documents" % (unit, label, DOCUMENTS),
                    "%s / %s" % (fmt(cpu_small, 0), fmt(cpu_large, 0)), "-", fmt(ratio, 2),
                    "<= %.1f x" % MOST_RATIO, met(ratio is not None and ratio <= MOST_RATIO, ratio)))
        out.append(("%s wall, register %s, 10 then %d documents" % (unit, label, DOCUMENTS),
                    "%s / %s" % (fmt(wall_small, 0), fmt(wall_large, 0)), "-",
                    fmt(wall_large / wall_small if wall_small else None, 2), "-", "-"))
    for name, label in (("in_date_order", "every document in date order"),
                        ("rebuild", "index rebuilt from the summaries")):
        if name in operations:
            out.append(("ms wall, register %s, %d documents" % (label, DOCUMENTS),
                        fmt(operations[name][1] / 1000, 1), "-", "-", "-", "-"))
    return out


if __name__ == "__main__":
    measured = measure_all(sys.argv[1] if len(sys.argv) > 1 else "build",
                           sys.argv[2] if len(sys.argv) > 2 else "build-bench")
    for row in rows(measured, lambda v, d=1: "-" if v is None else "%.*f" % (d, v)):
        print(" | ".join(map(str, row)))
    for note in measured["notes"]:
        print("NOTE: " + note)
