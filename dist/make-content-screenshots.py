#!/usr/bin/env python3
"""Makes the pictures of what a drawing holds, shown in the viewer: dist/screenshot-shape-data.png (a
match in a shape's data, the shape selected and its data listed), dist/screenshot-layers.png (the
properties dialog's Layers page with a layer hidden) and dist/screenshot-link.png (the tip over a
linked shape, and the page a Ctrl+click on it showed).

The built program runs under Xvfb with no window manager, on a private session bus, and is driven
with xdotool; the shape is found from drawlet-render's JSON and the page's place in the window.
Needs xvfb, xdotool, dbus-daemon, imagemagick and optipng.

Usage: dist/make-content-screenshots.py BUILD_DIR [DRAWING [SHAPE_ID [FIND_TEXT]]]
"""

import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
DIST = ROOT / "dist"
DEFAULT_DRAWING = ROOT.parent / "shared" / "corpus" / "asposenet-Network_Diagram_start.vsdx"
WINDOW = (1200, 800)


def run(*args, **kwargs):
    return subprocess.run(args, check=True, capture_output=True, text=True, **kwargs).stdout


def wait_for(probe, what, timeout=20):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        found = probe()
        if found:
            return found
        time.sleep(0.2)
    sys.exit(f"gave up waiting for {what}")


