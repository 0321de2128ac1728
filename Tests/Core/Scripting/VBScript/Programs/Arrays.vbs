' Arrays as a data script keeps tables in them.
Option Explicit
Dim table(2, 1), row, col, list, copy, dynamic(), jagged, i, text, empty0

table(0, 0) = "id" : table(0, 1) = "name"
table(1, 0) = 1 : table(1, 1) = "one"
table(2, 0) = 2 : table(2, 1) = "two"
text = ""
For row = LBound(table, 1) To UBound(table, 1)
    For col = LBound(table, 2) To UBound(table, 2)
        text = text & table(row, col) & IIf(col < UBound(table, 2), ",", ";")
    Next
Next
Check text, "id,name;1,one;2,two;"
text = ""
For Each i In table : text = text & i & " " : Next
Check text, "id 1 2 name one two "

' Copies are values; ReDim Preserve keeps what fits
list = Array(3, 1, 2)
copy = list
copy(0) = 99
Check list(0) & " " & copy(0), "3 99"
ReDim dynamic(2)
dynamic(0) = "a" : dynamic(2) = "c"
ReDim Preserve dynamic(4)
Check dynamic(0) & dynamic(2) & IsEmpty(dynamic(4)) & UBound(dynamic), "acTrue4"
ReDim Preserve dynamic(1)
Check UBound(dynamic) & dynamic(0), "1a"
ReDim dynamic(1, 1)
dynamic(1, 1) = "x"
ReDim Preserve dynamic(1, 3)
Check dynamic(1, 1) & UBound(dynamic, 2), "x3"
Check Outcome("ReDim Preserve dynamic(3, 3)"), 9
ReDim dynamic(-1)
Check UBound(dynamic), -1
Check Outcome("x = table(3, 0)"), 9
Check Outcome("x = UBound(table, 3)"), 9
Check Outcome("ReDim table(4)"), 10

' Arrays inside arrays, and as results of functions
jagged = Array(Array(1, 2), Array("a", Array("deep")))
Check jagged(1)(1)(0) & UBound(jagged(0)), "deep1"
jagged(1)(1)(0) = "changed"
Check jagged(1)(1)(0), "changed"
Function Range(first, last)
    Dim r(), k
    ReDim r(last - first)
    For k = 0 To last - first : r(k) = first + k : Next
    Range = r
End Function
Check Join(Range(3, 6), ","), "3,4,5,6"
Check Range(1, 3)(2), 3
Check UBound(Array()), -1
Check IsArray(list) & IsArray(list(0)) & IsArray(dynamic) & TypeName(list), "TrueFalseTrueVariant()"
Check Join(Array(), "x") & "|" & Join(Array(1)), "|1"

' Erase on fixed and dynamic arrays
Erase table
Check IsEmpty(table(1, 1)) & UBound(table), "True2"
Erase dynamic
Check Outcome("x = UBound(dynamic)"), 9
ReDim dynamic(0) : dynamic(0) = 1
Check dynamic(0), 1

' A bubble sort over numbers read as text
list = Split("10,9,100,1,55", ",")
For i = 0 To UBound(list) : list(i) = CLng(list(i)) : Next
Dim swapped, t
Do
    swapped = False
    For i = 0 To UBound(list) - 1
        If list(i) > list(i + 1) Then t = list(i) : list(i) = list(i + 1) : list(i + 1) = t : swapped = True
    Next
Loop While swapped
Check Join(list, " "), "1 9 10 55 100"

Function IIf(condition, a, b)
    If condition Then IIf = a Else IIf = b
End Function
