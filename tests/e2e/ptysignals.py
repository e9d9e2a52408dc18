# Signals and sizes on a pseudo-terminal: a terminal nobody reads must not keep the program from
# ending on SIGTERM; a crash gives the terminal modes back and dies of its signal; any size a
# terminal reports costs no more than 80 x 25.
# Usage: ptysignals.py VQUOTE FOLDER
import fcntl, os, resource, select, signal, struct, subprocess, sys, termios, time
vq, folder = os.path.abspath(sys.argv[1]), sys.argv[2]
failures = []

def fail(msg):
    failures.append(msg)

class Run:
    def __init__(self, rows=25, cols=80):
        self.master, slave = os.openpty()
        self.setsize(rows, cols)
        self.modes = termios.tcgetattr(slave)
        self.proc = subprocess.Popen(
            [vq], cwd=folder, stdin=slave, stdout=slave, stderr=slave, start_new_session=True,
            env=dict(os.environ, TERM="xterm", LC_ALL="C.UTF-8"),
            preexec_fn=lambda: (resource.setrlimit(resource.RLIMIT_CORE, (0, 0)),
                                fcntl.ioctl(0, termios.TIOCSCTTY, 0)))
        os.close(slave)
        self.out = b""

    def setsize(self, rows, cols):
        fcntl.ioctl(self.master, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))

    def read(self, t):
        end = time.time() + t
        while time.time() < end:
            r, _, _ = select.select([self.master], [], [], 0.02)
            if r:
                try: self.out += os.read(self.master, 65536)
                except OSError: return

    def until(self, text, t=5):
        end = time.time() + t
        while text not in self.out and time.time() < end: self.read(0.05)
        return text in self.out

    def status(self, t):
        # The status once ended, read on meanwhile so that the last bytes can go out.
        end = time.time() + t
        while time.time() < end:
            if self.proc.poll() is not None:
                # Bytes it wrote just before it ended may still wait in the terminal.
                self.read(0.1)
                return self.proc.returncode
            self.read(0.01)
        return None

    def finish(self, name):
        if self.proc.poll() is None:
            fail(f"{name}: still running")
            self.proc.kill()
            self.proc.wait()
        os.close(self.master)

    def modesback(self, name):
        if termios.tcgetattr(self.master) != self.modes:
            fail(f"{name}: terminal modes not given back")

# Output blocked: the pty's buffer is full and nobody reads it; resizes keep asking for frames.
r = Run()
if not r.until(b"Hit any key"): fail("blocked: no logo")
for i in range(200):
    r.setsize(25 + i % 2, 80)
    time.sleep(0.002)
time.sleep(0.5)
if r.proc.poll() is not None: fail("blocked: ended before the signal")
t0 = time.time()
r.proc.send_signal(signal.SIGTERM)
try: code = r.proc.wait(timeout=1)
except subprocess.TimeoutExpired: code = None
if code != 143: fail(f"blocked: SIGTERM gave {code} after {time.time() - t0:.2f} s, wanted 143 within 1 s")
else: r.modesback("blocked")
r.finish("blocked")

# Crash signals: modes back, killed by the same signal.
for sig in (signal.SIGSEGV, signal.SIGBUS, signal.SIGFPE, signal.SIGILL, signal.SIGABRT):
    r = Run()
    if not r.until(b"Hit any key"): fail(f"{sig.name}: no logo")
    r.proc.send_signal(sig)
    code = r.status(3)
    if code != -sig: fail(f"{sig.name}: ended with {code}, wanted death by the signal")
    r.modesback(sig.name)
    if b"\x1b[?1049l" not in r.out: fail(f"{sig.name}: the shell's screen not given back")
    r.finish(sig.name)

# Sizes: drawn in the middle, or the notice; at once either way, and Ctrl-F10 still ends it.
for rows, cols, want in ((40000, 80, b"Hit any key"), (25, 40000, b"Hit any key"),
                         (65535, 65535, b"Hit any key"), (40000, 79, b"this one is 79 x 40000"),
                         (32768, 10, b"32768).")):
    name = f"{cols} x {rows}"
    t0 = time.time()
    r = Run(rows, cols)
    if not r.until(want, 2): fail(f"{name}: {want!r} not shown within 2 s")
    r.setsize(25, 80)
    if not r.until(b"Hit any key", 2): fail(f"{name}: no logo after 80 x 25")
    r.out = b""
    r.setsize(50000, 50000)
    r.read(0.3)
    if len(r.out) > 20000: fail(f"{name}: {len(r.out)} bytes for one redraw")
    r.setsize(25, 80)
    r.read(0.3)
    os.write(r.master, b" ")
    if not r.until(b"SELECT OPTION", 2): fail(f"{name}: menu not reached")
    os.write(r.master, b"\x1b[21;5~")
    code = r.status(3)
    if code != 0: fail(f"{name}: ended with {code}")
    if time.time() - t0 > 4: fail(f"{name}: took {time.time() - t0:.1f} s")
    r.finish(name)

for f in failures: print(f)
sys.exit(1 if failures else 0)
