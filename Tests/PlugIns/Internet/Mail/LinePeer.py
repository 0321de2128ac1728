"""What the line-at-a-time peers on loopback share: the options every mail peer is started with, a session that
answers a line and notes an event in dialogue.log, and a threaded server to run it."""

import argparse
import pathlib
import socketserver

parser = argparse.ArgumentParser()
parser.add_argument("--port", type=int, required=True)
parser.add_argument("--folder", required=True)
parser.add_argument("--cert")
parser.add_argument("--key")


class LineSession(socketserver.StreamRequestHandler):
    folder = None

    def answer(self, line):
        self.wfile.write(line.encode() + b"\r\n")
        self.wfile.flush()

    def note(self, line):
        with open(self.folder / "dialogue.log", "a") as log:
            log.write(line + "\n")


class Server(socketserver.ThreadingTCPServer):
    allow_reuse_address = True
    daemon_threads = True


def serve(arguments, session):
    session.folder = pathlib.Path(arguments.folder)
    Server(("127.0.0.1", arguments.port), session).serve_forever()
