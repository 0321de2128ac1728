"""The work that is timed, for us and for each peer. Each method writes what its command needs."""

import atexit
import os
import socket
import subprocess
import time

from projects import action, action_list, condition, file_set, guid, loop, project, run_program, set_variable
from timing import Command

FILES_IN_A_FOLDER = 100


class Work:
    def __init__(self, program, folder):
        self.program = program
        self.folder = folder

    # ----- Ours

    def variables(self, count):
        actions = [set_variable(value=f"Hello, %Name% {number}") for number in range(count)]
        return self._project(f"variables-{count}", project(actions), f": {count} succeeded)")

    def starts(self, count):
        actions = [run_program("/bin/true") for _ in range(count)]
        return self._project(f"starts-{count}", project(actions), f": {count} succeeded)")

    def copy(self, count):
        copy = action("file.copy", filespec=self._tree(count, 4096) / "*", target=self.folder / "copy", recurse=True,
                      force=True)
        return self._project(f"copy-{count}", project([copy]), f"{count} files copied")

    def ftp_transfer(self, mebibytes):
        port = self._ftp_server()
        connect = action("ftp.connect", ftpconnectionname="ftp", ftphost="127.0.0.1", ftpport=port,
                         userid="anonymous", cookie="bench", passive=True)
        on_ftp = {"connectionname": "ftp"}
        actions = [connect, action("ftp.changedir", remotedir="pub", **on_ftp),
                   action("ftp.upload.file", localdir=self.folder, filespec=self._big_file(mebibytes).name,
                          remotefile="ours.bin", **on_ftp),
                   action("ftp.file.download", filename="ours.bin", downloaddir=self.folder,
                          downloadfilename="ours-back.bin", allowoverwrite=True, **on_ftp)]
        return self._project(f"ftp-{mebibytes}", project(actions), f"File Downloaded : {mebibytes << 20} bytes")

    def lines(self, count):
        return self._project(f"lines-{count}", project([run_program("/usr/bin/seq", count)]), f" {count}\n")

    def file_set(self, count):
        return self._project(f"fileset-{count}", project([file_set(self._tree(count, 0))]), f"/file{count - 1:06}.txt")

    def loop(self, count, language=None):
        scripts = [condition(language, "Number > 0")] if language else []
        return self._project(f"loop-{count}-{language or 'plain'}", project([loop(count, set_variable(*scripts))]),
                             "Hello, world")

    def calls(self, count):
        callee = guid()
        text = project([loop(count, action("target.execute", actionlistid=callee))],
                       action_list("Callee", [set_variable()], callee))
        return self._project(f"calls-{count}", text, "Hello, world")

    def matches(self, count):
        source = self._write(f"matches-{count}.txt", "".join(f"name{n} = value{n}\n" for n in range(count)))
        replace = action("text.find", sourcepath=source, searchstring="(name[0-9]+) = (.+)", matchregexpr=True,
                         substitute=True, replacementtext="$2 = $1", replacementmode="trDestinationFile",
                         destinationfile=self.folder / "replaced.txt", textfindbehaviour="tfFailOnLess",
                         failmatchcount=count)
        return self._project(f"matches-{count}", project([replace]), ": 1 succeeded)")

    # ----- The peers

    def ant_properties(self, count):
        tasks = (f'<property name="greeting{number}" value="Hello, ${{name}} {number}"/>' for number in range(count))
        return self._ant(f"properties-{count}", "\n".join(tasks), "BUILD SUCCESSFUL")

    def ant_lines(self, count):
        task = f'<exec executable="/usr/bin/seq" failonerror="true"><arg value="{count}"/></exec>'
        return self._ant(f"lines-{count}", task, f" {count}\n")

    def make_starts(self, count):
        file = self._write(f"starts-{count}.mk", "all:\n" + "\t/bin/true\n" * count)
        return Command(["make", "-f", str(file)], self.folder, "/bin/true")

    def cp(self, count):
        return Command(["cp", "-rp", str(self._tree(count, 4096)), "copy"], self.folder, tidy=self._put_copy_aside)

    def find(self, count):
        return Command(["find", str(self._tree(count, 0)), "-printf", r"%s %p\n"], self.folder, ".txt")

    def curl_transfer(self, mebibytes):
        url = f"ftp://127.0.0.1:{self._ftp_server()}/pub/peer.bin"
        file = self._big_file(mebibytes)
        script = f"curl -sS -T {file} {url} && curl -sS -o peer-back.bin {url} && echo transferred"
        return Command(["sh", "-c", script], self.folder, "transferred")

    # ----- Files

    def _write(self, name, text):
        file = self.folder / name
        file.write_text(text)
        return file

    def _project(self, name, text, proof):
        """Each run creates its log anew, so that no run pays for an earlier one."""
        file = self._write(name + ".ovp5", text)

        def tidy():
            file.with_suffix(".log5").unlink(missing_ok=True)
            self._put_copy_aside()

        return Command([self.program, str(file)], self.folder, proof, tidy)

    def _ant(self, name, tasks, proof):
        file = self._write(name + ".xml", f'<project default="all"><target name="all">\n{tasks}\n</target></project>\n')
        return Command(["ant", "-Dname=world", "-f", str(file)], self.folder, proof)

    def _tree(self, count, size):
        root = self.folder / f"tree-{count}-{size}"
        if not root.exists():
            for number in range(count):
                folder = root / f"folder{number // FILES_IN_A_FOLDER:04}"
                if number % FILES_IN_A_FOLDER == 0:
                    folder.mkdir(parents=True)
                (folder / f"file{number:06}.txt").write_bytes(os.urandom(size))
            os.sync()
        return root

    def _big_file(self, mebibytes):
        file = self.folder / f"big-{mebibytes}.bin"
        if not file.exists():
            with open(file, "wb") as stream:
                for _ in range(mebibytes):
                    stream.write(os.urandom(1 << 20))
        return file

    def _ftp_server(self):
        """vsftpd on a free port of loopback, for the rest of the bench; anonymous logins write below "/pub"."""
        if getattr(self, "ftp_port", None):
            return self.ftp_port
        root = self.folder / "ftp"
        (root / "files" / "pub").mkdir(parents=True)
        (root / "empty").mkdir()
        os.chmod(root / "files", 0o755)
        os.chmod(root / "files" / "pub", 0o777)
        with socket.socket() as probe:
            probe.bind(("127.0.0.1", 0))
            self.ftp_port = probe.getsockname()[1]
        (root / "vsftpd.conf").write_text("\n".join([
            "listen=YES", "listen_address=127.0.0.1", f"listen_port={self.ftp_port}", "background=NO",
            "anonymous_enable=YES", "local_enable=NO", "write_enable=YES", "anon_upload_enable=YES",
            "anon_other_write_enable=YES", "anon_umask=022", f"anon_root={root / 'files'}", "seccomp_sandbox=NO",
            "pasv_address=127.0.0.1", f"secure_chroot_dir={root / 'empty'}", "xferlog_enable=NO", ""]))
        server = subprocess.Popen(["/usr/sbin/vsftpd", str(root / "vsftpd.conf")], stdin=subprocess.DEVNULL)
        atexit.register(server.kill)
        for _ in range(500):
            with socket.socket() as probe:
                if probe.connect_ex(("127.0.0.1", self.ftp_port)) == 0:
                    return self.ftp_port
            time.sleep(0.01)
        raise RuntimeError("vsftpd did not start")

    def _put_copy_aside(self):
        """It is not deleted yet, because ext4 is slow to create files where many have just been deleted."""
        if (self.folder / "copy").exists():
            (self.folder / "copy").rename(self.folder / f"copy-{guid()}")
            # Or the next run would wait for this one's files to be written.
            os.sync()
