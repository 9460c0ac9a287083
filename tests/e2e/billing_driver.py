"""Moves through billing's screens in a real terminal the way a user does: past the title
screen, through the menu bar and its pull-down menus, answering prompts and the wait animation.
Every step waits for the screen it answers before pressing a key, so no key is lost to the
title screen's or the animation's dropping of keys typed ahead."""

import atexit
import os
import shutil
import stat
import tempfile
from pathlib import Path

from tmux_harness import HarnessTimeout, program

TITLE = "PROGRAMME De ORVANE"
VERSION = "ORVANE : VERSION 1.01"
ANIMATION = " o o  A T T E N T E  o o  "
GOLDEN = Path(__file__).resolve().parents[1] / "golden"

# The help line of each bar item (1 to 5), and of each item of its pull-down menu, as shown on
# row 25 while that item is highlighted.
BAR_HELP = ["SORTIE du logiciel", "facturation", "paye", "Choix imprimante", "Choix couleurs"]
MENU_HELP = {
    1: ["SORTIE ORVANE   "],
    2: ["saisie entête facture", "sauvegarde entête", "ouvrir l'entete sauvé",
        "saisie des factures", "sauvegarde des factures", "visualisation entête", "attente"],
    3: ["ouvrir entête commercial", "saisie employé   ", "sauvegarde données employé",
        "ouvrir entête employé", "attente", "saisie fiche de paye", " sauvegarde fiche de paye",
        "affiche les données fiche de paye", "attente"],
    4: [" attente", "imprime entête commercial", "imprime facture", " imprime fiche de paye",
        " sortie ORVANE"],
}
FACTURE, PAYE, IMPRIME = 2, 3, 4


def golden(name):
    return (GOLDEN / name).read_bytes()


def centred_column(text):
    # 41 - length / 2, an exact half going to the even neighbour
    return round(41 - len(text) / 2)


def help_shown(lines, text):
    column = centred_column(text)
    return lines[24][column - 1:column - 1 + len(text)] == text


def wait_help(s, text):
    s.wait_for_text_at(25, centred_column(text), text)


def pass_title_screen(s):
    s.wait_for(TITLE)
    s.wait_for(" appuyez sur entrée")
    # The title screen drops keys typed before it waits; a key that slipped in between its
    # drawing and its wait is pressed again.
    for _ in range(5):
        s.press("Enter")
        try:
            return s.wait_for(VERSION, timeout=2)
        except HarnessTimeout:
            continue
    raise HarnessTimeout("the title screen did not give way to the main screen")


def animation_running(lines):
    # Row 1 holds part of the animation text while a cycle runs. A finished animation leaves the
    # whole text standing there until the bar is drawn again, so only a step short of the
    # cycle's last one (the text not yet whole at column 4) tells that one is running now.
    shown = lines[0][3:3 + len(ANIMATION)]
    return "T E" in shown and shown != ANIMATION


def answer_wait(s, notice=None):
    """Waits for the notice at row 12, column 18 (when given) and for the wait animation to
    run, then presses the key that ends it."""
    if notice is not None:
        s.wait_for_text_at(12, 18, notice)
    s.wait_for(animation_running)
    s.press("Enter")


def choose(s, bar_item, item):
    """From the main screen's bar, whichever item it stands on, opens the pull-down of bar_item
    and runs its item number `item`."""
    lines = s.wait_for(lambda lines: any(help_shown(lines, h) for h in BAR_HELP))
    current = next(i for i, h in enumerate(BAR_HELP, start=1) if help_shown(lines, h))
    s.press(*["Right"] * ((bar_item - current) % 5))
    wait_help(s, BAR_HELP[bar_item - 1])
    s.press("Enter")
    helps = MENU_HELP[bar_item]
    wait_help(s, helps[0])
    s.press(*["Down"] * (item - 1))
    wait_help(s, helps[item - 1])
    s.press("Enter")


def answer_prompts(s, prompts):
    """prompts: (row, column, prompt, answer); each prompt shows followed by "? "."""
    for row, column, prompt, answer in prompts:
        s.wait_for_text_at(row, column, prompt + "? ")
        s.type(answer)
        s.press("Enter")


def confirmation(lines):
    """The confirmation the menu shows after an e-invoice issued or a document sent to the
    printing service: rows 22 to 24 from column 42, beside the header's summary, joined."""
    return " ".join(lines[row - 1][41:].strip() for row in (22, 23, 24)).strip()


def wait_confirmation(s, expected):
    s.wait_until(lambda: confirmation(s.capture()) == expected, f"the confirmation « {expected} »")


def quit_from_printing_menu(s):
    choose(s, IMPRIME, 5)
    return s.wait_exit()


def crlf_lines(lines):
    return "".join(line + "\r\n" for line in lines).encode("cp437")


def prepared_directory(test):
    """A fresh working directory made ready by mkfiles, for an E2ETestCase."""
    cwd = test.directory()
    made = test.session([program("mkfiles")], cwd=cwd)
    test.assertEqual(made.wait_exit(), 0)
    return cwd


NOBODY = 65534


def reachable_by_all(path):
    """Whether any user may reach `path`: every folder above it lets others through."""
    for folder in [path, *path.parents]:
        if not os.stat(folder).st_mode & stat.S_IXOTH:
            return False
    return True


_programs_for_all = []


def programs_for_all():
    """The folder of the built programs, or, when a user other than their owner cannot reach it
    (a checkout in a private folder, as root's home is), a copy of them where anyone can: billing
    runs its children from its own folder, so they go together."""
    built = program("billing")
    if reachable_by_all(Path(built).parent):
        return Path(built).parent
    if not _programs_for_all:
        folder = Path(tempfile.mkdtemp(prefix="e2e-programs-"))
        atexit.register(shutil.rmtree, folder, True)
        folder.chmod(0o755)
        for name in ("billing", "facturx", "prn2pdf", "billing-print", "billing-backup", "mkfiles"):
            source = Path(built).parent / name
            if source.is_file():
                shutil.copy2(source, folder / name)
        _programs_for_all.append(folder)
    return _programs_for_all[0]


def billing_unprivileged(cwd):
    """The command that starts billing in `cwd` so that file permissions bind it: as root (who
    writes anywhere) the folder is given to nobody and billing runs as nobody, from a folder of
    programs nobody can reach."""
    command = [program("billing")]
    if os.geteuid() == 0:
        command = [str(programs_for_all() / "billing")]
        for path in [cwd, *cwd.rglob("*")]:
            os.chown(path, NOBODY, NOBODY)
        command = ["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups",
                   *command]
    return command
