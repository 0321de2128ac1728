"""A POP3 server on loopback for the POP-before-SMTP tests: USER, PASS and QUIT. dialogue.log gets each login."""

from LinePeer import LineSession, parser, serve

parser.add_argument("--login", required=True, help="user:password that PASS accepts")
parser.add_argument("--refusal", default="-ERR [AUTH] Invalid user name or password", help="the line that refuses PASS")
arguments = parser.parse_args()


class Session(LineSession):
    def handle(self):
        self.answer("+OK POP3 ready")
        user = None
        for raw in self.rfile:
            line = raw.decode("utf-8", "replace").rstrip("\r\n")
            if line.startswith("USER "):
                user = line[5:]
                self.answer("+OK")
            elif line.startswith("PASS "):
                ok = [user, line[5:]] == arguments.login.split(":", 1)
                self.note("LOGIN " + ("OK" if ok else "REFUSED"))
                self.answer("+OK logged in" if ok else arguments.refusal)
            elif line == "QUIT":
                self.answer("+OK bye")
                return
            else:
                self.answer("-ERR unknown")


serve(arguments, Session)
