' Numbers, conversions and formats as a report script uses them.
Option Explicit
Dim x, total, i

Check Round(2.5) & " " & Round(3.5) & " " & Round(-2.5) & " " & Round(0.125, 2), "2 4 -2 0.12"
Check Int(-2.5) & " " & Fix(-2.5) & " " & Int(2.9) & " " & Abs(-3) & " " & Sgn(-0.1), "-3 -2 2 3 -1"
Check CInt(2.5) & " " & CInt(3.5) & " " & CLng("12") & " " & CInt("-1.5"), "2 4 12 -2"
Check TypeName(CInt(1)) & TypeName(CLng(1)) & TypeName(CDbl(1)) & TypeName(CByte(1)) & TypeName(CSng(1)), "IntegerLongDoubleByteSingle"
Check TypeName(1) & TypeName(100000) & TypeName(1.5) & TypeName("1") & TypeName(#1/2/2000#), "IntegerLongDoubleStringDate"
Check VarType(1) & " " & VarType(1.5) & " " & VarType("") & " " & VarType(Array()) & " " & VarType(Nothing), "2 5 8 8204 9"
Check Hex(255) & " " & Hex(-1) & " " & Oct(8) & " " & CLng("&H10") & " " & Hex(65536), "FF FFFF 10 16 10000"
Check CBool("True") & CBool(0) & CBool("1") & CBool(-1), "TrueFalseTrueTrue"
Check IsNumeric("1e3") & IsNumeric(" 12 ") & IsNumeric("abc") & IsNumeric(Empty) & IsNumeric("&H1F") & IsNumeric(""), "TrueTrueFalseTrueTrueFalse"
Check Sqr(16) & " " & Exp(0) & " " & Log(1) & " " & Atn(1) * 4, "4 1 0 3.14159265358979"
Check CStr(1 / 3), "0.333333333333333"
Check CStr(CDbl("123456789012345")), "123456789012345"
Check CStr(1E+15) & " " & CStr(1E+16), "1E+15 1E+16"
Check CStr(-0.0001) & " " & CStr(100 * 1.1), "-0.0001 110"
Check 0.1 + 0.2 = 0.3, False
Check CCur(0.1) + CCur(0.2) = CCur(0.3), True
Check 7 \ 2 & " " & -7 \ 2 & " " & 7 Mod -3 & " " & 2 ^ 10, "3 -3 1 1024"
Check FormatNumber(1234567.891, 2), "1,234,567.89"
Check FormatNumber(-1234.5, 1, , True), "(1,234.5)"
Check FormatNumber(0.25, 2, False), ".25"
Check FormatNumber(1234.75, 1, , , False), "1234.8"
Check FormatPercent(0.256, 1) & " " & FormatPercent(1), "25.6% 100.00%"
Check FormatCurrency(1234.5), "$1,234.50"
Check FormatCurrency(-3), "($3.00)"

' A running total kept in different subtypes.
total = CByte(250)
For i = 1 To 10 : total = total + CByte(1) : Next
Check TypeName(total) & total, "Integer260"
total = 32760
For i = 1 To 10 : total = total + 1 : Next
Check TypeName(total) & total, "Long32770"
x = 2147483647
x = x + 1
Check TypeName(x), "Double"
x = CLng(5) * CInt(3)
Check TypeName(x) & x, "Long15"
x = 5 / 5
Check TypeName(x), "Double"
x = 2 ^ 2
Check TypeName(x), "Double"
x = CInt(10) \ CInt(3)
Check TypeName(x) & x, "Integer3"
Check TypeName(True + 1), "Integer"
Check TypeName(CByte(1) And CByte(3)), "Byte"
Check TypeName(CCur(1) * 2), "Currency"
Check TypeName(#1/1/2000# + 1) & " " & TypeName(#1/2/2000# - #1/1/2000#), "Date Double"

' Overflow and errors
Check Outcome("x = CInt(40000)"), 6
Check Outcome("x = CByte(-1)"), 6
Check Outcome("x = CLng(""abc"")"), 13
Check Outcome("x = Sqr(-1)"), 5
Check Outcome("x = Log(0)"), 5
Check Outcome("x = Mid(""a"", 0)"), 5
Check Outcome("x = Chr(300)"), 5
Check Outcome("x = Hex(1E+20)"), 6
Check Outcome("x = 1 \ 0"), 11
Check Outcome("x = CDbl(Null)"), 94

' A seed repeats its sequence only from the state that Rnd(-1) restarts.
x = Rnd(-1)
Randomize 1
x = Rnd
Check x >= 0 And x < 1, True
Check Rnd(0) = x, True
Randomize 1
Check Rnd = x, False
Check Rnd(-1) = Rnd(-1), True
Randomize 1
Check Rnd = x, True
