"""Prints what Python's e-mail parser makes of a message, as JSON: the headers the tests look at, decoded, and the
tree of parts with their types, character sets, Content-IDs, file names and decoded texts."""

import email
import email.policy
import json
import sys


def part_of(message):
    entry = {"type": message.get_content_type()}
    if message.get_content_charset():
        entry["charset"] = message.get_content_charset()
    if message["Content-ID"]:
        entry["cid"] = str(message["Content-ID"])
    if message.get_filename():
        entry["filename"] = message.get_filename()
    if message.get_content_disposition():
        entry["disposition"] = message.get_content_disposition()
    if message.is_multipart():
        entry["parts"] = [part_of(part) for part in message.iter_parts()]
    elif message.get_content_maintype() == "text":
        entry["text"] = message.get_content()
    else:
        entry["size"] = len(message.get_content())
    return entry


message = email.message_from_bytes(open(sys.argv[1], "rb").read(), policy=email.policy.default)
headers = {name: str(message[name]) for name in
           ["Subject", "From", "Sender", "To", "Cc", "Bcc", "Reply-To", "Message-ID", "Newsgroups", "X-Priority"]
           if message[name] is not None}
print(json.dumps({"headers": headers, "defects": [str(d) for d in message.defects], "body": part_of(message)},
                 ensure_ascii=False))
