' Code built at run time, and regular expressions, as a template script uses them.
Option Explicit
Dim template, re, matches, m, text, values, key, total, counter

' Eval sees the scope it is called in, Execute runs there, ExecuteGlobal at the top.
total = 10
Function Scoped
    Dim total
    total = 1
    Execute "total = total + 1"
    Scoped = Eval("total * 100") & " " & Eval("total = 2")
End Function
Check Scoped, "200 True"
Check total, 10
ExecuteGlobal "Dim madeLater : madeLater = 5"
Execute "Function Doubled(x) : Doubled = x * 2 : End Function"
Check Eval("madeLater + Doubled(2)"), 9
ExecuteGlobal "Class Made : Public Name : End Class"
Dim made : Set made = New Made
made.Name = "built"
Check made.Name, "built"
Check Eval("1 + 2 * 3") & Eval("""a"" & ""b""") & Eval("Len(""four"")"), "7ab4"

' A template filled in through a regular expression and a callback
Function Lookup(whole, name, position, source)
    Select Case LCase(name)
        Case "user" : Lookup = "ann"
        Case "count" : Lookup = 3
        Case Else : Lookup = whole
    End Select
End Function
Set re = New RegExp
re.Pattern = "\{(\w+)\}"
re.Global = True
template = "Dear {User}, you have {count} new {things}."
Check re.Replace(template, GetRef("Lookup")), "Dear ann, you have 3 new {things}."
Set matches = re.Execute(template)
Check matches.Count & " " & matches(1).Value & " " & matches.Item(2).SubMatches(0) & " " & matches(0).FirstIndex & " " & matches(0).Length, "3 {count} things 5 6"
text = ""
For Each m In matches : text = text & m.SubMatches(0) & "@" & m.FirstIndex & " " : Next
Check text, "User@5 count@22 things@34 "

' Options of a pattern
re.Pattern = "^\s*(\w+)\s*=\s*(.*?)\s*$"
re.Global = True
re.MultiLine = True
Set matches = re.Execute("a = 1" & vbCrLf & "  bee=two words  " & vbLf & "# not" & vbLf & "c=")
text = ""
For Each m In matches : text = text & m.SubMatches(0) & ":" & m.SubMatches(1) & ";" : Next
Check text, "a:1;bee:two words;c:;"
re.Global = False
re.Pattern = "B+"
Check re.Test("abbbc") & " " & re.Replace("aBBcBB", "-"), "False a-cBB"
re.IgnoreCase = True
Check re.Test("abbbc") & " " & re.Execute("xbB")(0).Value, "True bB"
re.Pattern = "(\d{4})-(\d\d)-(\d\d)"
Check re.Replace("on 2024-02-29.", "$3/$2/$1"), "on 29/02/2024."
re.Pattern = "["
Check Outcome("re.Test ""x"""), 5017
re.Pattern = "a|"
re.Global = True
Set re = Nothing
Check Outcome("Set re = New RegExp : re.Pattern = ""(a)"" : x = re.Execute(""b"")(0)"), 5
