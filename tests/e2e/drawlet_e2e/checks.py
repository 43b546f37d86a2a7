"""Checks shared by the scenarios: the stored bar layout, where the viewer reaches on the screen,
texts in a strip of the window, and opening a local file.
"""

import os
import time

from .harness import (
    BAR_BAND,
    CORPUS_DRAWING,
    EMPTY_VIEWER_MARGIN,
    Failure,
    GERMAN,
    KEY_PAUSE,
    STATUS_BAR_ID,
    Skipped,
    check,
)


def bar_sections(settings):
    return {name: values for name, values in settings.items() if name.startswith("BarState")}


def status_bar_layout(settings):
    for name, values in settings.items():
        if name.startswith("BarState-Bar") and values.get("BarID") == STATUS_BAR_ID:
            return values
    raise Failure(f"the bar layout has no entry for the status bar: {sorted(settings)}")


def viewer_extent(screen, window):
    """Where the viewer's empty background reaches: its left and right edge on a row a quarter down
    the window and its lowest row in a column near its left edge, in window coordinates. Both stay
    clear of the hint the empty viewer shows in its middle."""
    x, y, width, height = window
    row = y + height // 4
    background = screen.pixel(x + width // 2, row)
    columns = [cx for cx in range(x, x + width) if screen.pixel(cx, row) == background]
    column = x + EMPTY_VIEWER_MARGIN
    bottom = row
    while bottom + 1 < y + height and screen.pixel(column, bottom + 1) == background:
        bottom += 1
    return columns[0] - x, columns[-1] - x, bottom - y


def viewer_box(screen, window):
    """How far the viewer's empty background reaches along a row a quarter down the window and a
    column near its left edge: its left, top, right and bottom edge, in window coordinates. Both stay
    clear of the hint the empty viewer shows in its middle."""
    x, y, width, height = window
    row_start = (x + width // 2, y + height // 4)
    column_start = (x + EMPTY_VIEWER_MARGIN, y + height // 4)
    background = screen.pixel(*row_start)

    def reach(dx, dy):
        px, py = row_start if dy == 0 else column_start
        while x <= px + dx < x + width and y <= py + dy < y + height and \
                screen.pixel(px + dx, py + dy) == background:
            px, py = px + dx, py + dy
        return px - x, py - y
    return reach(-1, 0)[0], reach(0, -1)[1], reach(1, 0)[0], reach(0, 1)[1]


def viewer_right_edge(screen, window):
    """Where the viewer's background ends on the right, on a row a quarter down the window, above
    anything the viewer paints in its middle."""
    x, y, width, height = window
    row, edge = y + height // 4, x + width // 4
    background = screen.pixel(edge, row)
    while edge + 1 < x + width and screen.pixel(edge + 1, row) == background:
        edge += 1
    return edge - x


def corpus_drawing(options):
    path = os.path.join(options.corpus or "", CORPUS_DRAWING)
    if not options.corpus or not os.path.isfile(path):
        message = f"the corpus drawing {CORPUS_DRAWING} is not at {options.corpus!r}"
        if options.require_corpus:
            raise FileNotFoundError(message)
        raise Skipped(message)
    return os.path.realpath(path)


def shows_drawing(empty):
    # The white page of the drawing covers a good part of what was the viewer's grey background.
    return lambda body: body.white_fraction() > empty.white_fraction() + 0.10


def open_local_file(run, path):
    title = "Visio-Datei öffnen" if run.language is GERMAN else "Open Visio File"
    run.focus()
    run.keys("ctrl+o")
    dialog = run.wait_for_window(title)
    run.focus(dialog)
    run.type(path)
    run.keys("Return")
    run.wait_until_closed(title)
    run.focus()


def write_settings(session, section, values):
    """Places values in the settings file before a run, as another tool or an older version would."""
    os.makedirs(os.path.dirname(session.settings_path), exist_ok=True)
    with open(session.settings_path, "w", encoding="utf-8") as file:
        file.write(f"[{section}]\n")
        for key, value in values.items():
            # Quoted, or QSettings would read a value with commas as a list.
            escaped = value.replace("\\", "\\\\").replace('"', '\\"')
            file.write(f'{key}="{escaped}"\n')


def strip_shows_text(run, top, height, text):
    """Whether a strip of the main window, `top` pixels down (from the bottom when negative), shows the
    text drawn as a label draws it. The strip is looked at in bands one bar high, so each band's
    most common colour is the background of the bar the text may be on."""
    return bool(places_in_strip(run, top, height, text))


def places_in_strip(run, top, height, text):
    """Where on the screen the text shows in the strip (see strip_shows_text), once per place."""
    x, y, width, window_height = run.geometry()
    start = y + (top if top >= 0 else window_height + top)
    screen = run.session.grab()
    places = set()
    for band in range(start, start + max(1, height - BAR_BAND + 1), BAR_BAND // 3):
        found = run.session.find_text(screen.crop(x, band, width, BAR_BAND), text, run.language)
        places.update((x + px, band + py) for px, py in found)
    return sorted(places)


def click_in_strip(run, top, height, text):
    places = places_in_strip(run, top, height, text)
    check(len(places) == 1, f"{text!r} appears {len(places)} times in the strip, not once")
    run.session.xdo("mousemove", "--sync", str(places[0][0] + 4), str(places[0][1] + 4))
    run.session.xdo("click", "1")
    time.sleep(KEY_PAUSE)
