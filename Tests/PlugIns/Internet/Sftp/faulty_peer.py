"""An SFTP server whose files misbehave, for the failure paths: one read of "cut.bin" ends the connection, reads of
"stall.bin" never answer, "short.bin" ends after 7,000 bytes though its attributes give its real size, the
folder "hostile" lists a name that climbs out of it, "huge" lists 400 MB of names, and below "/endless" and
"/deep" every folder holds one folder, "d" or a name of 250 bytes, to a depth of 300. Everything else is the real
folder under the given root. Usage: faulty_peer.py PORT HOST_KEY ROOT PASSWORD"""

import os
import socket
import stat
import sys
import threading
import time

import paramiko

port, host_key_file, root, password = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
host_key = paramiko.RSAKey.from_private_key_file(host_key_file)


class Server(paramiko.ServerInterface):
    def __init__(self, transport):
        self.transport = transport

    def check_auth_password(self, username, given):
        return paramiko.AUTH_SUCCESSFUL if given == password else paramiko.AUTH_FAILED

    def get_allowed_auths(self, username):
        return "password"

    def check_channel_request(self, kind, chanid):
        return paramiko.OPEN_SUCCEEDED


def attributes_of(path, name):
    attributes = paramiko.SFTPAttributes.from_stat(os.lstat(path))
    attributes.filename = name
    return attributes


def made_up(name, mode):
    attributes = paramiko.SFTPAttributes()
    attributes.filename, attributes.st_mode, attributes.st_size = name, mode, 1
    attributes.st_uid = attributes.st_gid = attributes.st_mtime = attributes.st_atime = 0
    return attributes


def endless_folder(path):
    """The listing of a folder of a tree without end, or nothing where `path` is not in one."""
    parts = [part for part in path.split("/") if part]
    names = {"endless": "d", "deep": "x" * 250}
    if not parts or parts[0] not in names:
        return None
    return [made_up(names[parts[0]], stat.S_IFDIR | 0o755)] if len(parts) <= 300 else []


class Handle(paramiko.SFTPHandle):
    def __init__(self, path, transport):
        super().__init__()
        self.file = open(path, "rb")
        self.name = os.path.basename(path)
        self.transport = transport

    def read(self, offset, length):
        if self.name == "cut.bin" and offset >= 65536:
            self.transport.close()
            return paramiko.SFTP_CONNECTION_LOST
        if self.name == "stall.bin" and offset >= 65536:
            time.sleep(3600)
        if self.name == "short.bin":
            length = max(0, min(length, 7000 - offset))
        self.file.seek(offset)
        return self.file.read(length)

    def stat(self):
        return paramiko.SFTPAttributes.from_stat(os.fstat(self.file.fileno()))

    def close(self):
        self.file.close()


class Files(paramiko.SFTPServerInterface):
    def __init__(self, server, *args, **kwargs):
        super().__init__(server, *args, **kwargs)
        self.transport = server.transport

    def real(self, path):
        return os.path.join(root, path.lstrip("/"))

    def list_folder(self, path):
        endless = endless_folder(path)
        if endless is not None:
            return endless
        if path.rstrip("/") == "/huge":
            entry = made_up("h" * 8000, stat.S_IFREG | 0o644)
            return [entry] * 25000
        folder = self.real(path)
        entries = [attributes_of(os.path.join(folder, name), name) for name in sorted(os.listdir(folder))]
        if os.path.basename(folder.rstrip("/")) == "hostile":
            escape = attributes_of(os.path.join(folder, entries[0].filename), "../escaped.txt")
            entries.insert(0, escape)
        return entries

    def stat(self, path):
        return paramiko.SFTPAttributes.from_stat(os.stat(self.real(path)))

    def lstat(self, path):
        return paramiko.SFTPAttributes.from_stat(os.lstat(self.real(path)))

    def open(self, path, flags, attr):
        try:
            return Handle(self.real(path), self.transport)
        except OSError as error:
            return paramiko.SFTPServer.convert_errno(error.errno)


def serve(connection):
    transport = paramiko.Transport(connection)
    transport.add_server_key(host_key)
    transport.set_subsystem_handler("sftp", paramiko.SFTPServer, Files)
    transport.start_server(server=Server(transport))


listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
listener.bind(("127.0.0.1", port))
listener.listen(8)
while True:
    accepted, _ = listener.accept()
    # Without it each of the many replies of a large listing waits for a delayed acknowledgement.
    accepted.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    threading.Thread(target=serve, args=(accepted,), daemon=True).start()
