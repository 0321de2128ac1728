"""A server on loopback that says its --say texts and then falls silent for good: the first text when a client
connects, each next one after a line from the client, each with Python's escapes ("220-a\\r\\n220-b") and a line end
added; an empty text says nothing. It numbers its connections from 1 and writes "silent in N" to the --signals pipe
once it has said its last text on connection N, and then reads whatever comes and answers nothing."""

import argparse
import itertools
import socketserver
import threading

parser = argparse.ArgumentParser()
parser.add_argument("--port", type=int, required=True)
parser.add_argument("--signals", required=True)
parser.add_argument("--say", action="append", default=[])
arguments = parser.parse_args()
connections = itertools.count(1)
printing = threading.Lock()
# The reader holds the pipe open for reading and writing, so this never waits.
signals = open(arguments.signals, "w")


def note_silence(number):
    with printing:
        signals.write(f"silent in {number}\n")
        signals.flush()


def raw(text):
    return text.encode("latin-1").decode("unicode_escape").encode("latin-1") + b"\r\n" if text else b""


class Session(socketserver.StreamRequestHandler):
    def handle(self):
        number = self.server.numbers.pop(self.request)
        texts = list(arguments.say)
        if texts:
            self.wfile.write(raw(texts.pop(0)))
        if not texts:
            note_silence(number)
        for _ in self.rfile:
            if texts:
                self.wfile.write(raw(texts.pop(0)))
                if not texts:
                    note_silence(number)


class Server(socketserver.ThreadingTCPServer):
    allow_reuse_address = True
    daemon_threads = True
    numbers = {}

    def verify_request(self, request, client_address):
        # Numbered in the order of their arrival, before a thread of their own takes them.
        self.numbers[request] = next(connections)
        return True


Server(("127.0.0.1", arguments.port), Session).serve_forever()
