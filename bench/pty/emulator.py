"""The terminal the bench's program draws on, kept by pyte.

pyte (Debian's python3-pyte, 0.8) parses the bytes and keeps cursor, margins, wrap and cells.
Where 0.8 would give a wrong picture of what this program sends, this module does it instead:
bright colours (0.8 folds 90-97 into bold), blink, the line-drawing set under UTF-8 (ignored by
0.8) with a mark on each cell drawn from it, back-colour erase and scroll (0.8 erases only cells
it has seen, with all attributes, and scrolls in default cells), cursor moves outside the
scroll region, the alternate screen, REP, and a count of bells."""

import codecs
import os
import sys
from dataclasses import dataclass
from typing import NamedTuple

try:
    import pyte
except ImportError:  # a Python of its own on PATH: Debian's package is still usable
    sys.path.append("/usr/lib/python3/dist-packages")
    try:
        import pyte
    except ImportError:
        sys.exit("%s: needs pyte (Debian: apt-get install python3-pyte)" % os.path.basename(sys.argv[0]))
from pyte import charsets, modes
from pyte.screens import StaticDefaultDict


@dataclass(frozen=True)
class Attr:
    fg: int = -1  # -1: the terminal's default colour
    bg: int = -1
    bold: bool = False
    dim: bool = False
    italic: bool = False
    underline: bool = False
    blink: bool = False
    reverse: bool = False
    invisible: bool = False


PLAIN = Attr()


class Cell(NamedTuple):
    # pyte copies cells with _replace(data=...), so the glyph must be called data
    data: str = " "
    acs: bool = False  # drawn from the line-drawing set: data is the glyph, not the byte sent
    attr: Attr = PLAIN

    @property
    def ch(self):
        return self.data


BLANK = Cell()

# Glyph of each line-drawing cell -> the byte that draws it with the set selected.
ACS_BYTE = {charsets.VT100_MAP[b]: chr(b) for b in range(0x20, 0x7F) if charsets.VT100_MAP[b] != chr(b)}
ACS_ASCII = frozenset(ACS_BYTE.values())

_SGR_ON = {1: "bold", 2: "dim", 3: "italic", 4: "underline", 5: "blink", 7: "reverse", 8: "invisible"}
_SGR_OFF = {22: ("bold", "dim"), 23: ("italic",), 24: ("underline",), 25: ("blink",), 27: ("reverse",),
            28: ("invisible",)}


class _Stream(pyte.Stream):
    csi = dict(pyte.Stream.csi, b="repeat_last", t="ignore", q="ignore", p="ignore")
    escape = dict(pyte.Stream.escape, **{"=": "ignore", ">": "ignore", "\\": "ignore"})

    def __init__(self, screen):
        super().__init__(screen)
        # pyte honours charset designations only when it does not decode UTF-8 itself
        self.use_utf8 = False
        self._decode = codecs.getincrementaldecoder("utf-8")("replace").decode

    def feed(self, data):
        super().feed(self._decode(data))


