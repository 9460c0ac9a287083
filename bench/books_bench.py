"""The books of a large register with the whole facturx process: the accounting entries file
(--fec), the receipts book (--recettes) and the unpaid list (--impayes) of a working folder of
1,000 and of 10,000 issued documents with a payment each (some partial, some reversed). Time and
peak memory of each, and how they grow from 1,000 to 10,000: the goal is a cost linear in the
register's size (at most 12 times for 10 times the documents) and a bounded memory."""

import re
import shutil
import statistics
import subprocess
import tempfile
from pathlib import Path

from facturx_bench import FOLDER, _peak_kib, _run
from pdf_bench import met

SIZES = (1000, 10000)
MOST_GROWTH = 12.0  # 10 times the documents: at most 12 times the time
MOST_MIB = 32       # peak memory of any of them at 10,000 documents

OPERATIONS = (
    ("--fec", ["--fec", "2026"]),
    ("--recettes", ["--recettes", "--du", "01/01/2026", "--au", "31/12/2026"]),
    ("--impayes", ["--impayes", "--au", "31/12/2026"]),
)


def _register(facturx, folder, size):
    """`size` documents made from the folder's issued invoice (its XML and its summary),
    numbered and dated apart, and a payment file for each."""
    shutil.copytree(FOLDER, folder)
    with open(folder / "efacture.conf", "a", encoding="utf-8") as conf:
        conf.write("penalites_taux = 12\n")
    subprocess.run([str(facturx)], cwd=folder, check=True, capture_output=True)
    issued = next((folder / "factures").glob("*.xml"))
    template = issued.read_text(encoding="utf-8")
    summary = issued.with_suffix(".fiche").read_text(encoding="utf-8")
    number = re.search(r"<ram:ID>([^<]+)</ram:ID>", template).group(1)
    total = re.search(r"<ram:DuePayableAmount>([^<]+)<", template).group(1)
    for made in (folder / "factures").glob(issued.stem + ".*"):
        made.unlink()
    payments = folder / "encaissements"
    payments.mkdir(mode=0o700)
    sequence = 0
    for n in range(1, size + 1):
        month, day = 1 + n % 12, 1 + n % 28
        name = "B-%06d" % n
        xml = template.replace("<ram:ID>%s</ram:ID>" % number, "<ram:ID>%s</ram:ID>" % name, 1)
        xml = re.sub(r'(<ram:IssueDateTime><udt:DateTimeString format="102">)\d{8}',
                     r"\g<1>2026%02d%02d" % (month, day), xml, count=1)
        (folder / "factures" / (name + ".xml")).write_text(xml, encoding="utf-8")
        fiche = re.sub(r"(?m)^numero=.*$", "numero=" + name, summary)
        fiche = re.sub(r"(?m)^date=\d{8}$", "date=2026%02d%02d" % (month, day), fiche)
        (folder / "factures" / (name + ".fiche")).write_text(fiche, encoding="utf-8")
        paid = total if n % 3 else "%.2f" % (float(total) / 2)
        for kind in (["encaissement"] + (["annulation"] if n % 17 == 0 else [])):
            sequence += 1
            lines = ["type = " + kind, "facture = " + name]
            if kind == "annulation":
                lines.append("date_encaissement = %02d/%02d/2026" % (day, month))
            lines += ["date = %02d/%02d/2026" % (day, month), "montant = " + paid.replace(".", ","),
                      "mode = virement", "enregistre_le = %02d/%02d/2026" % (day, month)]
            (payments / ("%06d-%s.txt" % (sequence, name))).write_text("\n".join(lines) + "\n",
                                                                     encoding="utf-8")


def measure(build, runs=3):
    result = {"sizes": {}, "notes": []}
    facturx = Path(build).resolve() / "facturx"
    if not facturx.exists():
        result["notes"].append("%s is not built" % facturx)
        return result
    work = Path(tempfile.mkdtemp(prefix="books-bench-"))
    try:
        for size in SIZES:
            folder = work / str(size)
            _register(facturx, folder, size)
            # An issue (the saved invoice again) brings the register's index up to date, as
            # every issue of a working folder does.
            subprocess.run([str(facturx)], cwd=folder, check=True, capture_output=True)
            figures = {}
            for label, arguments in OPERATIONS:
                argv = [str(facturx), *arguments]
                seconds = statistics.median(_run(argv, folder) for _ in range(runs))
                peak = _peak_kib(argv, folder)
                figures[label] = (seconds * 1000, peak / 1024 if peak is not None else None)
            result["sizes"][size] = figures
    except (RuntimeError, subprocess.CalledProcessError, OSError) as error:
        result["notes"].append("the books' measurement stopped: %s" % error)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return result


def rows(result, fmt):
    """(measure, ours, -, growth, goal, met) rows."""
    sizes = result["sizes"]
    out = []
    if len(sizes) != len(SIZES):
        return out
    small, large = (sizes[s] for s in SIZES)
    for label, _ in OPERATIONS:
        (ms_small, _), (ms_large, mib_large) = small[label], large[label]
        growth = ms_large / ms_small if ms_small else None
        out.append(("ms facturx %s, %d then %d documents with payments" % (label, *SIZES),
                    "%s / %s" % (fmt(ms_small, 0), fmt(ms_large, 0)), "-", fmt(growth, 2),
                    "growth <= %.0f x (linear)" % MOST_GROWTH,
                    met(growth is not None and growth <= MOST_GROWTH, growth)))
        out.append(("MiB peak memory, facturx %s, %d documents" % (label, SIZES[-1]),
                    fmt(mib_large, 1), "-", "-", "< %d MiB" % MOST_MIB,
                    met(mib_large is not None and mib_large < MOST_MIB, mib_large)))
    return out


if __name__ == "__main__":
    import sys
    measured = measure(sys.argv[1] if len(sys.argv) > 1 else "build")
    for row in rows(measured, lambda v, d=1: "-" if v is None else "%.*f" % (d, v)):
        print(" | ".join(map(str, row)))
    for note in measured["notes"]:
        print("NOTE: " + note)
