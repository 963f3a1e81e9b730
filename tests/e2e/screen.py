"""What the end-to-end tests read off the screen: a window's pixels, and the
pixels of a board cell placed where the accessibility bus says it is."""

import subprocess


def screenshot(window_id):
    """The window's pixels as rows of (r, g, b), from ImageMagick's import."""
    return pixels_of(subprocess.run(["import", "-window", str(window_id), "-depth", "8", "ppm:-"],
                                    check=True, capture_output=True).stdout)


def pixels_of_png(png):
    """A PNG's pixels as rows of (r, g, b), through ImageMagick's convert."""
    return pixels_of(subprocess.run(["convert", "png:-", "-depth", "8", "ppm:-"], input=png,
                                    check=True, capture_output=True).stdout)


def pixels_of(ppm):
    """A binary PPM's pixels as rows of (r, g, b)."""
    # The header is "P6", width, height and 255, each followed by one blank.
    fields, offset = [], 0
    while len(fields) < 4:
        end = offset
        while ppm[end] not in b" \t\r\n":
            end += 1
        if end > offset:
            fields.append(ppm[offset:end])
        offset = end + 1
    width, height, data = int(fields[1]), int(fields[2]), ppm[offset:]
    return [[tuple(data[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
            for y in range(height)]


def inside(pixels, extents, origin, inset=4):
    """The pixels inside a cell, given its desktop extents and the window's
    origin, less the grid lines and the focus frame at its edge."""
    x0, y0, w, h = extents
    ox, oy = origin
    return [pixels[y - oy][x - ox] for y in range(y0 + inset, y0 + h - inset)
            for x in range(x0 + inset, x0 + w - inset)]
