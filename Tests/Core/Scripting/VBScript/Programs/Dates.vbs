' Dates as a scheduling script handles them.
Option Explicit
Dim d, start, finish, n

d = DateSerial(2024, 2, 29)
Check Year(d) & "-" & Month(d) & "-" & Day(d), "2024-2-29"
Check DateAdd("yyyy", 1, d), #2/28/2025#
Check DateAdd("m", 1, #1/31/2024#), #2/29/2024#
Check DateAdd("d", -1, #3/1/2024#), #2/29/2024#
Check DateAdd("ww", 2, #1/1/2024#), #1/15/2024#
Check DateAdd("h", 25, #1/1/2024#), #1/2/2024 1:00:00 AM#
Check DateAdd("n", 90, #1/1/2024 11:00 PM#), #1/2/2024 12:30:00 AM#
Check DateAdd("q", 1, #11/30/2023#), #2/29/2024#
Check DateDiff("d", #1/1/2024#, #3/1/2024#), 60
Check DateDiff("m", #1/31/2024#, #2/1/2024#), 1
Check DateDiff("yyyy", #12/31/2023#, #1/1/2024#), 1
Check DateDiff("h", #1/1/2024 10:59 PM#, #1/2/2024 12:01 AM#), 2
Check DateDiff("s", #1/1/2024#, #1/1/2024 12:01:01 AM#), 61
Check DateDiff("ww", #1/1/2024#, #1/15/2024#), 2
Check DateDiff("d", #3/1/2024#, #1/1/2024#), -60
Check DatePart("q", #8/15/2024#) & " " & DatePart("y", #2/1/2024#) & " " & DatePart("w", #1/1/2024#), "3 32 2"
Check Weekday(#1/1/2024#) & " " & Weekday(#1/1/2024#, vbMonday), "2 1"
Check DateSerial(2024, 13, 1), #1/1/2025#
Check DateSerial(2024, 3, 0), #2/29/2024#
Check TimeSerial(12, 90, 0), #1:30:00 PM#
Check Hour(#3:45:10 PM#) & ":" & Minute(#3:45:10 PM#) & ":" & Second(#3:45:10 PM#), "15:45:10"
Check MonthName(2) & " " & MonthName(12, True) & " " & WeekdayName(1) & " " & WeekdayName(2, True), "February Dec Sunday Mon"
Check CDate("2024-02-29") = #2/29/2024#, True
Check CDate(45000), #3/15/2023#
Check CDbl(#1/1/1900#), 2
Check IsDate("2024-02-30") & IsDate("2024-01-02") & IsDate("hello") & IsDate(#1/1/2000#), "FalseTrueFalseTrue"
Check DateValue("2024-01-02 15:00") & "|" & CDbl(TimeValue("2024-01-02 15:00")), DateSerial(2024, 1, 2) & "|" & 0.625
Check TypeName(Now) & TypeName(Date) & TypeName(Time) & TypeName(Timer), "DateDateDateSingle"
d = Date
Check Int(Now) - d <= 1 And Int(Now) >= d, True
Check Outcome("d = DateAdd(""x"", 1, Now)"), 5
Check Outcome("d = CDate(""not a date"")"), 13
Check Outcome("d = DateSerial(10000, 1, 1)"), 5

' What dates look like follows the system's locale; only how the pieces agree is fixed.
Check Day(TimeSerial(25, 0, 0)) & " " & Hour(TimeSerial(25, 0, 0)), "31 1"
Check FormatDateTime(#1/2/2024 1:05:00 PM#, vbShortTime), "13:05"
Check FormatDateTime(#1/2/2024 1:05:00 PM#) = CStr(#1/2/2024 1:05:00 PM#), True
Check CStr(#1/2/2024#) = FormatDateTime(#1/2/2024#, vbShortDate), True
Check CStr(#1:05:00 PM#) = FormatDateTime(#1:05:00 PM#, vbLongTime), True

' How many weekdays lie in a month
n = 0
For d = #5/1/2024# To #5/31/2024#
    If Weekday(d, vbMonday) < 6 Then n = n + 1
Next
Check n, 23
Check #5/1/2024# < #5/2/2024#, True

