"""An SMTP server on loopback for the e-mail tests. Each message that arrives is written to the folder as N.eml
(the data as received) and N.json (the envelope); dialogue.log gets a line for each event the tests look at."""

import argparse
import asyncio
import json
import pathlib
import ssl

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

parser = argparse.ArgumentParser()
parser.add_argument("--port", type=int, required=True)
parser.add_argument("--folder", required=True)
parser.add_argument("--cert")
parser.add_argument("--key")
parser.add_argument("--implicit", action="store_true", help="TLS from the first byte")
parser.add_argument("--starttls", action="store_true", help="offer STARTTLS")
parser.add_argument("--login", help="user:password that AUTH accepts")
parser.add_argument("--auth-reply", help="the line with which AUTH is always refused")
parser.add_argument("--refuse", action="append", default=[], help="a recipient that RCPT refuses with 550")
parser.add_argument("--stall-after", type=int, default=-1, help="never answer DATA after this many messages")
parser.add_argument("--trickle", type=int, default=0, help="answer DATA with this many reply lines, 0.4 s apart")
parser.add_argument("--drop-after", type=int, default=-1, help="close the connection at DATA after this many messages")
arguments = parser.parse_args()

folder = pathlib.Path(arguments.folder)
count = 0


def note(line):
    with open(folder / "dialogue.log", "a") as log:
        log.write(line + "\n")


class Handler:
    async def handle_EHLO(self, server, session, envelope, hostname, responses):
        note("EHLO " + hostname)
        session.host_name = hostname
        return responses

    async def handle_HELO(self, server, session, envelope, hostname):
        note("HELO " + hostname)
        session.host_name = hostname
        return "250 {}".format(server.hostname)

    async def handle_MAIL(self, server, session, envelope, address, options):
        note("MAIL " + address + (" TLS" if session.ssl else ""))
        envelope.mail_from = address
        return "250 OK"

    async def handle_RCPT(self, server, session, envelope, address, options):
        note("RCPT " + address)
        if address in arguments.refuse:
            return "550 No such user here"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_RSET(self, server, session, envelope):
        note("RSET")
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        global count
        if arguments.stall_after >= 0 and count >= arguments.stall_after:
            note("STALL")
            await asyncio.sleep(3600)
        for _ in range(arguments.trickle):
            server.transport.write(b"250-still working\r\n")
            await asyncio.sleep(0.4)
        if arguments.drop_after >= 0 and count >= arguments.drop_after:
            note("DROP")
            server.transport.close()
            return "421 Closing"
        count += 1
        (folder / "{}.eml".format(count)).write_bytes(envelope.original_content)
        (folder / "{}.json".format(count)).write_text(
            json.dumps({"from": envelope.mail_from, "to": envelope.rcpt_tos}))
        note("DATA {}".format(count))
        return "250 Message accepted"


def authenticate(server, session, envelope, mechanism, data):
    note("AUTH " + mechanism)
    if not isinstance(data, LoginPassword) or arguments.login is None:
        return AuthResult(success=False, handled=False)
    user, password = arguments.login.split(":", 1)
    ok = data.login.decode() == user and data.password.decode() == password
    note("AUTH " + ("OK" if ok else "REFUSED"))
    return AuthResult(success=ok, handled=False)


class Server(SMTP):
    async def smtp_AUTH(self, arg):
        if arguments.auth_reply is None:
            return await super().smtp_AUTH(arg)
        note("AUTH REFUSED")
        await self.push(arguments.auth_reply)


def tls_context():
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(arguments.cert, arguments.key)
    return context


async def main():
    loop = asyncio.get_running_loop()
    options = dict(hostname="peer.test", authenticator=authenticate, auth_require_tls=False, decode_data=False)
    if arguments.starttls:
        options["tls_context"] = tls_context()
    server = await loop.create_server(lambda: Server(Handler(), **options), "127.0.0.1", arguments.port,
                                      ssl=tls_context() if arguments.implicit else None, reuse_address=True)
    async with server:
        await server.serve_forever()


asyncio.run(main())
