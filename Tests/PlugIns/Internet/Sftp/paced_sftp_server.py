"""Runs an SFTP server and passes on what it sends and receives at a bounded rate, both ways together, as a slow link
would. Usage: paced_sftp_server.py BYTES_PER_SECOND PROGRAM [ARGUMENT...]

With STALL_AFTER=BYTES in the environment the server is given no more than that of what the client sends, as a server
that has hung would take no more: the rest is read and dropped, so that the connection itself stays up."""

import os
import select
import subprocess
import sys
import time

rate = int(sys.argv[1])
stall_after = int(os.environ.get("STALL_AFTER", "-1"))
taken = 0
server = subprocess.Popen(sys.argv[2:], stdin=subprocess.PIPE, stdout=subprocess.PIPE, bufsize=0)
onward = {0: server.stdin.fileno(), server.stdout.fileno(): 1}
started = time.monotonic()
passed = 0
while onward:
    for source in select.select(list(onward), [], [])[0]:
        data = os.read(source, 64 * 1024)
        if not data:
            os.close(onward.pop(source))
            continue
        if source == 0 and stall_after >= 0:
            data = data[: max(0, stall_after - taken)]
            taken += len(data)
            if not data:
                continue
        passed += len(data)
        time.sleep(max(0.0, started + passed / rate - time.monotonic()))
        view = memoryview(data)
        while view:
            view = view[os.write(onward[source], view):]
server.wait()
