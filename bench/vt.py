"""A small terminal emulator: enough of xterm to follow what a curses program sends to an
80 x 25 screen, so that the benchmark knows what each update changed on the screen and what the
least number of bytes for that change would have been.

It keeps the character and the colours of every cell, the cursor, the scrolling region, the
character set switches and the modes a curses program sets. A sequence it does not know is
recorded in `unknown` (never silently drawn wrongly), so the benchmark can say so.
"""

import codecs

ROWS = 25
COLUMNS = 80

# DEC special graphics (ESC ( 0) as Unicode: the line-drawing set many curses programs use.
_DEC_GRAPHICS = dict(zip(
    "`abcdefghijklmnopqrstuvwxyz{|}~",
    "◆▒␉␌␍␊°±␤␋┘┐┌└┼⎺⎻─⎼⎽├┤┴┬│≤≥π≠£·"))


class Pen:
    """The drawing attributes in force: colours (None: the terminal's default, else 0-255)
    and the SGR flags that change how a cell looks."""

    __slots__ = ("fg", "bg", "bold", "dim", "underline", "blink", "reverse", "invisible")

    def __init__(self):
        self.fg = None
        self.bg = None
        self.bold = False
        self.dim = False
        self.underline = False
        self.blink = False
        self.reverse = False
        self.invisible = False

    def key(self):
        return (self.fg, self.bg, self.bold, self.dim, self.underline, self.blink,
                self.reverse, self.invisible)

    def copy(self):
        other = Pen()
        for name in Pen.__slots__:
            setattr(other, name, getattr(self, name))
        return other


def visual(ch, attrs):
    """What a cell looks like, ignoring differences that cannot be seen: the foreground of a
    blank, reverse video as such (only the colours it gives count)."""
    fg, bg, bold, dim, underline, blink, reverse, invisible = attrs
    if reverse:
        fg, bg = bg, fg
    if ch == " " and not underline:
        return (" ", bg)
    return (ch, fg, bg, bold, dim, underline, blink, invisible)


# SGR numbers that switch attributes on or off: number -> (attributes, new value).
_SGR_SWITCHES = {
    1: (("bold",), True), 2: (("dim",), True), 4: (("underline",), True),
    5: (("blink",), True), 7: (("reverse",), True), 8: (("invisible",), True),
    22: (("bold", "dim"), False), 24: (("underline",), False), 25: (("blink",), False),
    27: (("reverse",), False), 28: (("invisible",), False)}


