"""Scenarios of a shape's hyperlink followed with Ctrl+click or the context menu: a link to a page of
the drawing shows that page, one to a drawing beside it opens that drawing, and a link to a program,
a script or javascript is refused with a message, runs nothing and hands nothing to the desktop.

The drawings are made in the scenario's folder, every box in a colour of its own: the scenario finds
a box on the screen by its colour, and tells the page shown by the colours it sees.
"""

import os
import shutil
import stat

from .harness import check, poll, scenario
from .checks import open_local_file, shows_drawing
from .made_drawings import Box, write_vsdx

ALERT_TITLE = "Drawing viewer"
QUESTION_TITLE = "Follow Link"

# The programs a desktop hands an address or a file to; each is stood in for by a script that writes
# down its call.
DESKTOP_OPENERS = ("xdg-open", "gio", "kde-open", "kde-open5", "kfmclient", "gnome-open", "gvfs-open",
                   "exo-open", "x-www-browser", "sensible-browser", "www-browser", "firefox")


class LinkWorld:
    """The scenario's folder of drawings, the scripts a link could run (each leaves a marker if it ever
    runs), and the stand-ins for the desktop's openers, first on the program's PATH."""

    def __init__(self, session):
        self.folder = os.path.join(session.root, "drawings")
        self.markers = os.path.join(session.root, "markers")
        self.stand_ins = os.path.join(session.root, "stand-ins")
        self.calls = os.path.join(session.root, "desktop-calls.log")
        for folder in (self.folder, self.markers, self.stand_ins):
            os.makedirs(folder)
        for opener in DESKTOP_OPENERS:
            self.executable(os.path.join(self.stand_ins, opener),
                            f"#!/bin/sh\nprintf '%s\\n' \"{opener} $*\" >> '{self.calls}'\n")
        self.wrapper = (shutil.which("env"), f"PATH={self.stand_ins}:{os.environ.get('PATH', '/usr/bin:/bin')}")

    @staticmethod
    def executable(path, text):
        with open(path, "w", encoding="utf-8") as file:
            file.write(text)
        os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR | stat.S_IXGRP | stat.S_IXOTH)
        return path

    def script(self, name):
        """An executable script in the drawings' folder that leaves the marker `name` when run."""
        return self.executable(os.path.join(self.folder, name),
                               f"#!/bin/sh\ntouch '{os.path.join(self.markers, name)}'\n")

    def drawing(self, name, pages):
        return write_vsdx(os.path.join(self.folder, name), pages)

    def ran(self):
        return sorted(os.listdir(self.markers))

    def desktop_calls(self):
        if not os.path.exists(self.calls):
            return []
        with open(self.calls, encoding="utf-8") as file:
            return file.read().splitlines()


