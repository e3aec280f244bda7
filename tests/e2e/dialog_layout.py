"""Where the text lines of a dialog box fall on the screen, from the box's template (read from
shell/resources/dialog_templates.h) and the box's window size, and whether a screenshot shows
each of them in its place.

The base units follow from the box's client size, which the template gives in dialog units;
the font's height is the vertical base unit, and a static text draws one line per height.
"""
import os
import re

TEMPLATES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "shell",
                         "resources", "dialog_templates.h")


def mul_div(a, b, c):
    """a * b / c rounded half away from zero, as Windows' MulDiv."""
    q, r = divmod(abs(a * b), abs(c))
    q += 2 * r >= abs(c)
    return q if (a * b < 0) == (c < 0) else -q


def _c_string(literal_parts):
    text = "".join(literal_parts)
    return (text.replace('\\"', '"').replace("\\n", "\n").replace("\\t",
                                                                  "\t").replace("\\\\", "\\"))


class Template:
    """One template: its size and its static texts, in dialog units."""
    def __init__(self, name):
        with open(TEMPLATES) as f:
            source = f.read()
        header = re.search(
            r"DialogTemplate\s+k%sDialog\{[^,]+,\s*\"[^\"]*\",\s*(-?\d+),\s*"
            r"(-?\d+),\s*(\d+),\s*(\d+)," % name, source)
        self.x, self.y = int(header.group(1)), int(header.group(2))
        self.width, self.height = int(header.group(3)), int(header.group(4))
        block = re.search(r"k%sControls\{\{(.*?)\}\};" % name, source, re.S).group(1)
        self.texts = []
        for kind, numbers, strings in re.findall(
                r"\{ControlKind::(\w+),\s*[\w:]+,\s*([\d,\s]+),\s*((?:\"(?:[^\"\\]|\\.)*\"\s*)+)",
                block):
            if kind == "kStaticText":
                x, y, w, h = (int(n) for n in numbers.replace(",", " ").split()[:4])
                parts = re.findall(r"\"((?:[^\"\\]|\\.)*)\"", strings)
                self.texts.append(((x, y, w, h), _c_string(parts)))


class ShownBox:
    """A box on the screen: its client area, found from the window's geometry. A box without
    a frame is its client area; a framed one (frame on the left, right and bottom, caption
    above) has its client area at the template's position from owner, the top-left corner
    of the owner's client area."""
    def __init__(self, template, geometry, owner=None, scale=1):
        """scale: screen pixels to a pixel of the box's layout (Qt's scale factor)."""
        x, y, width, height = geometry
        self.template = template
        self.scale = scale
        if owner is None:
            self.left, self.top = x, y
            self.base_x = self._base(template.width, round(width / scale), 4)
            self.base_y = self._base(template.height, round(height / scale), 8)
        else:
            self.base_x = self.base_y = None
            for base in range(1, 64):
                left = owner[0] + mul_div(template.x, base, 4)
                border = left - x
                if border >= 0 and mul_div(template.width, base, 4) == width - 2 * border:
                    self.base_x, self.left = base, left
                    break
            for base in range(1, 64):
                top = owner[1] + mul_div(template.y, base, 8)
                if self.base_x and mul_div(template.height, base, 8) == y + height - border - top:
                    self.base_y, self.top = base, top
                    break
        if self.base_x is None or self.base_y is None:
            raise ValueError(f"a window of {width} x {height} is no box of this template")

    @staticmethod
    def _base(units, pixels, per):
        for base in range(1, 64):
            if mul_div(units, base, per) == pixels:
                return base
        return None

    def rect(self, x, y, w, h):
        """A control's place on the screen: (left, top, right, bottom)."""
        s = self.scale
        left = self.left + s * mul_div(x, self.base_x, 4)
        top = self.top + s * mul_div(y, self.base_y, 8)
        return (left, top, left + s * mul_div(w, self.base_x, 4),
                top + s * mul_div(h, self.base_y, 8))

    def line_mismatches(self, shot, index, dark=3 * 128):
        """How the screen differs from the index-th static text drawn a line per font height
        from the control's top: every line of the text in its own band, none wrapped (a
        wrapped line starts at the control's left edge, where only the unindented lines
        start), a blank line blank, and the last line inside the control."""
        (x, y, w, h), text = self.template.texts[index]
        left, top, right, bottom = self.rect(x, y, w, h)
        lines = text.split("\n")
        line_height = self.scale * self.base_y
        problems = []
        if top + len(lines) * line_height > bottom:
            problems.append(f"{len(lines)} lines of {line_height} px do not fit {bottom - top} px")
        for i, line in enumerate(lines):
            band_top = top + i * line_height
            inked = [
                px for py in range(band_top, min(band_top + line_height, bottom))
                for px in range(left, right) if sum(shot.pixel(px, py) or (255,) * 3) < dark
            ]
            if not line.strip():
                if inked:
                    problems.append(f"line {i} should be blank, has ink at x {min(inked) - left}")
                continue
            if not inked:
                problems.append(f"line {i} ({line.strip()!r}) is not drawn")
                continue
            indented = line.startswith(" ")
            if indented != (min(inked) - left > 3 * self.scale):
                problems.append(f"line {i} ({line.strip()!r}) starts at x {min(inked) - left}: "
                                f"another line wrapped into its place")
        return problems
