"""A working folder for facturx: made by mkfiles, the saved invoice and the letterhead taken from
the golden files of the saved records, and the two settings files."""

import atexit
import os
import shutil
import subprocess
import tempfile
from pathlib import Path

from billing_driver import GOLDEN
from tmux_harness import program

BUSINESS = (
    "# L'entreprise\n"
    "siren = 732 829 320\n"
    "iban = FR76 3000 6000 0112 3456 7890 189\n"
    "forme_juridique = SARL au capital de 10 000 €\n"
)
CLIENTS = "[martin paul]\nsiren = 552 100 554\n"

# Lines of the golden saved invoice (1-based, per file) changed so that the rules accept it:
# dates of this century, French VAT rates, and supply 4's quantity of 12 decimals cleared.
ISSUABLE = {
    "fac2.dat": {1: "12/03/26", 2: "12/04/26"},
    "fac3.dat": {1: " 10 "},
    "fac4.dat": {5: " 0 ", 6: " 20 "},
}


def record_lines(cwd, name):
    return (cwd / name).read_bytes().decode("cp437").split("\r\n")[:-1]


def change_lines(cwd, name, changes):
    """Replaces lines of a saved record, keeping its CR LF form and code page 437."""
    lines = record_lines(cwd, name)
    for number, text in changes.items():
        lines[number - 1] = text
    (cwd / name).write_bytes("".join(line + "\r\n" for line in lines).encode("cp437"))


_made = []


def _mkfiles_folder():
    """One folder prepared by mkfiles (with no terminal it draws nothing), copied for each test:
    its pauses make it a second's work."""
    if not _made:
        folder = Path(tempfile.mkdtemp(prefix="e2e-mkfiles-"))
        atexit.register(shutil.rmtree, folder, True)
        made = subprocess.run([program("mkfiles")], cwd=folder, capture_output=True,
                              timeout=60, stdin=subprocess.DEVNULL)
        if made.returncode != 0:
            raise RuntimeError("mkfiles failed: " + made.stderr.decode())
        _made.append(folder)
    return _made[0]


def facturx_folder(test, issuable=True):
    cwd = test.directory()
    for made in _mkfiles_folder().iterdir():
        shutil.copy2(made, cwd / made.name)
    for n in range(1, 5):
        (cwd / f"fac{n}.dat").write_bytes((GOLDEN / f"fac{n}_full.dat").read_bytes())
    (cwd / "ent.dat").write_bytes((GOLDEN / "invoicing" / "ent.dat").read_bytes())
    if issuable:
        for name, changes in ISSUABLE.items():
            change_lines(cwd, name, changes)
    (cwd / "efacture.conf").write_text(BUSINESS, encoding="utf-8")
    (cwd / "clients.conf").write_text(CLIENTS, encoding="utf-8")
    return cwd


def facturx(*arguments, cwd):
    return subprocess.run([program("facturx"), *map(str, arguments)], cwd=cwd,
                          capture_output=True, timeout=60, stdin=subprocess.DEVNULL)


def validator():
    """The published rules' script (BILLING_EINVOICE_VALIDATE, else beside the repository)."""
    configured = os.environ.get("BILLING_EINVOICE_VALIDATE")
    if configured:
        return configured
    return str(Path(__file__).resolve().parents[3] / "shared" / "einvoice" / "validate")


def register_documents(cwd):
    """The files of the register factures/ (its index and unit writer's hidden entries left
    out), sorted; None without the folder."""
    folder = cwd / "factures"
    if not folder.is_dir():
        return None
    return sorted(name for name in os.listdir(folder) if not name.startswith("."))
