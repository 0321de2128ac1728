"""A scripted HTTP(S) peer that records what it is sent.

    vault_peer.py PORT RULES RECORD [CERT KEY]

RULES is a JSON file: a list of {"match": "POST /path", "status": 200, "body": "...", "times": 1}. Each request is
answered by the first rule whose "match" is a prefix of "METHOD target" and that has times left (no "times": any
number). RECORD gets one JSON line per request: method, target, headers (a list of [name, value]) and body.
A rule with "length" announces that many bytes, sends its body and closes; one with "repeat" sends its body that many
times with no length, and closes. Without CERT and KEY it speaks plain HTTP.
"""

import http.server
import json
import ssl
import sys
import threading

port, rules_file, record_file = int(sys.argv[1]), sys.argv[2], sys.argv[3]
with open(rules_file) as rules_stream:
    rules = json.load(rules_stream)
lock = threading.Lock()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *arguments):
        pass

    def answer(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length).decode("utf-8", "replace") if length else ""
        line = self.command + " " + self.path
        with lock:
            with open(record_file, "a") as record:
                record.write(json.dumps({"method": self.command, "target": self.path,
                                         "headers": [[name, value] for name, value in self.headers.items()],
                                         "body": body}) + "\n")
            rule = next((r for r in rules if line.startswith(r["match"]) and r.get("times", 1) != 0), None)
            if rule and "times" in rule:
                rule["times"] -= 1
        status, text = (rule["status"], rule.get("body", "")) if rule else (599, "no rule for " + line)
        payload = text.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        if rule and "repeat" in rule:
            self.send_header("Connection", "close")
            self.end_headers()
            for _ in range(rule["repeat"]):
                self.wfile.write(payload)
            self.close_connection = True
            return
        self.send_header("Content-Length", str(rule.get("length", len(payload)) if rule else len(payload)))
        self.end_headers()
        self.wfile.write(payload)
        if rule and "length" in rule:
            self.close_connection = True

    do_GET = do_POST = do_PUT = answer


server = http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler)
if len(sys.argv) > 5:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(sys.argv[4], sys.argv[5])
    server.socket = context.wrap_socket(server.socket, server_side=True)
server.serve_forever()
