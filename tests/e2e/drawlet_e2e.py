#!/usr/bin/env python3
"""End-to-end scenarios: the real drawlet on its own Xvfb display, driven with xdotool.

Each scenario gets a fresh display and a fresh temporary HOME, XDG_CONFIG_HOME and XDG_DATA_HOME,
so it reads and writes a real settings file that belongs to the test alone. Screenshots and text
samples come from a small Qt probe on the same display. Every wait is a poll with a deadline.

Usage: drawlet_e2e.py --drawlet BIN --probe BIN [--corpus DIR] [--keep] SCENARIO
Exit codes: 0 passed, 1 failed, 77 skipped (a tool or the corpus is missing).
"""

import argparse
import http.server
import os
import select
import shutil
import signal
import ssl
import subprocess
import sys
import tempfile
import threading
import time
import traceback
import urllib.parse

SKIP = 77

ENGLISH = {"LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"}
# Qt takes the user interface language from LANG even where that locale is not installed.
GERMAN = {"LANG": "de_DE.UTF-8"}

STATUS_BAR_ID = "59393"  # the status bar's identifier, as the bar layout stores it
SETTINGS_FILE = os.path.join("Orvanta", "Drawlet.conf")
# The empty viewer's hint keeps this far from the viewer's edges, and more.
EMPTY_VIEWER_MARGIN = 12
CORPUS_DRAWING = "asposenet-BFlowcht.vsdx"  # two pages of shapes, text and connectors
BAR_BAND = 30  # pixels: about one toolbar or find bar high

# Keys sent back to back were seen to get lost on their way to Qt; a short pause after each keeps them.
KEY_PAUSE = 0.15


class Skipped(Exception):
    pass


