"""Python's side of the exchange: writes one awkward value in several forms, or checks our forms of it."""
import glob
import json
import sys

import yaml

TEXTS = ["", " pad ", "True", "TRUE", "Null", "Yes", "0x1F", ".inf", "2001-12-14", "1_000", "- x", "-", "---", "? a", "a?",
         "10px", "12:30", "a, b", "http://h/p#f", "a: b", "it's", 'say "x"', "back\\slash", "tab\there", "\x01",
         "é€\U0001F600", "\ud800", "word " * 30 + "end",
         "see " + "http://h [1] - 'x' " * 20 + "end"]
VALUE = {
    "texts": TEXTS,
    # In our dialect any colon ends an unquoted key.
    "keys": {text: 1 for text in TEXTS if 0 < len(text) < 50 and "://" not in text},
    "numbers": [0, -7, 2 ** 64 - 1, 0.25, -1.5e-7],
    "nested": [[1, [2, None]], [], {}, {"a": None, "b": [{"c": {"d": True}}]}, None],
}

if sys.argv[1] == "write":
    json.dump(VALUE, open("compact.json", "w"), separators=(",", ":"))
    json.dump(VALUE, open("indented.json", "w"), indent=4)
    open("tabs.json", "w").write(json.dumps(VALUE, indent="\t"))
    yaml.safe_dump(VALUE, open("block.yaml", "w"), sort_keys=False)
else:
    names = glob.glob("ours*")
    for name in names:
        loaded = (json.load if name.endswith(".json") else yaml.safe_load)(open(name))
        assert loaded == VALUE, (name, loaded)
    print(len(names), "equal")
