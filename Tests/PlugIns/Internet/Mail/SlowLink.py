"""A relay on loopback in front of another server: what the client sends reaches the server at --rate bytes a second,
as over a slow link, and the server's replies go back at once."""

import argparse
import socket
import threading
import time

parser = argparse.ArgumentParser()
parser.add_argument("--port", type=int, required=True)
parser.add_argument("--to", type=int, required=True)
parser.add_argument("--rate", type=int, required=True)
arguments = parser.parse_args()


def pump(source, target, rate):
    try:
        while True:
            data = source.recv(4096 if rate else 65536)
            if not data:
                break
            target.sendall(data)
            if rate:
                time.sleep(len(data) / rate)
    except OSError:
        pass
    for end in (target, source):
        try:
            end.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass


listener = socket.socket()
listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
# Small buffers on the slow side, so that the client waits for the link as it would on a slow one.
listener.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 16384)
listener.bind(("127.0.0.1", arguments.port))
listener.listen()
while True:
    client, _ = listener.accept()
    server = socket.create_connection(("127.0.0.1", arguments.to))
    threading.Thread(target=pump, args=(client, server, arguments.rate), daemon=True).start()
    threading.Thread(target=pump, args=(server, client, 0), daemon=True).start()