class Failure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def poll(probe, timeout, what, interval=0.1):
    """Calls probe until it returns something truthy; fails with `what` after `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {timeout:g} s waiting for {what}")
        time.sleep(interval)


# ---------------------------------------------------------------------------------------------
# Pixels


class Image:
    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    @staticmethod
    def from_ppm(data):
        fields, pos = [], 0
        while len(fields) < 4:  # magic, width, height, maximum
            while data[pos:pos + 1].isspace():
                pos += 1
            if data[pos:pos + 1] == b"#":
                pos = data.index(b"\n", pos)
                continue
            end = pos
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[pos:end])
            pos = end
        check(fields[0] == b"P6" and fields[3] == b"255", "the probe wrote no 8-bit PPM")
        width, height = int(fields[1]), int(fields[2])
        pos += 1  # the single white space after the header
        return Image(width, height, data[pos:pos + width * height * 3])

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def crop(self, x, y, width, height):
        x0, y0 = max(0, x), max(0, y)
        x1, y1 = min(self.width, x + width), min(self.height, y + height)
        rows = [self.rgb[(row * self.width + x0) * 3:(row * self.width + x1) * 3] for row in range(y0, y1)]
        return Image(x1 - x0, y1 - y0, b"".join(rows))

    def differing_pixels(self, other):
        check((self.width, self.height) == (other.width, other.height), "images of different sizes")
        if self.rgb == other.rgb:
            return 0
        stride, count = self.width * 3, 0
        for start in range(0, len(self.rgb), stride):
            a, b = self.rgb[start:start + stride], other.rgb[start:start + stride]
            if a != b:
                count += sum(1 for i in range(0, stride, 3) if a[i:i + 3] != b[i:i + 3])
        return count

    def difference_fraction(self, other):
        return self.differing_pixels(other) / max(1, self.width * self.height)

    def white_fraction(self):
        rgb = self.rgb
        white = sum(1 for i in range(0, len(rgb), 3) if rgb[i] == rgb[i + 1] == rgb[i + 2] == 255)
        return white / max(1, self.width * self.height)

    def save(self, path):
        with open(path, "wb") as out:
            out.write(b"P6\n%d %d\n255\n" % (self.width, self.height) + self.rgb)

    def dominant_colour(self):
        counts = {}
        for i in range(0, len(self.rgb), 3 * 7):
            colour = tuple(self.rgb[i:i + 3])
            counts[colour] = counts.get(colour, 0) + 1
        return max(counts, key=counts.get)

    def ink_box(self, background):
        """The box around the pixels clearly darker than the background, or None."""
        box = None
        for y in range(self.height):
            for x in range(self.width):
                pixel = self.pixel(x, y)
                if max(background[c] - pixel[c] for c in range(3)) > 40:
                    box = (x, y, x, y) if box is None else (
                        min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y))
        return box

    def find(self, pattern):
        """Every place where the pattern appears pixel for pixel, as (x, y) of its top left corner."""
        stride, width = self.width * 3, pattern.width * 3
        rows = [pattern.rgb[r * width:(r + 1) * width] for r in range(pattern.height)]
        places = []
        for y in range(self.height - pattern.height + 1):
            line = self.rgb[y * stride:(y + 1) * stride]
            at = line.find(rows[0])
            while at != -1:
                if at % 3 == 0 and all(
                        self.rgb[(y + r) * stride + at:(y + r) * stride + at + width] == rows[r]
                        for r in range(1, pattern.height)):
                    places.append((at // 3, y))
                at = line.find(rows[0], at + 1)
        return places


# ---------------------------------------------------------------------------------------------
# The display, the program and its settings


def tool(name):
    path = shutil.which(name)
    if not path:
        raise Skipped(f"{name} is not installed")
    return path


class XServer:
    """Xvfb on the first free display number, which it reports on a pipe once it accepts clients."""

    def __init__(self, log_path):
        xvfb = tool("Xvfb")
        read_end, write_end = os.pipe()
        self.log = open(log_path, "wb")
        self.process = subprocess.Popen(
            [xvfb, "-displayfd", str(write_end), "-screen", "0", "1280x900x24", "-nolisten", "tcp",
             "-noreset"],
            pass_fds=(write_end,), stdout=self.log, stderr=subprocess.STDOUT)
        os.close(write_end)
        try:
            number = b""
            deadline = time.monotonic() + 15
            while not number.endswith(b"\n"):
                remaining = deadline - time.monotonic()
                ready, _, _ = select.select([read_end], [], [], max(0.0, remaining))
                chunk = os.read(read_end, 16) if ready else b""
                if not chunk:
                    raise Failure("Xvfb did not report a display number")
                number += chunk
        except BaseException:
            self.stop()
            raise
        finally:
            os.close(read_end)
        self.display = ":" + number.decode().strip()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()


def read_settings(path):
    """The settings file as {section: {key: value}}, with the INI escapes of QSettings undone."""
    sections = {}
    if not os.path.exists(path):
        return sections
    current = None
    with open(path, encoding="utf-8") as file:
        for line in file:
            line = line.rstrip("\n")
            if line.startswith("[") and line.endswith("]"):
                current = sections.setdefault(urllib.parse.unquote(line[1:-1]), {})
            elif "=" in line and current is not None:
                key, value = line.split("=", 1)
                value = value.strip()
                if len(value) >= 2 and value[0] == value[-1] == '"':
                    value = value[1:-1].replace('\\"', '"').replace("\\\\", "\\")
                current[urllib.parse.unquote(key.strip())] = value
    return sections


class Session:
    """One scenario's world: a display, a temporary home, and the program runs made in it."""

    def __init__(self, options):
        self.options = options
        self.xdotool = tool("xdotool")
        tool("Xvfb")
        self.root = tempfile.mkdtemp(prefix="drawlet-e2e-")
        self.home = os.path.join(self.root, "home")
        self.config = os.path.join(self.home, ".config")
        self.data = os.path.join(self.home, ".local", "share")
        self.runtime = os.path.join(self.root, "runtime")
        for folder in (self.config, self.data, self.runtime):
            os.makedirs(folder, mode=0o700)
        self.runs = []
        self.last_screen = None
        try:
            self.server = XServer(os.path.join(self.root, "xvfb.log"))
        except BaseException:
            shutil.rmtree(self.root, ignore_errors=True)
            raise

    def environment(self, language):
        env = {key: value for key, value in os.environ.items()
               if not key.startswith(("LC_", "QT_", "XDG_")) and key not in (
                   "LANG", "LANGUAGE", "DISPLAY", "WAYLAND_DISPLAY", "SESSION_MANAGER")}
        env.update({
            "DISPLAY": self.server.display, "HOME": self.home, "XDG_CONFIG_HOME": self.config,
            "XDG_DATA_HOME": self.data, "XDG_RUNTIME_DIR": self.runtime, "QT_QPA_PLATFORM": "xcb",
            # Never the user's own session bus, where a running Drawlet would take the start over.
            "DBUS_SESSION_BUS_ADDRESS": "unix:path=/nonexistent/drawlet-e2e-bus",
        })
        env.update(language)
        return env

    @property
    def settings_path(self):
        return os.path.join(self.config, SETTINGS_FILE)

    def settings(self):
        return read_settings(self.settings_path)

    def start(self, language=ENGLISH, wrapper=(), arguments=()):
        """Starts the program, optionally inside a wrapper command or with command-line arguments, and
        waits for its main window."""
        run = Program(self, language, wrapper, arguments, len(self.runs) + 1)
        self.runs.append(run)
        run.wait_for_main_window()
        return run

    def xdo(self, *args):
        result = subprocess.run([self.xdotool, *args], env=self.environment(ENGLISH), capture_output=True,
                                text=True, timeout=15)
        return result.stdout if result.returncode == 0 else ""

    def request_close(self, wid):
        """Asks the window to close, as a window manager does when its close box is clicked."""
        result = subprocess.run([self.options.probe, "close", wid], env=self.environment(ENGLISH),
                                capture_output=True, timeout=15)
        check(result.returncode == 0, f"the probe could not ask window {wid} to close: {result.stderr.decode()}")

    def grab(self):
        result = subprocess.run([self.options.probe, "grab"], env=self.environment(ENGLISH),
                                capture_output=True, timeout=15)
        check(result.returncode == 0, f"the probe could not grab the screen: {result.stderr.decode()}")
        self.last_screen = Image.from_ppm(result.stdout)
        return self.last_screen

    def find_text(self, image, text, language):
        """Where the text appears in the image, drawn in black in the default font on the image's most
        common colour, as a label draws it; glyphs drawn by the same engine match pixel for pixel."""
        background = image.dominant_colour()
        result = subprocess.run([self.options.probe, "text", text, "%02x%02x%02x" % background],
                                env=self.environment(language), capture_output=True, timeout=15)
        check(result.returncode == 0, f"the probe could not draw {text!r}: {result.stderr.decode()}")
        sample = Image.from_ppm(result.stdout)
        box = sample.ink_box(background)
        check(box is not None, f"the probe drew no ink for {text!r}")
        return image.find(sample.crop(box[0], box[1], box[2] - box[0] + 1, box[3] - box[1] + 1))

    def close(self, failed):
        for run in self.runs:
            run.stop()
        self.server.stop()
        if failed and self.last_screen is not None:
            self.last_screen.save(os.path.join(self.root, "last-screen.ppm"))
        if failed:
            for run in self.runs:
                print(f"--- program run {run.number}, output:\n{run.output()}")
        if failed or self.options.keep:
            print(f"the scenario's files are kept in {self.root}")
        else:
            shutil.rmtree(self.root, ignore_errors=True)


