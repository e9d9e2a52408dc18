"""What a perfect cell differ would have sent for one change of screen: the cheapest cursor move
to each run of changed cells, the cells, and the fewest attribute changes on the way; the
cursor placed and shown or hidden at the end."""

import emulator

ESC = "\x1b"

# How each terminal switches the line-drawing set (the rest of what the differ sends is common
# to all three).
CHARSET = {
    "xterm": (ESC + "(0", ESC + "(B"),
    "tmux": ("\x0e", "\x0f"),
    "screen": ("\x0e", "\x0f"),
}


def family(term):
    return term.split("-")[0] if term.split("-")[0] in CHARSET else "xterm"


def _colour(n, base, bright):
    if n < 0:
        return [str(base + 9)]
    if n < 8:
        return [str(base + n)]
    if n < 16:
        return [str(bright + n - 8)]
    return [str(base + 8), "5", str(n)]


FLAGS = (("bold", "1"), ("dim", "2"), ("italic", "3"), ("underline", "4"), ("blink", "5"),
         ("reverse", "7"), ("invisible", "8"))
OFF = {"italic": "23", "underline": "24", "blink": "25", "reverse": "27", "invisible": "28"}


def sgr(cur, want):
    """The shortest single SGR sequence from attribute cur to want ("" when equal)."""
    if cur == want:
        return ""
    # from scratch: an empty first parameter resets
    fresh = [""]
    for name, code in FLAGS:
        if getattr(want, name):
            fresh.append(code)
    if want.fg >= 0:
        fresh += _colour(want.fg, 30, 90)
    if want.bg >= 0:
        fresh += _colour(want.bg, 40, 100)
    if len(fresh) == 1:
        fresh = []  # ESC [ m
    # step by step from the current one
    step = []
    intensity_off = (cur.bold and not want.bold) or (cur.dim and not want.dim)
    if intensity_off:
        step.append("22")
    for name, code in FLAGS:
        have, need = getattr(cur, name), getattr(want, name)
        if name in ("bold", "dim"):
            if need and (not have or intensity_off):
                step.append(code)
        elif have and not need:
            step.append(OFF[name])
        elif need and not have:
            step.append(code)
    if cur.fg != want.fg:
        step += _colour(want.fg, 30, 90)
    if cur.bg != want.bg:
        step += _colour(want.bg, 40, 100)
    best = min((fresh, step), key=lambda p: len(";".join(p)))
    return ESC + "[" + ";".join(best) + "m"


def _horizontal(c0, c1, wrapped):
    """Ways along one row; a pending wrap leaves the column unknown to relative moves."""
    out = [ESC + "[%dG" % (c1 + 1)]
    if not wrapped:
        if c1 == c0:
            out.append("")
        elif c1 > c0:
            n = c1 - c0
            out.append(ESC + ("[C" if n == 1 else "[%dC" % n))
        else:
            n = c0 - c1
            out.append(ESC + ("[D" if n == 1 else "[%dD" % n))
            out.append("\b" * n)
    out.append("\r" + ("" if c1 == 0 else ESC + ("[C" if c1 == 1 else "[%dC" % c1)))
    return out


def _vertical(r0, r1, bottom, top):
    if r0 == r1:
        return [""]
    out = [ESC + "[%dd" % (r1 + 1)]
    n = abs(r1 - r0)
    if r1 > r0:
        out.append(ESC + ("[B" if n == 1 else "[%dB" % n))
        if not (r0 <= bottom < r1):
            out.append("\n" * n)
    else:
        out.append(ESC + ("[A" if n == 1 else "[%dA" % n))
        if not (r1 < top <= r0):
            out.append((ESC + "M") * n)
    return out


def move(r0, c0, wrapped, r1, c1, top=0, bottom=24):
    """The shortest way from the cursor at (r0, c0) to (r1, c1)."""
    if r0 == r1 and c0 == c1 and not wrapped:
        return ""
    if r1 == 0 and c1 == 0:
        cup = ESC + "[H"
    elif c1 == 0:
        cup = ESC + "[%dH" % (r1 + 1)
    else:
        cup = ESC + "[%d;%dH" % (r1 + 1, c1 + 1)
    ways = [cup]
    for v in _vertical(r0, r1, bottom, top):
        # a vertical move clears a pending wrap but leaves the column at the edge
        for h in _horizontal(c0, c1, wrapped and not v):
            ways.append(v + h)
    return min(ways, key=len)


def cellbytes(cell):
    return emulator.ACS_BYTE[cell.ch] if cell.acs else cell.ch


def perfect(before, after, term="xterm-256color", bells=0):
    """The byte string a perfect differ sends to turn screen `before` into `after`."""
    smacs, rmacs = CHARSET[family(term)]
    out = []
    r, c, wrapped = before.row, before.col, before.wrapnext
    attr, acs = before.attr, before.acs
    for row, cols in before.changed(after):
        runs = []
        for col in cols:
            if runs and runs[-1][1] == col - 1:
                runs[-1][1] = col
            else:
                runs.append([col, col])
        for first, last in runs:
            out.append(move(r, c, wrapped, row, first))
            for col in range(first, last + 1):
                cell = after.grid[row][col]
                if cell.attr != attr:
                    out.append(sgr(attr, cell.attr))
                    attr = cell.attr
                if cell.acs != acs and (cell.acs or cell.ch in emulator.ACS_ASCII):
                    out.append(smacs if cell.acs else rmacs)
                    acs = cell.acs
                out.append(cellbytes(cell))
            r, c = row, last + 1
            wrapped = c == len(after.grid[row])
            if wrapped:
                c = last
    if after.cursorvisible:
        out.append(move(r, c, wrapped, after.row, after.col))
    if after.cursorvisible != before.cursorvisible:
        out.append(ESC + ("[?25h" if after.cursorvisible else "[?25l"))
    out.append("\a" * bells)
    return "".join(out).encode("utf-8")


def replay(before, data, term="xterm-256color"):
    """An emulator showing `before` after `data` is fed to it: proof of what a differ sent."""
    t = emulator.Terminal(len(before.grid), len(before.grid[0]))
    t.restore(before, shifted=family(term) != "xterm")
    t.feed(data)
    return t
