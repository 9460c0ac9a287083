"""One Factur-X e-invoice, side by side: the whole facturx process issuing the XML and the PDF
into the register of a working folder, against the Node.js library a user would pick
(@e-invoice-eu/core, installed with npm into a temporary folder for this measurement only) given
the same invoice and a page to wrap. Time, peak memory and file size, in run_bench.py's rows.
Without npm or the network the library's column stays empty and a note says why."""

import json
import os
import shutil
import statistics
import subprocess
import tempfile
import time
import xml.etree.ElementTree as ET
from pathlib import Path

from pdf_bench import met, shared_objects

ROOT = Path(__file__).resolve().parents[1]
FOLDER = ROOT / "tests" / "golden" / "facturx" / "folder"
PAGE = ROOT / "tests" / "golden" / "invoice_ordinary.prn"
LIBRARY = "@e-invoice-eu/core"
MOST_MS, MOST_MIB, MOST_KIB, MOST_RATIO = 45, 14, 80, 0.05

NS = {"rsm": "urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100",
      "ram": "urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100",
      "udt": "urn:un:unece:uncefact:data:standard:UnqualifiedDataType:100"}

# The library's side: the invoice in its internal form (UBL as JSON), the page, one Factur-X file.
NODE_SCRIPT = r"""
const { InvoiceService } = require('@e-invoice-eu/core');
const fs = require('fs');
(async () => {
  const invoice = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
  const pdf = fs.readFileSync(process.argv[3]);
  const service = new InvoiceService({ log() {}, warn() {}, error: console.error });
  const out = await service.generate(invoice, { format: 'Factur-X-EN16931', lang: 'fr-fr',
    pdf: { buffer: pdf, filename: 'facture.pdf', mimetype: 'application/pdf' } });
  fs.writeFileSync(process.argv[4], out);
})().catch((e) => { console.error(e.message || e); process.exit(1); });
"""


GNU_TIME = "/usr/bin/time"


