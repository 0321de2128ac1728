"""The work that is timed, for us and for each peer. Each method writes what its command needs."""

import atexit
import json
import os
import random
import shutil
import subprocess

from projects import (action, action_list, condition, file_set, guid, loop, project, run_program, run_script,
                      set_variable, variable)
from servers import Sshd, Vsftpd, await_port, free_port
from timing import Command

FILES_IN_A_FOLDER = 100
MAKE_PDF = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Tests", "PlugIns", "Pdf", "MakePdf.py")
GIBIBYTE = 1 << 30


def python_loop(count):
    """What the loop of `Work.vbscript_loop` and `Work.python_loop` computes."""
    total = 0
    for number in range(1, count + 1):
        total = (total + number * 3) % 1000003
    return total


class Work:
    def __init__(self, program, folder):
        self.program = program
        self.folder = folder
        self._sshd = None
        self._vsftpd = None
        self._vsftpd_tls = None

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

    def ftp_transfer(self, size):
        port = self._ftp_port()
        connect = action("ftp.connect", ftpconnectionname="ftp", ftphost="127.0.0.1", ftpport=port,
                         userid="anonymous", cookie="bench", passive=True)
        on_ftp = {"connectionname": "ftp"}
        actions = [connect, action("ftp.changedir", remotedir="pub", **on_ftp),
                   action("ftp.upload.file", localdir=self.folder, filespec=self._big_file(size).name,
                          remotefile="ours.bin", **on_ftp),
                   action("ftp.file.download", filename="ours.bin", downloaddir=self.folder,
                          downloadfilename="ours-back.bin", allowoverwrite=True, **on_ftp)]
        return self._project(f"ftp-{size}", project(actions), f"File Downloaded : {size} bytes")

    def ftp_mirror(self, count):
        """Local to remote into an empty folder, then again with nothing changed, in one session."""
        port = self._ftp_port()
        connect = action("ftp.connect", ftpconnectionname="ftp", ftphost="127.0.0.1", ftpport=port,
                         userid="anonymous", cookie="bench", passive=True)
        mirror = dict(connectionname="ftp", mirroroperation="moLocalToRemote", localdir=self._tree(count, 4096),
                      specifyremotedir=True, remotedir="pub/ours", recursive=True, mirrordatetime=True,
                      checkfilesize=True, checkfiledate=True)
        actions = [connect, action("ftp.mirror", **mirror), action("ftp.mirror", **mirror)]
        command = self._project(f"ftp-mirror-{count}", project(actions), ": 3 succeeded)")
        return self._with_empty_remote_folder(command, "ours")

    def ftps_files(self, count):
        """Small files up in one session under explicit TLS, each over a protected data channel of its own, with the
        server checked against the machine's roots and its own certificate."""
        server = self._ftps_server()
        connect = action("ftp.connect", ftpconnectionname="ftp", ftphost="127.0.0.1", ftpport=server.port,
                         userid="anonymous", cookie="bench", passive=True, usessl=True, tlsmode="ExplicitTLS",
                         encryptdatachannel=True)
        on_ftp = {"connectionname": "ftp"}
        actions = [connect, action("ftp.changedir", remotedir="pub/ours", **on_ftp),
                   action("ftp.upload.file", localdir=self._small_files(count), filespec="*", **on_ftp)]
        command = self._project(f"ftps-{count}", project(actions), ": 3 succeeded)")
        command.words = ["env", f"SSL_CERT_FILE={server.trust}", *command.words]
        return self._with_empty_remote_folder(command, "ours", server)

    def lines(self, count, passwords=0):
        """With `passwords` password variables in the project, which the action masks in each line."""
        secrets = [variable(f"Secret{number}", f"hunter.{number}", "btPassword") for number in range(passwords)]
        text = project([run_program("/usr/bin/seq", count)], more_variables=secrets)
        return self._project(f"lines-{count}-{passwords}", text, f" {count}\n")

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

    def log_export(self, count, extension):
        """A loop of `count` passes with a Set Variable in each, and an export of the log to a file at its end."""
        formats = {"html": "efHTML", "txt": "efText"}
        export = action("log.export", outputfile=self.folder / f"log-{count}.{extension}",
                        exportformat=formats[extension])
        return self._project(f"export-{count}-{extension}", project([loop(count, set_variable()), export]),
                             f": {2 * count + 2} succeeded)")

    def large_output_export(self, last, extension):
        """One command that prints the numbers from a million to `last`, a line each, and an export of the log."""
        formats = {"html": "efHTML", "txt": "efText"}
        export = action("log.export", outputfile=self.folder / f"large-{last}.{extension}",
                        exportformat=formats[extension])
        printing = action("command.execute", command=f"seq 1000000 {last}")
        return self._project(f"large-{last}-{extension}", project([printing, export]), ": 2 succeeded)")

    def nest(self, depth):
        """Action Groups nested `depth` deep around one Set Variable."""
        inner = set_variable()
        for _ in range(depth):
            inner = action("group", inner)
        return self._project(f"nest-{depth}", project([inner]), f": {depth + 1} succeeded)")

    def matches(self, count):
        source = self._write(f"matches-{count}.txt", "".join(f"name{n} = value{n}\n" for n in range(count)))
        replace = action("text.find", sourcepath=source, searchstring="(name[0-9]+) = (.+)", matchregexpr=True,
                         substitute=True, replacementtext="$2 = $1", replacementmode="trDestinationFile",
                         destinationfile=self.folder / "replaced.txt", textfindbehaviour="tfFailOnLess",
                         failmatchcount=count)
        return self._project(f"matches-{count}", project([replace]), ": 1 succeeded)")

    def pdf_chain(self, count):
        merges = [action("pdf.merge", pdffile1=first, pdffile2=second, outputpdffile=output)
                  for first, second, output in self._pdf_chain(count, "ours")]
        return self._project(f"pdf-chain-{count}", project(merges), f": {count - 1} succeeded)")

    def pdf_to_jpeg(self, pages):
        convert = action("pdf.convert.from", sourcepdffile=self._pdf_pages(pages), outputfile=self._jpeg_folder("ours") /
                         "page.jpg", outputtype="otJPEG")
        return self._project(f"pdf-jpeg-{pages}", project([convert]), f"Processed {pages} pages")

    def rtf_table(self, count):
        """Every other row leaves out \\pard\\intbl, which readers do not need: \\cell puts the text in the row."""
        rows = "".join(f"\\trowd\\cellx2000\\pard\\intbl Row {n}\\cell\\row\n" if n % 2 else
                       f"\\trowd\\cellx2000 Row {n}\\cell\\row\n" for n in range(count))
        return self._rtf(f"table-{count}", rows)

    def rtf_paragraphs(self, count):
        return self._rtf(f"paragraphs-{count}", "".join(f"Row {n}\\par\n" for n in range(count)))

    def rtf_files(self, count):
        """`count` files of a line each, each converted by an action of its own."""
        folder = self.folder / f"rtf-files-{count}"
        folder.mkdir(exist_ok=True)
        actions = []
        for number in range(count):
            source = folder / f"{number}.rtf"
            source.write_text("{\\rtf1 " + self._rtf_line(number) + "}")
            actions.append(action("pdf.convert.to", sourcefile=source, outputpdffile=folder / f"{number}.pdf"))
        return self._project(f"rtf-files-{count}", project(actions), f": {count} succeeded)")

    def rtf_lines(self, count):
        """The lines of `rtf_files` in one file."""
        return self._rtf(f"lines-{count}", "".join(self._rtf_line(number) for number in range(count)))

    @staticmethod
    def _rtf_line(number):
        return f"Line {number} of a short letter.\\par\n"

    def _rtf(self, name, body):
        source = self._write(f"{name}.rtf", "{\\rtf1 " + body + "\\pard After\\par}")
        convert = action("pdf.convert.to", sourcefile=source, outputpdffile=self.folder / f"{name}.pdf")
        return self._project(f"rtf-{name}", project([convert]), "Converted RTF file to PDF")

    def iso(self, count, size=4096):
        create = action("iso.create", isofile=self.folder / "image.iso", usefileset=True, filesetname="All")
        return self._project(f"iso-{count}-{size}", project([file_set(self._tree(count, size)), create]),
                             "ISO file writtten.")

    def http_download(self, size):
        url = self._web_server(size)
        port = url.rsplit(":", 1)[1].split("/")[0]
        get = action("inet.http.get", url=url, port=port, downloadto="dSaveToFile",
                     downloadtofile=self.folder / "download.bin", overwritefile=True)
        return self._project(f"http-{size}", project([get]), "URL Retrieved: 200")

    def json_read(self, count):
        return self._yaml_bench(self._records(count, "json"), count)

    def yaml_read(self, count):
        return self._yaml_bench(self._records(count, "yaml"), count)

    def sftp(self, size):
        """One file up and down again, over a connection by key."""
        source = self._big_file(size)
        upload = action("sftp.file.upload", connectionname="Bench", sourcefile=source,
                        destinationfile=self.folder / "uploaded.bin")
        download = action("sftp.file.download", connectionname="Bench", remotefile=self.folder / "uploaded.bin",
                          localfile=self.folder / "downloaded.bin")
        return self._project(f"sftp-{size}", project([self._sftp_connect(), upload, download]), ": 3 succeeded)")

    def sftp_small_files(self, count, size=4096):
        """A tree of small files down, one request and reply after another, into a folder that each run starts
        without."""
        download = action("sftp.files.download", connectionname="Bench", remotepath=self._tree(count, size),
                          localpath=self.folder / "sftp-down", recursive=True)
        command = self._project(f"sftp-small-{count}-{size}", project([self._sftp_connect(), download]),
                                ": 2 succeeded)")
        return self._starting_without(command, "sftp-down")

    def vbscript_appends(self, count):
        script = f"""
            Dim text, number
            For number = 1 To {count}
                text = text & "x"
            Next
            Action.SendLogMessage "Length " & Len(text), stInformation"""
        return self._project(f"appends-{count}", project([run_script("VBScript", script)]), f"Length {count}\n")

    def vbscript_loop(self, count):
        script = f"""
            Dim text, total, number
            total = 0
            For number = 1 To {count}
                total = (total + number * 3) Mod 1000003
                text = text & Chr(65 + number Mod 26)
            Next
            Action.SendLogMessage "Result " & total & " " & Len(text), stInformation"""
        return self._project(f"script-loop-{count}", project([run_script("VBScript", script)]),
                             f"Result {python_loop(count)} {count}\n")

    # ----- The peers

    def python_loop(self, count):
        code = f"""
def main():
    text = ""
    total = 0
    for number in range(1, {count} + 1):
        total = (total + number * 3) % 1000003
        text += chr(65 + number % 26)
    print(f"Result {{total}} {{len(text)}}")


main()
"""
        return Command(["python3", "-c", code], self.folder, f"Result {python_loop(count)} {count}\n")

    def openssh_sftp_small_files(self, count, size=4096):
        tree = self._tree(count, size)
        batch = self._write(f"sftp-small-{count}-{size}.batch", f"get -r {tree} {self.folder / 'sftp-down'}\n")
        return self._starting_without(Command(self.sshd().sftp(batch), self.folder), "sftp-down")

    def openssh_sftp(self, size):
        server, source = self.sshd(), self._big_file(size)
        batch = self._write(f"sftp-{size}.batch", f"put {source} {self.folder / 'uploaded.bin'}\n"
                                                  f"get {self.folder / 'uploaded.bin'} {self.folder / 'downloaded.bin'}\n")
        return Command(server.sftp(batch), self.folder)

    def sshd(self):
        if not self._sshd:
            self._sshd = Sshd(self.folder)
        return self._sshd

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

    def qpdf_chain(self, count):
        lines = (f"qpdf --empty --pages '{first}' '{second}' -- '{output}'"
                 for first, second, output in self._pdf_chain(count, "peer"))
        script = self._write(f"qpdf-chain-{count}.sh", "set -e\n" + "\n".join(lines) + "\n")
        return Command(["sh", str(script)], self.folder)

    def pdftoppm_jpeg(self, pages):
        return Command(["pdftoppm", "-jpeg", "-r", "96", "-jpegopt", "quality=90", str(self._pdf_pages(pages)),
                        str(self._jpeg_folder("peer") / "page")], self.folder)

    def curl(self, size):
        return Command(["curl", "--silent", "--fail", "--output", "download-curl.bin", self._web_server(size)],
                       self.folder)

    def find(self, count):
        return Command(["find", str(self._tree(count, 0)), "-printf", r"%s %p\n"], self.folder, ".txt")

    def curl_transfer(self, size):
        url = f"ftp://127.0.0.1:{self._ftp_port()}/pub/peer.bin"
        file = self._big_file(size)
        script = f"curl -sS -T {file} {url} && curl -sS -o peer-back.bin {url} && echo transferred"
        return Command(["sh", "-c", script], self.folder, "transferred")

    def lftp_mirror(self, count):
        port, tree = self._ftp_port(), self._tree(count, 4096)
        mirror = f"mirror -R {tree} pub/peer"
        return self._with_empty_remote_folder(
            Command(["lftp", "-p", str(port), "-e", f"{mirror}; {mirror}; quit", "127.0.0.1"], self.folder), "peer")

    def lftp_ftps_files(self, count):
        server = self._ftps_server()
        settings = (f"set ssl:ca-file {server.trust}; set ftp:ssl-allow-anonymous true; set ftp:ssl-force true; "
                    "set ftp:ssl-protect-data true; set ftp:ssl-protect-list true; set net:max-retries 1; "
                    "set cmd:fail-exit true")
        upload = f"mput -O pub/peer {self._small_files(count)}/*"
        return self._with_empty_remote_folder(
            Command(["lftp", "-p", str(server.port), "-e", f"{settings}; {upload}; quit", "127.0.0.1"], self.folder),
            "peer", server)

    def xorriso(self, count, size=4096):
        return Command(["xorriso", "-as", "mkisofs", "-J", "-quiet", "-o", str(self.folder / "image.iso"),
                        str(self._tree(count, size))], self.folder)

    def python_json(self, count):
        return self._python(f"len(json.load(open({str(self._records(count, 'json'))!r})))", count)

    def python_yaml(self, count):
        return self._python(f"len(yaml.load(open({str(self._records(count, 'yaml'))!r}), Loader=yaml.CSafeLoader))",
                            count)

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

    def _yaml_bench(self, file, count):
        program = os.path.join(os.path.dirname(self.program), "yaml_bench")
        return Command([program, str(file)], self.folder, f": {count} values\n")

    def _python(self, expression, count):
        return Command(["python3", "-c", f"import json, yaml; print({expression}, 'values')"], self.folder,
                       f"{count} values\n")

    def _records(self, count, form):
        """A list of records such as a service exports: numbers, names, flags, a list and a nested object each."""
        file = self.folder / f"records-{count}.{form}"
        if not file.exists():
            chance = random.Random(7)
            records = [{"id": n, "name": f"user {n}", "email": f"user{n}@example.com", "active": n % 3 != 0,
                        "score": round(chance.random() * 1000, 3), "tags": ["alpha", "beta", f"t{n % 50}"],
                        "address": {"street": f"{n} Main Street", "city": "Springfield", "zip": f"{10000 + n % 90000}"},
                        "notes": None} for n in range(count)]
            if form == "json":
                file.write_text(json.dumps(records, indent=1))
            else:
                import yaml
                file.write_text(yaml.safe_dump(records, sort_keys=False))
        return file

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

    def _pdf_chain(self, count, whose):
        """Merges that put `count` files into one, a file at a time: (first, second, output) each. The merged file
        so far and the next file go into the other of two outputs, since qpdf reads its input as it writes."""
        files = self._pdf_files(count)
        outputs = [self.folder / f"{whose}-merged{n % 2}.pdf" for n in range(count - 1)]
        return [(outputs[n - 1] if n else files[0], files[n + 1], outputs[n]) for n in range(count - 1)]

    def _pdf_pages(self, count):
        """One file of `count` pages, each with a line of text, where the time goes into the pages' pixels."""
        file = self.folder / f"pages-{count}.pdf"
        if not file.exists():
            pages = [{"text": f"Page {page} of a short report"} for page in range(1, count + 1)]
            subprocess.run(["/usr/bin/python3", MAKE_PDF, str(file), json.dumps({"pages": pages})], check=True)
        return file

    def _jpeg_folder(self, whose):
        """Each side writes its pictures into a folder of its own, which a run finds as the last one left it."""
        folder = self.folder / f"jpeg-{whose}"
        folder.mkdir(exist_ok=True)
        return folder

    def _pdf_files(self, count):
        """Files of five pages, each with a bookmark a page."""
        root = self.folder / "pdf"
        files = [root / f"file{number:03}.pdf" for number in range(count)]
        if not root.exists():
            root.mkdir()
            for number, file in enumerate(files):
                pages = [{"text": f"File {number}, page {page}"} for page in range(1, 6)]
                outlines = [{"title": f"Page {page}", "page": page} for page in range(1, 6)]
                subprocess.run(["/usr/bin/python3", MAKE_PDF, str(file), json.dumps({"pages": pages,
                                                                                      "outlines": outlines})],
                               check=True)
        return files
    def _web_server(self, size):
        """An nginx of our own that serves one file of `size` bytes; it lives as long as the benchmark."""
        if not hasattr(self, "_web_url"):
            root = self.folder / "www"
            root.mkdir()
            with open(root / "file.bin", "wb") as file:
                file.write(os.urandom(1 << 20) * (size >> 20))
            port = free_port()
            configuration = self._write("nginx.conf", f"""
                daemon off; master_process off; pid nginx.pid; error_log stderr;
                events {{}}
                http {{
                    access_log off; sendfile on;
                    client_body_temp_path t; proxy_temp_path t; fastcgi_temp_path t; uwsgi_temp_path t;
                    scgi_temp_path t;
                    server {{ listen 127.0.0.1:{port}; root "{root}"; }}
                }}""")
            server = subprocess.Popen(["/usr/sbin/nginx", "-e", "stderr", "-c", str(configuration), "-p",
                                       str(self.folder)], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL)
            atexit.register(server.terminate)
            await_port(port)
            self._web_url = f"http://127.0.0.1:{port}/file.bin"
        return self._web_url

    def _big_file(self, size):
        file = self.folder / f"big-{size}.bin"
        if not file.exists():
            with open(file, "wb") as stream:
                for _ in range(size // (1 << 20)):
                    stream.write(os.urandom(1 << 20))
        return file

    def _sftp_connect(self):
        server = self.sshd()
        return action("sftp.connect", connectionname="Bench", hostname="127.0.0.1", port=server.port,
                      username="root", privatekeyfile=server.key, serverpublickey=server.fingerprint)

    def _starting_without(self, command, name):
        """Each run starts without that folder, which the last run left."""
        folder = self.folder / name
        earlier_tidy = command.tidy

        def tidy():
            earlier_tidy()
            shutil.rmtree(folder, ignore_errors=True)

        command.tidy = tidy
        return command

    def _ftp_port(self):
        if not self._vsftpd:
            self._vsftpd = Vsftpd(self.folder)
        return self._vsftpd.port

    def _ftps_server(self):
        if not self._vsftpd_tls:
            self._vsftpd_tls = Vsftpd(self.folder, tls=True)
        return self._vsftpd_tls

    def _small_files(self, count):
        """One folder of `count` files of 4 KiB."""
        tree = self._tree(count, 4096)
        folders = sorted(tree.iterdir())
        if len(folders) != 1:
            raise ValueError(f"{count} files do not fit in one folder")
        return folders[0]

    def _with_empty_remote_folder(self, command, name, server=None):
        """Each run starts with an empty folder on the server; the last run's is put aside, as copies are."""
        folder = (server or self._vsftpd).folder / "files" / "pub" / name
        earlier_tidy = command.tidy

        def tidy():
            earlier_tidy()
            if folder.exists():
                folder.rename(folder.with_name(f"{name}-{guid()}"))
                os.sync()
            folder.mkdir()
            os.chmod(folder, 0o777)

        command.tidy = tidy
        return command

    def _put_copy_aside(self):
        """It is not deleted yet, because ext4 is slow to create files where many have just been deleted."""
        if (self.folder / "copy").exists():
            (self.folder / "copy").rename(self.folder / f"copy-{guid()}")
            # Or the next run would wait for this one's files to be written.
            os.sync()
