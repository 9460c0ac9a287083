"""The tmux driver itself, on small shell commands."""

import os
import sys
import time
import unittest
from pathlib import Path

from tmux_harness import (PC_TO_ANSI, E2ETestCase, HarnessTimeout, TmuxSession,
                          parse_sgr_line)


def processes_of_session(session_id):
    """The process ids whose session is `session_id` (the pane's shell leads its session)."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[3]) == session_id:  # after the state, ppid and pgrp: the session
            found.append(int(entry))
    return found


class HarnessTest(E2ETestCase):
    def test_pane_is_80_by_25_with_utf8_terminal_settings(self):
        s = self.session("stty size; echo $TERM $LANG $LC_ALL; pwd")
        s.wait_exit()
        lines = s.capture()
        self.assertEqual(len(lines), 25)
        self.assertTrue(all(len(line) == 80 for line in lines))
        self.assertEqual(lines[0].rstrip(), "25 80")
        self.assertEqual(lines[1].rstrip(), "xterm-256color C.UTF-8 C.UTF-8")
        self.assertEqual(os.path.realpath(lines[2].rstrip()), os.path.realpath(s.cwd))

    def test_typed_text_and_named_keys_reach_the_program(self):
        s = self.session(["sh", "-c", "read a; read b; printf '[%s][%s]\\n' \"$a\" \"$b\""])
        s.send_keys("déjà vu, 12,5", "Enter", "abX", "BSpace", "c", "Enter")
        s.wait_for("[déjà vu, 12,5][abc]")
        self.assertEqual(s.wait_exit(), 0)

    def test_last_screen_stays_after_exit_and_status_is_reported(self):
        s = self.session(["sh", "-c", "printf '\\033[2J\\033[10;20Hfin'; exit 3"])
        self.assertEqual(s.wait_exit(), 3)
        self.assertEqual(s.text_at(10, 20, 3), "fin")
        self.assertEqual(s.row(25).strip(), "")

    def test_closing_a_session_ends_every_process_it_started(self):
        # A program run as a foreground job of its own (as an interactive shell runs it) leaves
        # the terminal's foreground group to it: the hang-up then reaches only the pane's first
        # process.
        job = [sys.executable, str(Path(__file__).resolve().parent / "foreground_job.py"),
               str(self.directory() / "pid"), "/bin/true"]
        for command, state in ((["true"], "ended"), (["sleep", "60"], "still running"),
                               (job, "ended as a foreground job")):
            with self.subTest(program=state):
                s = TmuxSession(command).start()
                if state.startswith("ended"):
                    s.wait_exit()
                pane = s.pane_pid()
                self.assertNotEqual(processes_of_session(pane), [])
                s.close()
                deadline = time.monotonic() + 10
                while processes_of_session(pane) and time.monotonic() < deadline:
                    time.sleep(0.02)
                self.assertEqual(processes_of_session(pane), [])

    def test_colours_of_cells(self):
        # Light green (PC 10) on black, then default colours.
        s = self.session(["printf", "\\033[2J\\033[3;5H\\033[92;40mvert\\033[0m normal"])
        s.wait_exit()
        self.assertEqual(s.colours_at(3, 5), (PC_TO_ANSI[10], PC_TO_ANSI[0]))
        self.assertEqual(s.colours_at(3, 8), (PC_TO_ANSI[10], PC_TO_ANSI[0]))
        self.assertEqual(s.colours_at(3, 10), (None, None))

    def test_colours_carry_over_to_the_next_captured_line(self):
        s = self.session(["printf", "\\033[2J\\033[H\\033[31;44mrouge\\r\\nsuite\\033[0m"])
        s.wait_exit()
        self.assertEqual(s.colours_at(2, 1), (PC_TO_ANSI[4], PC_TO_ANSI[1]))

    def test_wait_for_file_sees_exact_contents_including_empty(self):
        s = self.session(["sh", "-c", "printf '' > vide; printf ' 6 \\r\\n' > six"])
        self.assertEqual(s.wait_for_file("vide", b""), b"")
        self.assertEqual(s.wait_for_file("six", lambda b: b.endswith(b"\r\n")), b" 6 \r\n")

    def test_timeout_message_shows_the_last_screen(self):
        s = self.session(["sh", "-c", "echo visible; exec sleep 60"])
        s.wait_for("visible")
        with self.assertRaises(HarnessTimeout) as caught:
            s.wait_for("never shown", timeout=0.3)
        message = str(caught.exception)
        self.assertIn("'never shown'", message)
        self.assertIn("program running", message)
        self.assertIn("|visible", message)


class SgrParsingTest(unittest.TestCase):
    def test_colour_forms(self):
        cases = [  # (escape sequence, expected fg, bg, bold)
            ("\x1b[31;44m", 1, 4, False),
            ("\x1b[1;97;100m", 15, 8, True),
            ("\x1b[38;5;11m\x1b[48;5;3m", 11, 3, False),
            ("\x1b[38;2;1;2;3m", (1, 2, 3), None, False),
            ("\x1b[31;44m\x1b[39;49m", None, None, False),
            ("\x1b[1;31m\x1b[0m", None, None, False),
        ]
        for sequence, fg, bg, bold in cases:
            with self.subTest(sequence=sequence):
                cell = parse_sgr_line(sequence + "x", 80)[0]
                self.assertEqual((cell.char, cell.fg, cell.bg, cell.bold), ("x", fg, bg, bold))

    def test_line_is_padded_to_the_width_in_default_colours(self):
        cells = parse_sgr_line("\x1b[42mab", 5)
        self.assertEqual("".join(c.char for c in cells), "ab   ")
        self.assertEqual((cells[1].bg, cells[4].bg), (2, None))


if __name__ == "__main__":
    unittest.main()
