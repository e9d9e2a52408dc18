#!/usr/bin/env python3
"""Output bytes and latency of vquote per key, in a pseudo-terminal at 80 x 25.

Starts the program on a scratch copy of the demo catalogue, sends scripted keys, and for each
key records the bytes the program wrote and the time until its output went quiet. The same
bytes go through a terminal emulator (emulator.py, over pyte), so the screen before and after every key is
known; the perfect differ (differ.py) says what that change needed at the least.

usage: run.py VQUOTE [--demo DIR] [--term TERM ...] [--verbose]
"""

import argparse
import fcntl
import os
import re
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import differ  # noqa: E402
import emulator  # noqa: E402

ROWS, COLS = 25, 80
QUIET = 0.15  # output that stops this long is done (well above the decoder's 30 ms Esc wait)
LONGEST = 5.0  # a key still drawing after this long is cut off there

KEYS = {
    "Up": b"\x1b[A", "Down": b"\x1b[B", "Right": b"\x1b[C", "Left": b"\x1b[D",
    "PgUp": b"\x1b[5~", "PgDn": b"\x1b[6~", "Home": b"\x1b[H", "End": b"\x1b[F",
    "Ins": b"\x1b[2~", "Enter": b"\r", "Esc": b"\x1b", "Space": b" ", "Plus": b"+",
    "C-F10": b"\x1b[21;5~",
}


class Program:
    """vquote in a pseudo-terminal, with an emulator following its output."""

    def __init__(self, exe, folder, term, args=()):
        self.term = term
        self.emu = emulator.Terminal(ROWS, COLS)
        master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLS, 0, 0))
        env = dict(os.environ, TERM=term, LC_ALL="C.UTF-8", LINES=str(ROWS), COLUMNS=str(COLS))
        self.proc = subprocess.Popen([os.path.abspath(exe), *args], cwd=folder, env=env,
                                     stdin=slave, stdout=slave, stderr=slave,
                                     start_new_session=True, close_fds=True)
        os.close(slave)
        self.fd = master
        self.ended = False
        self.settle()

    def settle(self):
        """Read until the output has been quiet for QUIET seconds: (bytes, time of last byte)."""
        got = bytearray()
        last = None
        start = time.monotonic()
        while not self.ended:
            now = time.monotonic()
            if now - start > LONGEST:
                break
            wait = QUIET - (now - (last or start))
            if wait <= 0:
                break
            ready, _, _ = select.select([self.fd], [], [], wait)
            if not ready:
                break
            try:
                chunk = os.read(self.fd, 65536)
            except OSError:
                chunk = b""
            if not chunk:
                self.ended = True
                break
            last = time.monotonic()
            got += chunk
            self.emu.feed(chunk)
        return bytes(got), last

    def key(self, name):
        before = self.emu.snapshot()
        bells = self.emu.bells
        sent = time.monotonic()
        os.write(self.fd, KEYS.get(name, name.encode()))
        out, last = self.settle()
        after = self.emu.snapshot()
        return Step(name, out, None if last is None else last - sent, before, after,
                    self.emu.bells - bells)

    def screen(self):
        return "\n".join(self.emu.text(r) for r in range(ROWS))

    def close(self):
        if not self.ended and self.proc.poll() is None:
            try:
                os.write(self.fd, KEYS["C-F10"])
                self.settle()
            except OSError:
                pass
        try:
            self.proc.wait(timeout=3)
        except subprocess.TimeoutExpired:
            os.killpg(self.proc.pid, signal.SIGTERM)
            self.proc.wait(timeout=3)
        os.close(self.fd)


class Step:
    def __init__(self, name, out, latency, before, after, bells):
        self.name, self.out, self.latency = name, out, latency
        self.before, self.after, self.bells = before, after, bells

    def perfect(self, term):
        return differ.perfect(self.before, self.after, term, self.bells)


class Scenario:
    """Keys to press, some measured under a kind; checks that the screen is where we think."""

    def __init__(self, prog, results, verbose):
        self.p, self.results, self.verbose = prog, results, verbose
        self.missing = []

    def press(self, name, kind=None):
        step = self.p.key(name)
        if kind:
            self.results.setdefault(kind, []).append(step)
        if self.verbose:
            print("  %-6s %-22s %6d bytes %s" % (name, kind or "", len(step.out),
                  "" if step.latency is None else "%.1f ms" % (step.latency * 1000)))
        return step

    def shows(self, text):
        return text in self.p.screen()

    def expect(self, text, what):
        if not self.shows(text):
            raise RuntimeError("%s: %r not on the screen:\n%s" % (what, text, self.p.screen()))