class Desktop:
    """An X server, a session bus and the program on them."""

    def __init__(self, build, scratch):
        self.scratch = scratch
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1280x900x24", "-nolisten", "tcp"],
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.env = {key: value for key, value in os.environ.items() if not key.startswith(("QT_", "XDG_", "LC_"))}
        self.env.update(DISPLAY=":" + self.xvfb.stdout.readline().strip(), LANG="en_US.UTF-8",
                        HOME=str(scratch / "home"), XDG_RUNTIME_DIR=str(scratch / "runtime"))
        for folder in ("home", "runtime"):
            (scratch / folder).mkdir(mode=0o700)
        self.bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address"], stderr=subprocess.DEVNULL,
                                    stdout=subprocess.PIPE, text=True, env=self.env)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self.bus.stdout.readline().strip()
        self.program = subprocess.Popen([str(build / "drawlet")], env=self.env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def close(self):
        for process in (self.program, self.bus, self.xvfb):
            process.terminate()
            process.wait()

    def xdo(self, *args):
        return subprocess.run(["xdotool", *map(str, args)], env=self.env, capture_output=True, text=True).stdout

    def window(self, title):
        return self.xdo("search", "--onlyvisible", "--name", title).split()[:1]

    def grab(self, name, window="root"):
        path = self.scratch / name
        run("import", "-window", window, "-crop", "%dx%d+0+0" % WINDOW, str(path), env=self.env)
        return path

    def open(self, drawing):
        run("gdbus", "call", "--session", "--dest", "org.example.drawlet.Drawlet", "--object-path",
            "/org/example/drawlet/Drawlet", "--method", "org.freedesktop.Application.Open",
            "['%s']" % drawing.as_uri(), "{}", env=self.env)


def page_box(picture):
    """The page's white rectangle in a picture of the window: (x, y, width, height)."""
    geometry = run("convert", str(picture), "-fill", "black", "+opaque", "white", "-format", "%@", "info:")
    size, x, y = geometry.split("+")
    width, height = size.split("x")
    return int(x), int(y), int(width), int(height)


def show_tab(desktop, window, tab):
    desktop.xdo("key", "--window", window, "Home", *["Next"] * tab)
    time.sleep(1.5)


def save(picture, name):
    output = DIST / name
    run("convert", str(picture), "-strip", "-colors", "256", "PNG8:" + str(output))
    run("optipng", "-quiet", "-o5", str(output))
    print(f"{output}: {os.path.getsize(output)} bytes")


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = pathlib.Path(sys.argv[1]).resolve()
    drawing = pathlib.Path(sys.argv[2]).resolve() if len(sys.argv) > 2 else DEFAULT_DRAWING
    shape_id = int(sys.argv[3]) if len(sys.argv) > 3 else 15  # the file server, linked to its rack
    find_text = sys.argv[4] if len(sys.argv) > 4 else "filestore-sales-01"  # in its shape data only

    content = json.loads(run(str(build / "render" / "drawlet-render"), "--format", "json", str(drawing), "-"))
    page, shape = next((page, shape) for page in content["pages"] for shape in page["shapes"]
                       if shape["id"] == shape_id and shape["links"])
    # The viewer's tabs hold the foreground pages in the file's order.
    tab = [candidate for candidate in content["pages"] if not candidate["background"]].index(page)

    scratch = pathlib.Path(tempfile.mkdtemp(prefix="drawlet-pictures-"))
    desktop = Desktop(build, scratch)
    try:
        window = wait_for(lambda: desktop.window("^Drawlet$"), "the main window")[0]
        desktop.xdo("windowmove", window, 0, 0, "windowsize", window, *WINDOW, "windowfocus", "--sync", window)
        desktop.open(drawing)
        time.sleep(4)  # read and painted
        show_tab(desktop, window, tab)

        # A value of the shape's data found: the shape is selected and its data listed.
        desktop.xdo("key", "--window", window, "ctrl+f")
        time.sleep(0.5)
        desktop.xdo("type", "--delay", 20, find_text)
        time.sleep(2)
        save(desktop.grab("data.png", window), "screenshot-shape-data.png")
        desktop.xdo("key", "--window", window, "Escape")

        # The tip over the linked shape, then the page a Ctrl+click on it shows.
        desktop.xdo("mousemove", 5, 5)
        time.sleep(1)
        x, y, width, height = page_box(desktop.grab("page.png", window))
        bounds = shape["bounds"]
        at = (x + round((bounds["x"] + bounds["width"] / 2) * width / page["width"]),
              y + round((bounds["y"] + bounds["height"] / 2) * height / page["height"]))
        desktop.xdo("mousemove", at[0] - 4, at[1] - 4)
        time.sleep(0.3)
        desktop.xdo("mousemove", *at)
        time.sleep(3.5)  # the tip shows, then fades in
        tip = desktop.grab("tip.png")
        desktop.xdo("keydown", "ctrl", "click", 1, "keyup", "ctrl")
        desktop.xdo("mousemove", WINDOW[0] - 5, WINDOW[1] // 2)
        time.sleep(2)
        followed = desktop.grab("followed.png", window)
        both = scratch / "link.png"
        # The tip at full size round the shape, beside the page followed to at half size.
        left = min(max(at[0] - WINDOW[0] // 4, 0), WINDOW[0] // 2)
        top = min(max(at[1] - WINDOW[1] // 4, 0), WINDOW[1] // 2)
        run("convert", "(", str(tip), "-crop", "%dx%d+%d+%d" % (WINDOW[0] // 2, WINDOW[1] // 2, left, top),
            "+repage", ")", "(", str(followed), "-resize", "50%", ")", "-bordercolor", "white", "-border", "4",
            "+append", str(both))
        save(both, "screenshot-link.png")

        # The Layers page with the page's first layer hidden, the dialog moved beside the page.
        show_tab(desktop, window, tab)
        desktop.xdo("key", "--window", window, "Menu")
        time.sleep(0.7)
        desktop.xdo("key", "Up", "Up", "Return")  # Properties, the last but one
        dialog = wait_for(lambda: desktop.window("^Drawing Viewer Properties$"), "the properties dialog")[0]
        desktop.xdo("windowmove", dialog, WINDOW[0] - 420, 60, "windowfocus", "--sync", dialog)
        desktop.xdo("key", "--window", dialog, "ctrl+Tab", "ctrl+Tab")
        time.sleep(0.5)
        desktop.xdo("key", "--window", dialog, "Tab", "Right", "space")
        time.sleep(2)
        save(desktop.grab("layers.png"), "screenshot-layers.png")
    finally:
        desktop.close()
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
