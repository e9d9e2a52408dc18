# Nothing a printer command starts outlives the program: SIGTERM, SIGINT or SIGHUP while a
# printed line's command runs (within its first seconds, before it is given up) ends the
# command, what it sent to the background and what it took out of its session (setsid).
# Usage: ptychildren.py VQUOTE FOLDER
import os, select, shutil, signal, subprocess, sys, tempfile, time
vq, fixture = os.path.abspath(sys.argv[1]), sys.argv[2]
failures = []

def running(tag):
    pids = []
    for p in os.listdir("/proc"):
        if not p.isdigit(): continue
        try:
            with open(f"/proc/{p}/cmdline", "rb") as f: cmd = f.read()
            with open(f"/proc/{p}/stat") as f: state = f.read().rsplit(")", 1)[1].split()[0]
        except OSError: continue
        if tag.encode() in cmd and state != "Z": pids.append(int(p))
    return pids

for n, sig in enumerate((signal.SIGTERM, signal.SIGINT, signal.SIGHUP)):
    tag = f"{1002 + n}{os.getpid() % 1000:03d}"
    work = tempfile.mkdtemp(prefix="vq-ptychildren.")
    try:
        shutil.copytree(fixture, work, dirs_exist_ok=True)
        with open(f"{work}/config.94", "a") as f:
            f.write(f"PP;|setsid sleep {tag}1 & sleep {tag}2 & sleep {tag};\n")
        master, slave = os.openpty()
        proc = subprocess.Popen([vq], cwd=work, stdin=slave, stdout=slave, stderr=slave, start_new_session=True,
                                env=dict(os.environ, TERM="xterm", LC_ALL="C.UTF-8",
                                         XDG_CONFIG_HOME=f"{work}/.desk"))
        os.close(slave)
        out = b""
        def until(text, t=5):
            global out
            end = time.time() + t
            while text not in out and time.time() < end:
                if select.select([master], [], [], 0.05)[0]:
                    try: out += os.read(master, 65536)
                    except OSError: break
            return text in out
        name = sig.name
        if not until(b"Hit any key"): failures.append(f"{name}: no logo")
        os.write(master, b" ")
        if not until(b"SELECT OPTION"): failures.append(f"{name}: no menu")
        os.write(master, b"\x1b[1;5P")
        if not until(b"PRINT INFORMATION"): failures.append(f"{name}: no print-a-line box")
        os.write(master, b"a line\r")
        end = time.time() + 2
        while len(running(tag)) < 3 and time.time() < end: time.sleep(0.02)
        if len(running(tag)) < 3: failures.append(f"{name}: the command did not start all three")
        proc.send_signal(sig)
        try: code = proc.wait(timeout=3)
        except subprocess.TimeoutExpired:
            code = None
            proc.kill()
            proc.wait()
        if code != 128 + sig: failures.append(f"{name}: ended with {code}, wanted {128 + sig}")
        time.sleep(0.2)
        left = running(tag)
        if left: failures.append(f"{name}: left running: {left}")
        for p in left: os.kill(p, signal.SIGKILL)
        os.close(master)
    finally:
        shutil.rmtree(work, ignore_errors=True)

for f in failures: print(f)
sys.exit(1 if failures else 0)