def tomenu(sc):
    sc.press("Space")  # past the logo
    sc.expect("Price a vehicle", "main menu")


def scenario_menu(sc):
    tomenu(sc)
    for _ in range(5):
        sc.press("Down", "menu move")
    for _ in range(5):
        sc.press("Up", "menu move")


def scenario_viewer(sc):
    tomenu(sc)
    for _ in range(3):
        sc.press("Down")
    sc.press("Enter")
    for _ in range(6):
        sc.press("Down", "viewer line scroll")
    sc.press("PgDn", "viewer page")
    sc.press("Esc", "Esc out of a screen")  # the viewer
    sc.expect("Price a vehicle", "menu after the viewer")


def topricing(sc):
    """Menu to the make and model screen; False (and a note) when this build has none."""
    tomenu(sc)
    sc.press("Enter")
    if sc.shows("Pricing is not available"):
        sc.missing.append("make/model, style and option screens (pricing not in this build)")
        return False
    if not sc.shows("MAKE AND MODEL"):
        sc.press("Enter")  # the make-file box of a configuration with several make files
    sc.expect("MAKE AND MODEL", "make and model screen")
    return True


def scenario_makemodel(sc):
    if not topricing(sc):
        return
    for _ in range(3):
        sc.press("Down", "make move")
    sc.press("Right")
    for _ in range(3):
        sc.press("Down", "model move")
    sc.press("Enter")
    sc.expect("SELECT MODEL STYLE", "style screen")
    for _ in range(3):
        sc.press("Down", "style move")
    sc.press("Esc", "Esc out of a screen")  # the style screen
    sc.expect("MAKE AND MODEL", "make and model screen again")
    sc.press("Esc")  # from the model column back to the makes
    sc.press("Esc", "Esc out of a screen")  # the make and model screen
    if sc.shows("Trucks and vans"):
        sc.press("Esc", "Esc out of a screen")  # the make-file box
    sc.expect("Price a vehicle", "menu after the pricing screens")


def scenario_options(sc):
    if not topricing(sc):
        return
    sc.press("Enter")  # the make: on to its models
    sc.press("Enter")  # the model: its styles
    sc.expect("SELECT MODEL STYLE", "style screen")
    sc.press("Enter")
    if sc.shows("not available"):
        sc.missing.append("option move, option scroll, add option (option screen not in this build)")
        sc.press("Space")
        return
    for _ in range(30):
        step = sc.press("Down")
        # a move changes the rows of the old and the new highlight; a scroll shifts the list
        rows = len(step.before.changed(step.after))
        sc.results.setdefault("option scroll" if rows > 3 else "option move", []).append(step)
    for _ in range(30):
        sc.press("Up")
    # Adds on the options that take one: captions and included lines do nothing or say why.
    added = 0
    for _ in range(20):
        if added == 3:
            break
        sc.press("Down")
        step = sc.press("Plus")
        if sc.shows("Hit any key"):
            sc.press("Space")
        elif step.out:
            sc.results.setdefault("add option", []).append(step)
            added += 1
    sc.press("Esc", "Esc out of a screen")


SCENARIOS = [scenario_menu, scenario_viewer, scenario_makemodel, scenario_options]


def run(exe, demo, term, verbose):
    results, missing, unknown = {}, [], set()
    for scenario in SCENARIOS:
        folder = tempfile.mkdtemp(prefix="vq-pty-")
        try:
            shutil.copytree(demo, folder, dirs_exist_ok=True)
            prog = Program(exe, folder, term)
            sc = Scenario(prog, results, verbose)
            try:
                if verbose:
                    print(" %s" % scenario.__name__)
                scenario(sc)
            except RuntimeError as e:
                missing.append("%s: %s" % (scenario.__name__, str(e).splitlines()[0]))
            finally:
                prog.close()
                unknown.update(prog.emu.unknown)
            missing += [m for m in sc.missing if m not in missing]
        finally:
            shutil.rmtree(folder, ignore_errors=True)
    return results, missing, unknown


def privatekb(pid):
    """(anonymous, private) memory of a process in KB. Anonymous pages (heap, stack, written
    library data) are what it costs; private adds file pages no other process maps at the
    moment, which also counts a program's own code until a second copy of it runs."""
    got = {}
    with open("/proc/%d/smaps_rollup" % pid) as f:
        for line in f:
            name, _, rest = line.partition(":")
            if name in ("Anonymous", "Private_Dirty", "Private_Clean"):
                got[name] = int(rest.split()[0])
    return got["Anonymous"], got["Private_Dirty"] + got["Private_Clean"]