def _run(argv, cwd):
    """Seconds of one whole process; it must succeed."""
    start = time.perf_counter()
    done = subprocess.run(argv, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    seconds = time.perf_counter() - start
    if done.returncode != 0:
        raise RuntimeError("%s failed: %s" % (argv[0], done.stderr.decode(errors="replace")
                                              .strip()[:300]))
    return seconds


def _peak_kib(argv, cwd):
    """Peak resident KiB of one whole process, from GNU time (None without it): a small parent,
    since a child of this Python process would inherit its size in ru_maxrss (the kernel counts
    the memory the child had before exec), larger than facturx's own."""
    if not os.access(GNU_TIME, os.X_OK):
        return None
    report = Path(cwd) / ".peak-kib"
    _run([GNU_TIME, "-f", "%M", "-o", str(report), *argv], cwd)
    kib = int(report.read_text().split()[-1])
    report.unlink()
    return kib


def _median_mib(peaks):
    return statistics.median(peaks) / 1024 if None not in peaks else None


def _ubl_json(xml_path):
    """The issued CII invoice as the library's internal form, every figure the same."""
    root = ET.parse(xml_path).getroot()
    t = lambda node, path: node.findtext(path, default="", namespaces=NS)
    money = lambda v: {"": v}
    trade = root.find("rsm:SupplyChainTradeTransaction", NS)
    agreement = trade.find("ram:ApplicableHeaderTradeAgreement", NS)
    settlement = trade.find("ram:ApplicableHeaderTradeSettlement", NS)
    sums = settlement.find("ram:SpecifiedTradeSettlementHeaderMonetarySummation", NS)

    def party(node):
        siren = t(node, "ram:SpecifiedLegalOrganization/ram:ID")
        p = {"cbc:EndpointID": t(node, "ram:URIUniversalCommunication/ram:URIID"),
             "cbc:EndpointID@schemeID": "0225",
             "cac:PostalAddress": {
                 "cbc:StreetName": t(node, "ram:PostalTradeAddress/ram:LineOne"),
                 "cbc:CityName": t(node, "ram:PostalTradeAddress/ram:CityName"),
                 "cbc:PostalZone": t(node, "ram:PostalTradeAddress/ram:PostcodeCode"),
                 "cac:Country": {"cbc:IdentificationCode": "FR"}},
             "cac:PartyLegalEntity": {"cbc:RegistrationName": t(node, "ram:Name"),
                                      "cbc:CompanyID": siren, "cbc:CompanyID@schemeID": "0002"}}
        vat = t(node, "ram:SpecifiedTaxRegistration/ram:ID")
        if vat:
            p["cac:PartyTaxScheme"] = [{"cbc:CompanyID": vat, "cac:TaxScheme": {"cbc:ID": "VAT"}}]
        return {"cac:Party": p}

    def eur(key, value):
        return {key: value, key + "@currencyID": "EUR"}

    lines = []
    for item in trade.findall("ram:IncludedSupplyChainTradeLineItem", NS):
        quantity = item.find("ram:SpecifiedLineTradeDelivery/ram:BilledQuantity", NS)
        line = {"cbc:ID": t(item, "ram:AssociatedDocumentLineDocument/ram:LineID"),
                "cbc:InvoicedQuantity": quantity.text,
                "cbc:InvoicedQuantity@unitCode": quantity.get("unitCode"),
                **eur("cbc:LineExtensionAmount", t(item, ".//ram:LineTotalAmount")),
                "cac:Item": {"cbc:Name": t(item, "ram:SpecifiedTradeProduct/ram:Name"),
                             "cac:ClassifiedTaxCategory": {
                                 "cbc:ID": "S",
                                 "cbc:Percent": t(item, ".//ram:RateApplicablePercent"),
                                 "cac:TaxScheme": {"cbc:ID": "VAT"}}},
                "cac:Price": eur("cbc:PriceAmount", t(item, ".//ram:ChargeAmount"))}
        lines.append(line)
    subtotals = [{**eur("cbc:TaxableAmount", t(tax, "ram:BasisAmount")),
                  **eur("cbc:TaxAmount", t(tax, "ram:CalculatedAmount")),
                  "cac:TaxCategory": {"cbc:ID": "S", "cbc:Percent": t(tax, "ram:RateApplicablePercent"),
                                      "cac:TaxScheme": {"cbc:ID": "VAT"}}}
                 for tax in settlement.findall("ram:ApplicableTradeTax", NS)]
    notes = ["#%s#%s" % (t(n, "ram:SubjectCode"), t(n, "ram:Content"))
             for n in root.findall("rsm:ExchangedDocument/ram:IncludedNote", NS)]
    issued = t(root, "rsm:ExchangedDocument/ram:IssueDateTime/udt:DateTimeString")
    return {"ubl:Invoice": {
        "cbc:CustomizationID": "urn:cen.eu:en16931:2017", "cbc:ProfileID": "M1",
        "cbc:ID": t(root, "rsm:ExchangedDocument/ram:ID"),
        "cbc:IssueDate": "%s-%s-%s" % (issued[:4], issued[4:6], issued[6:]),
        "cbc:InvoiceTypeCode": "380", "cbc:Note": notes, "cbc:DocumentCurrencyCode": "EUR",
        "cbc:BuyerReference": t(agreement, "ram:BuyerReference") or "-",
        "cac:AccountingSupplierParty": party(agreement.find("ram:SellerTradeParty", NS)),
        "cac:AccountingCustomerParty": party(agreement.find("ram:BuyerTradeParty", NS)),
        "cac:PaymentMeans": [{"cbc:PaymentMeansCode": "58", "cac:PayeeFinancialAccount": {
            "cbc:ID": t(settlement, ".//ram:IBANID")}}],
        "cac:TaxTotal": [{**eur("cbc:TaxAmount", t(sums, "ram:TaxTotalAmount")),
                          "cac:TaxSubtotal": subtotals}],
        "cac:LegalMonetaryTotal": {
            **eur("cbc:LineExtensionAmount", t(sums, "ram:LineTotalAmount")),
            **eur("cbc:TaxExclusiveAmount", t(sums, "ram:TaxBasisTotalAmount")),
            **eur("cbc:TaxInclusiveAmount", t(sums, "ram:GrandTotalAmount")),
            **eur("cbc:PayableAmount", t(sums, "ram:DuePayableAmount"))},
        "cac:InvoiceLine": lines}}


def _install_library(work):
    """The library in work/node_modules, or the reason it is not there."""
    if not shutil.which("npm") or not shutil.which("node"):
        return "npm or node is not installed (Debian packages 'npm', 'nodejs')"
    try:
        done = subprocess.run(["npm", "install", "--no-audit", "--no-fund", "--silent",
                               "--prefix", str(work), LIBRARY], capture_output=True, timeout=300)
    except subprocess.TimeoutExpired:
        return "npm install %s took more than 5 minutes (no network?)" % LIBRARY
    if done.returncode != 0:
        return "npm install %s failed (no network?): %s" % (
            LIBRARY, done.stderr.decode(errors="replace").strip()[-200:])
    return None


def measure(build, runs):
    """Medians of both sides: ms and peak MiB of one whole process, KiB of the file; None where
    a side could not be measured, with the reasons in 'notes'."""
    result = {"ours_ms": None, "ours_mib": None, "ours_kib": None, "xml_ms": None,
              "theirs_ms": None, "theirs_mib": None, "theirs_kib": None, "objects": None,
              "notes": []}
    facturx = Path(build).resolve() / "facturx"
    prn2pdf = Path(build).resolve() / "prn2pdf"
    if not facturx.exists():
        result["notes"].append("%s is not built" % facturx)
        return result
    result["objects"] = shared_objects(facturx)
    work = Path(tempfile.mkdtemp(prefix="facturx-bench-"))
    try:
        folder = work / "folder"
        shutil.copytree(FOLDER, folder)
        times, peaks = [], []
        for _ in range(runs):
            shutil.rmtree(folder / "factures", ignore_errors=True)
            times.append(_run([str(facturx)], folder))
            shutil.rmtree(folder / "factures", ignore_errors=True)
            peaks.append(_peak_kib([str(facturx)], folder))
        issued = sorted((folder / "factures").glob("*.pdf"))[0]
        result["ours_ms"] = statistics.median(times) * 1000
        result["ours_mib"] = _median_mib(peaks)
        if result["ours_mib"] is None:
            result["notes"].append("GNU time is not installed (Debian package 'time'): no peak "
                                   "memory figures")
        result["ours_kib"] = issued.stat().st_size / 1024
        result["xml_ms"] = statistics.median(
            _run([str(facturx), "--xml", "-"], folder) for _ in range(runs)) * 1000

        problem = _install_library(work)
        if problem:
            result["notes"].append("the library's figures are missing: " + problem)
            return result
        (work / "invoice.json").write_text(
            json.dumps(_ubl_json(issued.with_suffix(".xml"))), encoding="utf-8")
        (work / "bench.js").write_text(NODE_SCRIPT, encoding="utf-8")
        page = work / "page.pdf"
        subprocess.run([str(prn2pdf), "--une-page", str(PAGE), str(page)], check=True)
        node_runs = max(3, runs // 4)
        times, peaks = [], []
        library = ["node", "bench.js", "invoice.json", str(page), "theirs.pdf"]
        for _ in range(node_runs):
            times.append(_run(library, work))
            peaks.append(_peak_kib(library, work))
        result["theirs_ms"] = statistics.median(times) * 1000
        result["theirs_mib"] = _median_mib(peaks)
        result["theirs_kib"] = (work / "theirs.pdf").stat().st_size / 1024
        return result
    except (RuntimeError, subprocess.CalledProcessError, OSError) as error:
        result["notes"].append("the Factur-X measurement stopped: %s" % error)
        return result
    finally:
        shutil.rmtree(work, ignore_errors=True)


def rows(result, fmt):
    """(measure, ours, theirs, ratio, goal, met) rows; theirs is the Node.js library."""
    def ratio(a, b):
        return a / b if a is not None and b else None

    ms, theirs_ms = result["ours_ms"], result["theirs_ms"]
    objects = result["objects"]
    r = ratio(ms, theirs_ms)
    time_met = met(ms is not None and ms <= MOST_MS and (r is None or r <= MOST_RATIO), ms)
    return [
        ("ms one Factur-X issue, whole facturx process (dialog column: %s)" % LIBRARY,
         fmt(ms, 1), fmt(theirs_ms, 1), fmt(r, 3),
         "<= %d ms and <= %.2f x" % (MOST_MS, MOST_RATIO), time_met),
        ("MiB peak memory, facturx issue (dialog column: %s)" % LIBRARY,
         fmt(result["ours_mib"], 1), fmt(result["theirs_mib"], 1),
         fmt(ratio(result["ours_mib"], result["theirs_mib"]), 3), "< %d MiB" % MOST_MIB,
         met(result["ours_mib"] is not None and result["ours_mib"] < MOST_MIB,
             result["ours_mib"])),
        ("KiB Factur-X file (dialog column: %s)" % LIBRARY, fmt(result["ours_kib"], 1),
         fmt(result["theirs_kib"], 1), fmt(ratio(result["ours_kib"], result["theirs_kib"]), 2),
         "< %d KiB" % MOST_KIB,
         met(result["ours_kib"] is not None and result["ours_kib"] < MOST_KIB,
             result["ours_kib"])),
        ("ms facturx --xml alone (no page, no PDF: what the page costs)",
         fmt(result["xml_ms"], 1), "-", "-", "-", "-"),
        ("shared objects facturx maps (ldd)",
         "-" if objects is None else str(len(objects)), "-", "-", "none of libcups",
         met(objects is not None and not any("libcups" in o for o in objects), objects)),
    ]
