"""A server on loopback that says its --say texts and then falls silent for good: the first text when a client
connects, each next one after a line from the client, each with Python's escapes ("220-a\\r\\n220-b") and a line end
added; an empty text says nothing. It numbers its connections from 1 and prints "silent in N" once it has said its
last text on connection N, and then reads whatever comes and answers nothing."""

import argparse
import itertools
import socketserver

parser = argparse.ArgumentParser()
parser.add_argument("--port", type=int, required=True)
parser.add_argument("--say", action="append", default=[])
arguments = parser.parse_args()
connections = itertools.count(1)


def raw(text):
    return text.encode("latin-1").decode("unicode_escape").encode("latin-1") + b"\r\n" if text else b""


class Session(socketserver.StreamRequestHandler):
    def handle(self):
        number = next(connections)
        texts = list(arguments.say)
        if texts:
            self.wfile.write(raw(texts.pop(0)))
        if not texts:
            print("silent in", number, flush=True)
        for _ in self.rfile:
            if texts:
                self.wfile.write(raw(texts.pop(0)))
                if not texts:
                    print("silent in", number, flush=True)


class Server(socketserver.ThreadingTCPServer):
    allow_reuse_address = True
    daemon_threads = True


Server(("127.0.0.1", arguments.port), Session).serve_forever()