def menumemory(exe, demo, term):
    """Private memory of vquote at the main menu, and of dialog's menu when it is installed."""
    out = {}
    folder = tempfile.mkdtemp(prefix="vq-pty-")
    try:
        shutil.copytree(demo, folder, dirs_exist_ok=True)
        prog = Program(exe, folder, term)
        try:
            sc = Scenario(prog, {}, False)
            tomenu(sc)
            out["vquote"] = privatekb(prog.proc.pid)
        except (RuntimeError, OSError, KeyError):
            pass
        finally:
            prog.close()
        dialog = shutil.which("dialog")
        if dialog:
            prog = Program(dialog, folder, term, ("--menu", "SELECT OPTION", "12", "40", "4", "1",
                                                  "Read notes", "2", "Loan payments", "3",
                                                  "Price a vehicle", "4", "Quit"))
            try:
                if "SELECT OPTION" in prog.screen():
                    out["dialog --menu"] = privatekb(prog.proc.pid)
                os.write(prog.fd, KEYS["Esc"])  # dialog's way out; the close key is ours
                prog.settle()
            except (OSError, KeyError):
                pass
            finally:
                prog.close()
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return out


def check(step, term):
    """The perfect differ's bytes must rebuild the program's screen exactly."""
    got = differ.replay(step.before, step.perfect(term), term).snapshot()
    return got.grid == step.after.grid


def report(term, results, missing, unknown):
    print("\n%s" % term)
    print("  %-24s %5s %9s %9s %6s %9s %9s" % ("key", "n", "bytes", "perfect", "ratio",
                                                "median", "max"))
    for kind, steps in results.items():
        sent = sum(len(s.out) for s in steps)
        ideal = sum(len(s.perfect(term)) for s in steps)
        times = [s.latency * 1000 for s in steps if s.latency is not None]
        bad = [s for s in steps if not check(s, term)]
        ratio = "%.2fx" % (sent / ideal) if ideal else "-"
        print("  %-24s %5d %9.0f %9.0f %6s %7.1fms %7.1fms%s" % (
            kind, len(steps), sent / len(steps), ideal / len(steps), ratio,
            statistics.median(times) if times else 0, max(times) if times else 0,
            "  (differ check failed %d)" % len(bad) if bad else ""))
    for m in missing:
        print("  not measured: %s" % m)
    if unknown:
        print("  sequences the emulator skipped: %s" % ", ".join(sorted(unknown)))


def escwait():
    """The decoder's wait after a lone Esc, from its header, or None."""
    header = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "screen",
                          "keydecoder.h")
    try:
        with open(header) as f:
            m = re.search(r"escwait\s*=\s*(\d+)", f.read())
        return int(m.group(1)) if m else None
    except OSError:
        return None


def terms(wanted):
    if wanted:
        return wanted
    out = []
    for t in ("xterm-256color", "tmux-256color", "screen-256color"):
        if subprocess.run(["infocmp", t], capture_output=True).returncode == 0 or t == "xterm-256color":
            out.append(t)
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("vquote")
    ap.add_argument("--demo", default=os.path.join(os.path.dirname(__file__), "..", "..", "demo"))
    ap.add_argument("--term", action="append")
    ap.add_argument("--verbose", action="store_true")
    a = ap.parse_args()
    exe = os.path.abspath(a.vquote)
    print("Terminal output per key (bytes per key, averaged; perfect: a cell differ that sends "
          "only the changed cells)")
    for term in terms(a.term):
        results, missing, unknown = run(exe, a.demo, term, a.verbose)
        report(term, results, missing, unknown)
        for who, (anon, private) in menumemory(exe, a.demo, term).items():
            print("  %-24s %5d KB anonymous memory (%d KB private)" % (
                "at the menu: " + who, anon, private))
    print("\nGoals: moves and scrolls within 1.20x of the perfect differ; Esc out of a screen "
          "within 30 ms; anonymous memory at the menu no more than dialog's.")
    wait = escwait()
    if wait is not None:
        print("Esc times include the key decoder's %d ms wait for a sequence to follow the Esc "
              "(KeyDecoder::escwait)." % wait)


if __name__ == "__main__":
    main()
