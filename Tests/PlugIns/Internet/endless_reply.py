"""A server on loopback whose first reply does not end: "CODE-" lines, as fast as the client takes them or one every
--every seconds, until --bytes have gone; then it closes the connection. It prints "client closed after N bytes"
when the client closed first, else "sent all"."""

import argparse
import socket
import sys
import time

parser = argparse.ArgumentParser()
parser.add_argument("--port", type=int, required=True)
parser.add_argument("--code", default="220")
parser.add_argument("--bytes", type=int, default=64 * 1024 * 1024)
parser.add_argument("--every", type=float, default=0)
arguments = parser.parse_args()

listener = socket.socket()
listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
listener.bind(("127.0.0.1", arguments.port))
listener.listen()
while True:
    client, _ = listener.accept()
    line = (arguments.code + "-" + "x" * 70 + "\r\n").encode()
    block = line * (1 if arguments.every else 1000)
    sent = 0
    try:
        while sent < arguments.bytes:
            client.sendall(block)
            sent += len(block)
            if arguments.every:
                time.sleep(arguments.every)
        print("sent all", flush=True)
    except OSError:
        print("client closed after", sent, "bytes", flush=True)
    client.close()