class Terminal(pyte.Screen):
    def __init__(self, rows=25, cols=80):
        self.rows, self.cols = rows, cols
        self.bells = 0
        self.unknown = []  # sequences not understood, for the harness to report
        self.last = " "
        self.saved_main = None
        super().__init__(cols, rows)
        self._stream = _Stream(self)

    @property
    def default_char(self):
        return BLANK

    def reset(self):
        super().reset()
        self._setpen(PLAIN)

    @property
    def pen(self):
        # kept in the cursor, so saving and restoring the cursor takes it along
        return self.cursor.attrs.attr

    # ---- reading back

    row = property(lambda self: self.cursor.y)
    col = property(lambda self: min(self.cursor.x, self.cols - 1))
    wrapnext = property(lambda self: self.cursor.x == self.cols)
    cursorvisible = property(lambda self: not self.cursor.hidden)

    @property
    def grid(self):
        return [[self.buffer[r][c] for c in range(self.cols)] for r in range(self.rows)]

    def cell(self, r, c):
        return self.buffer[r][c]

    def text(self, r):
        return "".join(self.buffer[r][c].data for c in range(self.cols))

    def acson(self):
        return (self.g1_charset if self.charset else self.g0_charset) is charsets.VT100_MAP

    def snapshot(self):
        return Snapshot(self.grid, self.row, self.col, self.wrapnext, self.pen, self.acson(),
                        self.cursorvisible)

    def restore(self, snap, shifted):
        """Shows `snap`; the line-drawing set is G1 under SO when `shifted`, else G0."""
        for r, line in enumerate(snap.grid):
            self.buffer[r] = StaticDefaultDict(BLANK)
            self.buffer[r].update(enumerate(line))
        self.cursor.y, self.cursor.x = snap.row, snap.col + (1 if snap.wrapnext else 0)
        self._setpen(snap.attr)
        self.cursor.hidden = not snap.cursorvisible
        if shifted:
            self.g1_charset, self.charset = charsets.VT100_MAP, 1 if snap.acs else 0
        else:
            self.g0_charset = charsets.VT100_MAP if snap.acs else charsets.LAT1_MAP

    def feed(self, data: bytes):
        self._stream.feed(data)

    # ---- what pyte 0.8 does not do, or not as the terminals do

    def _setpen(self, attr):
        self.cursor.attrs = Cell(" ", False, attr)

    def _erased(self):
        return Cell(" ", False, Attr(fg=self.pen.fg, bg=self.pen.bg))

    def _clearrows(self, rows):
        for r in rows:
            self.buffer[r] = StaticDefaultDict(self._erased())

    def _margins(self):
        return self.margins or (0, self.rows - 1)

    def draw(self, data):
        if not self.acson():
            super().draw(data)
        else:
            # runs of line-drawing bytes and of others, so each cell knows what drew it
            start = 0
            for i in range(1, len(data) + 1):
                if i == len(data) or (data[i] in ACS_ASCII) != (data[start] in ACS_ASCII):
                    self.cursor.attrs = self.cursor.attrs._replace(acs=data[start] in ACS_ASCII)
                    super().draw(data[start:i])
                    start = i
            self.cursor.attrs = self.cursor.attrs._replace(acs=False)
        if data:
            self.last = data[-1]

    def repeat_last(self, count=None):
        self.draw(self.last * (count or 1))

    def bell(self, *args):
        self.bells += 1

    def ignore(self, *args, **kwargs):
        pass  # keypad modes, window and cursor-style requests: nothing on the screen

    def debug(self, *args, **kwargs):
        self.unknown.append("sequence with %r" % (args,))

    def select_graphic_rendition(self, *nums, private=False):
        if private:
            return
        a = self.pen
        nums = list(nums) or [0]
        i = 0
        while i < len(nums):
            n = nums[i]
            if n == 0:
                a = PLAIN
            elif n in _SGR_ON:
                a = a.__class__(**dict(a.__dict__, **{_SGR_ON[n]: True}))
            elif n in _SGR_OFF:
                a = a.__class__(**dict(a.__dict__, **{k: False for k in _SGR_OFF[n]}))
            elif 30 <= n <= 37 or 40 <= n <= 47:
                a = _colour(a, n >= 40, n % 10)
            elif 90 <= n <= 97 or 100 <= n <= 107:
                a = _colour(a, n >= 100, n % 10 + 8)
            elif n in (39, 49):
                a = _colour(a, n == 49, -1)
            elif n in (38, 48) and i + 2 < len(nums) and nums[i + 1] == 5:
                a = _colour(a, n == 48, nums[i + 2])
                i += 2
            elif n in (38, 48) and i + 4 < len(nums) and nums[i + 1] == 2:
                i += 4  # true colour: not sent for these terminals
            else:
                self.unknown.append("SGR %d" % n)
            i += 1
        self._setpen(a)

    def erase_in_line(self, how=0, private=False):
        x = min(self.cursor.x, self.cols - 1)
        line = self.buffer[self.cursor.y]
        for c in {0: range(x, self.cols), 1: range(x + 1), 2: range(self.cols)}.get(how, ()):
            line[c] = self._erased()

    def erase_in_display(self, how=0, private=False):
        if how in (0, 1):
            self.erase_in_line(how)
        self._clearrows({0: range(self.cursor.y + 1, self.rows), 1: range(self.cursor.y)}.get(
            how, range(self.rows)))

    def erase_characters(self, count=None):
        line = self.buffer[self.cursor.y]
        x = min(self.cursor.x, self.cols - 1)
        for c in range(x, min(x + (count or 1), self.cols)):
            line[c] = self._erased()

    def index(self):
        top, bottom = self._margins()
        if self.cursor.y == bottom:
            super().index()
            self._clearrows([bottom])
        elif self.cursor.y < self.rows - 1:
            self.cursor.y += 1

    def reverse_index(self):
        top, bottom = self._margins()
        if self.cursor.y == top:
            super().reverse_index()
            self._clearrows([top])
        elif self.cursor.y > 0:
            self.cursor.y -= 1

    def insert_lines(self, count=None):
        top, bottom = self._margins()
        if top <= self.cursor.y <= bottom:
            y = self.cursor.y
            super().insert_lines(count)
            self._clearrows(range(y, min(y + (count or 1), bottom + 1)))

    def delete_lines(self, count=None):
        top, bottom = self._margins()
        if top <= self.cursor.y <= bottom:
            super().delete_lines(count)
            self._clearrows(range(max(bottom + 1 - (count or 1), self.cursor.y), bottom + 1))

    def cursor_up(self, count=None):
        top = self._margins()[0]
        self.cursor.y = max(self.cursor.y - (count or 1), top if self.cursor.y >= top else 0)

    def cursor_down(self, count=None):
        bottom = self._margins()[1]
        self.cursor.y = min(self.cursor.y + (count or 1), bottom if self.cursor.y <= bottom else self.rows - 1)

    def set_mode(self, *nums, **kwargs):
        if kwargs.get("private"):
            self._alternate(nums, True)
        super().set_mode(*nums, **kwargs)

    def reset_mode(self, *nums, **kwargs):
        if kwargs.get("private"):
            self._alternate(nums, False)
        super().reset_mode(*nums, **kwargs)

    def _alternate(self, nums, on):
        which = [n for n in nums if n in (47, 1047, 1049)]
        if not which or on == (self.saved_main is not None):
            return
        if on:
            cursor = (self.cursor.x, self.cursor.y, self.pen) if 1049 in which else None
            self.saved_main = (self.buffer, cursor)
            self.buffer = type(self.buffer)(lambda: StaticDefaultDict(BLANK))
        else:
            self.buffer, cursor = self.saved_main
            self.saved_main = None
            if cursor:
                self.cursor.x, self.cursor.y, pen = cursor
                self._setpen(pen)


def _colour(a, background, n):
    return a.__class__(**dict(a.__dict__, **{"bg" if background else "fg": n}))


@dataclass
class Snapshot:
    grid: list
    row: int
    col: int
    wrapnext: bool
    attr: Attr
    acs: bool
    cursorvisible: bool

    def changed(self, other):
        """Cells that differ, row by row, as (row, [columns])."""
        out = []
        for r, (a, b) in enumerate(zip(self.grid, other.grid)):
            cols = [c for c in range(len(a)) if a[c] != b[c]]
            if cols:
                out.append((r, cols))
        return out
