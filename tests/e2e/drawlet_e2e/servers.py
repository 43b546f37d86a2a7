"""Real servers on 127.0.0.1 for the scenarios that load from a web address, the test's own
certificate, and the private mount namespace in which the program trusts it.
"""

import http.server
import os
import shutil
import ssl
import subprocess
import threading

from .harness import Skipped, check, tool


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
