"""What is compared with what, the limits, and the table in Markdown."""

import argparse
import dataclasses
import math
import operator
import os
import pathlib
import sys
import tempfile
import typing

from timing import RunFailed, compare
from work import GIBIBYTE, Work


@dataclasses.dataclass
class Row:
    title: str
    peer: str
    #: Our time, as a multiple of the peer's.
    limit: float
    #: Gives our command and the peer's.
    commands: typing.Callable[[Work], tuple]
    megabyte_limit: float = math.inf
    #: Compared by processor time even without --cpu.
    processor_time: bool = False
    #: Our peak memory, as a multiple of the peer's.
    memory_ratio_limit: float = math.inf


def with_condition(language):
    return Row(f"A loop of 10,000 actions with a {language} condition", "the same loop without conditions", 10,
               lambda work: (work.loop(10_000, language), work.loop(10_000)))


def tenfold(things, command, count):
    return Row(f"{count * 10:,} {things}", f"ourselves, {count:,}", 11,
               lambda work: (command(work, count * 10), command(work, count)))


ROWS = {
    "start": Row("A project of one action", "`ant`, one task", 0.05,
                 lambda work: (work.variables(1), work.ant_properties(1))),
    "variables": Row("20,000 Set Variable actions, each with a reference, loaded from the file",
                     "`ant`, 20,000 property tasks", 0.4,
                     lambda work: (work.variables(20_000), work.ant_properties(20_000))),
    "programs": Row("500 starts of `/bin/true`", "`make`, 500 recipe lines", 1.0,
                    lambda work: (work.starts(500), work.make_starts(500))),
    "copy": Row("Recursive copy of 10,000 files of 4 KiB", "`cp -rp`", 1.0,
                lambda work: (work.copy(10_000), work.cp(10_000))),
    "lines": Row("A child prints 1,000,000 lines", "`ant`, the same child", 0.5,
                 lambda work: (work.lines(1_000_000), work.ant_lines(1_000_000)), megabyte_limit=100),
    "secret-lines": Row("A child prints 1,000,000 lines, in a project of 20 passwords that each line is searched for",
                        "ourselves, without the passwords", 4,
                        lambda work: (work.lines(1_000_000, 20), work.lines(1_000_000))),
    "fileset": Row("A file set over 100,000 files", r"`find -printf '%s %p\n'`", 1.2,
                   lambda work: (work.file_set(100_000), work.find(100_000))),
    "ftp": Row("Upload and download of one 1 GiB file over loopback, FTP", "`curl` against the same vsftpd", 1.1,
               lambda work: (work.ftp_transfer(GIBIBYTE), work.curl_transfer(GIBIBYTE))),
    "ftp-mirror": Row("Mirror of 10,000 small files to an empty FTP folder, and again with nothing changed",
                      "`lftp -e 'mirror -R'`, both times", 1.2,
                      lambda work: (work.ftp_mirror(10_000), work.lftp_mirror(10_000))),
    "ftps-files": Row("100 small files uploaded in one FTPS session, each over a protected data channel",
                      "`lftp -e 'mput'` against the same vsftpd", 1,
                      lambda work: (work.ftps_files(100), work.lftp_ftps_files(100))),
    "pdf-merge": Row("200 PDF files of 5 pages merged into one, a file at a time",
                     "the same chain of `qpdf --empty --pages A B --` calls", 1.0,
                     lambda work: (work.pdf_chain(200), work.qpdf_chain(200))),
    "pdf-jpeg": Row("A PDF file of 100 pages converted to JPEG at 96 dpi, by processor time",
                    "`pdftoppm -jpeg -r 96 -jpegopt quality=90`", 1.5,
                    lambda work: (work.pdf_to_jpeg(100), work.pdftoppm_jpeg(100)), processor_time=True),
    "http": Row("Download of one 1 GiB file over HTTP", "`curl -o` from the same nginx", 1.1,
                lambda work: (work.http_download(GIBIBYTE), work.curl(GIBIBYTE))),
    "iso": Row("An ISO image of 20,000 files of 4 KiB", "`xorriso -as mkisofs -J`", 1.2,
               lambda work: (work.iso(20_000), work.xorriso(20_000)), megabyte_limit=150),
    "iso-large": Row("An ISO image of 256 files of 4 MiB", "`xorriso -as mkisofs -J`", 1.2,
                     lambda work: (work.iso(256, 4 << 20), work.xorriso(256, 4 << 20)), megabyte_limit=150),
    "json": Row("Reading 50 MB of JSON, 175,000 records", "python3's `json`, the same file", 1,
                lambda work: (work.json_read(175_000), work.python_json(175_000)),
                megabyte_limit=400),
    "yaml": Row("Reading 13 MB of YAML, 60,000 records", "python3's `yaml` with its C loader, the same file", 0.1,
                lambda work: (work.yaml_read(60_000), work.python_yaml(60_000))),
    "sftp": Row("Upload and download of one 1 GiB file, SFTP", "OpenSSH `sftp` against the same sshd", 1.2,
                lambda work: (work.sftp(GIBIBYTE), work.openssh_sftp(GIBIBYTE))),
    "sftp-small": Row("Download of 200 files of 4 KiB in two folders, SFTP",
                      "OpenSSH `sftp -b` (`get -r`) against the same sshd", 1.5,
                      lambda work: (work.sftp_small_files(200), work.openssh_sftp_small_files(200))),
    "sftp-tiny": Row("Download of 2,000 files of 200 bytes in 20 folders, SFTP",
                     "OpenSSH `sftp -b` (`get -r`) against the same sshd", 1.2,
                     lambda work: (work.sftp_small_files(2_000, 200), work.openssh_sftp_small_files(2_000, 200))),
    "javascript": with_condition("JavaScript"),
    "vbscript": with_condition("VBScript"),
    "script-loop": Row("A VBScript loop of 1,000,000 steps of text building and integer arithmetic",
                       "`python3`, the same loop", 3,
                       lambda work: (work.vbscript_loop(1_000_000), work.python_loop(1_000_000))),
    "x10-actions": tenfold("Set Variable actions", Work.variables, 5_000),
    "x10-calls": tenfold("calls of an action list", Work.calls, 2_000),
    "x10-files": tenfold("files in a file set", Work.file_set, 10_000),
    "x10-matches": tenfold("matches replaced in a file", Work.matches, 50_000),
    "x10-appends": tenfold("appends to a text in VBScript", Work.vbscript_appends, 100_000),
    "x10-table": tenfold("rows of an RTF table converted to PDF", Work.rtf_table, 2_000),
    "x10-nest": Row("Action Groups nested 990 deep", "ourselves, 99 deep", 10,
                    lambda work: (work.nest(990), work.nest(99))),
    "rtf-files": Row("100 RTF files of a line converted to PDF, an action each", "ourselves, their lines in one file",
                     8, lambda work: (work.rtf_files(100), work.rtf_lines(100))),
    "html-export": Row("The log of a run of 100,000 actions exported as HTML at its end", "ourselves, exported as text",
                       6, lambda work: (work.log_export(50_000, "html"), work.log_export(50_000, "txt")),
                       memory_ratio_limit=3),
    "html-export-large": Row("The log of one action with 32 MB of output exported as HTML at its end",
                             "ourselves, exported as text", 3,
                             lambda work: (work.large_output_export(5_000_000, "html"),
                                           work.large_output_export(5_000_000, "txt")),
                             memory_ratio_limit=3),
    "rtf-rows": Row("200,000 rows of an RTF table converted to PDF", "ourselves, 200,000 paragraphs", 2,
                    lambda work: (work.rtf_table(200_000), work.rtf_paragraphs(200_000))),
}

