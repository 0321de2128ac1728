' Parsers and writers of the kind that build scripts carry around.
Option Explicit
Dim fields, settings, text, doc

' A CSV line with quoted fields, read character by character
Function ParseCsvLine(line)
    Dim result(), count, position, ch, field, quoted
    ReDim result(-1)
    count = 0 : field = "" : quoted = False
    For position = 1 To Len(line)
        ch = Mid(line, position, 1)
        If quoted Then
            If ch = """" Then
                If Mid(line, position + 1, 1) = """" Then
                    field = field & """"
                    position = position + 1
                Else
                    quoted = False
                End If
            Else
                field = field & ch
            End If
        ElseIf ch = """" Then
            quoted = True
        ElseIf ch = "," Then
            ReDim Preserve result(count) : result(count) = field : count = count + 1 : field = ""
        Else
            field = field & ch
        End If
    Next
    ReDim Preserve result(count) : result(count) = field
    ParseCsvLine = result
End Function
fields = ParseCsvLine("1,""Smith, John"",""say """"hi"""""",,end")
Check UBound(fields) & "|" & Join(fields, "|"), "4|1|Smith, John|say ""hi""||end"

' An INI text read into a class that keeps sections and keys
Class IniFile
    Private names(), values(), count
    Private Sub Class_Initialize : count = 0 : ReDim names(0), values(0) : End Sub
    Public Sub Parse(content)
        Dim lines, line, section, equals
        lines = Split(Replace(content, vbCrLf, vbLf), vbLf)
        For Each line In lines
            line = Trim(line)
            If line = "" Or Left(line, 1) = ";" Then
                ' a blank line or a remark
            ElseIf Left(line, 1) = "[" And Right(line, 1) = "]" Then
                section = LCase(Mid(line, 2, Len(line) - 2))
            Else
                equals = InStr(line, "=")
                If equals > 0 Then Store section & "." & LCase(Trim(Left(line, equals - 1))), Trim(Mid(line, equals + 1))
            End If
        Next
    End Sub
    Private Sub Store(name, value)
        ReDim Preserve names(count), values(count)
        names(count) = name : values(count) = value
        count = count + 1
    End Sub
    Public Default Function Value(section, key)
        Dim k
        For k = 0 To count - 1
            If names(k) = LCase(section & "." & key) Then Value = values(k) : Exit Function
        Next
        Value = Null
    End Function
    Public Property Get Size : Size = count : End Property
End Class
Set settings = New IniFile
settings.Parse "; settings" & vbCrLf & "[Build]" & vbCrLf & "Target = Release " & vbLf & "Jobs=4" & vbLf & _
               "[Paths]" & vbCrLf & "Out = C:\out=1"
Check settings.Size & " " & settings("build", "TARGET") & " " & (settings("Build", "Jobs") * 2) & " " & settings("paths", "out"), "3 Release 8 C:\out=1"
Check IsNull(settings("build", "missing")), True

' A writer of nested values, dispatching on their types
Function ToJson(value)
    Dim parts, item, k
    Select Case VarType(value)
        Case vbEmpty, vbNull : ToJson = "null"
        Case vbBoolean : If value Then ToJson = "true" Else ToJson = "false"
        Case vbInteger, vbLong, vbDouble, vbSingle, vbByte, vbCurrency : ToJson = Replace(CStr(value), ",", ".")
        Case vbString : ToJson = """" & Replace(Replace(value, "\", "\\"), """", "\""") & """"
        Case Else
            If IsArray(value) Then
                parts = ""
                For k = LBound(value) To UBound(value)
                    If k > LBound(value) Then parts = parts & ","
                    parts = parts & ToJson(value(k))
                Next
                ToJson = "[" & parts & "]"
            ElseIf IsObject(value) Then
                ToJson = "{""type"":""" & TypeName(value) & """}"
            Else
                Err.Raise 13, "ToJson", "Cannot write " & TypeName(value)
            End If
    End Select
End Function
Set doc = New IniFile
Check ToJson(Array(1, "a""b\c", Array(True, Null, 2.5), Empty, doc)), "[1,""a\""b\\c"",[true,null,2.5],null,{""type"":""IniFile""}]"

' Numbers read from text in a loop that accumulates with promotion
Dim sum, number
sum = 0
For Each number In Split("32767 1 2147483647 0.5", " ")
    sum = sum + CDbl(number)
Next
Check sum, 2147516415.5
text = ""
For Each number In Array(&HFF, &O10, 1E3, -0, 007)
    text = text & number & ";"
Next
Check text, "255;8;1000;0;7;"
