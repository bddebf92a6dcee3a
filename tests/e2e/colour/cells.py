#!/usr/bin/env python3
"""Reads tmux panes captured with `capture-pane -p -e` cell by cell and checks their colours.

    cells.py pc256 PANE...            every cell in one of the sixteen PC colours, each
                                      sent as its nearest entry of the 256-colour set
    cells.py direct PANE...           every cell in one of the sixteen PC colours, as 24-bit
    cells.py nocolour PANE...         no cell has a colour of its own
    cells.py contrast PANE TEXT N     WCAG contrast of the N cells after TEXT (>= 4.5)
    cells.py cell PANE TEXT           the colours of the first cell after TEXT

The xterm 256-colour set is computed here from its definition (a 6 x 6 x 6 cube of
0, 95, 135, ..., 255 and 24 greys 8, 18, ..., 238), independently of the program.
"""

import re
import sys

PC = {
    "black": (0x00, 0x00, 0x00), "blue": (0x00, 0x00, 0xAA), "green": (0x00, 0xAA, 0x00),
    "cyan": (0x00, 0xAA, 0xAA), "red": (0xAA, 0x00, 0x00), "magenta": (0xAA, 0x00, 0xAA),
    "brown": (0xAA, 0x55, 0x00), "light grey": (0xAA, 0xAA, 0xAA),
    "dark grey": (0x55, 0x55, 0x55), "light blue": (0x55, 0x55, 0xFF),
    "light green": (0x55, 0xFF, 0x55), "light cyan": (0x55, 0xFF, 0xFF),
    "light red": (0xFF, 0x55, 0x55), "light magenta": (0xFF, 0x55, 0xFF),
    "yellow": (0xFF, 0xFF, 0x55), "white": (0xFF, 0xFF, 0xFF),
}
# Half the widest gap between neighbouring cube levels (95 - 0 = 95 is the first
# step; the PC levels 0x55 and 0xAA sit 10 and 5 from 95 and 175, and 3 and 2 from
# the greys 88 and 168): a colour within 20 per channel is its nearest entry.
STEP = 20

ESCAPE = re.compile(r"\x1b\[([0-9;]*)m|\x1b\[[0-9;:?]*[ -/]*[@-~]|\x1b[^\[]")


