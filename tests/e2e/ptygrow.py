# A terminal smaller than 80 x 25 on a pseudo-terminal: the program asks it to grow with the
# window-size request. One that grows shows the screen at once, no notice, and is given its
# size back on the way out unless the user has resized it since; one that does not shows the
# notice, drawn once while the size stays, with the way to resize it. A terminal of 80 x 25 is
# asked nothing.
# Usage: ptygrow.py VQUOTE FOLDER
import fcntl, os, re, select, struct, subprocess, sys, termios, time
vq, folder = os.path.abspath(sys.argv[1]), sys.argv[2]
failures = []
GROW, NOTICE = b"\x1b[8;25;80t", b"needs a terminal of at least 80 x 25"
SIZEREQUEST = re.compile(rb"\x1b\[8;\d+;\d+t")

class Run:
    def __init__(self, rows, cols):
        self.master, slave = os.openpty()
        self.setsize(rows, cols)
        self.proc = subprocess.Popen(
            [vq], cwd=folder, stdin=slave, stdout=slave, stderr=slave, start_new_session=True,
            env=dict(os.environ, TERM="xterm", LC_ALL="C.UTF-8"),
            preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
        os.close(slave)
        self.out = b""

    def setsize(self, rows, cols):
        fcntl.ioctl(self.master, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))

    def read(self, t):
        end = time.time() + t
        while time.time() < end:
            if select.select([self.master], [], [], 0.02)[0]:
                try: self.out += os.read(self.master, 65536)
                except OSError: return

    def until(self, text, t=5):
        end = time.time() + t
        while text not in self.out and time.time() < end: self.read(0.05)
        return text in self.out

    def quit(self):
        """The bytes from the menu's Ctrl-F10 to the end, or None when it did not end."""
        os.write(self.master, b" ")
        if not self.until(b"SELECT OPTION"): return None
        mark = len(self.out)
        os.write(self.master, b"\x1b[21;5~")
        try: self.proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            return None
        self.read(0.2)
        os.close(self.master)
        return self.out[mark:]

# It grows as asked: the logo, never the notice; the old size asked back at the end.
r = Run(24, 80)
if not r.until(GROW, 3): failures.append(f"80 x 24: no window-size request: {r.out[:200]!r}")
else:
    r.setsize(25, 80)  # what the emulator does with the request
    if not r.until(b"Hit any key"): failures.append("80 x 24 grown: no logo")
    if NOTICE in r.out: failures.append("80 x 24 grown: the notice was shown")
    tail = r.quit()
    if tail is None: failures.append("80 x 24 grown: did not end")
    elif b"\x1b[8;24;80t" not in tail: failures.append(f"80 x 24 grown: size not given back: {tail[-120:]!r}")

# It grows as asked, then the user makes the window larger by hand: that size is theirs, and
# nothing is asked back on the way out.
r = Run(24, 80)
if r.until(GROW, 3):
    r.setsize(25, 80)
    r.until(b"Hit any key")
    r.setsize(30, 100)
    r.read(0.3)
    tail = r.quit()
    if tail is None: failures.append("grown, then resized by hand: did not end")
    elif SIZEREQUEST.search(tail): failures.append(f"grown, then resized by hand: a size asked back: {tail[-120:]!r}")

# It does not grow: the notice, once in a second and a half, saying how; then grown by hand.
r = Run(24, 80)
r.until(NOTICE, 3)
r.read(1.5)
if r.out.count(NOTICE) != 1: failures.append(f"80 x 24 refusing: the notice drawn {r.out.count(NOTICE)} times")
if b"set 25 rows in its settings" not in r.out.replace(b"\r\n", b" "): failures.append("the notice does not say how to resize")
r.setsize(25, 80)
if not r.until(b"Hit any key"): failures.append("80 x 24 refusing, grown by hand: no logo")
tail = r.quit()
if tail is None: failures.append("80 x 24 refusing: did not end")
elif SIZEREQUEST.search(tail): failures.append("80 x 24 refusing: a size asked back that was never changed")

# Big enough: nothing asked.
r = Run(25, 80)
r.until(b"Hit any key")
if SIZEREQUEST.search(r.out): failures.append("80 x 25: a window-size request")
if r.quit() is None: failures.append("80 x 25: did not end")

if failures:
    print("; ".join(failures))
    sys.exit(1)
