# The emulators a dealership has, as their bytes reach the program on a pseudo-terminal: the
# modes it leaves them in (keypad in transmit mode, Meta as Esc, both given back), the keys
# each sends in those modes (xterm's Alt, st's Insert and Delete), no byte above 0x7F without a
# UTF-8 locale, bright marks that stay visible, a clean screen without an alternate one, a
# cursor that cannot hide parked off the frame, and the prompts' Esc and Ctrl-F1.
# Usage: ptyemulators.py VQUOTE FIXTURES TERMINFO-SOURCE
import fcntl, os, select, signal, struct, subprocess, sys, tempfile, termios, time
vq, fixtures, tisource = os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3]
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../bench/pty"))
import emulator  # noqa: E402

failures = []
CTRLF10, CTRLF1 = b"\x1b[21;5~", b"\x1b[1;5P"
HELP = "No file or error opening file"  # F1 in a catalogue without a help file
terminfo = tempfile.mkdtemp(prefix="vq-terminfo.")
subprocess.run(["tic", "-o", terminfo, tisource], check=True, stderr=subprocess.DEVNULL)


class Run:
    def __init__(self, name, term, fixture="explain", locale="C.UTF-8"):
        self.name = name
        self.master, slave = os.openpty()
        fcntl.ioctl(self.master, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        env = dict(os.environ, TERM=term, LC_ALL=locale, TERMINFO=terminfo)
        env.pop("LANG", None)
        self.proc = subprocess.Popen(
            [vq], cwd=os.path.join(fixtures, fixture), stdin=slave, stdout=slave, stderr=slave,
            start_new_session=True, env=env, preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
        os.close(slave)
        self.out = b""
        self.mark = 0  # where the output of the latest key starts

    def fail(self, msg):
        failures.append(f"{self.name}: {msg}")

    def read(self, t):
        end = time.time() + t
        while time.time() < end:
            if select.select([self.master], [], [], 0.02)[0]:
                try: self.out += os.read(self.master, 65536)
                except OSError: return

    def until(self, text, t=4):
        """The screen shows text (and came to it after the latest key)."""
        end = time.time() + t
        while time.time() < end:
            self.read(0.03)
            if len(self.out) > self.mark and self.shows(text): return True
        return False

    def shows(self, text):
        t = self.screen()
        return any(text in t.text(i) for i in range(25))

    def key(self, data, want=None):
        """Sends a key's bytes; with want, the screen must show it after them."""
        self.read(0.05)
        self.mark = len(self.out)
        os.write(self.master, data)
        if want is not None and not self.until(want):
            self.fail(f"{data!r} did not bring {want!r}")
            return False
        if want is None: self.read(0.3)
        return True

    def since(self):
        return self.out[self.mark:]

    def screen(self):
        t = emulator.Terminal(25, 80)
        t.feed(self.out)
        return t

    def tooptions(self):
        self.until("Hit any key")
        for k, want in ((b" ", "SELECT OPTION"), (b"\r", "MAKE AND MODEL"), (b"\r", "previous menu"),
                        (b"\r", "MODEL STYLE"), (b"\r", "SELECT OPTIONS")):
            if not self.key(k, want): return False
        self.read(0.2)
        return True

    def end(self, data=CTRLF10, want=0):
        """Ends it with a key (None: SIGTERM); returns the bytes from then on."""
        self.read(0.05)
        self.mark = len(self.out)
        if data is None: self.proc.send_signal(signal.SIGTERM)
        else: os.write(self.master, data)
        try: code = self.proc.wait(timeout=4)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            code = self.proc.wait()
        self.read(0.2)
        os.close(self.master)
        if code != want: self.fail(f"ended with {code}, wanted {want}")
        return self.since()


def status(t, row):
    return t.text(row)[14]


# xterm: the keypad in transmit mode and Meta sent as Esc (its setting saved), never the
# eighth bit; both given back before the shell's screen.
r = Run("xterm modes", "xterm", "basic")
r.until("Hit any key")
if b"\x1b[?1h\x1b=" not in r.out: r.fail("keypad not put in transmit mode (smkx)")
if b"\x1b[?1036s\x1b[?1036h" not in r.out: r.fail("Meta not set to send Esc, saved first (DECSET 1036)")
if b"\x1b[?1034h" in r.out: r.fail("asks for the eighth bit (smm)")
r.key(b" ", "SELECT OPTION")
tail = r.end()
for want in (b"\x1b[?1l\x1b>", b"\x1b[?1036r"):
    if want not in tail or tail.find(want) > tail.find(b"\x1b[?1049l"):
        r.fail(f"{want!r} not given back before the shell's screen: {tail[-80:]!r}")

# xterm's Alt in the mode the program leaves it in: ESC and the letter, in either locale; the
# eighth-bit forms are text (an "ï" for Anaïs), never Alt-O.
for locale, eightbit in (("C.UTF-8", b"\xc3\xaf"), ("C", b"\xef")):
    r = Run(f"xterm Alt, {locale}", "xterm", locale=locale)
    r.until("Hit any key")
    r.key(b" ", "SELECT OPTION")
    r.key(b"\r", "MAKE AND MODEL")
    r.key(eightbit)
    if r.shows(" SAVED QUOTES "): r.fail(f"{eightbit!r} read as Alt-O")
    if r.key(b"\x1bo", " SAVED QUOTES "): r.key(b"\x1b", "MAKE AND MODEL")
    r.key(b"\r", "previous menu")
    r.key(b"\r", "MODEL STYLE")
    r.key(b"\r", "SELECT OPTIONS")
    for alt, want in ((b"\x1bd", " THE DEAL "), (b"\x1bc", "STYLES WITH THE SAME CHOICES"),
                      (b"\x1bw", "Save this quote")):
        if r.key(alt, want): r.key(b"\x1b", "SELECT OPTIONS")
    r.end(None, 143)

# st: Insert and Delete as it sends them with the keypad in transmit mode, and Delete as it
# sends it in local mode, which is no F1 there.
r = Run("st Insert and Delete", "st-256color")
if r.tooptions():
    if b"\x1b[?1h\x1b=" not in r.out: r.fail("keypad not put in transmit mode")
    for data, want in ((b"\x1b[2~", "S"), (b"\x1b[3~", "O"), (b"\x1b[2~", "S"), (b"\x1b[P", "O")):
        r.key(data)
        if r.shows(HELP): r.fail(f"{data!r} was taken as F1")
        if status(r.screen(), 10) != want: r.fail(f"after {data!r} the status is {status(r.screen(), 10)!r}, wanted {want!r}")
    r.end(None, 143)

# Where the description says CSI P is F1, it is.
r = Run("CSI P described as F1", "vq-csip")
if r.tooptions():
    r.key(b"\x1b[P", HELP)
    r.end(None, 143)

# No UTF-8 locale: the frames from the terminal's own line set, colours kept, and not one byte
# above 0x7F on the way.
r = Run("LANG=C", "xterm", locale="C")
if r.tooptions():
    t = r.screen()
    if not (t.text(8).startswith("┌") and t.cell(8, 0).acs): r.fail(f"frame not from the line set: {t.text(8)!r}")
    if t.cell(11, 5).attr.bg != 4: r.fail("the colours are gone")
    r.end(None, 143)
    high = sorted({b for b in r.out if b > 0x7F})
    if high: r.fail(f"bytes above 0x7F sent: {[hex(b) for b in high][:8]}")

# 256 colours: a bright mark (the included line) is bold as well as bright white, and the
# lines beside it are neither.
r = Run("bright marks", "xterm-256color")
if r.tooptions():
    t = r.screen()
    inc, sel = t.cell(15, 10).attr, t.cell(11, 10).attr
    if t.text(15)[14] != "I" or not (inc.bold and inc.fg == 15): r.fail(f"included line: {t.text(15)!r} {inc}")
    if sel.bold or sel.fg != 7: r.fail(f"selectable line: {sel}")
    r.end(None, 143)

# No alternate screen (the Linux console, screen without altscreen): the way out clears, by
# Quit and by Ctrl-C alike, so no frame stays under the prompt.
for how, data, code in (("Ctrl-F10", CTRLF10, 0), ("Ctrl-C", b"\x03", 130)):
    r = Run(f"linux, {how}", "linux", "basic")
    r.until("Hit any key")
    r.key(b" ", "SELECT OPTION")
    r.end(data, code)
    t = r.screen()
    left = [t.text(i).strip() for i in range(25) if t.text(i).strip()]
    if left: r.fail(f"the screen kept {left[:2]}")
    if any(t.cell(i, c).attr.bg != -1 for i in range(25) for c in range(80)): r.fail("cells left in colour")
r = Run("screen: cleared before its alternate screen goes", "screen", "basic")
r.until("Hit any key")
r.key(b" ", "SELECT OPTION")
tail = r.end()
if not 0 <= tail.find(b"\x1b[H\x1b[J") < tail.find(b"\x1b[?1049l"): r.fail(f"no clear before rmcup: {tail[-80:]!r}")

# vt100 cannot hide its cursor: it waits on a blank cell, not on the frame's corner.
r = Run("vt100 cursor", "vt100", "basic")
for k, want in ((None, "Hit any key"), (b" ", "SELECT OPTION")):
    if k: r.key(k, want)
    else: r.until(want)
    r.read(0.2)
    t = r.screen()
    if t.cell(t.cursor.y, t.cursor.x).data != " ":
        r.fail(f"cursor on {t.cell(t.cursor.y, t.cursor.x).data!r} at {t.cursor.y},{t.cursor.x} ({want!r})")
r.end()

# Prompts: Ctrl-F1 opens the print-a-line box in a typed line and the line goes on after it;
# Esc leaves the loan amount prompt for the menu.
r = Run("loan prompt", "xterm", "basic")
r.until("Hit any key")
r.key(b" ", "SELECT OPTION")
r.key(b"\x1b[B")
r.key(b"\r", "Enter Loan Amount")
r.key(b"12")
if r.key(CTRLF1, "PRINT INFORMATION"):
    r.key(b"\x1b")
    if r.screen().text(9)[52:54] != "12": r.fail(f"the typed amount is gone: {r.screen().text(9)!r}")
r.key(b"\x1b", "SELECT OPTION")
if b"mo     3%" in r.since(): r.fail("Esc gave a table")
r.end()

for f in failures: print(f)
subprocess.run(["rm", "-rf", terminfo])
sys.exit(1 if failures else 0)
