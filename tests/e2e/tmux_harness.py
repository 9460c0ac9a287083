"""Drives a real terminal program in a detached tmux session of exactly 80 x 25.

Each session runs its own tmux server on its own socket, so tests can run in parallel. The
command starts in a fresh temporary directory (or a given one) through a small shell wrapper
that records the exit status in a file outside that directory and then keeps the pane alive,
so the program's last screen can still be captured after it has ended.

    with TmuxSession([program("mkfiles")]) as s:
        s.wait_for("FICHIERS data CREES")
        self.assertEqual(s.wait_exit(), 0)

Waiting always polls for a condition with a timeout; no test depends on a fixed sleep. A wait
that runs out raises HarnessTimeout, whose message holds the last screen capture.
"""

import os
import re
import shlex
import shutil
import subprocess
import tempfile
import time
import unittest
from dataclasses import dataclass
from pathlib import Path

WIDTH = 80
HEIGHT = 25
DEFAULT_TIMEOUT = 10.0
POLL_INTERVAL = 0.02

# Key names send_keys passes to tmux as keys rather than as literal text. Any other tmux key
# name (C-c, Home, End, DC, Tab, F1...) may be given through press().
NAMED_KEYS = frozenset(["Enter", "Escape", "Up", "Down", "Left", "Right", "BSpace"])

# The ANSI colour index (0-15) that shows each PC text colour 0-15: PC order is black, blue,
# green, cyan, red, magenta, brown, light grey; ANSI order is black, red, green, yellow, blue,
# magenta, cyan, white. Foregrounds 8-15 are the bright ones.
PC_TO_ANSI = tuple(([0, 4, 2, 6, 1, 5, 3, 7] * 2)[i] + (8 if i >= 8 else 0) for i in range(16))

_TMUX_CONFIG = """\
set -g status off
set -g default-size {w}x{h}
set -g default-terminal xterm-256color
set -sg escape-time 0
set -g history-limit 0
""".format(w=WIDTH, h=HEIGHT)


def tmux_available():
    return shutil.which("tmux") is not None


def build_dir():
    """The CMake build folder holding the programs (BILLING_BUILD_DIR, else <repo>/build)."""
    configured = os.environ.get("BILLING_BUILD_DIR")
    if configured:
        return Path(configured)
    return Path(__file__).resolve().parents[2] / "build"


def program(name):
    """The path of a built program (billing, mkfiles); fails clearly when it is not built."""
    path = build_dir() / name
    if not path.is_file():
        raise FileNotFoundError(f"{path} is not built (set BILLING_BUILD_DIR or run make)")
    return str(path)


class HarnessTimeout(AssertionError):
    """A wait ran out; the message shows what was awaited and the last screen."""


@dataclass(frozen=True)
class Cell:
    char: str
    fg: object  # ANSI colour index (int), or None for the terminal's default
    bg: object
    bold: bool