class Terminal:
    """Feed it the bytes a program writes; read back the screen."""

    def __init__(self, rows=ROWS, columns=COLUMNS):
        self.rows = rows
        self.columns = columns
        self.pen = Pen()
        blank = (" ", self.pen.key())
        self.cells = [[blank] * columns for _ in range(rows)]
        self.row = 0  # 0-based
        self.col = 0
        self.wrap_pending = False
        self.top = 0
        self.bottom = rows - 1
        self.autowrap = True
        self.insert_mode = False
        self.cursor_visible = True
        self.application_cursor_keys = False
        self.charsets = ["B", "B", "B", "B"]
        self.shift = 0  # 0: G0 in use, 1: G1 (SO)
        self.saved = None
        self.bells = 0
        self.unknown = {}
        self._decoder = codecs.getincrementaldecoder("utf-8")(errors="replace")
        self._state = "text"
        self._seq = ""
        self._last_char = " "

    # ----- reading the screen -----

    def snapshot(self):
        """The screen state an update starts from or ends in."""
        return {
            "cells": [list(row) for row in self.cells],
            "cursor": (self.row, self.col),
            "cursor_visible": self.cursor_visible,
            "pen": self.pen.key(),
        }

    def row_text(self, row):
        return "".join(ch for ch, _ in self.cells[row])

    def text(self):
        return "\n".join(self.row_text(r) for r in range(self.rows))

    def contains(self, fragment):
        return any(fragment in self.row_text(r) for r in range(self.rows))

    # ----- feeding -----

    def feed(self, data):
        for ch in self._decoder.decode(data):
            self._put(ch)

    def _put(self, ch):
        state = self._state
        if state == "text":
            if ch == "\x1b":
                self._state = "esc"
                self._seq = ""
            elif ch < " " or ch == "\x7f":
                self._control(ch)
            else:
                self._print(ch)
        elif state == "esc":
            self._escape(ch)
        elif state == "csi":
            self._seq += ch
            if "\x40" <= ch <= "\x7e":
                self._state = "text"
                self._csi(self._seq)
        elif state in ("osc", "dcs"):
            # Strings end with BEL or ST (ESC \); their content does not draw.
            if ch == "\x07" and state == "osc":
                self._state = "text"
            elif ch == "\x1b":
                self._state = state + "-esc"
        elif state in ("osc-esc", "dcs-esc"):
            self._state = "text" if ch == "\\" else state[:3]
        elif state == "charset":
            self.charsets[self._seq_index] = ch
            self._state = "text"
        elif state == "esc-hash":
            self._state = "text"

    def _note_unknown(self, what):
        self.unknown[what] = self.unknown.get(what, 0) + 1

    def _control(self, ch):
        if ch == "\r":
            self.col = 0
            self.wrap_pending = False
        elif ch in "\n\x0b\x0c":
            self._index()
        elif ch == "\x08":
            if self.col > 0:
                self.col -= 1
            self.wrap_pending = False
        elif ch == "\t":
            self.col = min(self.columns - 1, (self.col // 8 + 1) * 8)
            self.wrap_pending = False
        elif ch == "\x07":
            self.bells += 1
        elif ch == "\x0e":
            self.shift = 1
        elif ch == "\x0f":
            self.shift = 0
        elif ch == "\x00":
            pass
        else:
            self._note_unknown("control %r" % ch)

    def _escape(self, ch):
        self._state = "text"
        if ch == "[":
            self._state = "csi"
            self._seq = ""
        elif ch == "]":
            self._state = "osc"
        elif ch == "P":
            self._state = "dcs"
        elif ch in "()":
            self._state = "charset"
            self._seq_index = 0 if ch == "(" else 1
        elif ch in "*+":
            self._state = "charset"
            self._seq_index = 2 if ch == "*" else 3  # G2, G3: designated, never shifted in
        elif ch == "#":
            self._state = "esc-hash"
        elif ch == "7":
            self.saved = (self.row, self.col, self.pen.copy(), list(self.charsets), self.shift)
        elif ch == "8":
            self._restore_cursor()
        elif ch == "M":
            self._reverse_index()
        elif ch == "D":
            self._index()
        elif ch == "E":
            self.col = 0
            self._index()
        elif ch in "=>":
            pass  # keypad modes: keys only
        elif ch == "c":
            self.__init__(self.rows, self.columns)
        else:
            self._note_unknown("ESC %r" % ch)

    # ----- printing and moving -----

    def _print(self, ch):
        charset = self.charsets[self.shift]
        if charset == "0":
            ch = _DEC_GRAPHICS.get(ch, ch)
        if self.wrap_pending:
            self.col = 0
            self.wrap_pending = False
            self._index()
        if self.insert_mode:
            line = self.cells[self.row]
            line.insert(self.col, (" ", self.pen.key()))
            del line[self.columns]
        self.cells[self.row][self.col] = (ch, self.pen.key())
        self._last_char = ch
        if self.col == self.columns - 1:
            self.wrap_pending = self.autowrap
        else:
            self.col += 1

    def _blank(self):
        # Erased cells take the background in force (xterm's back-colour erase).
        pen = Pen()
        pen.bg = self.pen.bg
        pen.fg = self.pen.fg
        return (" ", pen.key())

    def _index(self):
        if self.row == self.bottom:
            self._scroll_up(1)
        elif self.row < self.rows - 1:
            self.row += 1

    def _reverse_index(self):
        if self.row == self.top:
            self._scroll_down(1)
        elif self.row > 0:
            self.row -= 1

    def _scroll_up(self, n, top=None):
        top = self.top if top is None else top
        for _ in range(n):
            del self.cells[top]
            self.cells.insert(self.bottom, [self._blank()] * self.columns)

    def _scroll_down(self, n, top=None):
        top = self.top if top is None else top
        for _ in range(n):
            del self.cells[self.bottom]
            self.cells.insert(top, [self._blank()] * self.columns)

    def _goto(self, row, col):
        self.row = max(0, min(self.rows - 1, row))
        self.col = max(0, min(self.columns - 1, col))
        self.wrap_pending = False

    def _restore_cursor(self):
        if self.saved:
            row, col, pen, charsets, shift = self.saved
            self._goto(row, col)
            self.pen = pen.copy()
            self.charsets = list(charsets)
            self.shift = shift

    def _erase(self, row, start, end):
        blank = self._blank()
        line = self.cells[row]
        for c in range(max(0, start), min(self.columns, end)):
            line[c] = blank

    # ----- control sequences -----

    def _csi(self, seq):
        final = seq[-1]
        body = seq[:-1]
        private = ""
        if body and body[0] in "?>=<":
            private, body = body[0], body[1:]
        intermediate = ""
        while body and body[-1] in " !\"#$%&'*+,-./":
            intermediate = body[-1] + intermediate
            body = body[:-1]
        try:
            params = [int(p) if p else None for p in body.replace(":", ";").split(";")] if body else []
        except ValueError:
            self._note_unknown("CSI %r" % seq)
            return

        def p(i, default=1):
            v = params[i] if i < len(params) else None
            return default if v is None or (v == 0 and default == 1) else v

        if intermediate:
            self._note_unknown("CSI %r" % seq)
            return
        if private:
            if final in "hl" and private == "?":
                for mode in params:
                    self._private_mode(mode, final == "h")
            else:
                self._note_unknown("CSI %r" % seq)
            return
        if final == "m":
            self._sgr(params or [0])
        elif final in "Hf":
            self._goto(p(0) - 1, p(1) - 1)
        elif final == "A":
            self._goto(max(self.top if self.row >= self.top else 0, self.row - p(0)), self.col)
        elif final == "B":
            self._goto(min(self.bottom if self.row <= self.bottom else self.rows - 1,
                           self.row + p(0)), self.col)
        elif final in "Ca":
            self._goto(self.row, self.col + p(0))
        elif final == "D":
            self._goto(self.row, self.col - p(0))
        elif final == "E":
            self._goto(self.row + p(0), 0)
        elif final == "F":
            self._goto(self.row - p(0), 0)
        elif final in "G`":
            self._goto(self.row, p(0) - 1)
        elif final == "d":
            self._goto(p(0) - 1, self.col)
        elif final == "e":
            self._goto(self.row + p(0), self.col)
        elif final == "J":
            mode = p(0, 0)
            if mode == 0:
                self._erase(self.row, self.col, self.columns)
                for r in range(self.row + 1, self.rows):
                    self._erase(r, 0, self.columns)
            elif mode == 1:
                for r in range(0, self.row):
                    self._erase(r, 0, self.columns)
                self._erase(self.row, 0, self.col + 1)
            elif mode in (2, 3):
                for r in range(self.rows):
                    self._erase(r, 0, self.columns)
        elif final == "K":
            mode = p(0, 0)
            if mode == 0:
                self._erase(self.row, self.col, self.columns)
            elif mode == 1:
                self._erase(self.row, 0, self.col + 1)
            elif mode == 2:
                self._erase(self.row, 0, self.columns)
        elif final == "X":
            self._erase(self.row, self.col, self.col + p(0))
        elif final == "@":
            line = self.cells[self.row]
            for _ in range(min(p(0), self.columns - self.col)):
                line.insert(self.col, self._blank())
                del line[self.columns]
        elif final == "P":
            line = self.cells[self.row]
            for _ in range(min(p(0), self.columns - self.col)):
                del line[self.col]
                line.append(self._blank())
        elif final == "L":
            if self.top <= self.row <= self.bottom:
                self._scroll_down(min(p(0), self.bottom - self.row + 1), top=self.row)
                self.col = 0
        elif final == "M":
            if self.top <= self.row <= self.bottom:
                self._scroll_up(min(p(0), self.bottom - self.row + 1), top=self.row)
                self.col = 0
        elif final == "S":
            self._scroll_up(p(0))
        elif final == "T":
            self._scroll_down(p(0))
        elif final == "b":
            for _ in range(p(0)):
                self._print(self._last_char)
        elif final == "r":
            top = p(0) - 1
            bottom = (params[1] if len(params) > 1 and params[1] else self.rows) - 1
            if top < bottom:
                self.top, self.bottom = top, bottom
                self._goto(0, 0)
        elif final == "h" or final == "l":
            for mode in params:
                if mode == 4:
                    self.insert_mode = final == "h"
                else:
                    self._note_unknown("CSI %r" % seq)
        elif final == "s":
            self.saved = (self.row, self.col, self.pen.copy(), list(self.charsets), self.shift)
        elif final == "u":
            self._restore_cursor()
        elif final == "t":
            pass  # window title stacking: nothing on the screen
        else:
            self._note_unknown("CSI %r" % seq)

    def _private_mode(self, mode, on):
        if mode == 1:
            self.application_cursor_keys = on
        elif mode == 7:
            self.autowrap = on
        elif mode == 25:
            self.cursor_visible = on
        elif mode in (1049, 1047, 47):
            # The alternate screen: a fresh blank screen (what a program sees is the same
            # for our purpose, the screen it draws on).
            if mode == 1049 and on:
                self.saved = (self.row, self.col, self.pen.copy(), list(self.charsets), self.shift)
            for r in range(self.rows):
                self._erase(r, 0, self.columns)
            if mode == 1049 and not on:
                self._restore_cursor()
        elif mode in (12, 1000, 1002, 1003, 1005, 1006, 1015, 2004, 1048, 1034):
            pass  # cursor blinking, mouse reports, bracketed paste, meta key: no drawing
        else:
            self._note_unknown("CSI ?%d%s" % (mode, "h" if on else "l"))

    def _sgr(self, params):
        pen = self.pen
        i = 0
        while i < len(params):
            v = params[i] or 0
            if v == 0:
                self.pen = pen = Pen()
            elif v in _SGR_SWITCHES:
                names, value = _SGR_SWITCHES[v]
                for name in names:
                    setattr(pen, name, value)
            elif 30 <= v <= 37:
                pen.fg = v - 30
            elif 40 <= v <= 47:
                pen.bg = v - 40
            elif 90 <= v <= 97:
                pen.fg = v - 90 + 8
            elif 100 <= v <= 107:
                pen.bg = v - 100 + 8
            elif v == 39:
                pen.fg = None
            elif v == 49:
                pen.bg = None
            elif v in (38, 48) and i + 2 < len(params) + 1 and i + 1 < len(params):
                kind = params[i + 1]
                if kind == 5 and i + 2 < len(params):
                    colour = params[i + 2]
                    i += 2
                elif kind == 2 and i + 4 < len(params):
                    colour = ("rgb", params[i + 2], params[i + 3], params[i + 4])
                    i += 4
                else:
                    self._note_unknown("SGR %r" % params)
                    break
                if v == 38:
                    pen.fg = colour
                else:
                    pen.bg = colour
            else:
                self._note_unknown("SGR %d" % v)
            i += 1


# ----- the least a change needs -----

def _colour_params(colour, base):
    # base 30 for a foreground, 40 for a background
    if colour is None:
        return [str(base + 9)]
    if isinstance(colour, int) and colour < 8:
        return [str(base + colour)]
    if isinstance(colour, int) and colour < 16:
        return [str(base + 60 + colour - 8)]
    if isinstance(colour, int):
        return [str(base + 8), "5", str(colour)]
    return [str(base + 8), "2", str(colour[1]), str(colour[2]), str(colour[3])]


_FLAGS = (  # attribute index in a pen key, SGR on, SGR off
    (2, "1", "22"), (3, "2", "22"), (4, "4", "24"), (5, "5", "25"), (6, "7", "27"),
    (7, "8", "28"))


def sgr_cost(old, new):
    """Bytes of the shortest SGR that turns pen `old` into pen `new` (0 when equal): either
    the changed parts alone, or a reset followed by everything `new` sets."""
    if old == new:
        return 0

    def sequence_length(params):
        return 3 + len(";".join(params)) if params else 0

    changed = []
    for index, on, off in _FLAGS:
        if old[index] != new[index]:
            changed.append(on if new[index] else off)
    if old[0] != new[0]:
        changed += _colour_params(new[0], 30)
    if old[1] != new[1]:
        changed += _colour_params(new[1], 40)
    reset = ["0"]
    for index, on, _ in _FLAGS:
        if new[index]:
            reset.append(on)
    if new[0] is not None:
        reset += _colour_params(new[0], 30)
    if new[1] is not None:
        reset += _colour_params(new[1], 40)
    return min(sequence_length(changed), sequence_length(reset))


def move_cost(from_pos, to_pos):
    """Bytes of the shortest cursor move (0-based positions; from_pos may be unknown)."""
    if from_pos == to_pos:
        return 0
    row, col = to_pos
    options = [len("\x1b[%d;%dH" % (row + 1, col + 1))]
    if from_pos is not None:
        frow, fcol = from_pos
        if frow == row:
            options.append(len("\x1b[%dG" % (col + 1)))
            if col > fcol:
                options.append(len("\x1b[%dC" % (col - fcol)) if col - fcol > 1 else 3)
            elif col < fcol:
                options.append(len("\x1b[%dD" % (fcol - col)) if fcol - col > 1 else 1)  # BS
            if col == 0:
                options.append(1)  # CR
        elif fcol == col:
            options.append(len("\x1b[%dd" % (row + 1)))
        if row == frow + 1 and col == 0:
            options.append(2)  # CR LF
    return min(options)


def least_update_bytes(before, after):
    """The fewest bytes a program could send to turn screen `before` into `after`: for each
    row, top to bottom, the changed cells, reached with the shortest cursor move (or by
    rewriting the unchanged cells between two changes when that is shorter), one SGR where the
    colours change, blanks as spaces or one erase (ECH) when shorter, characters in UTF-8; then
    the cursor where it must end when it is visible."""
    total = 0
    pen = before["pen"]
    pos = before["cursor"]
    old_cells, new_cells = before["cells"], after["cells"]
    columns = len(new_cells[0])
    for r, (old_row, new_row) in enumerate(zip(old_cells, new_cells)):
        changed = [c for c in range(columns)
                   if visual(*old_row[c]) != visual(*new_row[c])]
        if not changed:
            continue
        c_index = 0
        while c_index < len(changed):
            c = changed[c_index]
            # Rewrite the gap from the cursor when that beats moving.
            if pos is not None and pos[0] == r and 0 <= c - pos[1] and pos[1] < columns:
                gap_cost = 0
                gap_pen = pen
                for g in range(pos[1], c):
                    ch, attrs = new_row[g]
                    gap_cost += sgr_cost(gap_pen, attrs) + len(ch.encode())
                    gap_pen = attrs
                if gap_cost < move_cost(pos, (r, c)):
                    total += gap_cost
                    pen = gap_pen
                else:
                    total += move_cost(pos, (r, c))
            else:
                total += move_cost(pos, (r, c))
            # A run of changed blanks of one background may be erased instead of written.
            ch, attrs = new_row[c]
            run = 1
            if ch == " ":
                while (c_index + run < len(changed) and changed[c_index + run] == c + run
                       and new_row[c + run][0] == " "
                       and visual(*new_row[c + run]) == visual(ch, attrs)):
                    run += 1
            if run >= 5:
                more_on_row = c_index + run < len(changed)
                ech = len("\x1b[%dX" % run) + (len("\x1b[%dC" % run) if more_on_row else 0)
                erase_pen = (pen[0], attrs[1]) + tuple(False for _ in range(6))
                total += sgr_cost(pen, erase_pen) + min(ech, run)
                pen = erase_pen
                pos = (r, c + run) if more_on_row or ech > run else (r, c)
                c_index += run
                continue
            total += sgr_cost(pen, attrs) + len(ch.encode())
            pen = attrs
            pos = (r, c + 1) if c + 1 < columns else None
            c_index += 1
    if before["cursor_visible"] != after["cursor_visible"]:
        total += len("\x1b[?25l")
    if after["cursor_visible"]:
        total += move_cost(pos, after["cursor"])
    return total
