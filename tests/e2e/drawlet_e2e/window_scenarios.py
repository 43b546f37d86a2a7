"""Scenarios of the main window: its bars and their layout, the languages, the viewer's display
options, opening a file, and what the program does with its arguments.
"""

from .harness import GERMAN, check, poll, scenario
from .checks import (
    click_in_strip,
    corpus_drawing,
    open_local_file,
    shows_drawing,
    status_bar_layout,
    strip_shows_text,
    viewer_box,
    viewer_extent,
    write_settings,
)


@scenario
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


@scenario
def german_user_interface_shows_bereit_and_exits_from_datei_menu(session):
    run = session.start(GERMAN)
    poll(lambda: run.shows_status_text("Bereit"), 10, 'the status bar to show "Bereit"')
    check(not run.shows_status_text("Ready"), 'the German status bar shows "Ready"')
    check(run.exit_from_file_menu() == 0, "Datei > Beenden ends the program with exit code 0")
    check("BarState-Summary" in session.settings(), "no bar layout written")


@scenario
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


@scenario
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


@scenario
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


@scenario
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


@scenario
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


@scenario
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