def box_centre(run, colour):
    """The centre on the screen of the box drawn in `colour` inside the main window, or None."""
    x, y, width, height = run.geometry()
    box = run.session.grab().crop(x, y, width, height).colour_box(colour)
    return None if box is None else (x + (box[0] + box[2]) // 2, y + (box[1] + box[3]) // 2)


def shows_colours(run, shown, hidden):
    """Whether the window shows a box of each colour in `shown` and of none in `hidden`."""
    x, y, width, height = run.geometry()
    window = run.session.grab().crop(x, y, width, height)
    return all(window.colour_box(c) for c in shown) and not any(window.colour_box(c) for c in hidden)


def pointer_off_the_drawing(run):
    # Onto the menu bar's empty end, so that no link's tip lies over the boxes.
    x, y, width, _ = run.geometry()
    run.session.xdo("mousemove", "--sync", str(x + width - 20), str(y + 8))


def control_click(run, point):
    run.focus()
    run.session.xdo("mousemove", "--sync", str(point[0]), str(point[1]))
    run.session.xdo("keydown", "ctrl")
    run.session.xdo("click", "1")
    run.session.xdo("keyup", "ctrl")
    pointer_off_the_drawing(run)


def follow_from_context_menu(run, point):
    """Chooses Follow Link, the first entry of the context menu a right click on the link opens."""
    run.focus()
    popups = run.popup_count()
    run.session.xdo("mousemove", "--sync", str(point[0]), str(point[1]))
    run.session.xdo("click", "3")
    poll(lambda: run.popup_count() > popups, 10, "the context menu to open")
    run.keys("Down", "Return")
    pointer_off_the_drawing(run)


def open_drawing(run, path, colour):
    """Opens the drawing with File > Open and waits for the box of `colour` on its first page."""
    empty = run.stable_body("the empty viewer")
    open_local_file(run, path)
    run.stable_body("the drawing to be shown", shows_drawing(empty))
    return poll(lambda: box_centre(run, colour), 10, f"the box of colour {colour} to be drawn")


# The boxes' colours, none of which the window itself uses.
TO_DETAILS = (0x1F, 0x77, 0xB4)
TO_NEIGHBOUR = (0x2C, 0xA0, 0x2C)
NEAR_SIDE = (0xD6, 0x27, 0x28)
FAR_SIDE = (0x94, 0x67, 0xBD)


@scenario
def control_click_on_links_shows_the_page_named_and_opens_the_drawing_beside(session):
    world = LinkWorld(session)
    links = world.drawing("Links.vsdx", [
        ("Start", [Box("To details", TO_DETAILS, (2.0, 1.5), sub_address="Details")]),
        # The drawing beside, by a relative address, at its second page.
        ("Details", [Box("To neighbour", TO_NEIGHBOUR, (1.0, 1.0), address="Neighbour.vsdx",
                         sub_address="Far side")]),
    ])
    world.drawing("Neighbour.vsdx", [("Near side", [Box("Near", NEAR_SIDE, (2.0, 1.5))]),
                                     ("Far side", [Box("Far", FAR_SIDE, (3.0, 2.0))])])
    run = session.start(wrapper=world.wrapper)
    to_details = open_drawing(run, links, TO_DETAILS)
    check(shows_colours(run, [TO_DETAILS], [TO_NEIGHBOUR]), "the drawing opens on a page other than its first")

    control_click(run, to_details)
    poll(lambda: shows_colours(run, [TO_NEIGHBOUR], [TO_DETAILS]), 10, "the page the link names to be shown")
    to_neighbour = box_centre(run, TO_NEIGHBOUR)

    control_click(run, to_neighbour)
    poll(lambda: shows_colours(run, [FAR_SIDE], [TO_NEIGHBOUR, NEAR_SIDE]), 10,
         "the drawing beside to be shown at the page the link names")
    check(run.visible_windows("Drawlet") == [run.window], "the drawing beside was not opened in this window")
    check(not run.visible_windows(ALERT_TITLE), "a message came with a link that was followed")
    check(world.desktop_calls() == [], f"the desktop was handed {world.desktop_calls()}")
    check(run.exit_from_file_menu() == 0, "exit code 0 after following the links")


# Boxes of links no viewer may follow, with the address each message names; and one of a web address,
# which goes to the desktop once the user agreed, to show that the stand-ins see what it is handed.
BY_FILE_URL = (0x1F, 0x77, 0xB4)
DESKTOP_FILE = (0xFF, 0x7F, 0x0E)
JAVASCRIPT = (0x2C, 0xA0, 0x2C)
RELATIVE_SCRIPT = (0xD6, 0x27, 0x28)
WEB = (0x94, 0x67, 0xBD)
WEB_ADDRESS = "https://example.com/drawlet-e2e-link"


def answer_message(run, title, *keys):
    window = run.wait_for_window(title)
    run.focus(window)
    run.keys(*keys)
    run.wait_until_closed(title)


def names_address(run, alert, address):
    """Whether the message names the address in quotes: after its first words, or at the start of a
    line of its own where a long address is wrapped onto one."""
    return run.find_text(alert, f'The link to "{address}"') or run.find_text(alert, f'"{address}"')


@scenario
def links_to_scripts_desktop_files_and_javascript_are_refused_and_run_nothing(session):
    world = LinkWorld(session)
    tool = world.script("tool.sh")
    world.script("run.sh")
    launcher = os.path.join(world.folder, "launcher.desktop")
    world.executable(launcher, "[Desktop Entry]\nType=Application\nName=Launcher\n"
                               f"Exec={world.script('launched.sh')}\n")
    refused = [
        ("an executable script by file URL", BY_FILE_URL, "file://" + tool),
        ("a .desktop file by path", DESKTOP_FILE, launcher),
        ("javascript", JAVASCRIPT, "javascript:alert(document.cookie)"),
        ("a script beside the drawing", RELATIVE_SCRIPT, "run.sh"),
    ]
    boxes = [Box(what, colour, (0.75 + 1.25 * (n % 3), 2.2 - 1.3 * (n // 3)), address=address)
             for n, (what, colour, address) in enumerate(refused)]
    # Each by Ctrl+click, and one of them again by the context menu's entry.
    followings = [(what, colour, address, control_click) for what, colour, address in refused]
    followings.append(("a script beside the drawing, from the context menu", RELATIVE_SCRIPT, "run.sh",
                       follow_from_context_menu))
    boxes.append(Box("web", WEB, (0.75 + 1.25 * 1, 0.9), address=WEB_ADDRESS))
    links = world.drawing("Refused.vsdx", [("Start", boxes)])
    run = session.start(wrapper=world.wrapper)
    open_drawing(run, links, BY_FILE_URL)
    drawn = run.stable_body("the drawing to settle")

    for what, colour, address, follow in followings:
        follow(run, poll(lambda: box_centre(run, colour), 10, f"the box linked to {what}"))
        alert = run.wait_for_window(ALERT_TITLE)
        poll(lambda: names_address(run, alert, address), 10, f"the message to name the address of {what}")
        answer_message(run, ALERT_TITLE, "Return")
        run.check_running()
        check(world.ran() == [], f"the link to {what} ran {world.ran()}")
        check(world.desktop_calls() == [], f"the link to {what} handed the desktop {world.desktop_calls()}")
        check(run.visible_windows("Drawlet") == [run.window], f"the link to {what} opened a window")
        check(run.body().difference_fraction(drawn) < 0.01, f"the link to {what} changed what is shown")

    # The web address is asked about; declined, nothing reaches the desktop; agreed, the stand-in
    # for the desktop's opener is handed the address, which shows it would have seen any call.
    web = box_centre(run, WEB)
    control_click(run, web)
    question = run.wait_for_window(QUESTION_TITLE)
    poll(lambda: run.find_text(question, WEB_ADDRESS), 10, "the question to show the web address")
    answer_message(run, QUESTION_TITLE, "Return")  # Cancel, the default
    check(world.desktop_calls() == [], f"a declined web link handed the desktop {world.desktop_calls()}")
    control_click(run, web)
    # The question's two buttons take the focus in turn: from Cancel, Tab goes to OK.
    answer_message(run, QUESTION_TITLE, "Tab", "space")
    calls = poll(world.desktop_calls, 10, "the desktop's opener to be handed the agreed web address")
    check(calls == [f"xdg-open {WEB_ADDRESS}"], f"the desktop was handed {calls}")

    check(world.ran() == [], f"a refused link ran {world.ran()}")
    check(run.exit_from_file_menu() == 0, "exit code 0 after the refused links")
