' Error handling as a cautious script does it.
Option Explicit
Dim result, attempts, text, e

Function SafeDivide(a, b)
    On Error Resume Next
    SafeDivide = a / b
    If Err.Number <> 0 Then SafeDivide = "n/a (" & Err.Number & ": " & Err.Description & ")"
End Function
Check SafeDivide(6, 3), 2
Check SafeDivide(1, 0), "n/a (11: Division by zero)"
Check SafeDivide("x", 1), "n/a (13: Type mismatch)"

' An error in a procedure without a handler goes to the caller's handler, and the rest of the callee is skipped.
Sub Inner : text = text & "in " : Err.Raise 1000, "Inner", "custom" : text = text & "never " : End Sub
Sub Middle : text = text & "middle " : Inner : text = text & "back " : End Sub
Function Outer
    On Error Resume Next
    Middle
    text = text & "after " & Err.Number & " " & Err.Source & " " & Err.Description
End Function
text = ""
Outer
Check text, "middle in after 1000 Inner custom"

' Resume Next carries on with the next statement, and Err is cleared by On Error and by Clear.
Function Steps
    On Error Resume Next
    Dim x
    x = 1 / 0
    Steps = Err.Number
    Err.Clear
    Steps = Steps & " " & Err.Number
    x = CInt("a")
    On Error Resume Next
    Steps = Steps & " " & Err.Number
    Err.Raise 9
    Steps = Steps & " " & Err.Number & " " & Err.Description
End Function
Check Steps, "11 0 0 9 Subscript out of range"

' A statement that fails in an If or a loop header skips into the body
Function InConditions
    On Error Resume Next
    Dim r
    If 1 / 0 Then r = r & "then " Else r = r & "else "
    r = r & "next"
    InConditions = r
End Function
Check InConditions, "then next"

' Raising with defaults, and the error's fields
Function Described(number)
    On Error Resume Next
    Err.Raise number
    Described = Err.Number & "|" & Err.Description & "|" & Err.Source
End Function
Check Split(Described(13), "|")(1), "Type mismatch"
Check Split(Described(424), "|")(1), "Object required"
Check Split(Described(9), "|")(1), "Subscript out of range"
Check Split(Described(32000), "|")(1), "Unknown runtime error"

' Retrying until it works
attempts = 0
Function Flaky
    attempts = attempts + 1
    If attempts < 3 Then Err.Raise 500 + attempts, "Flaky", "try again"
    Flaky = "done after " & attempts
End Function
Function Retry
    Dim k
    On Error Resume Next
    For k = 1 To 5
        Err.Clear
        Retry = Flaky
        If Err.Number = 0 Then Exit For
    Next
End Function
Check Retry, "done after 3"

' Common run-time errors with their numbers
Check Outcome("Dim a(2) : a(3) = 1"), 9
Check Outcome("Dim a : a = Array(1) : a(-1) = 1"), 9
Check Outcome("Dim a : a.Member = 1"), 424
Check Outcome("Dim a : Set a = 1"), 424
Check Outcome("Dim a : a = UBound(1)"), 13
Check Outcome("Dim a : a = Left(""x"", -1)"), 5
Check Outcome("Dim a : a = Array(1, 2) : a = a + 1"), 13
Check Outcome("Dim a : a = Len()"), 450
Check Outcome("Err.Raise 0"), 5
