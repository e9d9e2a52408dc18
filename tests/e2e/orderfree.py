# Random catalogues whose quotes must not depend on the order of their option lines: each one
# written twice, the second time with the option blocks of every model in another order (an
# entry with its relation, price and comment lines under it), block positions recomputed with
# --positions. The checker must find nothing in either; then random +, - and Enter sequences by
# id must give every entry the same status and price, and the same totals, in both.
# Usage: orderfree.py VQUOTE-CHECK WORKDIR [CATALOGUES [SEQUENCES]]
import os, random, subprocess, sys

check, work = sys.argv[1], sys.argv[2]
catalogues = int(sys.argv[3]) if len(sys.argv) > 3 else 40
sequences = int(sys.argv[4]) if len(sys.argv) > 4 else 8
problems = 0


def fail(what):
    global problems
    problems += 1
    print("FAIL (test_orderfree): " + what, file=sys.stderr)


def model(rng, tag):
    """One price block: its head, its style section, and its option blocks (lists of lines)."""
    nstyles = rng.randint(1, 3)
    styles = ["%sS%d" % (tag, k) for k in range(nstyles)]
    n = rng.randint(6, 14)
    ids = ["%s%02d" % (tag, k) for k in range(n)]
    stat = {x: rng.choice("OOOOOOOOp") for x in ids}
    # One shipping alternative: of two chosen ones the higher-numbered is the charge, which is
    # the order of the lines by design.
    stat[rng.choice(ids)] = "d"
    blocks = {x: [] for x in ids}
    # What acts on each target, so that no two owners can ever fight over it: one kind of
    # exclusion or inclusion per target, and one package price.
    kind, priced = {}, set()
    plain = [x for x in ids if stat[x] == "O"]  # what requirements may name: always addable

    def rel(owner, code, target):
        blocks[owner].append(" %s;%s;%s" % (owner, code, target))

    owners = [x for x in ids if stat[x] in "Od"]
    for x in ids:
        if stat[x] == "p":
            # A package-only option comes with some offered option.
            cands = [o for o in owners if o != x and kind.get(x, "i") == "i"]
            if not cands:
                stat[x] = "O"
                continue
            o = rng.choice(cands)
            rel(o, "i", x)
            kind[x] = "i"
    for o in owners:
        for _ in range(rng.choice([0, 0, 1, 1, 2, 3])):
            t = rng.choice(ids)
            if t == o:
                continue
            code = rng.choice("iiisseo")
            want = "e" if code == "e" else "i" if code in "is" else None
            if want and kind.setdefault(t, want) != want:
                continue
            if any(l.split(";")[2] == t for l in blocks[o] if l.split(";")[1] in "iseo"):
                continue
            rel(o, code, t)
        if rng.random() < 0.3:
            t = rng.choice(ids)
            if t != o and t not in priced:
                priced.add(t)
                lst = rng.choice([0, 50, 120])
                blocks[o].append(" %s;$;%s;%d;%d" % (o, t, lst * 85 // 100, lst))
    requirers, needed = set(), set()
    for x in ids:
        if rng.random() < 0.25 and stat[x] == "O":
            need = [y for y in plain if y != x and y not in requirers and kind.get(y) != "e"]
            if need:
                y = rng.choice(need)
                needed.add(y)
                if rng.random() < 0.5:
                    rel(x, "N", y)
                else:
                    more = rng.choice(need)
                    needed.add(more)
                    blocks[x].append(" %s;n;%s;%s" % (x, y, more) if more != y else " %s;n;%s" % (x, y))
                requirers.add(x)
    # A package priced above its members alone is an author's mistake the checker reports: an
    # entry that includes or selects others costs less than any of them, with no price of its own.
    packages = {x for x in ids if any(l.split(";")[1] in "is" for l in blocks[x] if l.startswith(" "))}
    for x in ids:
        if rng.random() < 0.35 and x not in packages:
            conds = rng.sample([y for y in ids if y != x], rng.randint(1, 2))
            lst = rng.randint(1, 30) * 10
            blocks[x].append(" %s;%s;%d;%d;%s;" % (x, rng.choice("&|"), lst * 85 // 100, lst, ";".join(conds)))
        if rng.random() < 0.15:
            blocks[x].append("* a note on %s" % x)
    lines = []
    for x in ids:
        lst = 10 if x in packages else rng.randint(2, 90) * 10
        lines.append([("%s;%s;%d;%d;Option %s" % (x, stat[x], lst * 85 // 100, lst, x))] + blocks[x])
    head = [">H%s Motors %s 1994" % (tag, tag), ">s400;", ">S"]
    for k, s in enumerate(styles):
        head.append("%s;O;%d;%d;Style %s" % (s, 15000 + 1000 * k, 17000 + 1000 * k, s))
        for _ in range(rng.randint(0, 2)):
            t = rng.choice(ids)
            code = rng.choice("IE$")
            if code == "$":
                if t not in packages:
                    head.append(" %s;$;%s;%d;%d" % (s, t, 85, 100))
            elif stat[t] == "O" and t not in requirers and t not in needed and kind.get(t) is None:
                # Standard or not available for this style: nothing else acts on it, and nothing
                # needs what a style may rule out.
                head.append(" %s;%s;%s" % (s, code, t))
                kind[t] = "style"
    head.append(">O")
    return {"head": head, "blocks": lines, "ids": ids, "styles": styles}


def text(m, order):
    return "\n".join(m["head"] + [l for k in order for l in m["blocks"][k]]) + "\n"


def write(folder, models, orders):
    os.makedirs(folder, exist_ok=True)
    own = text(models[0], orders[0])
    inmake = text(models[1], orders[1])
    open(os.path.join(folder, "AMOD4S"), "w").write(own)
    make = "Gen;Generated Motors\n Amod;AMOD4;15;0\n Bmod;BMOD4;16;1\n*eof\n"
    open(os.path.join(folder, "autos.94"), "w").write(make + inmake)
    open(os.path.join(folder, "config.94"), "w").write("D;Price a vehicle;p;\nD;Quit;q;\nM;Autos;autos;\n")
    open(os.path.join(folder, "option.94"), "w").write("#190;Prices subject to change.\n")
    # The in-file block's position, as the author would have --positions write it.
    r = subprocess.run([check, "--positions", folder, "autos.94"], capture_output=True)
    if r.returncode != 0:
        fail("%s: --positions: %s" % (folder, r.stderr.decode()))
        return
    open(os.path.join(folder, "autos.94"), "wb").write(r.stdout)


def clean(folder):
    r = subprocess.run([check, folder], capture_output=True)
    if r.returncode != 0:
        fail("%s: the checker finds problems:\n%s%s" % (folder, r.stdout.decode(), r.stderr.decode()))


def state(folder, name, style, acts):
    r = subprocess.run([check, "--try", folder, "autos.94", "Gen", name, style] + acts, capture_output=True)
    if r.returncode != 0:
        fail("%s --try %s: status %d: %s" % (folder, " ".join(acts), r.returncode, r.stderr.decode()))
        return None
    out = r.stdout.decode().splitlines()
    entries = {}
    for l in out[:-1]:
        f = l.split()
        entries[f[1]] = (f[2], f[-2], f[-1])  # status, invoice, list: the entry number follows the layout
    return entries, out[-1]


rng = random.Random(int(os.environ.get("VQ_ORDERFREE_SEED", "3417")))
played = 0
for c in range(catalogues):
    models = [model(rng, "A"), model(rng, "B")]
    first = [list(range(len(m["blocks"]))) for m in models]
    other = [rng.sample(o, len(o)) for o in first]
    a, b = os.path.join(work, "c%d" % c), os.path.join(work, "c%dr" % c)
    write(a, models, first)
    write(b, models, other)
    clean(a)
    clean(b)
    for name, m in zip(["Amod", "Bmod"], models):
        for _ in range(sequences):
            style = rng.choice(m["styles"])
            acts = [rng.choice("+-=") + rng.choice(m["ids"]) for _ in range(rng.randint(3, 12))]
            sa, sb = state(a, name, style, acts), state(b, name, style, acts)
            played += 1
            if sa and sb and sa != sb:
                diff = [k for k in sa[0] if sa[0][k] != sb[0].get(k)]
                fail("%s %s %s: the order of the lines decides %s (%s against %s); totals %s / %s" %
                     (a, name, " ".join([style] + acts), ", ".join(diff), [sa[0][k] for k in diff],
                      [sb[0][k] for k in diff], sa[1], sb[1]))
    if problems > 5:
        break
print("%d catalogues, %d sequences, %d problems" % (catalogues, played, problems))
sys.exit(1 if problems else 0)
