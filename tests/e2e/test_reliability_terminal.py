"""billing gives the terminal back on every way out, and odd typing never breaks a screen.

The terminal settings (stty -g in the pane) are the same before the start and after the end, the
alternate screen is left and the cursor is visible again: after a normal end, a stop, and
SIGTERM or SIGHUP sent while a menu, a field entry or the wait animation is on screen. Answers of
the longest length, characters outside code page 437, control keys and a resize during entry
leave the grid inside 80 x 25 and the saved file readable.
"""

import os
import signal
import unittest

import billing_driver as driver
from tmux_harness import E2ETestCase, TmuxSession, build_dir, program

STOP_KEY = "Appuyez sur une touche pour retourner au système"
DATA_FILES = ["ent.dat", "fac1.dat", "fac2.dat", "fac3.dat", "fac4.dat", "emp.dat", "pay.dat",
              "charg.dat"]
HEADER_PROMPTS = [("RAISON SOCIALE:    ? ", 8), ("ADRESSE:  ? ", 10), ("CODE postal: ? ", 11),
                  ("VILLE:  ? ", 12), ("TEL:  ? ", 14), ("FAX:  ? ", 15),
                  ("N°registre:  ? ", 16), ("PUBLICITE: ? ", 17)]
LONGEST_ANSWER = 255


def prepare_directory(path):
    """A working directory as mkfiles leaves it: scheme 6 and empty record files."""
    (path / "coul.dat").write_bytes(b" 6 \r\n")
    for name in DATA_FILES:
        (path / name).write_bytes(b"")
    return path


def start_header_entry(s):
    driver.choose(s, driver.FACTURE, 1)
    s.wait_for_text_at(8, 18, HEADER_PROMPTS[0][0])


def start_header_save(s):
    """Up to the wait animation that comes before the header is saved."""
    driver.choose(s, driver.FACTURE, 2)
    s.wait_for_text_at(12, 18, "ENREGISTREMENT:    appuyez sur ENTREE")
    s.wait_for(driver.animation_running)


def pane_state(s):
    """(alternate screen on, cursor visible) as tmux sees the pane."""
    out = s._tmux("display-message", "-p", "-t", "main", "#{alternate_on} #{cursor_flag}")
    alternate, cursor = out.split()
    return alternate == "1", cursor == "1"


@unittest.skipUnless((build_dir() / "billing").is_file(), "billing is not built")
class TerminalComesBackTest(E2ETestCase):
    def start(self, cwd):
        """billing between two readings of the terminal settings; its pid goes to a file."""
        ctl = self.directory()
        self.ctl = ctl
        command = (f"stty -g > {ctl}/before\n"
                   f"sh -c 'echo $$ > {ctl}/pid; exec {program('billing')}'\n"
                   "status=$?\n"
                   f"stty -g > {ctl}/after.part && mv {ctl}/after.part {ctl}/after\n"
                   "(exit $status)")
        return self.session(command, cwd=cwd)

    def billing_pid(self, s):
        return int(s.wait_until(lambda: _read(self.ctl / "pid"), "billing's pid").strip())

    def check_given_back(self, s, status):
        self.assertEqual(s.wait_exit(), status)
        before = (self.ctl / "before").read_text()
        after = s.wait_until(lambda: _read(self.ctl / "after"), "the settings after the end")
        self.assertEqual(after, before, "terminal settings changed")
        self.assertEqual(pane_state(s), (False, True), "(alternate screen, cursor visible)")

    def test_normal_end(self):
        s = self.start(prepare_directory(self.directory()))
        driver.pass_title_screen(s)
        driver.choose(s, 1, 1)
        self.check_given_back(s, 0)

    def test_stop_on_a_missing_colour_file(self):
        cwd = prepare_directory(self.directory())
        (cwd / "coul.dat").unlink()
        s = self.start(cwd)
        s.wait_for(STOP_KEY)
        s.press("Enter")
        self.check_given_back(s, 53)

    def test_ending_signals_in_a_menu_a_field_entry_and_the_wait_animation(self):
        places = [("menu", lambda s: None), ("field entry", start_header_entry),
                  ("wait animation", start_header_save)]
        for signal_number in (signal.SIGTERM, signal.SIGHUP):
            for place, reach in places:
                with self.subTest(signal=signal_number.name, place=place):
                    s = self.start(prepare_directory(self.directory()))
                    driver.pass_title_screen(s)
                    reach(s)
                    if place == "field entry":
                        s.type("Menuiserie")
                        s.wait_for("Menuiserie")
                    os.kill(self.billing_pid(s), signal_number)
                    self.check_given_back(s, 128 + signal_number)
                    s.close()


