# Terminal types on a pseudo-terminal: every type whose description can address the cursor
# starts (also those that give no size: the size is the kernel's), takes the terminal in raw
# modes and gives it back, and compatibility frames use the line-drawing set the type has.
# Usage: ptytermtypes.py VQUOTE FOLDER
import fcntl, os, select, struct, subprocess, sys, termios, time
vq, folder = os.path.abspath(sys.argv[1]), sys.argv[2]
failures = []

def run(term, switches=(), locale="C.UTF-8"):
    """(bytes up to the logo, modes at the logo, exit status, modes given back) of one run."""
    master, slave = os.openpty()
    fcntl.ioctl(master, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    shell = termios.tcgetattr(slave)
    proc = subprocess.Popen(
        [vq, *switches], cwd=folder, stdin=slave, stdout=slave, stderr=slave,
        start_new_session=True, env=dict(os.environ, TERM=term, LC_ALL=locale),
        preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
    os.close(slave)
    out = b""

    def until(text):
        nonlocal out
        end = time.time() + 3
        while text not in out and time.time() < end:
            if select.select([master], [], [], 0.05)[0]:
                try: out += os.read(master, 65536)
                except OSError: return

    until(b"Hit any key")
    logo, modes = out, termios.tcgetattr(master)
    os.write(master, b" ")
    until(b"SELECT OPTION")
    os.write(master, b"\x1b[21;5~")  # Ctrl-F10
    until(b"never shown: read on until it has gone")
    try: code = proc.wait(timeout=3)
    except subprocess.TimeoutExpired:
        proc.kill()
        code = proc.wait()
    back = termios.tcgetattr(master) == shell
    os.close(master)
    return logo, modes, code, back

def raw(modes):
    iflag, oflag, _, lflag = modes[:4]
    return (not lflag & (termios.ICANON | termios.ECHO | termios.ISIG | termios.IEXTEN)
            and not iflag & (termios.ICRNL | termios.IXON) and not oflag & termios.ONLCR)

for term in ("xterm", "vt100", "linux", "cygwin", "hurd", "sun"):
    out, modes, code, back = run(term)
    if b"Hit any key" not in out: fail = f"{term}: no logo: {out[:120]!r}"
    elif not raw(modes): fail = f"{term}: terminal not in raw modes while running: {modes[:4]}"
    elif code != 0: fail = f"{term}: ended with {code}"
    elif not back: fail = f"{term}: terminal modes not given back"
    else: fail = None
    if fail: failures.append(fail)

# Compatibility frames: the set's letters where the type has the set, its own bytes where its
# set is the PC's, plain ASCII where it has none.
for term, want, never in (("vt100", b"\x0elqqqq", b"+----"), ("ansi", b"\x1b[11m\xda\xc4\xc4", b"lqqqq"),
                          ("sun", b"+----", b"lqqqq")):
    out, _, code, _ = run(term, ("b",), "C")
    if want not in out or never in out or code != 0:
        failures.append(f"{term} b: want {want!r}, never {never!r}, status {code}: {out[:300]!r}")

for f in failures: print(f)
sys.exit(1 if failures else 0)
