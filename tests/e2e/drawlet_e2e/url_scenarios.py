"""Scenarios of drawings loaded from a web address: over HTTP, over HTTPS with a trusted and an
untrusted certificate, and closing while a load fails.
"""

from .harness import check, poll, scenario
from .checks import corpus_drawing, shows_drawing, viewer_right_edge
from .servers import AnswerOnCue, DrawingServer, trusting_wrapper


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


@scenario
def drawing_from_http_url_is_shown_and_not_remembered(session):
    server = DrawingServer(session.root, corpus_drawing(session.options), tls=False)
    try:
        check_url_drawing_shown_and_not_remembered(session, server)
    finally:
        server.stop()


@scenario
def drawing_from_https_url_with_trusted_certificate_is_shown_and_not_remembered(session):
    server = DrawingServer(session.root, corpus_drawing(session.options), tls=True)
    try:
        check_url_drawing_shown_and_not_remembered(session, server, trusting_wrapper(session, server.certificate))
    finally:
        server.stop()


@scenario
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


@scenario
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