class TmuxSession:
    """One program in its own tmux server, pane 80 x 25."""

    def __init__(self, command, cwd=None, env=None, width=WIDTH, height=HEIGHT):
        # command: a list of arguments (preferred) or a shell command line.
        self.command = command
        self.width = width
        self.height = height
        self._control = Path(tempfile.mkdtemp(prefix="e2e-tmux-"))
        self._own_cwd = cwd is None
        self.cwd = Path(tempfile.mkdtemp(prefix="e2e-work-")) if cwd is None else Path(cwd)
        self._socket = self._control / "sock"
        self._status_file = self._control / "status"
        self.env = {"TERM": "xterm-256color", "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"}
        self.env.update(env or {})
        self._started = False

    # -- life cycle -------------------------------------------------------------------------

    def start(self):
        config = self._control / "tmux.conf"
        config.write_text(_TMUX_CONFIG.replace(f"{WIDTH}x{HEIGHT}", f"{self.width}x{self.height}"))
        wrapper = self._control / "run.sh"
        wrapper.write_text(self._wrapper_script())
        wrapper.chmod(0o700)
        self._tmux("-f", str(config), "new-session", "-d", "-s", "main",
                   "-x", str(self.width), "-y", str(self.height), "-c", str(self.cwd),
                   str(wrapper))
        self._started = True
        return self

    def _wrapper_script(self):
        if isinstance(self.command, str):
            run = self.command
        else:
            run = " ".join(shlex.quote(str(a)) for a in self.command)
        exports = "\n".join(f"export {k}={shlex.quote(v)}" for k, v in self.env.items())
        status = shlex.quote(str(self._status_file))
        # The status is written to a temporary name and renamed, so a reader never sees half.
        return (f"#!/bin/sh\n{exports}\ncd {shlex.quote(str(self.cwd))} || exit 99\n"
                f"{run}\necho $? > {status}.part && mv {status}.part {status}\n"
                # The pane kept alive by the shell's own process, not by a child of it: tmux's
                # hang-up at kill-server ends it, where a loop's sleep outlived its server.
                "exec sleep infinity\n")

    def close(self):
        if self._started:
            subprocess.run(["tmux", "-S", str(self._socket), "kill-server"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self._started = False
        shutil.rmtree(self._control, ignore_errors=True)
        if self._own_cwd:
            _remove_tree(self.cwd)

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.close()
        return False

    def pane_pid(self):
        """The process id of the pane's first process: the shell that runs the command."""
        return int(self._tmux("display-message", "-p", "-t", "main", "#{pane_pid}").strip())

    def _tmux(self, *args):
        result = subprocess.run(["tmux", "-S", str(self._socket), *args],
                                capture_output=True, text=True)
        if result.returncode != 0:
            raise RuntimeError(f"tmux {' '.join(args)} failed: {result.stderr.strip()}")
        return result.stdout

    # -- keys -------------------------------------------------------------------------------

    def type(self, text):
        """Types text literally (UTF-8), character by character as a user would."""
        if text:
            self._tmux("send-keys", "-t", "main", "-l", text)

    def press(self, *keys):
        """Presses named keys (Enter, Escape, Up, Down, Left, Right, BSpace, or any tmux key)."""
        for key in keys:
            self._tmux("send-keys", "-t", "main", key)

    def send_keys(self, *items):
        """Each item is a named key (NAMED_KEYS) or text typed literally."""
        for item in items:
            if item in NAMED_KEYS:
                self.press(item)
            else:
                self.type(item)

    # -- screen -----------------------------------------------------------------------------

    def capture(self):
        """The screen as `height` lines of text, each padded with blanks to `width`."""
        out = self._tmux("capture-pane", "-p", "-t", "main")
        lines = out.split("\n")[: self.height]
        lines += [""] * (self.height - len(lines))
        return [line.ljust(self.width) for line in lines]

    def screen_text(self):
        return "\n".join(line.rstrip() for line in self.capture())

    def row(self, row):
        """Row 1..height of the screen, padded to width."""
        return self.capture()[row - 1]

    def text_at(self, row, column, length):
        """`length` characters from row, column (both counted from 1)."""
        return self.row(row)[column - 1: column - 1 + length]

    def capture_cells(self):
        """The screen as rows of Cell (character with its colours), from capture-pane -e.
        Cells past the end of what tmux holds for a row (a row cleared and never written)
        report the default colours (None), as tmux keeps no colours for them."""
        out = self._tmux("capture-pane", "-p", "-e", "-N", "-t", "main")
        rows, state = [], (None, None, False)
        for line in out.split("\n")[: self.height]:
            cells, state = _parse_sgr(line, self.width, state)
            rows.append(cells)
        blank = [Cell(" ", None, None, False)] * self.width
        rows += [list(blank) for _ in range(self.height - len(rows))]
        return rows

    def colours_at(self, row, column):
        """(fg, bg) ANSI indices of one cell (None for the default colour)."""
        cell = self.capture_cells()[row - 1][column - 1]
        return cell.fg, cell.bg

    def cursor(self):
        """(row, column) of the cursor, counted from 1."""
        x, y = self._tmux("display-message", "-p", "-t", "main",
                          "#{cursor_x} #{cursor_y}").split()
        return int(y) + 1, int(x) + 1

    # -- waiting ----------------------------------------------------------------------------

    def wait_until(self, predicate, what, timeout=DEFAULT_TIMEOUT):
        """Polls predicate() until it returns a true value, which is returned."""
        deadline = time.monotonic() + timeout
        while True:
            value = predicate()
            if value:
                return value
            if time.monotonic() >= deadline:
                self._fail(f"timed out after {timeout:g} s waiting for {what}")
            time.sleep(POLL_INTERVAL)

    def wait_for(self, expected, timeout=DEFAULT_TIMEOUT):
        """Waits for a text anywhere on the screen, or for predicate(lines) to hold.
        Returns the capture (list of lines) that satisfied it."""
        if callable(expected):
            check, what = expected, getattr(expected, "__name__", "a screen condition")
        else:
            check = lambda lines: any(expected in line for line in lines)  # noqa: E731
            what = repr(expected)

        def attempt():
            lines = self.capture()
            return lines if check(lines) else None

        return self.wait_until(attempt, what, timeout)

    def wait_for_text_at(self, row, column, text, timeout=DEFAULT_TIMEOUT):
        """Waits until `text` stands at row, column."""
        return self.wait_for(
            _named(lambda lines: lines[row - 1][column - 1:column - 1 + len(text)] == text,
                   f"{text!r} at row {row}, column {column}"), timeout)

    def wait_for_file(self, name, content=None, timeout=DEFAULT_TIMEOUT):
        """Waits until file `name` in the working directory exists and, when content is given,
        holds exactly those bytes (bytes) or satisfies content(bytes). Returns its bytes."""
        path = self.cwd / name

        def attempt():
            try:
                data = path.read_bytes()
            except OSError:
                return None
            if content is None:
                ok = True
            elif callable(content):
                ok = content(data)
            else:
                ok = data == content
            return (data,) if ok else None  # a tuple, so that empty contents count as found

        return self.wait_until(attempt, f"file {name}" + ("" if content is None else
                                                          " with the expected contents"),
                               timeout)[0]

    def exited(self):
        return self._status_file.exists()

    def exit_status(self):
        """The program's exit status, or None while it runs."""
        try:
            return int(self._status_file.read_text().strip())
        except (OSError, ValueError):
            return None

    def wait_exit(self, timeout=DEFAULT_TIMEOUT):
        """Waits for the program to end and returns its exit status (128 + n for signal n)."""
        return self.wait_until(lambda: (self.exit_status(),) if self.exited() else None,
                               "the program to exit", timeout)[0]

    def _fail(self, message):
        status = self.exit_status()
        state = "running" if status is None else f"exited with status {status}"
        raise HarnessTimeout(f"{message}\nprogram {state}; last screen:\n" + _framed(self.capture()))


class E2ETestCase(unittest.TestCase):
    """A TestCase whose sessions are closed at the end of each test."""

    def session(self, command, cwd=None, env=None):
        s = TmuxSession(command, cwd=cwd, env=env)
        self.addCleanup(s.close)
        return s.start()

    def directory(self):
        """A fresh working directory, removed after the test, to prepare before a session."""
        path = Path(tempfile.mkdtemp(prefix="e2e-work-"))
        self.addCleanup(_remove_tree, path)
        return path


def parse_sgr_line(line, width=WIDTH):
    """Turns one line of capture-pane -e output into `width` Cells."""
    return _parse_sgr(line, width, (None, None, False))[0]


def _parse_sgr(line, width, state):
    # tmux carries the attributes in force from one captured line to the next, so the state
    # at the end of a line is where the next one starts.
    fg, bg, bold = state
    cells = []
    for token in re.split(r"(\x1b\[[0-9;:]*m)", line):
        if token.startswith("\x1b["):
            fg, bg, bold = _apply_sgr(token[2:-1], fg, bg, bold)
        else:
            cells.extend(Cell(ch, fg, bg, bold) for ch in token if ch != "\x1b")
    cells = cells[:width]
    cells += [Cell(" ", None, None, False)] * (width - len(cells))
    return cells, (fg, bg, bold)


def _apply_sgr(params, fg, bg, bold):
    codes = [int(p) if p else 0 for p in re.split("[;:]", params)] if params else [0]
    i = 0
    while i < len(codes):
        c = codes[i]
        if c == 0:
            fg = bg = None
            bold = False
        elif c == 1:
            bold = True
        elif c == 22:
            bold = False
        elif 30 <= c <= 37:
            fg = c - 30
        elif 90 <= c <= 97:
            fg = c - 90 + 8
        elif 40 <= c <= 47:
            bg = c - 40
        elif 100 <= c <= 107:
            bg = c - 100 + 8
        elif c == 39:
            fg = None
        elif c == 49:
            bg = None
        elif c in (38, 48) and i + 1 < len(codes):
            if codes[i + 1] == 5 and i + 2 < len(codes):
                value, i = codes[i + 2], i + 2
            elif codes[i + 1] == 2 and i + 4 < len(codes):
                value, i = tuple(codes[i + 2:i + 5]), i + 4
            else:
                value = None
            if c == 38:
                fg = value
            else:
                bg = value
        i += 1
    return fg, bg, bold


def _named(function, name):
    function.__name__ = name
    return function


def _framed(lines):
    border = "+" + "-" * WIDTH + "+"
    return "\n".join([border] + [f"|{line[:WIDTH].ljust(WIDTH)}|" for line in lines] + [border])


def _remove_tree(path):
    # A test may leave read-only files or folders behind on purpose.
    try:
        os.chmod(path, 0o700)
    except OSError:
        pass
    for root, dirs, _files in os.walk(path):
        for d in dirs:
            try:
                os.chmod(os.path.join(root, d), 0o700)
            except OSError:
                pass
    shutil.rmtree(path, ignore_errors=True)
