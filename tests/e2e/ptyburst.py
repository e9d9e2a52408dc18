# Drives the program on a pseudo-terminal: resizes to 24 and 25 rows in quick succession with
# bursts of keys, then Ctrl-F10; the program must leave by itself within a few seconds.
# Usage: ptyburst.py VQUOTE FOLDER [ROUNDS]
import fcntl, os, pty, select, signal, struct, sys, termios, time
vq, folder = os.path.abspath(sys.argv[1]), sys.argv[2]
pid, fd = pty.fork()
if pid == 0:
    os.chdir(folder)
    os.environ["TERM"] = "xterm"
    os.execv(vq, [vq])
def setsize(rows, cols=80):
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))
def drain(t):
    out = b""
    end = time.time() + t
    while time.time() < end:
        r, _, _ = select.select([fd], [], [], 0.02)
        if r:
            try: out += os.read(fd, 65536)
            except OSError: break
    return out
setsize(25)
seen = b""
end = time.time() + 10
while b"Hit any key" not in seen and time.time() < end: seen += drain(0.1)
if b"Hit any key" not in seen: print("no logo"); sys.exit(1)
os.write(fd, b" ")
seen = b""
end = time.time() + 10
while b"SELECT OPTION" not in seen and time.time() < end: seen += drain(0.1)
for i in range(int(sys.argv[3]) if len(sys.argv) > 3 else 200):
    os.write(fd, b"\x1b[A\x1b[B" * 3)
    setsize(24)
    os.write(fd, b"\x1b[B")
    setsize(25)
    drain(0.002 * (i % 5))
drain(0.5)
os.write(fd, b"\x1b[21;5~")  # Ctrl-F10
end = time.time() + 5
while time.time() < end:
    drain(0.05)
    p, status = os.waitpid(pid, os.WNOHANG)
    if p == pid:
        print("left with", os.waitstatus_to_exitcode(status)); sys.exit(0 if os.waitstatus_to_exitcode(status) == 0 else 1)
print("still running: stuck"); os.kill(pid, signal.SIGKILL); sys.exit(1)
