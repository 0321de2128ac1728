' Classes as a script builds its own data structures with them.
Option Explicit
Dim pile, q, item, text, i, tally, a, b, ended

Class Stack
    Private items(), count
    Private Sub Class_Initialize
        count = 0
        ReDim items(3)
    End Sub
    Public Sub Push(value)
        If count > UBound(items) Then ReDim Preserve items(count * 2)
        If IsObject(value) Then Set items(count) = value Else items(count) = value
        count = count + 1
    End Sub
    Public Function Pop()
        If count = 0 Then Err.Raise vbObjectError + 513, "Stack", "The stack is empty"
        count = count - 1
        If IsObject(items(count)) Then Set Pop = items(count) Else Pop = items(count)
        items(count) = Empty
    End Function
    Public Property Get Size : Size = count : End Property
    Public Property Get IsEmpty : IsEmpty = (count = 0) : End Property
End Class

Set pile = New Stack
For i = 1 To 10 : pile.Push i * i : Next
Check pile.Size, 10
text = ""
Do While Not pile.IsEmpty : text = text & pile.Pop & " " : Loop
Check text, "100 81 64 49 36 25 16 9 4 1 "
On Error Resume Next
pile.Pop
Check Err.Number - vbObjectError & " " & Err.Source & " " & Err.Description, "513 Stack The stack is empty"
On Error GoTo 0

' A linked list with a Default property and an iterating method
Class Node
    Public Value, NextNode
End Class
Class List
    Private head, tail, mCount
    Sub Add(v)
        Dim n : Set n = New Node
        n.Value = v : Set n.NextNode = Nothing
        If IsEmpty(head) Then Set head = n Else Set tail.NextNode = n
        Set tail = n
        mCount = mCount + 1
    End Sub
    Public Default Function Item(index)
        Dim n, k : Set n = head
        For k = 1 To index : Set n = n.NextNode : Next
        Item = n.Value
    End Function
    Property Get Count : Count = mCount : End Property
    Function ToString(separator)
        Dim n, parts : Set n = head
        Do Until n Is Nothing
            parts = parts & n.Value
            If Not n.NextNode Is Nothing Then parts = parts & separator
            Set n = n.NextNode
        Loop
        ToString = parts
    End Function
End Class
Set q = New List
q.Add "a" : q.Add "b" : q.Add "c"
Check q(1) & q.Item(2) & q.Count & q.ToString(","), "bc3a,b,c"

' Properties with Let, Set and arguments, and Private members
Class Settings
    Private values(5), mOwner
    Property Get Value(index) : Value = values(index) : End Property
    Property Let Value(index, v) : values(index) = UCase(v) : End Property
    Property Get Owner : Set Owner = mOwner : End Property
    Property Set Owner(o) : Set mOwner = o : End Property
    Private Function Secret : Secret = 1 : End Function
End Class
Set a = New Settings
a.Value(2) = "up"
Set a.Owner = q
Check a.Value(2) & a.Owner.Count, "UP3"
Check Outcome("Dim s : Set s = New Settings : s.Secret"), 438
Check Outcome("Dim s : Set s = New Settings : x = s.Missing"), 438
Check Outcome("Dim s : Set s = New NoSuchClass"), 506

' Objects are references and end with their last one
ended = ""
Class Tracked
    Public Name
    Sub Class_Terminate : ended = ended & Name & " " : End Sub
End Class
Sub MakeAndDrop
    Dim t : Set t = New Tracked
    t.Name = "local"
End Sub
MakeAndDrop
Set a = New Tracked : a.Name = "first"
Set b = a
Set a = Nothing
Check ended, "local "
b.Name = "second"
Set b = New Tracked
Check ended, "local second "
Check TypeName(b) & (b Is b) & (a Is Nothing) & IsObject(b), "TrackedTrueTrueTrue"

' Me and a method returning the object for chaining
Class Counter
    Public Total
    Function Add(n) : Total = Total + n : Set Add = Me : End Function
End Class
Set tally = New Counter
tally.Add(1).Add(2).Add(3)
Check tally.Total, 6
