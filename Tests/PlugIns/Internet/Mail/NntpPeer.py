"""A news server on loopback for the news tests: a greeting, AUTHINFO USER and PASS, and POST. Each article is
written to the folder as N.eml; dialogue.log gets each command, the password replaced. With --capabilities it answers
CAPABILITIES with a list that goes on until the client closes the connection."""

from LinePeer import LineSession, parser, serve

parser.add_argument("--login", help="user:password that AUTHINFO accepts")
parser.add_argument("--stall", action="store_true", help="never answer the end of an article")
parser.add_argument("--capabilities", type=int, help="the length of each line of an endless capability list")
arguments = parser.parse_args()


class Session(LineSession):
    def handle(self):
        self.answer("200 news.test ready, posting allowed")
        user = None
        logged_in = arguments.login is None
        for raw in self.rfile:
            line = raw.decode("utf-8", "replace").rstrip("\r\n")
            word = line.split(" ")[0].upper()
            if line.upper().startswith("AUTHINFO USER "):
                self.note("AUTHINFO USER")
                user = line[14:]
                self.answer("381 Password required")
            elif line.upper().startswith("AUTHINFO PASS "):
                expected = arguments.login.split(":", 1) if arguments.login else [None, None]
                logged_in = [user, line[14:]] == expected
                self.note("AUTHINFO PASS " + ("OK" if logged_in else "REFUSED"))
                self.answer("281 Authentication accepted" if logged_in else "481 Authentication failed")
            elif word == "POST":
                self.note("POST")
                if not logged_in:
                    self.answer("480 Authentication required")
                    continue
                self.answer("340 Send article")
                article = bytearray()
                for data in self.rfile:
                    if data == b".\r\n":
                        break
                    article += data[1:] if data.startswith(b"..") else data
                if arguments.stall:
                    self.note("STALL")
                    self.rfile.read()
                    return
                count = len(list(self.folder.glob("*.eml"))) + 1
                (self.folder / "{}.eml".format(count)).write_bytes(bytes(article))
                self.note("ARTICLE {}".format(count))
                self.answer("240 Article received")
            elif word == "CAPABILITIES" and arguments.capabilities:
                self.answer("101 Capability list:")
                try:
                    while True:
                        self.answer("X-" + "x" * arguments.capabilities)
                except OSError:
                    self.note("CLIENT CLOSED")
                    return
            elif word == "QUIT":
                self.answer("205 Bye")
                return
            else:
                self.answer("500 What?")


serve(arguments, Session)
