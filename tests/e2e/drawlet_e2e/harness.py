"""The harness of the end-to-end scenarios: the Xvfb display, a run of the real drawlet driven with
xdotool, the screen probe's pictures, the settings file, and the registry of scenarios.

Each scenario gets a fresh display and a fresh temporary HOME, XDG_CONFIG_HOME and XDG_DATA_HOME,
so it reads and writes a real settings file that belongs to the test alone. Screenshots and text
samples come from a small Qt probe on the same display. Every wait is a poll with a deadline.
"""

import os
import select
import shutil
import subprocess
import tempfile
import time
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

# The scenarios by name, in the order their modules register them. A name is written once, on its
# function: CMake asks for this list (python3 -m drawlet_e2e --list) to make one test of each.
SCENARIOS = {}


def scenario(function):
    """Registers a scenario, a function of one Session, under its function's name."""
    SCENARIOS[function.__name__] = function
    return function


class Skipped(Exception):
    """What this machine cannot do (or a corpus the build does not require is absent): exit code 77."""


class Failure(AssertionError):
    """A check that did not hold, or a tool or helper that could not do its part."""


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

    def colour_box(self, colour, least=40):
        """The box (left, top, right, bottom) around the pixels of exactly this colour, or None where
        fewer than `least` have it."""
        stride, wanted = self.width * 3, bytes(colour)
        box, count = None, 0
        for y in range(self.height):
            line = self.rgb[y * stride:(y + 1) * stride]
            columns = []
            at = line.find(wanted)
            while at != -1:
                if at % 3 == 0:
                    columns.append(at // 3)
                at = line.find(wanted, at + 1)
            if columns:
                count += len(columns)
                box = (columns[0], y, columns[-1], y) if box is None else (
                    min(box[0], columns[0]), box[1], max(box[2], columns[-1]), y)
        return box if count >= least else None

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


# The Debian package of each tool a scenario runs; the test command (scripts/test.sh) installs them all,
# so a missing one fails the scenario.
TOOL_PACKAGES = {"Xvfb": "xvfb", "xdotool": "xdotool", "openssl": "openssl", "unshare": "util-linux"}


def tool(name):
    path = shutil.which(name)
    if not path:
        raise Failure(f"{name} is not installed: install the Debian package {TOOL_PACKAGES[name]} "
                      "(scripts/test.sh does)")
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

    # Questions about windows may find none, or ask about a window that has closed meanwhile; they
    # answer nothing then. Every other xdotool command must succeed.
    XDO_QUERIES = ("search", "getwindowname", "getwindowpid", "getwindowgeometry")

    def xdo(self, *args):
        result = subprocess.run([self.xdotool, *args], env=self.environment(ENGLISH), capture_output=True,
                                text=True, timeout=15)
        if result.returncode == 0:
            return result.stdout
        check(args[0] in self.XDO_QUERIES, f"xdotool {' '.join(args)} failed: {result.stderr.strip()}")
        return ""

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