HEADING = """\
| Work | Peer | Ours | Peer's | Ratio | Limit | Holds | Our memory | Peer's |
|---|---|--:|--:|--:|--:|---|--:|--:|"""


def holds(row, result):
    return (result.ratio <= row.limit and result.our_megabytes < row.megabyte_limit and
            result.our_megabytes <= row.memory_ratio_limit * result.peer_megabytes)


def line(row, result):
    limit = f"{row.limit:g}" + (f", {row.megabyte_limit} MB" if row.megabyte_limit < math.inf else "")
    limit += f", {row.memory_ratio_limit:g} × memory" if row.memory_ratio_limit < math.inf else ""
    cells = [row.title, row.peer, f"{result.our_seconds:.3f} s", f"{result.peer_seconds:.3f} s", f"{result.ratio:.2f}",
             limit, "yes" if holds(row, result) else "**no**", f"{result.our_megabytes:.0f} MB",
             f"{result.peer_megabytes:.0f} MB"]
    return "| " + " | ".join(cells) + " |"


def parse_arguments():
    parser = argparse.ArgumentParser(prog="Bench/run", epilog="The work is done below $TMPDIR. The exit code is 1 "
                                     "when a row misses its limit, and 2 when a run fails.")
    parser.add_argument("program", help=argparse.SUPPRESS)
    parser.add_argument("rows", nargs="*", metavar="ROW", help="only these: " + ", ".join(ROWS))
    parser.add_argument("--runs", type=int, default=5, metavar="N", help="pairs of runs for each row (default: 5)")
    parser.add_argument("--cpu", action="store_true", help="compare processor time, which a busy machine distorts less")
    parser.add_argument("--keep", type=pathlib.Path, metavar="FOLDER", help="leave the work there, for a profiler")
    arguments = parser.parse_intermixed_args()
    if unknown := [name for name in arguments.rows if name not in ROWS]:
        parser.error("no such row: " + ", ".join(unknown))
    if arguments.runs < 1:
        parser.error("--runs takes 1 or more")
    return arguments


def print_table(arguments, folder):
    """Gives the exit code."""
    # The user's own options and packages stay out of it.
    os.environ["XDG_CONFIG_HOME"] = os.environ["XDG_CONFIG_DIRS"] = str(folder / "config")
    work = Work(os.path.abspath(arguments.program), folder)
    code = 0
    print(HEADING)
    for name in arguments.rows or ROWS:
        row = ROWS[name]
        clock = operator.attrgetter("processor_seconds" if arguments.cpu or row.processor_time else "seconds")
        try:
            result = compare(*row.commands(work), arguments.runs, clock)
            print(line(row, result), flush=True)
            code = max(code, 0 if holds(row, result) else 1)
        except RunFailed as failure:
            print(f"{name}: {failure}", file=sys.stderr)
            code = 2
    return code


def main():
    arguments = parse_arguments()
    if arguments.keep:
        arguments.keep.mkdir(parents=True, exist_ok=True)
        return print_table(arguments, arguments.keep.resolve())
    with tempfile.TemporaryDirectory(prefix="quillax-bench-") as folder:
        return print_table(arguments, pathlib.Path(folder))


if __name__ == "__main__":
    sys.exit(main())
