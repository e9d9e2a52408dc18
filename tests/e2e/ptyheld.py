# A held arrow key while the program is busy: a thousand Downs written at once, the program stopped
# for 30 ms a hundred times meanwhile. Reads end anywhere in a sequence and time passes between
# its bytes, yet no Down may turn into Esc: the option screen must still be up afterwards.
# Usage: ptyheld.py VQUOTE FOLDER
import os, pty, select, signal, sys, time
vq, folder = os.path.abspath(sys.argv[1]), sys.argv[2]
pid, fd = pty.fork()
if pid == 0:
    os.chdir(folder)
    os.environ["TERM"] = "xterm"
    os.execv(vq, [vq])
import fcntl, struct, termios
fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
def drain(t):
    out = b""
    end = time.time() + t
    while True:
        r, _, _ = select.select([fd], [], [], max(0, min(0.02, end - time.time())))
        if r:
            try: out += os.read(fd, 65536)
            except OSError: break
        if time.time() >= end: break
    return out
def until(text, t=10):
    seen = b""
    end = time.time() + t
    while text not in seen and time.time() < end: seen += drain(0.05)
    if text not in seen:
        print("never showed", text.decode()); os.kill(pid, signal.SIGKILL); sys.exit(1)
until(b"Hit any key")
os.write(fd, b" ")
until(b"SELECT OPTION")
for key, screen in ((b"\r", b"MAKE AND MODEL"), (b"\r", b"previous menu"), (b"\r", b"MODEL STYLE"), (b"\r", b"SELECT OPTIONS")):
    os.write(fd, key)
    until(screen)
drain(0.3)
os.write(fd, b"\x1b[B" * 1000)
for i in range(100):
    os.kill(pid, signal.SIGSTOP)
    time.sleep(0.03)
    os.kill(pid, signal.SIGCONT)
    drain(0.005)
end = time.time() + 15
while drain(0.5) and time.time() < end: pass  # until the Downs are all drawn
os.write(fd, b"\x0c")  # Ctrl-L: the whole screen again, to read which one it is
shown = b""
end = time.time() + 5
while b"F9=Loan" not in shown and time.time() < end: shown += drain(0.1)
shown += drain(0.2)
os.kill(pid, signal.SIGKILL)
os.waitpid(pid, 0)
if b"SELECT OPTIONS" not in shown or b"MODEL STYLE" in shown:
    print("the burst of Downs left the option screen"); sys.exit(1)
print("still on the option screen")
