' Control flow and procedures as task scripts use them.
Option Explicit
Dim i, j, text, found, matrix(2, 3), n, result, values

' Nested loops with early exits
text = ""
For i = 1 To 3
    For j = 1 To 3
        If j > i Then Exit For
        text = text & i & j & " "
    Next
Next
Check text, "11 21 22 31 32 33 "
For i = 1 To 0 : text = "never" : Next
Check i, 1
For i = 10 To 1 Step -3 : Next
Check i, -2
For i = 0.5 To 2 Step 0.5 : n = i : Next
Check n & " " & i, "2 2.5"
n = 3
For i = 1 To n : n = 1 : Next
Check i, 4
Check Outcome("For i = 1 To 2 Step 0 : Exit For : Next"), 0

' Do in its four forms
i = 0 : Do While i < 3 : i = i + 1 : Loop : Check i, 3
i = 0 : Do : i = i + 1 : Loop Until i >= 3 : Check i, 3
i = 5 : Do Until i < 3 : i = i - 1 : Loop : Check i, 2
i = 9 : Do : i = i + 1 : Loop While i < 3 : Check i, 10
i = 0
Do
    i = i + 1
    If i = 4 Then Exit Do
Loop
Check i, 4
i = 0 : While i < 5 : i = i + 2 : Wend : Check i, 6

' Select Case with lists, strings and expressions
Function Classify(v)
    Select Case v
        Case 1, 2, 3 : Classify = "small"
        Case Len("four")
            Classify = "four"
        Case Else
            Classify = "other"
    End Select
End Function
Check Classify(2) & " " & Classify(4) & " " & Classify(Null) & " " & Classify(2.5), "small four other other"
Select Case LCase("B")
    Case "a" : text = "a"
    Case "c", "b" : text = "b or c"
End Select
Check text, "b or c"
Select Case True
    Case 1 > 2 : text = "no"
    Case 2 > 1 : text = "yes"
End Select
Check text, "yes"
Select Case 5 : End Select

' If in all its forms
Function Grade(score)
    If score >= 90 Then
        Grade = "A"
    ElseIf score >= 80 Then
        Grade = "B"
    Else
        If score >= 70 Then Grade = "C" Else Grade = "F"
    End If
End Function
Check Grade(95) & Grade(85) & Grade(75) & Grade(10), "ABCF"
If True Then text = "one line" Else text = "else"
Check text, "one line"
If False Then text = "x" Else If True Then text = "nested" Else text = "y"
Check text, "nested"
If 1 Then If 0 Then text = "a" Else text = "b"
Check text, "b"
If False Then
ElseIf True Then text = "empty branches"
End If
Check text, "empty branches"

' Procedures: ByRef and ByVal, arguments of every kind, recursion
Sub Swap(ByRef a, ByRef b) : Dim t : t = a : a = b : b = t : End Sub
Sub Touch(ByVal a) : a = "touched" : End Sub
i = 1 : j = 2 : Swap i, j : Check i & j, "21"
text = "kept" : Touch text : Check text, "kept"
values = Array(1, 2) : Swap values(0), values(1) : Check Join(values), "2 1"
matrix(1, 2) = "m" : Swap matrix(1, 2), matrix(0, 0) : Check matrix(0, 0), "m"
Function Fib(n) : If n < 2 Then Fib = n Else Fib = Fib(n - 1) + Fib(n - 2)
End Function
Check Fib(20), 6765
Function Hanoi(n, a, b, c)
    If n = 0 Then Hanoi = 0 : Exit Function
    Hanoi = Hanoi(n - 1, a, c, b) + 1 + Hanoi(n - 1, c, b, a)
End Function
Check Hanoi(10, "A", "B", "C"), 1023
Function NoResult : End Function
Check IsEmpty(NoResult), True
Check IsEmpty(NoResult()), True
Sub Early(ByRef out)
    out = "before"
    Exit Sub
    out = "after"
End Sub
Early text : Check text, "before"
Call Early(text)
Check text, "before"

' GetRef callbacks, as a sort routine takes them
Function ByLength(a, b) : ByLength = Len(a) - Len(b) : End Function
Function Descending(a, b) : Descending = StrComp(b, a) : End Function
Sub SortWith(items, compare)
    Dim x, y, t
    For x = LBound(items) To UBound(items) - 1
        For y = x + 1 To UBound(items)
            If compare(items(x), items(y)) > 0 Then t = items(x) : items(x) = items(y) : items(y) = t
        Next
    Next
End Sub
values = Array("ccc", "a", "bb", "dddd")
SortWith values, GetRef("ByLength")
Check Join(values, ","), "a,bb,ccc,dddd"
SortWith values, GetRef("Descending")
Check Join(values, ","), "dddd,ccc,bb,a"

' Line continuation and several statements on one line
text = "a" & _
       "b" & _
       "c" : i = 1 : j = 2
Check text & i & j, "abc12"
Rem a remark : text = "not run"
Check text, "abc"
