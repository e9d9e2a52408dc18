"""A small terminal emulator: enough of what ncurses sends to xterm-256color, tmux-256color and
screen-256color to know the screen after every byte (cursor moves, SGR, erases, scroll regions,
insert/delete lines, repeat, the alternate screen and the line-drawing charset)."""

from dataclasses import dataclass, replace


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


@dataclass(frozen=True)
class Cell:
    ch: str = " "
    acs: bool = False  # drawn from the line-drawing charset: ch is the ASCII code sent
    attr: Attr = PLAIN


BLANK = Cell()

# DEC special graphics, for a readable picture of compatibility-mode screens.
ACS_PICTURE = dict(zip("`afgjklmnopqrstuvwxyz{|}~",
                       "◆▒°±┘┐┌└┼⎺⎻─⎼⎽├┤┴┬│≤≥π≠£·"))


class Terminal:
    def __init__(self, rows=25, cols=80):
        self.rows, self.cols = rows, cols
        self.main = self._blank()
        self.alt = self._blank()
        self.grid = self.main
        self.onalt = False
        self.row = self.col = 0
        self.wrapnext = False  # the last column was written; the next character wraps
        self.attr = PLAIN
        self.charsets = ["B", "B"]  # G0, G1
        self.shift = 0  # 0: G0 in use, 1: G1 (SO)
        self.top, self.bottom = 0, rows - 1
        self.cursorvisible = True
        self.bells = 0
        self.saved = (0, 0, PLAIN, ["B", "B"], 0)
        self._state = self._ground
        self._params = ""
        self._utf8 = b""
        self.unknown = []  # sequences not understood, for the harness to report

    def _blank(self):
        return [[BLANK] * self.cols for _ in range(self.rows)]

    # ---- reading back

    def cell(self, r, c):
        return self.grid[r][c]

    def text(self, r):
        out = []
        for cell in self.grid[r]:
            out.append(ACS_PICTURE.get(cell.ch, cell.ch) if cell.acs else cell.ch)
        return "".join(out)

    def snapshot(self):
        return Snapshot([row[:] for row in self.grid], self.row, self.col, self.wrapnext,
                        self.attr, self.acson(), self.cursorvisible)

    def acson(self):
        return self.charsets[self.shift] == "0"

    # ---- feeding

    def feed(self, data: bytes):
        for b in data:
            self._state(b)

    def _ground(self, b):
        if self._utf8:
            if 0x80 <= b < 0xC0:
                self._utf8 += bytes([b])
                need = 2 if self._utf8[0] < 0xE0 else 3 if self._utf8[0] < 0xF0 else 4
                if len(self._utf8) == need:
                    ch = self._utf8.decode("utf-8", "replace")
                    self._utf8 = b""
                    self._put(ch)
                return
            self._utf8 = b""
            self._put("\ufffd")
        if b >= 0xC0:
            self._utf8 = bytes([b])
        elif b >= 0x80:
            self._put("\ufffd")
        elif b == 0x1B:
            self._state = self._escape
        elif b < 0x20 or b == 0x7F:
            self._control(b)
        else:
            self._put(chr(b))

    def _control(self, b):
        if b == 0x07:
            self.bells += 1
        elif b == 0x08:
            self._fixwrap()
            self.col = max(self.col - 1, 0)
        elif b == 0x09:
            self._fixwrap()
            self.col = min((self.col // 8 + 1) * 8, self.cols - 1)
        elif b in (0x0A, 0x0B, 0x0C):
            self._index()
        elif b == 0x0D:
            self.col = 0
            self.wrapnext = False
        elif b == 0x0E:
            self.shift = 1
        elif b == 0x0F:
            self.shift = 0

    def _escape(self, b):
        ch = chr(b)
        self._state = self._ground
        if ch == "[":
            self._params = ""
            self._state = self._csi
        elif ch in "]P^_X":
            self._state = self._string
        elif ch in "()":
            slot = 0 if ch == "(" else 1
            self._state = lambda b2: self._designate(slot, b2)
        elif ch == "7":
            self.saved = (self.row, self.col, self.attr, self.charsets[:], self.shift)
        elif ch == "8":
            self.row, self.col, self.attr, cs, self.shift = self.saved
            self.charsets = cs[:]
            self.wrapnext = False
        elif ch == "D":
            self._index()
        elif ch == "E":
            self.col = 0
            self._index()
        elif ch == "M":
            self._revindex()
        elif ch == "c":
            self.__init__(self.rows, self.cols)
        elif ch in "=>\\":
            pass
        else:
            self.unknown.append("ESC " + ch)

    def _designate(self, slot, b):
        self.charsets[slot] = chr(b)
        self._state = self._ground

    def _string(self, b):
        # OSC/DCS: skipped up to BEL or ST
        if b == 0x07:
            self._state = self._ground
        elif b == 0x1B:
            self._state = lambda b2: setattr(self, "_state", self._ground)

    def _csi(self, b):
        if 0x20 <= b < 0x40:
            self._params += chr(b)
            return
        self._state = self._ground
        self._dispatch(self._params, chr(b))

    # ---- cursor and cells

    def _fixwrap(self):
        self.wrapnext = False

    def _put(self, ch):
        if self.wrapnext:
            self.wrapnext = False
            self.col = 0
            self._index()
        acs = self.acson() and ch in ACS_PICTURE
        self.grid[self.row][self.col] = Cell(ch, acs, self.attr)
        self.last = ch
        if self.col == self.cols - 1:
            self.wrapnext = True
        else:
            self.col += 1

    def _index(self):
        self.wrapnext = False
        if self.row == self.bottom:
            self._scrollup(self.top, self.bottom, 1)
        elif self.row < self.rows - 1:
            self.row += 1

    def _revindex(self):
        self.wrapnext = False
        if self.row == self.top:
            self._scrolldown(self.top, self.bottom, 1)
        elif self.row > 0:
            self.row -= 1

    def _erased(self):
        # back colour erase: cleared cells take the current colours
        return Cell(" ", False, Attr(fg=self.attr.fg, bg=self.attr.bg))

    def _scrollup(self, top, bottom, n):
        n = min(n, bottom - top + 1)
        del self.grid[top:top + n]
        for _ in range(n):
            self.grid.insert(bottom - n + 1, [self._erased()] * self.cols)

    def _scrolldown(self, top, bottom, n):
        n = min(n, bottom - top + 1)
        del self.grid[bottom - n + 1:bottom + 1]
        for _ in range(n):
            self.grid.insert(top, [self._erased()] * self.cols)

    def _goto(self, r, c):
        self.row = min(max(r, 0), self.rows - 1)
        self.col = min(max(c, 0), self.cols - 1)
        self.wrapnext = False

    def _dispatch(self, params, final):
        private = params[:1] if params[:1] in "?<=>" else ""
        body = params[len(private):]
        try:
            nums = [int(p) if p else None for p in body.split(";")] if body else []
        except ValueError:
            self.unknown.append("CSI " + params + final)
            return

        def arg(i, default=1):
            v = nums[i] if i < len(nums) else None
            return default if v is None or (v == 0 and default == 1) else v

        if private:
            if final in "hl" and private == "?":
                for n in nums:
                    self._mode(n, final == "h")
            elif final not in "cmnqpt":
                self.unknown.append("CSI " + params + final)
            return
        if final in "Hf":
            self._goto(arg(0) - 1, arg(1) - 1)
        elif final == "A":
            self._goto(max(self.row - arg(0), self.top if self.row >= self.top else 0), self.col)
        elif final in "Be":
            self._goto(min(self.row + arg(0), self.bottom if self.row <= self.bottom else self.rows - 1), self.col)
        elif final in "Ca":
            self._goto(self.row, self.col + arg(0))
        elif final == "D":
            self._goto(self.row, self.col - arg(0))
        elif final == "E":
            self._goto(self.row + arg(0), 0)
        elif final == "F":
            self._goto(self.row - arg(0), 0)
        elif final in "G`":
            self._goto(self.row, arg(0) - 1)
        elif final == "d":
            self._goto(arg(0) - 1, self.col)
        elif final == "K":
            self._erase_line(arg(0, 0))
        elif final == "J":
            self._erase_display(arg(0, 0))
        elif final == "m":
            self._sgr(nums or [0])
        elif final == "r":
            top, bottom = arg(0) - 1, arg(1, self.rows) - 1
            if top < bottom <= self.rows - 1:
                self.top, self.bottom = top, bottom
                self._goto(0, 0)
        elif final == "L":
            if self.top <= self.row <= self.bottom:
                self._scrolldown(self.row, self.bottom, arg(0))
                self.col = 0
        elif final == "M":
            if self.top <= self.row <= self.bottom:
                self._scrollup(self.row, self.bottom, arg(0))
                self.col = 0
        elif final == "S":
            self._scrollup(self.top, self.bottom, arg(0))
        elif final == "T":
            self._scrolldown(self.top, self.bottom, arg(0))
        elif final == "@":
            line = self.grid[self.row]
            n = min(arg(0), self.cols - self.col)
            self.grid[self.row] = line[:self.col] + [self._erased()] * n + line[self.col:self.cols - n]
        elif final == "P":
            line = self.grid[self.row]
            n = min(arg(0), self.cols - self.col)
            self.grid[self.row] = line[:self.col] + line[self.col + n:] + [self._erased()] * n
        elif final == "X":
            n = min(arg(0), self.cols - self.col)
            for c in range(self.col, self.col + n):
                self.grid[self.row][c] = self._erased()
        elif final == "b":
            for _ in range(arg(0)):
                self._put(getattr(self, "last", " "))
        elif final in "hlnctsu":
            pass  # insert mode, reports and window operations: ncurses does not rely on them here
        else:
            self.unknown.append("CSI " + params + final)

    def _mode(self, n, on):
        if n == 25:
            self.cursorvisible = on
        elif n in (1049, 1047, 47):
            if on == self.onalt:
                return
            if on:
                if n == 1049:
                    self.saved = (self.row, self.col, self.attr, self.charsets[:], self.shift)
                self.alt = self._blank()
                self.grid = self.alt
            else:
                self.grid = self.main
                if n == 1049:
                    self.row, self.col, self.attr, cs, self.shift = self.saved
                    self.charsets = cs[:]
            self.onalt = on

    def _erase_line(self, how):
        line = self.grid[self.row]
        span = {0: range(self.col, self.cols), 1: range(0, self.col + 1), 2: range(self.cols)}.get(how, [])
        for c in span:
            line[c] = self._erased()

    def _erase_display(self, how):
        if how == 0:
            self._erase_line(0)
            rows = range(self.row + 1, self.rows)
        elif how == 1:
            self._erase_line(1)
            rows = range(0, self.row)
        else:
            rows = range(self.rows)
        for r in rows:
            self.grid[r] = [self._erased()] * self.cols

    def _sgr(self, nums):
        a = self.attr
        i = 0
        while i < len(nums):
            n = nums[i] or 0
            if n == 0:
                a = PLAIN
            elif n == 1:
                a = replace(a, bold=True)
            elif n == 2:
                a = replace(a, dim=True)
            elif n == 3:
                a = replace(a, italic=True)
            elif n == 4:
                a = replace(a, underline=True)
            elif n == 5:
                a = replace(a, blink=True)
            elif n == 7:
                a = replace(a, reverse=True)
            elif n == 8:
                a = replace(a, invisible=True)
            elif n == 22:
                a = replace(a, bold=False, dim=False)
            elif n == 23:
                a = replace(a, italic=False)
            elif n == 24:
                a = replace(a, underline=False)
            elif n == 25:
                a = replace(a, blink=False)
            elif n == 27:
                a = replace(a, reverse=False)
            elif n == 28:
                a = replace(a, invisible=False)
            elif 30 <= n <= 37:
                a = replace(a, fg=n - 30)
            elif 40 <= n <= 47:
                a = replace(a, bg=n - 40)
            elif 90 <= n <= 97:
                a = replace(a, fg=n - 90 + 8)
            elif 100 <= n <= 107:
                a = replace(a, bg=n - 100 + 8)
            elif n == 39:
                a = replace(a, fg=-1)
            elif n == 49:
                a = replace(a, bg=-1)
            elif n in (38, 48) and i + 2 < len(nums) and nums[i + 1] == 5:
                a = replace(a, **{"fg" if n == 38 else "bg": nums[i + 2] or 0})
                i += 2
            elif n in (38, 48) and i + 4 < len(nums) and nums[i + 1] == 2:
                i += 4  # true colour: not sent by ncurses for these terminals
            else:
                self.unknown.append("SGR %d" % n)
            i += 1
        self.attr = a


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
