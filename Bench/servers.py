"""Servers on loopback that some rows talk to, each started for the bench with its own keys, port and folder."""

import atexit
import glob
import os
import pathlib
import socket
import subprocess
import time


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def await_port(port):
    """Whether a server listens on the loopback port within five seconds."""
    for _ in range(100):
        with socket.socket() as probe:
            if probe.connect_ex(("127.0.0.1", port)) == 0:
                return True
        time.sleep(0.05)
    return False


def passive_ports():
    """Above the ports that outgoing connections take: a row of many small transfers leaves tens of thousands of them
    waiting to close, and vsftpd gives up a session when it picks ten of those in a row for a passive listener."""
    highest = int(pathlib.Path("/proc/sys/net/ipv4/ip_local_port_range").read_text().split()[1])
    return [f"pasv_min_port={highest + 1}", "pasv_max_port=65535"] if highest < 65000 else []


class Sshd:
    """OpenSSH's sshd, which lets "root" in by key, with OpenSSH's own SFTP server. The client key has no pass phrase."""

    def __init__(self, folder):
        self.folder = pathlib.Path(folder) / "sshd"
        self.folder.mkdir(parents=True, exist_ok=True)
        self.port = free_port()
        self.key = self.folder / "client"
        for name, kind in (("host_rsa", "rsa"), ("client", "ed25519")):
            if not (self.folder / name).exists():
                subprocess.run(["ssh-keygen", "-q", "-t", kind, "-N", "", "-f", str(self.folder / name)], check=True)
        (self.folder / "authorized_keys").write_text((self.folder / "client.pub").read_text())
        fingerprint = subprocess.run(["ssh-keygen", "-l", "-E", "md5", "-f", str(self.folder / "host_rsa.pub")],
                                     check=True, capture_output=True, text=True).stdout.split()[1]
        self.fingerprint = fingerprint.removeprefix("MD5:").replace(":", "")
        (self.folder / "sshd_config").write_text(
            f"ListenAddress 127.0.0.1\nPort {self.port}\nHostKey {self.folder / 'host_rsa'}\nPidFile none\n"
            f"UsePAM no\nPasswordAuthentication no\nKbdInteractiveAuthentication no\nPermitRootLogin yes\n"
            f"StrictModes no\nAuthorizedKeysFile {self.folder / 'authorized_keys'}\n"
            "Subsystem sftp /usr/lib/openssh/sftp-server\n")
        os.makedirs("/run/sshd", exist_ok=True)
        self.process = subprocess.Popen(["/usr/sbin/sshd", "-D", "-e", "-f", str(self.folder / "sshd_config")],
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=open(self.folder / "sshd.log", "wb"))
        atexit.register(self.process.terminate)
        if not await_port(self.port):
            raise RuntimeError("sshd did not start: " + (self.folder / "sshd.log").read_text())

    def sftp(self, batch_file):
        """The command of OpenSSH's own client for a batch."""
        return ["sftp", "-q", "-b", str(batch_file), "-i", str(self.key), "-P", str(self.port),
                "-o", "StrictHostKeyChecking=no", "-o", "UserKnownHostsFile=/dev/null",
                "-o", "HostKeyAlgorithms=rsa-sha2-512", "root@127.0.0.1"]


class Vsftpd:
    """vsftpd with anonymous logins that may write below "/pub". With `tls`, it requires TLS on the control and the
    data connections, with a certificate for 127.0.0.1 that `trust` (the machine's roots and it) lets a client check."""

    def __init__(self, folder, tls=False):
        self.folder = pathlib.Path(folder) / ("vsftpd-tls" if tls else "vsftpd")
        (self.folder / "files" / "pub").mkdir(parents=True, exist_ok=True)
        (self.folder / "empty").mkdir(exist_ok=True)
        os.chmod(self.folder / "files", 0o755)
        os.chmod(self.folder / "files" / "pub", 0o777)
        self.port = free_port()
        (self.folder / "vsftpd.conf").write_text("\n".join([
            "listen=YES", "listen_address=127.0.0.1", f"listen_port={self.port}", "background=NO",
            "anonymous_enable=YES", "local_enable=NO", "write_enable=YES", "anon_upload_enable=YES",
            "anon_other_write_enable=YES", "anon_umask=022", f"anon_root={self.folder / 'files'}",
            "seccomp_sandbox=NO", "pasv_address=127.0.0.1", f"secure_chroot_dir={self.folder / 'empty'}",
            # The mirror row creates folders.
            "anon_mkdir_write_enable=YES", *passive_ports(), *(self._tls() if tls else []),
            "xferlog_enable=NO", ""]))
        self.process = subprocess.Popen(["/usr/sbin/vsftpd", str(self.folder / "vsftpd.conf")],
                                        stdin=subprocess.DEVNULL)
        atexit.register(self.process.terminate)
        if not await_port(self.port):
            raise RuntimeError("vsftpd did not start")

    def _tls(self):
        certificate, key = self.folder / "certificate.pem", self.folder / "key.pem"
        subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
                        "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                        str(key), "-out", str(certificate)], check=True, capture_output=True)
        self.trust = self.folder / "trust.pem"
        self.trust.write_bytes(pathlib.Path("/etc/ssl/certs/ca-certificates.crt").read_bytes() +
                               certificate.read_bytes())
        return ["ssl_enable=YES", "allow_anon_ssl=YES", "force_anon_logins_ssl=YES", "force_anon_data_ssl=YES",
                "ssl_ciphers=HIGH", "ssl_tlsv1=YES", f"rsa_cert_file={certificate}", f"rsa_private_key_file={key}",
                "require_ssl_reuse=YES"]
