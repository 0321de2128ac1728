"""Times whole processes."""

import dataclasses
import os
import pathlib
import statistics
import subprocess
import time
import typing


@dataclasses.dataclass
class Command:
    words: list
    folder: pathlib.Path
    #: Must stand near the end of the output, so that a run which did not do the work is never timed.
    proof: str = ""
    #: Takes away what a run has left. It is not timed.
    tidy: typing.Callable[[], None] = lambda: None


@dataclasses.dataclass
class Timing:
    seconds: float
    processor_seconds: float


@dataclasses.dataclass
class Comparison:
    """Medians over the pairs of runs."""

    our_seconds: float
    peer_seconds: float
    ratio: float
    our_megabytes: float
    peer_megabytes: float


class RunFailed(Exception):
    pass


def end_of(file):
    with open(file, "rb") as stream:
        stream.seek(max(0, file.stat().st_size - 1000))
        return stream.read().decode(errors="replace")


def run(command, prefix=()):
    command.tidy()
    output = command.folder / "output.txt"
    output.unlink(missing_ok=True)
    with open(output, "wb") as stream:
        start = time.perf_counter()
        child = subprocess.Popen([*prefix, *command.words], cwd=command.folder, stdin=subprocess.DEVNULL,
                                 stdout=stream, stderr=stream)
        _, status, usage = os.wait4(child.pid, 0)
        seconds = time.perf_counter() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0 or command.proof not in end_of(output):
        raise RunFailed(f"{' '.join(command.words)} did not do its work (exit code {child.returncode}):\n"
                        f"{end_of(output)}")
    return Timing(seconds, usage.ru_utime + usage.ru_stime)


def peak_megabytes(command):
    """Through time(1), because a child of this interpreter starts with the interpreter's own peak."""
    report = command.folder / "memory.txt"
    run(command, ["/usr/bin/time", "--format=%M", f"--output={report}"])
    return int(report.read_text()) * 1024 / 1e6


def compare(ours, peer, runs, clock):
    """`clock` picks the figure of a `Timing`. The runs that measure memory also warm the caches."""
    memory = peak_megabytes(ours), peak_megabytes(peer)
    pairs = [(clock(run(ours)), clock(run(peer))) for _ in range(runs)]
    our_times, peer_times = zip(*pairs)
    ratio = statistics.median(our / theirs for our, theirs in pairs)
    return Comparison(statistics.median(our_times), statistics.median(peer_times), ratio, *memory)
