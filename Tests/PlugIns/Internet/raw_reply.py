"""A server on loopback that greets with --greeting and answers every line with --answer, both read with Python's
escapes ("\\x1b"), so that a test can have a reply hold any byte."""

import argparse
import socketserver

parser = argparse.ArgumentParser()
parser.add_argument("--port", type=int, required=True)
parser.add_argument("--greeting", required=True)
parser.add_argument("--answer", required=True)
arguments = parser.parse_args()


def raw(text):
    return text.encode("latin-1").decode("unicode_escape").encode("latin-1") + b"\r\n"


class Session(socketserver.StreamRequestHandler):
    def handle(self):
        self.wfile.write(raw(arguments.greeting))
        for _ in self.rfile:
            self.wfile.write(raw(arguments.answer))


class Server(socketserver.ThreadingTCPServer):
    allow_reuse_address = True
    daemon_threads = True


Server(("127.0.0.1", arguments.port), Session).serve_forever()
