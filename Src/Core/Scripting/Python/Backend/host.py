"""The Python half of the script host: wrappers of the core's objects, and what a script takes for its process."""

import builtins
import collections.abc
import io
import itertools
import linecache
import os
import subprocess
import sys
import threading
import time
import traceback
import weakref

import _orvanta as core

CALL, GET, PUT = 1, 2, 4
UNKNOWN, VALUE, CALLABLE = range(3)


class Indexable:
    """Calls and subscripts of one member of an object."""

    __slots__ = ()

    def __call__(self, *arguments):
        return self._invoke(CALL | GET, *arguments)

    def __getitem__(self, index):
        return self(*self._indexes(index))

    def __setitem__(self, index, value):
        self._invoke(PUT, *self._indexes(index), value)

    @staticmethod
    def _indexes(index):
        return index if isinstance(index, tuple) else (index,)


class Member(Indexable):
    """A method, or a property with an index."""

    __slots__ = ("_target", "_name")
    __iter__ = None

    def __init__(self, target, name):
        self._target, self._name = target, name

    def _invoke(self, flags, *arguments):
        return core.invoke(self._target, self._name, flags, *arguments)


class HostObject(Indexable):
    """An object of the core. The names of its members ignore case."""

    __slots__ = ("_handle",)

    def __init__(self, handle):
        object.__setattr__(self, "_handle", handle)

    def _invoke(self, flags, *arguments):
        return core.invoke(self, "", flags, *arguments)

    def _kind_of(self, name):
        kind = UNKNOWN if name.startswith("__") or name == "_handle" else core.kind_of(self, name)
        if kind == UNKNOWN:
            raise AttributeError(f"The object has no member '{name}'")
        return kind

    def __getattr__(self, name):
        return core.invoke(self, name, GET) if self._kind_of(name) == VALUE else Member(self, name)

    def __setattr__(self, name, value):
        self._kind_of(name)
        core.invoke(self, name, PUT, value)

    def __iter__(self):
        item = self.Item if hasattr(self, "Item") else self
        return (item(index) for index in range(self.Count))

    def __dir__(self):
        return core.member_names(self)

    def __repr__(self):
        return f"<{core.class_name(self)} object>"


class Lines:
    """Cuts what is written into lines for the log."""

    def __init__(self, send):
        self._send = send
        self._pending = []
        self._lock = threading.RLock()

    def write(self, text):
        *ended, rest = text.split("\n")
        with self._lock:
            for part in ended:
                line, self._pending = "".join(self._pending) + part, []
                self._send(line.removesuffix("\r"))
            if rest:
                self._pending.append(rest)

    def end(self):
        if self._pending:
            self.write("\n")


class Run:
    """One script. It is the current one of its thread, and of the threads that it starts."""

    _local = threading.local()
    _numbers = itertools.count(1)

    @classmethod
    def current(cls):
        run = getattr(cls._local, "run", None) or getattr(threading.current_thread(), "_orvanta_run", None)
        return None if run is None or run._is_over else run

    def __init__(self, source, scope, callback, library_path):
        self.callback = callback
        self.stdout = Lines(callback.WriteLine)
        self.stderr = Lines(callback.WriteErrorLine)
        self._children, self._is_interrupted = weakref.WeakSet(), False
        self._source, self._scope, self._is_over = source, scope, False
        self._file_name = f"<script {next(Run._numbers)}>"
        scope.update(__name__="__main__", __builtins__=builtins)
        if library_path and library_path not in sys.path:
            sys.path.append(library_path)
        self._outer, Run._local.run = getattr(Run._local, "run", None), self

    def execute(self):
        exec(compile(self._source, self._file_name, "exec", dont_inherit=True), self._scope)

    def adopt(self, child):
        self._children.add(child)
        if self._is_interrupted:
            child.kill()

    def kill_children(self):
        """Wakes a script that waits for a program."""
        self._is_interrupted = True
        for child in list(self._children):
            child.kill()

    def finish(self, error):
        try:
            self.stdout.end()
            self.stderr.end()
            if error is not None:
                self.stderr.write(self._report(error))
        finally:
            self._is_over, Run._local.run = True, self._outer

    def _report(self, error):
        if isinstance(error, SystemExit):
            if error.code is None or error.code == 0:
                return ""
            return f"The script exited with code {error.code}\n" if isinstance(error.code, int) else f"{error.code}\n"

        lines = io.StringIO(self._source, newline=None).readlines()
        linecache.cache[self._file_name] = (len(self._source), None, lines, self._file_name)
        try:
            report = traceback.TracebackException.from_exception(error)
        finally:
            linecache.cache.pop(self._file_name, None)
        report.stack[:] = [frame for frame in report.stack if frame.filename != "<orvanta>"]
        return "".join(report.format()).replace(self._file_name, "<script>")


