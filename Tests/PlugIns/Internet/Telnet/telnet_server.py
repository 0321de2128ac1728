"""Hands each connection to inetutils' telnetd, which runs login.sh. Usage: telnet_server.py PORT LOGIN-COMMAND"""

import signal
import socket
import subprocess
import sys

signal.signal(signal.SIGCHLD, signal.SIG_IGN)
listener = socket.socket()
listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
listener.bind(("127.0.0.1", int(sys.argv[1])))
listener.listen()
while True:
    connection, _ = listener.accept()
    subprocess.Popen(["/usr/sbin/telnetd", "-h", "-E", sys.argv[2]], stdin=connection,
                     stdout=connection, stderr=subprocess.DEVNULL)
    connection.close()