class Program:
    """One run of the real drawlet."""

    def __init__(self, session, language, wrapper, arguments, number):
        self.session, self.language, self.number = session, language, number
        self.log_path = os.path.join(session.root, f"drawlet-{number}.log")
        with open(self.log_path, "wb") as log:
            self.process = subprocess.Popen([*wrapper, session.options.drawlet, *arguments],
                                            env=session.environment(language),
                                            stdout=log, stderr=subprocess.STDOUT, cwd=session.home)
        self.window = None

    def output(self):
        with open(self.log_path, errors="replace") as log:
            return log.read()[-4000:]

    # Windows

    def visible_windows(self, title):
        ids = self.session.xdo("search", "--onlyvisible", "--pid", str(self.process.pid), "--name",
                               f"^{title}$").split()
        # xdotool matches without regard to case; the title must match exactly.
        return [wid for wid in ids if self.session.xdo("getwindowname", wid).rstrip("\n") == title]

    def wait_for_window(self, title, timeout=20):
        def found():
            self.check_running()
            windows = self.visible_windows(title)
            return windows[0] if windows else None
        return poll(found, timeout, f"a window titled {title!r}")

    def wait_until_closed(self, title, timeout=10):
        poll(lambda: not self.visible_windows(title), timeout, f"the window {title!r} to close")

    def wait_for_main_window(self):
        self.window = self.wait_for_window("Drawlet", timeout=30)

    def geometry(self, wid=None):
        """x, y, width and height of a window; without a window manager these are the screen's."""
        shell = self.session.xdo("getwindowgeometry", "--shell", wid or self.window).split()
        values = dict(line.split("=", 1) for line in shell)
        check("WIDTH" in values, f"the window {wid or self.window} is gone")
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def own_windows(self):
        """The program's visible windows. The search also yields the root window; its owner check drops it."""
        ids = self.session.xdo("search", "--onlyvisible", "--pid", str(self.process.pid), "--name", "").split()
        return [wid for wid in ids if self.session.xdo("getwindowpid", wid).strip() == str(self.process.pid)]

    def other_windows(self):
        """The program's visible windows besides the main window, such as dialogs and alerts."""
        def sizeable(wid):
            try:
                return self.geometry(wid)[2] > 10
            except Failure:  # closed meanwhile
                return False
        return [wid for wid in self.own_windows() if wid != self.window and sizeable(wid)]

    def popup_count(self):
        # Menus are untitled windows of the program's own.
        return sum(1 for wid in self.own_windows()
                   if self.session.xdo("getwindowname", wid).strip() in ("", "drawlet"))

    # Keyboard

    def focus(self, wid=None):
        # There is no window manager: the test gives the input focus itself.
        self.session.xdo("windowfocus", "--sync", wid or self.window)
        time.sleep(KEY_PAUSE)

    def keys(self, *keys):
        for key in keys:
            self.check_running()
            self.session.xdo("key", key)
            time.sleep(KEY_PAUSE)

    def type(self, text):
        self.session.xdo("type", "--delay", "20", text)
        time.sleep(KEY_PAUSE)

    def menu(self, menu_key, item_key):
        """Opens a menu of the main window with Alt and its mnemonic, then chooses an item by its key."""
        self.focus()
        before = self.popup_count()
        self.keys(f"alt+{menu_key}")
        poll(lambda: self.popup_count() > before, 10, f"the menu opened with Alt+{menu_key.upper()}")
        self.keys(item_key)

    # Screen

    def body(self):
        """The window without its lowest strip, where the status bar sits."""
        x, y, width, height = self.geometry()
        return self.session.grab().crop(x, y, width, height - 30)

    def stable_body(self, what, accept=lambda body: True, timeout=20):
        """The window's body once it shows what is wanted and has stopped changing."""
        previous = [None]

        def settled():
            body, last = self.body(), previous[0]
            previous[0] = body
            same = last is not None and (last.width, last.height) == (body.width, body.height) \
                and last.rgb == body.rgb
            return body if same and accept(body) else None
        return poll(settled, timeout, what, interval=0.25)

    def shows_status_text(self, text):
        """Whether the status bar's message pane, at the bottom left of the window, shows the text."""
        x, y, width, height = self.geometry()
        strip = self.session.grab().crop(x, y + height - 21, width // 2, 21)
        return bool(self.session.find_text(strip, text, self.language))

    def find_text(self, wid, text):
        x, y, width, height = self.geometry(wid)
        return self.session.find_text(self.session.grab().crop(x, y, width, height), text, self.language)

    def click_text(self, wid, text):
        """Clicks a text that appears once in the window."""
        x, y, _, _ = self.geometry(wid)
        places = self.find_text(wid, text)
        check(len(places) == 1, f"{text!r} appears {len(places)} times in the window, not once")
        self.session.xdo("mousemove", "--sync", str(x + places[0][0] + 4), str(y + places[0][1] + 4))
        self.session.xdo("click", "1")
        time.sleep(KEY_PAUSE)

    # Ending

    def check_running(self):
        code = self.process.poll()
        check(code is None, f"the program ended unexpectedly with exit code {code}")

    def wait_for_exit(self, timeout=15):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program did not end within {timeout} s") from None

    def exit_from_file_menu(self):
        # File > Exit; in German Datei > Beenden.
        self.menu(*(("d", "b") if self.language is GERMAN else ("f", "x")))
        return self.wait_for_exit()

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


# ---------------------------------------------------------------------------------------------
# Checks shared by the scenarios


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


# ---------------------------------------------------------------------------------------------
# Scenarios


def start_shows_window_with_status_bar_and_viewer_and_exit_keeps_bar_layout(session):
    run = session.start()
    check(session.xdo("getwindowname", run.window).rstrip("\n") == "Drawlet", "the main window's title")
    poll(lambda: run.shows_status_text("Ready"), 10, 'the status bar to show "Ready"')
    check(not run.shows_status_text("Bereit"), 'the English status bar shows "Bereit"')

    # The viewer's background reaches both sides of the window, and follows the window when it grows.
    window = run.geometry()
    left, right, bottom = viewer_extent(session.grab(), window)
    check(left <= 3 and right >= window[2] - 4, f"the viewer spans {left}..{right} of {window[2]} pixels")
    session.xdo("windowsize", run.window, str(window[2] + 150), str(window[3] + 100))
    poll(lambda: run.geometry()[2:] == (window[2] + 150, window[3] + 100), 10, "the window to grow")

    def grown():
        new_left, new_right, new_bottom = viewer_extent(session.grab(), run.geometry())
        return new_left <= 3 and new_right >= window[2] + 150 - 4 and abs(new_bottom - bottom - 100) <= 2
    poll(grown, 10, "the viewer to fill the grown window")
    poll(lambda: run.shows_status_text("Ready"), 10, 'the status bar at the bottom of the grown window')

    check(run.exit_from_file_menu() == 0, "File > Exit ends the program with exit code 0")
    settings = session.settings()
    check("BarState-Summary" in settings, f"no BarState-Summary in {sorted(settings)}")
    check(status_bar_layout(settings).get("Visible", "1") != "0", "the status bar is stored as hidden")


def german_user_interface_shows_bereit_and_exits_from_datei_menu(session):
    run = session.start(GERMAN)
    poll(lambda: run.shows_status_text("Bereit"), 10, 'the status bar to show "Bereit"')
    check(not run.shows_status_text("Ready"), 'the German status bar shows "Ready"')
    check(run.exit_from_file_menu() == 0, "Datei > Beenden ends the program with exit code 0")
    check("BarState-Summary" in session.settings(), "no bar layout written")


def status_bar_hidden_from_view_menu_stays_hidden_after_restart(session):
    run = session.start()
    poll(lambda: run.shows_status_text("Ready"), 10, 'the status bar to show "Ready"')
    window = run.geometry()
    _, _, bottom_with_bar = viewer_extent(session.grab(), window)

    run.menu("v", "s")
    poll(lambda: not run.shows_status_text("Ready"), 10, "the status bar to go")
    def viewer_grown():
        bottom = viewer_extent(session.grab(), window)[2]
        return bottom if bottom > bottom_with_bar + 10 else None
    bottom_without_bar = poll(viewer_grown, 10, "the viewer to take the status bar's place")
    check(run.exit_from_file_menu() == 0, "exit code 0")
    check(status_bar_layout(session.settings()).get("Visible") == "0", "the hidden status bar is stored")

    run = session.start()
    run.stable_body("the window to settle after the restart")
    check(not run.shows_status_text("Ready"), "the status bar is back after the restart")
    _, _, bottom = viewer_extent(session.grab(), run.geometry())
    check(bottom == bottom_without_bar, f"the viewer ends at row {bottom}, not {bottom_without_bar}, after restart")
    check(run.exit_from_file_menu() == 0, "exit code 0")
    check(status_bar_layout(session.settings()).get("Visible") == "0", "the status bar stays stored as hidden")


def opened_file_is_shown_remembered_and_reopened_from_file_menu(session):
    path = corpus_drawing(session.options)
    run = session.start()
    empty = run.stable_body("the empty viewer")
    open_local_file(run, path)
    drawing = run.stable_body("the drawing to be shown", shows_drawing(empty))
    check(run.exit_from_file_menu() == 0, "exit code 0")
    recent = session.settings().get("Recent File List", {})
    check(recent == {"File1": path}, f"the recent-file list holds {recent}, not the opened file")

    run = session.start()
    at_start = run.stable_body("the viewer after the restart")
    check(at_start.difference_fraction(empty) < 0.01, "a document is shown at start")
    run.menu("f", "1")
    reopened = run.stable_body("the reopened drawing", shows_drawing(empty))
    check(reopened.difference_fraction(drawing) < 0.01, "the reopened drawing looks different from the first time")
    check(run.exit_from_file_menu() == 0, "exit code 0")
    recent = session.settings().get("Recent File List", {})
    check(recent == {"File1": path}, f"the recent-file list holds {recent} after the reopen")


def grid_switched_on_in_viewer_properties_is_kept_for_the_next_start(session):
    path = corpus_drawing(session.options)
    run = session.start()
    empty = run.stable_body("the empty viewer")
    open_local_file(run, path)
    plain = run.stable_body("the drawing to be shown", shows_drawing(empty))

    run.menu("v", "p")
    dialog = run.wait_for_window("Drawing Viewer Properties")
    run.focus(dialog)
    poll(lambda: run.find_text(dialog, "Show grid"), 10, "the grid's check box")
    run.click_text(dialog, "Show grid")
    run.keys("Escape")
    run.wait_until_closed("Drawing Viewer Properties")
    run.focus()
    with_grid = run.stable_body("the grid to be drawn", lambda body: body.difference_fraction(plain) > 0.002)
    check(run.exit_from_file_menu() == 0, "exit code 0")

    visio = session.settings().get("Visio", {})
    check(visio.get("GridVisible") == "1", f"the Visio section after exit is {visio}")
    # The options that the dialog showed switched on are still on: the click reached the grid alone.
    untouched = ("ToolbarVisible", "PageTabsVisible", "ScrollbarsVisible", "SizeGripVisible", "PageVisible",
                 "MarkupOverlaysVisible", "HighQualityRender", "AlertsEnabled")
    check(all(visio.get(name) == "1" for name in untouched), f"another option than the grid changed: {visio}")

    run = session.start()
    run.menu("f", "1")
    reopened = run.stable_body("the reopened drawing", shows_drawing(empty))
    check(reopened.differing_pixels(with_grid) * 10 < reopened.differing_pixels(plain),
          "the reopened drawing looks like the one without a grid")
    check(run.exit_from_file_menu() == 0, "exit code 0")
    check(session.settings().get("Visio", {}).get("GridVisible") == "1", "GridVisible after the second run")


def german_viewer_toolbar_and_find_bar_speak_german(session):
    # The stored buttons ask for their texts beside their icons, which shows the names the buttons
    # give assistive tools too: a button's accessible name is its text.
    path = corpus_drawing(session.options)
    write_settings(session, "Visio", {"ToolbarButtons": "ZoomIn:Text,ZoomOut:Text,|,Find:Text,Print:Text"})
    run = session.start(GERMAN)
    poll(lambda: run.shows_status_text("Bereit"), 10, 'the status bar to show "Bereit"')
    for name in ("Vergrößern", "Verkleinern", "Suchen", "Drucken"):
        poll(lambda: strip_shows_text(run, 0, 120, name), 10, f"the toolbar button {name!r}")
    check(not strip_shows_text(run, 0, 120, "Zoom In"), 'the German toolbar shows "Zoom In"')

    empty = run.stable_body("the empty viewer")
    open_local_file(run, path)
    run.stable_body("the drawing to be shown", shows_drawing(empty))
    run.keys("ctrl+f")
    poll(lambda: strip_shows_text(run, -110, 110, "Suchen:"), 10, 'the find bar\'s label "Suchen:"')
    run.type("Contoso")
    poll(lambda: strip_shows_text(run, -110, 110, "1 von 2"), 10, 'the find bar to count "1 von 2"')
    run.keys("Return")
    poll(lambda: strip_shows_text(run, -110, 110, "2 von 2"), 10, 'the find bar to count "2 von 2"')
    run.type("xyz")
    poll(lambda: strip_shows_text(run, -110, 110, "Nicht gefunden"), 10, 'the find bar to say "Nicht gefunden"')
    check(not strip_shows_text(run, -110, 110, "Not found"), 'the German find bar says "Not found"')
    run.keys("Escape")
    poll(lambda: not strip_shows_text(run, -110, 110, "Suchen:"), 10, "Escape to close the find bar")
    # The toolbar's button opens it again, on the text it had.
    click_in_strip(run, 0, 120, "Suchen")
    poll(lambda: strip_shows_text(run, -110, 110, "Nicht gefunden"), 10, "the find bar to open from its button")
    # Qt's own dialogs, from Qt's catalogue: Ctrl+P, with the focus in the find bar, opens the print
    # dialog in German.
    run.keys("ctrl+p")
    dialog = run.wait_for_window("Drucken")
    run.focus(dialog)
    poll(lambda: run.find_text(dialog, "Standort:"), 10, 'the print dialog\'s label "Standort:"')
    run.keys("Escape")
    run.wait_until_closed("Drucken")
    run.focus()
    check(run.exit_from_file_menu() == 0, "Datei > Beenden ends the program with exit code 0")
    stored = session.settings().get("Visio", {}).get("ToolbarButtons")
    check(stored in (None, "ZoomIn:Text,ZoomOut:Text,|,Find:Text,Print:Text"), f"the stored buttons became {stored!r}")


class DrawingServer:
    """A real HTTP or HTTPS server on 127.0.0.1 that serves one drawing; HTTPS with a self-signed
    certificate made for this test."""

    def __init__(self, folder, drawing, tls):
        self.requests = []
        requests, name = self.requests, os.path.basename(drawing)
        with open(drawing, "rb") as file:
            body = file.read()

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                requests.append(self.path)
                if self.path != "/drawings/" + name:
                    self.send_error(404)
                    return
                self.send_response(200)
                self.send_header("Content-Type", "application/vnd.ms-visio.drawing")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        if tls:
            self.certificate = make_certificate(folder)
            context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            context.load_cert_chain(self.certificate, self.certificate.replace("-cert", "-key"))
            self.httpd.socket = context.wrap_socket(self.httpd.socket, server_side=True)
        scheme = "https" if tls else "http"
        self.path = "/drawings/" + name
        self.url = f"{scheme}://127.0.0.1:{self.httpd.server_address[1]}{self.path}"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def make_certificate(folder):
    openssl = tool("openssl")
    certificate = os.path.join(folder, "server-cert.pem")
    made = subprocess.run(
        [openssl, "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1",
         "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", os.path.join(folder, "server-key.pem"),
         "-out", certificate],
        capture_output=True, timeout=60)
    check(made.returncode == 0, f"openssl made no certificate: {made.stderr.decode()}")
    return certificate


def trusting_wrapper(session, certificate):
    """A command prefix that runs the program with the test's certificate as the system's only trusted
    one. Qt reads trusted certificates from the system folder /etc/ssl/certs only (SSL_CERT_FILE does
    not reach it), so the program runs in a private mount namespace where a folder holding the test's
    certificate, under OpenSSL's hashed name, covers that folder."""
    unshare = tool("unshare")
    folder = os.path.join(session.root, "trusted")
    os.makedirs(folder)
    subject_hash = subprocess.run([tool("openssl"), "x509", "-hash", "-noout", "-in", certificate],
                                  capture_output=True, text=True, timeout=30).stdout.strip()
    shutil.copy(certificate, os.path.join(folder, subject_hash + ".0"))
    wrapper = [unshare, "--user", "--map-root-user", "--mount", "sh", "-c",
               'mount --bind "$0" /etc/ssl/certs && exec "$@"', folder]
    trial = subprocess.run([*wrapper, "true"], capture_output=True, timeout=30)
    if trial.returncode != 0:
        raise Skipped(f"no private mount namespace to trust the test's certificate in: {trial.stderr.decode()}")
    return wrapper


def open_url(run, url):
    run.focus()
    run.keys("ctrl+shift+o")
    dialog = run.wait_for_window("Open URL")
    run.focus(dialog)
    run.type(url)
    run.keys("Return")
    run.wait_until_closed("Open URL")
    run.focus()


def check_url_drawing_shown_and_not_remembered(session, server, wrapper=()):
    run = session.start(wrapper=wrapper)
    empty = run.stable_body("the empty viewer")
    open_url(run, server.url)
    run.stable_body("the drawing from the URL to be shown", shows_drawing(empty))
    check(not run.other_windows(), "a dialog or alert is open after loading the URL")
    check(server.requests == [server.path], f"the server saw the requests {server.requests}")
    check(run.exit_from_file_menu() == 0, "exit code 0")
    settings = session.settings()
    check("Recent File List" not in settings, f"a URL entered the recent-file list: {settings}")


def drawing_from_http_url_is_shown_and_not_remembered(session):
    server = DrawingServer(session.root, corpus_drawing(session.options), tls=False)
    try:
        check_url_drawing_shown_and_not_remembered(session, server)
    finally:
        server.stop()


def drawing_from_https_url_with_trusted_certificate_is_shown_and_not_remembered(session):
    server = DrawingServer(session.root, corpus_drawing(session.options), tls=True)
    try:
        check_url_drawing_shown_and_not_remembered(session, server, trusting_wrapper(session, server.certificate))
    finally:
        server.stop()


def https_url_with_untrusted_certificate_is_refused_with_an_alert(session):
    # The certificate checks are on: a certificate nobody trusts stops the load before any request.
    server = DrawingServer(session.root, corpus_drawing(session.options), tls=True)
    try:
        run = session.start()
        empty = run.stable_body("the empty viewer")
        open_url(run, server.url)
        alert = poll(run.other_windows, 20, "the viewer's alert")[0]
        check(not shows_drawing(empty)(run.body()), "the drawing is shown although its server is not trusted")
        check(server.requests == [], f"the server saw the requests {server.requests}")
        run.focus(alert)
        run.keys("Return")
        poll(lambda: not run.other_windows(), 10, "the alert to close")
        check(run.exit_from_file_menu() == 0, "exit code 0")
        check("Recent File List" not in session.settings(), "a refused URL entered the recent-file list")
    finally:
        server.stop()


def right_click_on_menu_bar_or_status_bar_never_shows_the_toolbar(session):
    run = session.start()
    poll(lambda: run.shows_status_text("Ready"), 10, 'the status bar to show "Ready"')
    window = run.geometry()
    x, y, width, height = window
    before = viewer_box(session.grab(), window)
    popups = run.popup_count()
    places = (("the menu bar", (x + width - 20, y + 8)), ("the status bar", (x + width // 2, y + height - 8)))
    for where, point in places:
        run.focus()
        session.xdo("mousemove", "--sync", str(point[0]), str(point[1]))
        session.xdo("click", "3")
        # A menu the right click opened has the keys now: these choose its first item.
        run.keys("Down", "Return")
        # The File menu opens only after all of that has been handled; Escape closes it, and again
        # leaves the menu bar.
        run.focus()
        run.keys("alt+f")
        poll(lambda: run.popup_count() > popups, 10, f"the File menu to open after the right click on {where}")
        run.keys("Escape", "Escape")
        poll(lambda: run.popup_count() <= popups, 10, f"the menus to close after the right click on {where}")
        after = viewer_box(session.grab(), window)
        check(after == before, f"a bar showed up beside the viewer after the right click on {where}: "
                               f"the viewer spans {after}, not {before}")
        check(not run.other_windows(), f"a window showed up after the right click on {where}")
    check(run.exit_from_file_menu() == 0, "exit code 0")


def arguments_are_ignored_qt_options_and_file_names_alike(session):
    path = corpus_drawing(session.options)
    run = session.start()
    plain = run.stable_body("the window of a start without arguments")
    check(run.exit_from_file_menu() == 0, "exit code 0")
    for arguments in (("-qwindowtitle", "Hijacked", "-reverse", "-style", "Windows", path),
                      ("-platform", "nonesuch", "-display", ":4711", "-session", "s1", "-geometry", "50x50", path)):
        run = session.start(arguments=arguments)  # a window titled "Drawlet"
        poll(lambda: run.shows_status_text("Ready"), 10, f'"Ready" at the left of the status bar with {arguments}')
        body = run.stable_body(f"the window to settle with {arguments}")
        check(body.difference_fraction(plain) < 0.01,
              f"the window looks different when started with {arguments}")
        check(run.exit_from_file_menu() == 0, "exit code 0")
    check("Recent File List" not in session.settings(), "the file named on the command line was opened")


class AnswerOnCue:
    """A real HTTP server on 127.0.0.1 that holds each request until told to answer it, then answers
    that the drawing is not there."""

    def __init__(self):
        self.requests, self.cue = [], threading.Event()
        requests, cue = self.requests, self.cue

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                requests.append(self.path)
                cue.wait(120)
                self.send_error(404)

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/drawings/missing.vsdx"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def answer(self):
        self.cue.set()

    def stop(self):
        self.cue.set()
        self.httpd.shutdown()
        self.httpd.server_close()


def close_during_a_failing_url_load_takes_effect_once_the_alert_is_dismissed(session):
    server = AnswerOnCue()
    try:
        run = session.start()
        run.stable_body("the empty viewer")
        open_url(run, server.url)
        poll(lambda: server.requests, 20, "the load to reach the server")
        session.request_close(run.window)
        # The program takes in a new size after the close request: the request has reached it.
        x, y, width, height = run.geometry()
        session.xdo("windowsize", run.window, str(width + 60), str(height))
        poll(lambda: viewer_right_edge(session.grab(), run.geometry()) >= width + 60 - 4, 10,
             "the viewer to fill the grown window while the load waits")
        check(run.visible_windows("Drawlet"), "the window closed while the load still ran")
        server.answer()
        alert = poll(run.other_windows, 20, "the viewer's alert")[0]
        check(run.visible_windows("Drawlet"), "the window closed beneath the viewer's alert")
        run.focus(alert)
        run.keys("Return")
        check(run.wait_for_exit() == 0, "the program ends with exit code 0 once the alert is dismissed")
        check("BarState-Summary" in session.settings(), "the window went without saving its bar layout")
    finally:
        server.stop()


def sigterm_writes_recent_files_but_neither_bar_layout_nor_display_options(session):
    path = corpus_drawing(session.options)
    run = session.start()
    empty = run.stable_body("the empty viewer")
    open_local_file(run, path)
    run.stable_body("the drawing to be shown", shows_drawing(empty))
    run.process.send_signal(signal.SIGTERM)
    check(run.wait_for_exit() == 0, "the program ends with exit code 0 on SIGTERM")
    settings = session.settings()
    check(settings.get("Recent File List") == {"File1": path}, f"the recent-file list after SIGTERM: {settings}")
    check(not bar_sections(settings), f"bar layout written on SIGTERM: {sorted(bar_sections(settings))}")
    check("Visio" not in settings, f"display options written on SIGTERM: {settings.get('Visio')}")


def sigterm_keeps_the_bar_layout_of_the_last_closed_window(session):
    # A layout saved by a normal exit stays as it was when a later run ends by SIGTERM with another one.
    run = session.start()
    run.menu("v", "s")
    poll(lambda: not run.shows_status_text("Ready"), 10, "the status bar to go")
    check(run.exit_from_file_menu() == 0, "exit code 0")
    stored = bar_sections(session.settings())
    check(status_bar_layout(stored).get("Visible") == "0", "the hidden status bar is stored")

    run = session.start()
    run.menu("v", "s")
    poll(lambda: run.shows_status_text("Ready"), 10, "the status bar to come back")
    run.process.send_signal(signal.SIGTERM)
    check(run.wait_for_exit() == 0, "exit code 0 on SIGTERM")
    check(bar_sections(session.settings()) == stored, "SIGTERM replaced the stored bar layout")


SCENARIOS = {function.__name__: function for function in (
    start_shows_window_with_status_bar_and_viewer_and_exit_keeps_bar_layout,
    german_user_interface_shows_bereit_and_exits_from_datei_menu,
    status_bar_hidden_from_view_menu_stays_hidden_after_restart,
    opened_file_is_shown_remembered_and_reopened_from_file_menu,
    grid_switched_on_in_viewer_properties_is_kept_for_the_next_start,
    drawing_from_http_url_is_shown_and_not_remembered,
    drawing_from_https_url_with_trusted_certificate_is_shown_and_not_remembered,
    https_url_with_untrusted_certificate_is_refused_with_an_alert,
    sigterm_writes_recent_files_but_neither_bar_layout_nor_display_options,
    sigterm_keeps_the_bar_layout_of_the_last_closed_window,
    right_click_on_menu_bar_or_status_bar_never_shows_the_toolbar,
    arguments_are_ignored_qt_options_and_file_names_alike,
    close_during_a_failing_url_load_takes_effect_once_the_alert_is_dismissed,
    german_viewer_toolbar_and_find_bar_speak_german,
)}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--drawlet", required=True)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--corpus", default="")
    parser.add_argument("--require-corpus", action="store_true", help="fail, not skip, without the corpus")
    parser.add_argument("--keep", action="store_true", help="keep the temporary files")
    parser.add_argument("scenario", choices=sorted(SCENARIOS))
    options = parser.parse_args()

    session, failed = None, True
    try:
        session = Session(options)
        SCENARIOS[options.scenario](session)
        failed = False
        print(f"PASS {options.scenario}")
        return 0
    except Skipped as skipped:
        failed = False
        print(f"SKIP {options.scenario}: {skipped}")
        return SKIP
    except Exception:  # noqa: BLE001 - every other error fails the scenario with its trace
        traceback.print_exc()
        print(f"FAIL {options.scenario}")
        return 1
    finally:
        if session is not None:
            session.close(failed)


if __name__ == "__main__":
    sys.exit(main())
