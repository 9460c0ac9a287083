"""Received e-invoices read by the whole facturx process: every file of the corpus of
e-invoices that others made, one `facturx --lire` each, against issuing one invoice in the same
run; and the peak memory of reading, for the corpus's largest files and for a made-up invoice
near the size the reader accepts. Rows for run_bench.py's table."""

import os
import shutil
import statistics
import subprocess
import tempfile
import time
from pathlib import Path

from facturx_bench import FOLDER, _run
from pdf_bench import met

ROOT = Path(__file__).resolve().parents[1]
# Beside the repository, as the tests find it.
CORPORA = [ROOT.parent / "shared" / "einvoice" / "corpus",
           ROOT.parent.parent / "shared" / "einvoice" / "corpus"]
MOST_MIB = 160  # whatever the file, up to the largest the reader accepts

LINE = ("<ram:IncludedSupplyChainTradeLineItem><ram:AssociatedDocumentLineDocument><ram:LineID>%d"
        "</ram:LineID></ram:AssociatedDocumentLineDocument><ram:SpecifiedTradeProduct><ram:Name>"
        "Article de démonstration</ram:Name></ram:SpecifiedTradeProduct>"
        "<ram:SpecifiedLineTradeAgreement><ram:NetPriceProductTradePrice><ram:ChargeAmount>1.00"
        "</ram:ChargeAmount></ram:NetPriceProductTradePrice></ram:SpecifiedLineTradeAgreement>"
        "<ram:SpecifiedLineTradeDelivery><ram:BilledQuantity unitCode=\"C62\">1</ram:BilledQuantity>"
        "</ram:SpecifiedLineTradeDelivery><ram:SpecifiedLineTradeSettlement><ram:ApplicableTradeTax>"
        "<ram:TypeCode>VAT</ram:TypeCode><ram:CategoryCode>S</ram:CategoryCode>"
        "<ram:RateApplicablePercent>20</ram:RateApplicablePercent></ram:ApplicableTradeTax>"
        "<ram:SpecifiedTradeSettlementLineMonetarySummation><ram:LineTotalAmount>1.00"
        "</ram:LineTotalAmount></ram:SpecifiedTradeSettlementLineMonetarySummation>"
        "</ram:SpecifiedLineTradeSettlement></ram:IncludedSupplyChainTradeLineItem>\n")


def corpus_files():
    for corpus in CORPORA:
        if corpus.is_dir():
            return sorted(p for p in corpus.rglob("*")
                          if p.is_file() and p.suffix.lower() in (".xml", ".pdf"))
    return []


def big_invoice(path, megabytes):
    """A CII invoice of about `megabytes` MB: the supplier invoice of the tests with as many
    one-euro lines as it takes (its totals then wrong: the checks run over all of them)."""
    base = (ROOT / "tests" / "received" / "data" / "supplier_invoice.xml").read_text("utf-8")
    at = base.index("<ram:ApplicableHeaderTradeAgreement>")
    count = megabytes * 1000000 // len(LINE % 1)
    with open(path, "w", encoding="utf-8") as out:
        out.write(base[:at])
        for n in range(count):
            out.write(LINE % (n + 3))
        out.write(base[at:])


def _read_status(facturx, path, cwd):
    """Reads `path`: 0 or 1 (the checks' verdict) is a read; anything else a failure."""
    done = subprocess.run([str(facturx), "--lire", str(path)], cwd=cwd,
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if done.returncode not in (0, 1):
        raise RuntimeError("facturx --lire %s: %s" % (path.name, done.stderr.decode(errors="replace")))


def measure(build, runs):
    result = {"files": 0, "read_ms": None, "slowest_ms": None, "issue_ms": None,
              "corpus_mib": None, "big_mib": None, "big_mb": None, "notes": []}
    facturx = Path(build).resolve() / "facturx"
    files = corpus_files()
    if not facturx.exists():
        result["notes"].append("%s is not built" % facturx)
        return result
    if not files:
        result["notes"].append("no corpus of e-invoices beside the repository: the reading rows "
                               "are missing")
        return result
    work = Path(tempfile.mkdtemp(prefix="received-bench-"))
    try:
        per_file = []
        for path in files:
            times = []
            for _ in range(runs):
                start = time.perf_counter()
                _read_status(facturx, path, work)
                times.append(time.perf_counter() - start)
            per_file.append(statistics.median(times))
        result["files"] = len(files)
        result["read_ms"] = statistics.median(per_file) * 1000
        result["slowest_ms"] = max(per_file) * 1000
        folder = work / "folder"
        shutil.copytree(FOLDER, folder)
        issues = []
        for _ in range(runs):
            shutil.rmtree(folder / "factures", ignore_errors=True)
            issues.append(_run([str(facturx)], folder))
        result["issue_ms"] = statistics.median(issues) * 1000
        largest = sorted(files, key=lambda p: p.stat().st_size)[-3:]
        peaks = [_peak_or_none(facturx, p, work) for p in largest]
        result["corpus_mib"] = max(peaks) if None not in peaks else None
        big = work / "big.xml"
        big_invoice(big, 15)
        result["big_mb"] = big.stat().st_size / 1e6
        result["big_mib"] = _peak_or_none(facturx, big, work)
        if result["corpus_mib"] is None:
            result["notes"].append("GNU time is not installed (Debian package 'time'): no peak "
                                   "memory of reading")
        return result
    except (RuntimeError, OSError) as error:
        result["notes"].append("the reading measurement stopped: %s" % error)
        return result
    finally:
        shutil.rmtree(work, ignore_errors=True)


def _peak_or_none(facturx, path, cwd):
    """Peak MiB of reading `path` whatever its verdict (GNU time reports it either way)."""
    if not os.access("/usr/bin/time", os.X_OK):
        return None
    report = Path(cwd) / ".peak-kib"
    subprocess.run(["/usr/bin/time", "-f", "%M", "-o", str(report), str(facturx), "--lire",
                    str(path)], cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    kib = int(report.read_text().split()[-1])
    report.unlink()
    return kib / 1024


def rows(result, fmt):
    """(measure, ours, theirs, ratio, goal, met) rows."""
    read, issue = result["read_ms"], result["issue_ms"]
    ratio = read / issue if read is not None and issue else None
    peak = max(v for v in (result["corpus_mib"], result["big_mib"]) if v is not None) \
        if result["corpus_mib"] is not None or result["big_mib"] is not None else None
    return [
        ("ms reading one received invoice, whole facturx --lire, median of the %d corpus files "
         "(dialog column: one issue, same run)" % result["files"],
         fmt(read, 1), fmt(issue, 1), fmt(ratio, 3), "< 1 x one issue",
         met(ratio is not None and ratio < 1, ratio)),
        ("ms slowest corpus file read", fmt(result["slowest_ms"], 1), "-", "-", "-", "-"),
        ("MiB peak memory reading: the 3 largest corpus files / a %s MB invoice"
         % fmt(result["big_mb"], 0),
         fmt(result["corpus_mib"], 1), fmt(result["big_mib"], 1), "-", "< %d MiB" % MOST_MIB,
         met(peak is not None and peak < MOST_MIB, peak)),
    ]