class Output(io.TextIOBase):
    """Standard output or error: the log of the thread's script, else the stream of the process."""

    encoding = "utf-8"

    def __init__(self, name):
        self._name, self._outside = name, getattr(sys, name)

    def writable(self):
        return True

    def write(self, text):
        if not isinstance(text, str):
            raise TypeError(f"write() argument must be str, not {type(text).__name__}")
        run = Run.current()
        if run is not None:
            getattr(run, self._name).write(text)
        elif self._outside is not None:
            self._outside.write(text)
            self._outside.flush()
        return len(text)

    def close(self):
        """Other scripts still need it."""


class NoInput(io.StringIO):
    def close(self):
        """exit() would close it for all scripts."""


class Environment(collections.abc.MutableMapping):
    """os.environ, over the table that the rest of the system uses."""

    def __getitem__(self, name):
        value = core.getenv(name)
        if value is None:
            raise KeyError(name)
        return value

    def __setitem__(self, name, value):
        core.setenv(os.fsdecode(name), os.fsdecode(value))

    def __delitem__(self, name):
        self[name]
        core.setenv(name, None)

    def __iter__(self):
        return iter(self.copy())

    def __len__(self):
        return len(core.environment())

    def __or__(self, other):
        return self.copy() | dict(other)

    def __repr__(self):
        return f"environ({self.copy()!r})"

    def copy(self):
        return dict(entry.partition("=")[::2] for entry in core.environment())


def answer_nothing(prompt=""):
    """Nobody is ever asked."""
    if prompt:
        print(prompt)
    return ""


def sleep(seconds, plain=time.sleep):
    run = Run.current()
    if run is None or not seconds > 0:
        plain(seconds)
    elif run.callback.WaitForTerminate(seconds * 1000.0):
        raise KeyboardInterrupt


def start_thread(thread, plain=threading.Thread.start):
    thread._orvanta_run = Run.current()
    plain(thread)


def start_program(child, *arguments, plain=subprocess.Popen.__init__, **options):
    env_position = 10
    if len(arguments) <= env_position and options.get("env") is None:
        options["env"] = dict(os.environ)
    run = Run.current()
    if run is None:
        return plain(child, *arguments, **options)

    failures = []

    def start():
        try:
            plain(child, *arguments, **options)
            run.adopt(child)
        except BaseException as error:
            failures.append(error)

    # On the script's own thread an interruption could come between the start and the note of it, and leave the child.
    starter = threading.Thread(target=start)
    starter.start()
    starter.join()
    if failures:
        raise failures.pop()


sys.stdin, sys.stdout, sys.stderr = NoInput(), Output("stdout"), Output("stderr")
builtins.input = answer_nothing
time.sleep = sleep
threading.Thread.start = start_thread
subprocess.Popen.__init__ = start_program
os.environ = Environment()
os.putenv = os.environ.__setitem__
os.unsetenv = lambda name: core.setenv(os.fsdecode(name), None)