@unittest.skipUnless((build_dir() / "billing").is_file(), "billing is not built")
class OddTypingTest(E2ETestCase):
    WIDTH, HEIGHT = 100, 30  # a pane larger than the grid: nothing may appear beyond it

    def wide_session(self, cwd):
        s = TmuxSession([program("billing")], cwd=cwd, width=self.WIDTH, height=self.HEIGHT)
        self.addCleanup(s.close)
        return s.start()

    def assert_inside_grid(self, s):
        lines = s.capture()
        for row, line in enumerate(lines, start=1):
            beyond = line[80:] if row <= 25 else line
            self.assertEqual(beyond.strip(), "", f"drawn outside 80 x 25 on row {row}")

    def test_longest_answers_odd_characters_and_a_resize_in_the_header_entry(self):
        cwd = prepare_directory(self.directory())
        s = self.wide_session(cwd)
        driver.pass_title_screen(s)
        start_header_entry(s)
        expected = []
        for n, (prompt, row) in enumerate(HEADER_PROMPTS):
            s.wait_for_text_at(row, 18, prompt)
            letter = chr(ord("A") + n)
            if n == 0:
                # Refused with a beep: a character outside code page 437 and control keys.
                s.type("€😀")
                s.press("C-a", "C-c", "Tab", "C-s")
                s.type("é")
                answer = "é" + letter * (LONGEST_ANSWER - 1)
                s.type(letter * LONGEST_ANSWER)  # one more than the line editor takes
            elif n == 3:
                # The terminal shrinks below 80 x 25 during the entry, then grows again.
                s.type(letter * 100)
                s._tmux("resize-window", "-t", "main", "-x", "60", "-y", "20")
                s.wait_for("Agrandissez le terminal")
                s._tmux("resize-window", "-t", "main", "-x", str(self.WIDTH),
                        "-y", str(self.HEIGHT))
                s.wait_for_text_at(row, 18, prompt)
                answer = letter * LONGEST_ANSWER
                s.type(letter * (LONGEST_ANSWER - 100))
            else:
                answer = letter * LONGEST_ANSWER
                s.type(answer)
            s.wait_for(letter * 40)
            self.assert_inside_grid(s)
            s.press("Enter")
            expected.append(answer)
        s.wait_for(driver.VERSION)
        self.assert_inside_grid(s)

        # Saved and opened again: the file holds the eight answers, and reads back.
        driver.choose(s, driver.FACTURE, 2)
        driver.answer_wait(s, "ENREGISTREMENT:    appuyez sur ENTREE")
        saved = driver.crlf_lines(expected)
        self.assertEqual(s.wait_for_file("ent.dat", saved), saved)
        driver.choose(s, driver.FACTURE, 3)
        driver.answer_wait(s, "LECTURE EN COURS appuyez sur une touche")
        # The summary writes each field whole, so these ones wrap and scroll the work screen; the
        # menus carry on over it.
        s.wait_for(driver.VERSION)
        driver.wait_help(s, "facturation")
        self.assertIn("éAAA", s.screen_text())
        self.assert_inside_grid(s)
        self.assertIsNone(s.exit_status(), "billing ended")


def _read(path):
    try:
        return path.read_text()
    except OSError:
        return None


if __name__ == "__main__":
    unittest.main()
