"""A POP3 server on loopback for the POP-before-SMTP tests: USER, PASS and QUIT. dialogue.log gets each login."""

import argparse
import pathlib
import socketserver

parser = argparse.ArgumentParser()
parser.add_argument("--port", type=int, required=True)
parser.add_argument("--folder", required=True)
parser.add_argument("--cert")
parser.add_argument("--key")
parser.add_argument("--login", required=True, help="user:password that PASS accepts")
arguments = parser.parse_args()

folder = pathlib.Path(arguments.folder)


def note(line):
    with open(folder / "dialogue.log", "a") as log:
        log.write(line + "\n")


class Session(socketserver.StreamRequestHandler):
    def answer(self, line):
        self.wfile.write(line.encode() + b"\r\n")
        self.wfile.flush()

    def handle(self):
        self.answer("+OK POP3 ready")
        user = None
        for raw in self.rfile:
            line = raw.decode("utf-8", "replace").rstrip("\r\n")
            if line.startswith("USER "):
                user = line[5:]
                self.answer("+OK")
            elif line.startswith("PASS "):
                ok = [user, line[5:]] == arguments.login.split(":", 1)
                note("LOGIN " + ("OK" if ok else "REFUSED"))
                self.answer("+OK logged in" if ok else "-ERR invalid login")
            elif line == "QUIT":
                self.answer("+OK bye")
                return
            else:
                self.answer("-ERR unknown")


class Server(socketserver.ThreadingTCPServer):
    allow_reuse_address = True
    daemon_threads = True


Server(("127.0.0.1", arguments.port), Session).serve_forever()
