"""Scenarios of the program ended by SIGTERM: what it writes and what it keeps.
"""

import signal

from .harness import check, poll, scenario
from .checks import bar_sections, corpus_drawing, open_local_file, shows_drawing, status_bar_layout


@scenario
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


@scenario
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
