' Text handling as a log-processing script does it.
Option Explicit
Dim line, fields, name, total, i, words, report, counts(2)

line = "  alpha, Beta ,gamma,,delta  "
fields = Split(Trim(line), ",")
Check UBound(fields), 4
For i = 0 To UBound(fields) : fields(i) = Trim(fields(i)) : Next
Check Join(fields, "|"), "alpha|Beta|gamma||delta"
Check Join(Filter(fields, "a", True, vbTextCompare), ";"), "alpha;Beta;gamma;delta"
Check Join(Filter(fields, "A", False), ";"), "alpha;Beta;gamma;;delta"
Check UBound(Split("")), -1
Check UBound(Split("a b  c", " ", 2)), 1
Check Split("a b  c", " ", 2)(1), "b  c"
Check Join(Split("aXbxc", "x", -1, vbTextCompare), "-"), "a-b-c"

Check InStr("Hello World", "o"), 5
Check InStr(6, "Hello World", "o"), 8
Check InStr(1, "Hello World", "WORLD", vbTextCompare), 7
Check InStr("abc", ""), 1
Check InStr(5, "abc", ""), 0
Check InStrRev("a\b\c.txt", "\"), 4
Check InStrRev("a\b\c.txt", "\", 3), 2
Check Mid("Hello", 2, 3) & Mid("Hello", 4) & "[" & Mid("Hello", 9) & "]", "elllo[]"
Check Left("Hello", 10) & Right("Hello", 2) & Left("Hello", 0), "Hellolo"
Check Replace("a.b.c.d", ".", "/", 3), "b/c/d"
Check Replace("a.b.c.d", ".", "/", 1, 2), "a/b/c.d"
Check Replace("ABab", "a", "x", 1, -1, vbTextCompare), "xBxb"
Check StrComp("abc", "ABC") & StrComp("abc", "ABC", vbTextCompare) & StrComp("a", "b"), "10-1"
Check IsNull(StrComp(Null, "a")), True
Check String(3, "ab") & String(2, 65) & Space(2) & "|", "aaaAA  |"
Check StrReverse("stressed"), "desserts"
Check Len(123) & Len("") & Len(Empty), "300"
Check IsNull(Len(Null)), True
Check Asc("A") & Chr(97) & AscW(ChrW(8364)), "65a8364"
Check LTrim("  x ") & "|" & RTrim(" x  ") & "|", "x | x|"
Check Escape("a b&c/ü") , "a%20b%26c/%FC"
Check Unescape("%41%u20AC+b"), "A" & ChrW(8364) & "+b"

' A word count, as a report would do it.
words = Split("the cat and the hat and the bat", " ")
report = ""
For Each name In Array("the", "and", "cat")
    total = 0
    For i = LBound(words) To UBound(words)
        If words(i) = name Then total = total + 1
    Next
    report = report & name & "=" & total & " "
Next
Check RTrim(report), "the=3 and=2 cat=1"

' Concatenation with numbers and Null
Check "a" & 1 & Null & True & 2.5, "a1True2.5"
Check IsNull(Null + "a"), True
Check "10" + 5 & "", "15"
Check "abc" < "abd", True
Check "a" < "B", False
Check 10 < "9", False
