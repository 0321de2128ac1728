"""A server that shows a request byte for byte, and misbehaves on request. Usage: raw_server.py PORT"""

import socketserver
import sys
import threading
import time
from urllib.parse import parse_qsl, urlsplit

MEBIBYTE = 1 << 20
someone_waits = threading.Event()
large_ended = threading.Event()
large_sent = 0


class Handler(socketserver.StreamRequestHandler):
    def handle(self):
        try:
            while self.serve():
                pass
        except ConnectionError:
            pass

    def send(self, status, body, *headers):
        lines = [f"HTTP/1.1 {status} X", f"Content-Length: {len(body)}", *headers, "", ""]
        self.wfile.write("\r\n".join(lines).encode() + body)

    def send_large(self, mebibytes, per_second, announced):
        global large_sent
        large_ended.clear()
        large_sent = 0
        try:
            length = b"Content-Length: %d\r\n" % (mebibytes * MEBIBYTE) if announced else b"Connection: close\r\n"
            self.wfile.write(b"HTTP/1.1 200 OK\r\n" + length + b"\r\n")
            for _ in range(mebibytes):
                self.wfile.write(bytes(MEBIBYTE))
                large_sent += MEBIBYTE
                if per_second:
                    time.sleep(1 / per_second)
        finally:
            large_ended.set()

    def serve(self):
        """Answers one request, and says whether the connection goes on."""
        head = b""
        while not head.endswith(b"\r\n\r\n"):
            line = self.rfile.readline()
            if not line:
                return False
            head += line
        first, *lines = head.decode().strip().split("\r\n")
        headers = {name.lower(): value.strip() for name, value in (line.split(":", 1) for line in lines)}
        url = urlsplit(first.split()[1])
        query = dict(parse_qsl(url.query))

        if url.path == "/hang":  # Takes no body and gives no answer.
            someone_waits.set()
            threading.Event().wait()
        body = self.rfile.read(int(headers.get("content-length", 0)))

        if url.path == "/reply":
            self.wfile.write(query.get("with", "").encode())
            return False
        if url.path == "/await-hang":
            someone_waits.wait()
            self.send(200, b"")
        elif url.path == "/redirect":
            self.send(query["status"], b"moved", "Location: " + query["to"])
        elif url.path == "/large":
            # "per_second" paces the body, a mebibyte at a time; "length=none" ends it by closing the connection.
            announced = query.get("length") != "none"
            self.send_large(int(query["mebibytes"]), int(query.get("per_second", 0)), announced)
            return announced
        elif url.path == "/large-sent":  # How many bytes of its body the last "/large" got out, once it has ended.
            large_ended.wait()
            self.send(200, b"%d" % large_sent)
        elif url.path == "/long-head":  # As many header lines of that many bytes as asked for.
            line = b"Long: " + b"h" * int(query["bytes"]) + b"\r\n"
            self.wfile.write(b"HTTP/1.1 200 OK\r\n" + line * int(query["lines"]) + b"Content-Length: 0\r\n\r\n")
        elif url.path == "/challenge" and "authorization" not in headers:
            self.send(401, b"who?", *("WWW-Authenticate: " + scheme for scheme in query["with"].split(",")))
        elif url.path == "/proxy-challenge" and "proxy-authorization" not in headers:
            self.send(407, b"who?", *("Proxy-Authenticate: " + scheme for scheme in query["with"].split(",")))
        else:
            self.send(200, head + body, "Set-Cookie: a=1", f"Client-Port: {self.client_address[1]}")
        return True


socketserver.ThreadingTCPServer.allow_reuse_address = True
socketserver.ThreadingTCPServer(("127.0.0.1", int(sys.argv[1])), Handler).serve_forever()
