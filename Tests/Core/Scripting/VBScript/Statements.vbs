' Checks itself: Check raises an error that shows the two values.
Option Explicit
Dim trace, i, item, grid(1, 2), list(), box, other
Const Limit = 3, Low = -1

Rem Both forms of If, and Select Case
If False Then trace = "a" : trace = "b" Else trace = "c" : trace = trace & "d"
If Null Then
    trace = trace & "no"
ElseIf Limit > _
       Low Then
    trace = trace & "e"
Else
    trace = trace & "no"
End If
Select Case "2"
    Case 1, 2: trace = trace & "f"
    Case Else: trace = trace & "no"
End Select
Check trace, "cdef"

' Loops
trace = ""
For i = 5 To 1 Step -2 : trace = trace & i : Next
For Each item In Array("x", "y", "z")
    If item = "z" Then Exit For
    trace = trace & item
Next
Do Until i = 1 : i = i + 1 : Loop
Do
    While True
        Exit Do
    Wend
Loop While True
Check trace & i & item, "531xy1z"

' Arrays are values
grid(1, 2) = "corner"
other = grid
other(1, 2) = "changed"
ReDim list(1)
list(1) = Array(1, 2)
ReDim Preserve list(Limit)
list(1)(0) = 7
Check grid(1, 2) & UBound(grid, 2) & UBound(list) & list(1)(0), "corner237"
Erase grid
Check IsEmpty(grid(1, 2)), True

' Arguments
Sub Bump(a, ByVal b) : a = a + 1 : b = b + 1 : End Sub
Function Factorial(n)
    Factorial = 1
    If n < 2 Then Exit Function
    Factorial = Factorial * n * Factorial(n - 1)
End Function
i = 1 : item = 1
Bump i, item
Bump (i), item
Call Bump(list(1)(0), item)
Check (i) & item & list(1)(0) & Factorial(5), "218120"

' Classes
Class Holder
    Private held
    Public Items(1), [odd name]
    Private Sub Class_Initialize : trace = "made" : End Sub
    Private Sub Class_Terminate : trace = "gone" : End Sub
    Public Default Property Get Value
        If IsObject(held) Then Set Value = held Else Value = held
    End Property
    Public Property Let Value(v) : held = v : End Property
    Public Property Set Value(v) : Set held = v : End Property
    Function Twice : Twice = Me.Value & Value : End Function
    Function [End] : [End] = "keyword" : End Function
End Class
Set box = New Holder
With box
    .Value = "v"
    .Items(1) = .Twice
    .[odd name] = 1
    Check .Items(1) & .End & box & trace & TypeName(box), "vvkeywordvmadeHolder"
End With
Set box.Value = New RegExp
Check box.Value Is box(), True
Set box = Nothing
Check trace, "gone"

' Errors
Sub Fails : Err.Raise vbObjectError + 1, "Mine", "Broken" : trace = "no" : End Sub
Function Errors
    On Error Resume Next
    Fails
    Errors = Err.Source & Err.Description & (Err.Number - vbObjectError)
    Err.Clear
    undeclared = 1 : Errors = Errors & " " & Err
    Limit = 1 : Errors = Errors & " " & Err
    ReDim grid(1) : Errors = Errors & " " & Err
    item = (New Holder).held : Errors = Errors & " " & Err
    Bump 1 : Errors = Errors & " " & Err
    Execute "If" : Errors = Errors & " " & Err
    If 1 / 0 Then Errors = Errors & " " & Err.Description
    On Error GoTo 0
    Errors = Errors & " " & Err
End Function
Check Errors, "MineBroken1 500 501 10 438 450 1002 Division by zero 0"

' Text as code
Function Local : Dim continue : Execute "continue = 4" : Local = Eval("continue * 2") : End Function
ExecuteGlobal "Function Later(x) : Later = x & Local : End Function"
Set box = GetRef("Later")
Check box("a"), "a8"

' Regular expressions
Function Upper(match, letter, digit, position, text) : Upper = UCase(letter) & position : End Function
With New RegExp
    .Pattern = "([a-z])(\d)?"
    .Global = True
    trace = ""
    For Each item In .Execute("a1 b")
        trace = trace & item & item.FirstIndex & item.SubMatches.Count & item.SubMatches(0)
    Next
    Check trace & .Test("1") & .Replace("a1 b", "$2$$$&") & .Replace("a1 b", GetRef("Upper")), "a102ab32bFalse1$a1 $bA0 B3"
    .Pattern = "[\w-.]+\y"
    Check .Test("a-.y"), True
    .Pattern = "^"
    .MultiLine = True
    Check .Replace("a" & vbCrLf & "b", ">"), ">a" & vbCrLf & ">b"
End With

Sub Check(actual, expected)
    If actual <> expected Then Err.Raise 1, "Check", "Got " & actual & " for " & expected
End Sub
