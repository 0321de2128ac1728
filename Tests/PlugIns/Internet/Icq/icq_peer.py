"""A scripted ICQ service: login and session on one port, for account 12345 with the password "secret".
Usage: icq_peer.py PORT RECORD SMS, where RECORD gets a line for each thing that arrives and SMS says how to answer an
SMS: accept, undeliverable, refuse or silent."""

import socket
import struct
import sys
import threading

PORT, RECORD, SMS = int(sys.argv[1]), sys.argv[2], sys.argv[3]
ROAST = bytes([0xF3, 0x26, 0x81, 0xC4, 0x39, 0x86, 0xDB, 0x92, 0x71, 0xA3, 0xB9, 0xE6, 0x53, 0x7A, 0x95, 0x7C])
COOKIE = b"session-cookie"
lock = threading.Lock()


def record(line):
    with lock, open(RECORD, "a", encoding="utf-8") as file:
        file.write(line + "\n")


def tlv(kind, value):
    return struct.pack(">HH", kind, len(value)) + value


def tlvs(data):
    found = {}
    while data:
        kind, length = struct.unpack(">HH", data[:4])
        found.setdefault(kind, data[4:4 + length])
        data = data[4 + length:]
    return found


class Session:
    def __init__(self, connection):
        self.connection, self.file, self.sequence = connection, connection.makefile("rb"), 0

    def send(self, channel, data):
        self.sequence += 1
        self.connection.sendall(struct.pack(">BBHH", 0x2A, channel, self.sequence, len(data)) + data)

    def snac(self, family, subtype, data):
        self.send(2, struct.pack(">HHHI", family, subtype, 0, 0) + data)

    def read(self):
        header = self.file.read(6)
        if len(header) < 6:
            return None, b""
        _, channel, _, length = struct.unpack(">BBHH", header)
        return channel, self.file.read(length)

    def serve(self):
        self.send(1, struct.pack(">I", 1))
        channel, data = self.read()
        if channel is None:  # someone who only looked whether the port is open
            return
        fields = tlvs(data[4:])
        if 6 in fields:
            self.session(fields[6])
        else:
            self.login(fields)

    def login(self, fields):
        password = bytes(b ^ ROAST[i % 16] for i, b in enumerate(fields.get(2, b"")))
        record(f"login {fields.get(1, b'').decode()}")
        if fields.get(1) == b"12345" and password == b"secret":
            self.send(4, tlv(1, b"12345") + tlv(5, f"127.0.0.1:{PORT}".encode()) + tlv(6, COOKIE))
        else:
            self.send(4, tlv(1, fields.get(1, b"")) + tlv(8, struct.pack(">H", 5)))

    def session(self, cookie):
        if cookie != COOKIE:
            self.send(4, tlv(8, struct.pack(">H", 4)))
            return
        self.snac(1, 3, struct.pack(">HHH", 1, 4, 0x15))
        while True:
            channel, data = self.read()
            if channel is None:
                return
            if channel == 4:
                record("logoff")
                return
            family, subtype = struct.unpack(">HH", data[:4])
            body = data[10:]
            if (family, subtype) == (1, 2):
                record("ready")
            elif (family, subtype) == (4, 6):
                self.message(body)
            elif (family, subtype) == (0x15, 2):
                self.sms(tlvs(body)[1])

    def message(self, body):
        length = body[10]
        uin = body[11:11 + length].decode()
        raw, text = tlvs(body[11 + length:])[2], ""
        while raw:
            kind, length = raw[0], struct.unpack(">H", raw[2:4])[0]
            if kind == 1:
                charset = struct.unpack(">H", raw[4:6])[0]
                text = raw[8:4 + length].decode("utf-16-be" if charset == 2 else "latin-1")
            raw = raw[4 + length:]
        record(f"message {uin} {text}")

    def sms(self, request):
        xml = request[request.index(b"<icq_sms_message>"):].rstrip(b"\0").decode()
        destination = xml.split("<destination>")[1].split("</destination>")[0]
        text = xml.split("<text>")[1].split("</text>")[0]
        record(f"sms {destination} {text}")
        if SMS == "silent":
            return
        result = 0x0A if SMS != "refuse" else 0x32
        deliverable = "No" if SMS == "undeliverable" else "Yes"
        reply = (f"<sms_response><source>airbornegsm</source><deliverable>{deliverable}</deliverable>"
                 f"<network>Net</network><message_id>m-1</message_id></sms_response>").encode()
        meta = struct.pack("<IHHHB", 12345, 0x07DA, 1, 0x0096, result) + reply
        self.snac(0x15, 3, tlv(1, struct.pack("<H", len(meta)) + meta))


def serve(connection):
    with connection:
        try:
            Session(connection).serve()
        except (ConnectionError, OSError):
            pass
        except Exception as error:  # a malformed request shows in the record
            record(f"error {error!r}")


listener = socket.socket()
listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
listener.bind(("127.0.0.1", PORT))
listener.listen()
while True:
    accepted, _ = listener.accept()
    threading.Thread(target=serve, args=(accepted,), daemon=True).start()
