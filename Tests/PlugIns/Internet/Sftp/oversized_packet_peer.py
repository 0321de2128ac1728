"""An SSH server on loopback that sends its identification and then a packet that claims 2 GiB. Usage:
oversized_packet_peer.py PORT"""

import socket
import sys

listener = socket.socket()
listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
listener.bind(("127.0.0.1", int(sys.argv[1])))
listener.listen()
while True:
    client, _ = listener.accept()
    try:
        client.sendall(b"SSH-2.0-OpenSSH_9.2\r\n" + (2 ** 31).to_bytes(4, "big") + b"\x04" + b"\x00" * 64)
        client.recv(65536)
        client.recv(65536)
    except OSError:
        pass
    client.close()