def xterm256(n):
    if n < 16:
        return None  # the terminal's own sixteen: not known here
    if n < 232:
        n -= 16
        level = [0, 95, 135, 175, 215, 255]
        return (level[n // 36], level[(n // 6) % 6], level[n % 6])
    g = 8 + 10 * (n - 232)
    return (g, g, g)


def sgr(state, params):
    """Applies one SGR sequence to state = {'fg':..., 'bg':..., 'flags': set()}."""
    # tmux writes colours in the semicolon forms 38;5;n and 38;2;r;g;b.
    groups = [int(g) if g else 0 for g in params.split(";")] if params else [0]
    i = 0
    while i < len(groups):
        p = groups[i]
        i += 1
        if p in (38, 48):
            if groups[i] == 5:
                colour = ("index", groups[i + 1])
                i += 2
            else:
                colour = ("rgb", tuple(groups[i + 1:i + 4]))
                i += 4
            state["fg" if p == 38 else "bg"] = colour
        elif p == 0:
            state.update(fg=None, bg=None, flags=set())
        elif 30 <= p <= 37:
            state["fg"] = ("ansi", p - 30)
        elif 90 <= p <= 97:
            state["fg"] = ("ansi", p - 90 + 8)
        elif 40 <= p <= 47:
            state["bg"] = ("ansi", p - 40)
        elif 100 <= p <= 107:
            state["bg"] = ("ansi", p - 100 + 8)
        elif p == 39:
            state["fg"] = None
        elif p == 49:
            state["bg"] = None
        elif p in (1, 2, 4, 5, 7):
            state["flags"].add(p)
        elif p in (22, 24, 25, 27):
            state["flags"] -= {1, 2} if p == 22 else {p - 20}


def parse(path):
    """Rows of cells (char, fg, bg, flags)."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    rows = []
    state = {"fg": None, "bg": None, "flags": set()}
    for line in text.split("\n"):
        row = []
        pos = 0
        while pos < len(line):
            m = ESCAPE.match(line, pos)
            if m:
                if m.group(1) is not None:
                    sgr(state, m.group(1))
                pos = m.end()
                continue
            row.append((line[pos], state["fg"], state["bg"], frozenset(state["flags"])))
            pos += 1
        rows.append(row)
    return rows


def rgb(colour, allow_ansi_black=False):
    if colour is None:
        return None
    kind, value = colour
    if kind == "rgb":
        return value
    if kind == "index":
        return xterm256(value)
    if allow_ansi_black and value == 0:
        return (0, 0, 0)
    return None


def pc_name(c, tolerance):
    for name, ref in PC.items():
        if all(abs(a - b) <= tolerance for a, b in zip(c, ref)):
            return name
    return None


def check_pc(paths, direct):
    bad = 0
    used = {}
    for path in paths:
        for y, row in enumerate(parse(path)):
            for x, (ch, fg, bg, _) in enumerate(row):
                for which, colour in (("fg", fg), ("bg", bg)):
                    if which == "fg" and ch == " " and colour is None:
                        continue  # a blank cleared to the end of its line shows no foreground
                    if direct and colour is not None and colour[0] != "rgb":
                        # Direct colour keeps the values 0 to 7 for the basic colours:
                        # black (0x000000) goes out as colour 0.
                        c = rgb(colour, allow_ansi_black=True)
                    elif not direct and colour is not None and colour[0] != "index":
                        c = None
                    else:
                        c = rgb(colour)
                    name = pc_name(c, 0 if direct else STEP) if c is not None else None
                    if name is None:
                        if bad < 10:
                            print(f"{path}: row {y + 1} column {x + 1} {ch!r}: {which} {colour}")
                        bad += 1
                    else:
                        used.setdefault(name, set()).add(colour)
    for name in PC:
        if name in used:
            forms = ", ".join(sorted(str(c[1]) for c in used[name]))
            print(f"  {name:13} #{''.join('%02X' % v for v in PC[name])} sent as {forms}")
    print(f"  {len(used)} of the sixteen PC colours used; {bad} cells outside them")
    return bad == 0


def check_nocolour(paths):
    bad = 0
    for path in paths:
        for y, row in enumerate(parse(path)):
            for x, (ch, fg, bg, _) in enumerate(row):
                if fg is not None or bg is not None:
                    if bad < 10:
                        print(f"{path}: row {y + 1} column {x + 1} {ch!r}: {fg} {bg}")
                    bad += 1
    print(f"  {bad} cells with a colour")
    return bad == 0


def find(rows, text, count):
    for row in rows:
        line = "".join(c[0] for c in row)
        at = line.find(text)
        if at >= 0:
            return row[at + len(text):at + len(text) + count]
    raise SystemExit(f"text not found: {text!r}")


def luminance(c):
    def lin(v):
        v /= 255
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (lin(v) for v in c)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(path, text, count):
    worst = None
    for ch, fg, bg, _ in find(parse(path), text, count):
        f, b = rgb(fg, True), rgb(bg, True)
        if f is None or b is None:
            print(f"  cell {ch!r} has no known colour: {fg} {bg}")
            return False
        hi, lo = sorted((luminance(f), luminance(b)), reverse=True)
        ratio = (hi + 0.05) / (lo + 0.05)
        if worst is None or ratio < worst[0]:
            worst = (ratio, f, b)
    ratio, f, b = worst
    print(f"  contrast {ratio:.2f}:1 (#{'%02X%02X%02X' % f} on #{'%02X%02X%02X' % b})")
    return ratio >= 4.5


def main():
    cmd, args = sys.argv[1], sys.argv[2:]
    if cmd == "pc256":
        ok = check_pc(args, direct=False)
    elif cmd == "direct":
        ok = check_pc(args, direct=True)
    elif cmd == "nocolour":
        ok = check_nocolour(args)
    elif cmd == "contrast":
        ok = contrast(args[0], args[1], int(args[2]))
    elif cmd == "cell":
        ch, fg, bg, flags = find(parse(args[0]), args[1], 1)[0]
        print(f"{ch} {fg} {bg} {sorted(flags)}")
        ok = True
    else:
        raise SystemExit(f"unknown command {cmd}")
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
