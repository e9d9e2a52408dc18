#!/usr/bin/env python3
"""The bench's emulator (pyte and what it adds) and perfect differ: sequences as the terminals
define them, and differ output that rebuilds the screen it was made for."""

import os
import random
import sys
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import differ  # noqa: E402
import emulator  # noqa: E402
from emulator import Attr  # noqa: E402

E = "\x1b"


def fed(data, rows=25, cols=80):
    t = emulator.Terminal(rows, cols)
    t.feed(data.encode("utf-8") if isinstance(data, str) else data)
    return t


class Emulator(unittest.TestCase):
    def test_sequences(self):
        # (bytes, row, text expected from column 0 of that row, cursor after)
        cases = [
            (E + "[3;5Hab", 2, "    ab", (2, 6)),
            (E + "[2;1Habc" + E + "[2G" + "X", 1, "aXc", (1, 2)),
            (E + "[5d" + E + "[3GY", 4, "  Y", (4, 3)),
            ("abc\r" + E + "[2CZ", 0, "abZ", (0, 3)),
            ("abcdef" + E + "[3D" + E + "[2X", 0, "abc  f", (0, 3)),
            ("abcdef" + E + "[1;3H" + E + "[K", 0, "ab    ", (0, 2)),
            ("ab\bX", 0, "aX", (0, 2)),
            ("x" + E + "[4b", 0, "xxxxx", (0, 5)),
            ("\u2554\u2550\u2557", 0, "\u2554\u2550\u2557", (0, 3)),
            (E + "(0lqk" + E + "(Bq", 0, "\u250c\u2500\u2510q", (0, 4)),
            (E + ")0\x0elqk\x0fq", 0, "\u250c\u2500\u2510q", (0, 4)),
            ("a\nb", 1, " b", (1, 2)),
        ]
        for data, row, text, cursor in cases:
            with self.subTest(data=data):
                t = fed(data)
                self.assertEqual(t.text(row)[:len(text)], text)
                self.assertEqual((t.row, t.col), cursor)
                self.assertEqual(t.unknown, [])

    def test_attributes(self):
        cases = [
            (E + "[1;31;44m", Attr(fg=1, bg=4, bold=True)),
            (E + "[37m" + E + "[40m", Attr(fg=7, bg=0)),
            (E + "[97;104m", Attr(fg=15, bg=12)),
            (E + "[38;5;200;48;5;17m", Attr(fg=200, bg=17)),
            (E + "[1;5;7;4m" + E + "[22;25m", Attr(reverse=True, underline=True)),
            (E + "[31;42m" + E + "[39;49m", Attr()),
            (E + "[7;31m" + E + "(B" + E + "[m", Attr()),
        ]
        for data, attr in cases:
            with self.subTest(data=data):
                self.assertEqual(fed(data + "x").cell(0, 0).attr, attr)

    def test_wrap_waits_for_the_next_character(self):
        t = fed(E + "[1;80Hab")
        self.assertEqual(t.cell(0, 79).ch, "a")
        self.assertEqual(t.text(1)[:1], "b")
        t = fed(E + "[1;80Ha" + E + "[2;1Hc")  # a move cancels the pending wrap
        self.assertEqual(t.text(1)[:1], "c")

    def test_scroll_region(self):
        rows = "".join(E + "[%d;1H%d" % (r + 1, r) for r in range(25))
        t = fed(rows + E + "[2;24r" + E + "[24;1H\n" + E + "[1;25r")
        self.assertEqual([t.text(r)[:2].strip() for r in (0, 1, 22, 23, 24)], ["0", "2", "23", "", "24"])
        t = fed(rows + E + "[2;24r" + E + "[2;1H" + E + "M" + E + "[1;25r")
        self.assertEqual([t.text(r)[:2].strip() for r in (0, 1, 2, 23, 24)], ["0", "", "1", "22", "24"])
        t = fed(rows + E + "[3;1H" + E + "[2M")
        self.assertEqual([t.text(r)[:2].strip() for r in (1, 2, 22, 23, 24)], ["1", "4", "24", "", ""])

    def test_erase_takes_the_background(self):
        t = fed(E + "[44m" + E + "[2J")
        self.assertEqual(t.cell(10, 10), emulator.Cell(" ", False, Attr(bg=4)))
        # the colours alone, and also for rows a scroll brings in
        cases = [
            (E + "[1;7;44m" + E + "[2;1H" + E + "[K", 1),
            (E + "[44m" + E + "[2;24r" + E + "[24;1H\n", 23),
            (E + "[44m" + E + "[2;24r" + E + "[2;1H" + E + "M", 1),
            (E + "[44m" + E + "[5;1H" + E + "[2L", 5),
            (E + "[44m" + E + "[5;1H" + E + "[2M", 23),
            (E + "[44m" + E + "[5;10H" + E + "[3X", 4),
        ]
        for data, row in cases:
            with self.subTest(data=data):
                self.assertEqual(fed(data).cell(row, 11), emulator.Cell(" ", False, Attr(bg=4)))

    def test_moves_outside_the_scroll_region(self):
        # (bytes, cursor after): a cursor outside the region is not pulled into it
        cases = [
            (E + "[5;20r" + E + "[2;3H" + E + "[A", (0, 2)),
            (E + "[5;20r" + E + "[22;3H" + E + "[B", (22, 2)),
            (E + "[5;20r" + E + "[22;3H\n", (22, 2)),
            (E + "[5;20r" + E + "[2;3H" + E + "M", (0, 2)),
            (E + "[5;20r" + E + "[7;3H" + E + "[9A", (4, 2)),
        ]
        for data, cursor in cases:
            with self.subTest(data=data):
                t = fed(data)
                self.assertEqual((t.row, t.col), cursor)

    def test_bells_and_the_saved_pen(self):
        t = fed("\a" + E + "[31m" + E + "7" + E + "[m" + E + "[5;5H\a" + E + "8x")
        self.assertEqual(t.bells, 2)
        self.assertEqual((t.cell(0, 0).ch, t.cell(0, 0).attr), ("x", Attr(fg=1)))

    def test_alternate_screen_comes_back(self):
        t = fed("main" + E + "[?1049h" + E + "[Halt" + E + "[?1049l")
        self.assertEqual(t.text(0)[:4], "main")
        self.assertEqual((t.row, t.col), (0, 4))
        t = fed(E + "[?25l")
        self.assertFalse(t.cursorvisible)


