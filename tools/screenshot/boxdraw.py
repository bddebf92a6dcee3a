"""Box-drawing and block characters drawn as pixels, so that lines and blocks
of neighbouring cells join without the seams a font's glyphs leave."""

import unicodedata

from PIL import ImageDraw

DIRECTIONS = {"UP": "u", "DOWN": "d", "LEFT": "l", "RIGHT": "r",
              "VERTICAL": "ud", "HORIZONTAL": "lr"}
WEIGHTS = {"LIGHT": "light", "SINGLE": "light", "HEAVY": "heavy", "DOUBLE": "double"}


def arms(ch):
    """The four arms of a box-drawing character as {direction: weight}, e.g.
    U+2554 (double down and right) -> {'d': 'double', 'r': 'double'}; None
    for characters that are not plain lines (dashes, arcs, diagonals)."""
    if not "\u2500" <= ch <= "\u257f":
        return None
    words = unicodedata.name(ch, "").replace("BOX DRAWINGS ", "").split()
    result, pending, prefix = {}, "", None
    for word in words:
        if word in DIRECTIONS:
            if prefix:
                for d in DIRECTIONS[word]:
                    result[d] = prefix
            else:
                pending += DIRECTIONS[word]
        elif word in WEIGHTS:
            if pending:  # "DOWN SINGLE": the weight follows its directions
                for d in pending:
                    result[d] = WEIGHTS[word]
                pending = ""
            else:        # "LIGHT DOWN": the weight leads
                prefix = WEIGHTS[word]
        elif word != "AND":
            return None
    for d in pending:
        result[d] = prefix or "light"
    return result or None


def draw_box(tile, ch, fg):
    """Draws a box-drawing character on the cell-sized tile; False if ch is not one."""
    shape = arms(ch)
    if shape is None:
        return False
    w, h = tile.size
    draw = ImageDraw.Draw(tile)
    thin = max(1, round(w / 6))
    thick = 2 * thin
    off = thin  # a double line: two thin strokes a stroke's width apart
    middle = {"x": w // 2, "y": h // 2}
    width_of = {"light": thin, "heavy": thick, "double": thin}
    opposite = {"u": "d", "d": "u", "l": "r", "r": "l"}

    def stroke(d, across_pos, width, target, band):
        """One stroke of arm d, from its edge of the cell to the line at target
        along the arm, covering that line's band of the given width."""
        vertical = d in "ud"
        length = h if vertical else w
        lo = target - band // 2
        a, b = (0, lo + band) if d in "ul" else (lo, length)
        x0 = across_pos - width // 2
        if vertical:
            draw.rectangle((x0, a, x0 + width - 1, b - 1), fill=fg)
        else:
            draw.rectangle((a, x0, b - 1, x0 + width - 1), fill=fg)

    for d, weight in shape.items():
        axis, across = ("y", "x") if d in "ud" else ("x", "y")
        c = middle[axis]
        toward_edge = -1 if d in "ul" else 1
        sides = ("l", "r") if d in "ud" else ("u", "d")
        perpendicular = [shape[s] for s in sides if s in shape]
        through = opposite[d] in shape
        if weight == "double":
            for sign, side in ((-1, sides[0]), (1, sides[1])):
                if shape.get(side) == "double":
                    target = c + toward_edge * off   # inner corner: the nearer stroke
                elif through:
                    target = c                       # the line goes straight on
                elif "double" in perpendicular:
                    target = c - toward_edge * off   # outer corner: the farther stroke
                else:
                    target = c                       # meets a single line in the middle
                band = thin if target != c else max([width_of[p] for p in perpendicular] + [thin])
                stroke(d, middle[across] + sign * off, thin, target, band)
        else:
            width = width_of[weight]
            if "double" in perpendicular:
                # To the nearer stroke of a double line that goes straight
                # across, else on to its farther one.
                straight = all(s in shape for s in sides)
                target = c + toward_edge * off if straight else c - toward_edge * off
                band = thin
            else:
                target = c
                band = max([width_of[p] for p in perpendicular] + [width if through else 0])
            stroke(d, middle[across], width, target, band)
    return True


# Shades: a 2 x 2 pixel pattern lit in the foreground colour.
SHADES = {"\u2591": ((1, 0), (0, 0)), "\u2592": ((1, 0), (0, 1)), "\u2593": ((1, 1), (0, 1))}


def draw_block(tile, ch, fg):
    """Draws a block or shade character on the tile; False if ch is not one."""
    w, h = tile.size
    boxes = {
        "\u2580": (0, 0, w, h // 2),          # upper half
        "\u2584": (0, h - h // 2, w, h),      # lower half
        "\u2588": (0, 0, w, h),               # full block
        "\u258c": (0, 0, w // 2, h),          # left half
        "\u2590": (w - w // 2, 0, w, h),      # right half
    }
    if ch in boxes:
        x0, y0, x1, y1 = boxes[ch]
        ImageDraw.Draw(tile).rectangle((x0, y0, x1 - 1, y1 - 1), fill=fg)
        return True
    if ch in SHADES:
        pattern = SHADES[ch]
        pixels = tile.load()
        for y in range(h):
            for x in range(w):
                if pattern[y % 2][x % 2]:
                    pixels[x, y] = fg
        return True
    return False