class Differ(unittest.TestCase):
    def test_shortest_moves(self):
        cases = [
            ((3, 5, 3, 5), ""),
            ((3, 5, 3, 6), E + "[C"),
            ((3, 5, 3, 4), "\b"),
            ((3, 5, 4, 5), "\n"),
            ((3, 5, 3, 0), "\r"),
            ((3, 50, 3, 55), E + "[5C"),
            ((3, 5, 3, 40), E + "[41G"),
            ((3, 5, 20, 60), E + "[21;61H"),
            ((3, 5, 0, 0), E + "[H"),
        ]
        for (r0, c0, r1, c1), want in cases:
            with self.subTest(move=(r0, c0, r1, c1)):
                self.assertEqual(differ.move(r0, c0, False, r1, c1), want)
        self.assertEqual(differ.move(3, 79, True, 3, 78), E + "[79G")  # pending wrap: absolute

    def test_fewest_attribute_changes(self):
        cases = [
            (Attr(fg=7, bg=0), Attr(fg=7, bg=4), E + "[44m"),
            (Attr(fg=7, bg=0), Attr(fg=1, bg=7), E + "[31;47m"),
            (Attr(fg=7, bg=0, bold=True), Attr(fg=7, bg=0), E + "[22m"),
            (Attr(fg=7, bg=0, bold=True, blink=True, reverse=True), Attr(), E + "[m"),
            (Attr(), Attr(fg=12, bg=3), E + "[94;43m"),
        ]
        for cur, want, seq in cases:
            with self.subTest(cur=cur, want=want):
                self.assertEqual(differ.sgr(cur, want), seq)

    def test_rebuilds_random_changes(self):
        rnd = random.Random(5)
        glyphs = "ablq \u2550\u2591"  # l and q: plain here, lines under the set
        attrs = [Attr(fg=rnd.randrange(16), bg=rnd.randrange(8), bold=rnd.random() < 0.3,
                      blink=rnd.random() < 0.2, reverse=rnd.random() < 0.2) for _ in range(6)]
        for term in ("xterm-256color", "tmux-256color", "screen-256color"):
            t = emulator.Terminal()
            for step in range(60):
                before = t.snapshot()
                after = t.snapshot()
                after.grid = [row[:] for row in after.grid]
                for _ in range(rnd.randrange(1, 200)):
                    r, c = rnd.randrange(25), rnd.randrange(80)
                    if rnd.random() < 0.2:
                        after.grid[r][c] = emulator.Cell(rnd.choice("\u250c\u2500\u2510\u2502"), True, rnd.choice(attrs))
                    else:
                        after.grid[r][c] = emulator.Cell(rnd.choice(glyphs), False, rnd.choice(attrs))
                after.cursorvisible = rnd.random() < 0.5
                after.row, after.col = rnd.randrange(25), rnd.randrange(80)
                got = differ.replay(before, differ.perfect(before, after, term), term)
                with self.subTest(term=term, step=step):
                    self.assertEqual(got.grid, after.grid)
                    self.assertEqual(got.cursorvisible, after.cursorvisible)
                    if after.cursorvisible:
                        self.assertEqual((got.row, got.col), (after.row, after.col))
                t = got


if __name__ == "__main__":
    unittest.main()
