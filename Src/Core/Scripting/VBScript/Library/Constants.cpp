#include "Core/Scripting/VBScript/Library/Library.h"

namespace Quillax::VBScript {
namespace {

constexpr std::pair<const char*, int> Numbers[] = {
    // Truth values and comparisons
    {"vbUseDefault", -2},
    {"vbTrue", -1},
    {"vbFalse", 0},
    {"vbBinaryCompare", 0},
    {"vbTextCompare", 1},
    {"vbDatabaseCompare", 2},
    {"vbObjectError", -2147221504},
    // VarType
    {"vbEmpty", 0},
    {"vbNull", 1},
    {"vbInteger", 2},
    {"vbLong", 3},
    {"vbSingle", 4},
    {"vbDouble", 5},
    {"vbCurrency", 6},
    {"vbDate", 7},
    {"vbString", 8},
    {"vbObject", 9},
    {"vbError", 10},
    {"vbBoolean", 11},
    {"vbVariant", 12},
    {"vbDataObject", 13},
    {"vbDecimal", 14},
    {"vbByte", 17},
    {"vbArray", 8192},
    // Dates
    {"vbSunday", 1},
    {"vbMonday", 2},
    {"vbTuesday", 3},
    {"vbWednesday", 4},
    {"vbThursday", 5},
    {"vbFriday", 6},
    {"vbSaturday", 7},
    {"vbUseSystem", 0},
    {"vbUseSystemDayOfWeek", 0},
    {"vbFirstJan1", 1},
    {"vbFirstFourDays", 2},
    {"vbFirstFullWeek", 3},
    {"vbGeneralDate", 0},
    {"vbLongDate", 1},
    {"vbShortDate", 2},
    {"vbLongTime", 3},
    {"vbShortTime", 4},
    // Message boxes
    {"vbOKOnly", 0},
    {"vbOKCancel", 1},
    {"vbAbortRetryIgnore", 2},
    {"vbYesNoCancel", 3},
    {"vbYesNo", 4},
    {"vbRetryCancel", 5},
    {"vbCritical", 16},
    {"vbQuestion", 32},
    {"vbExclamation", 48},
    {"vbInformation", 64},
    {"vbDefaultButton1", 0},
    {"vbDefaultButton2", 256},
    {"vbDefaultButton3", 512},
    {"vbDefaultButton4", 768},
    {"vbApplicationModal", 0},
    {"vbSystemModal", 4096},
    {"vbMsgBoxSetForeground", 65536},
    {"vbMsgBoxRight", 524288},
    {"vbMsgBoxRtlReading", 1048576},
    {"vbOK", 1},
    {"vbCancel", 2},
    {"vbAbort", 3},
    {"vbRetry", 4},
    {"vbIgnore", 5},
    {"vbYes", 6},
    {"vbNo", 7}};

/// The colours, and the help button of a message box, are Longs whatever their size.
constexpr std::pair<const char*, int> Longs[] = {
    {"vbBlack", 0},       {"vbRed", 0xFF},       {"vbGreen", 0xFF00},
    {"vbYellow", 0xFFFF}, {"vbBlue", 0xFF0000},  {"vbMagenta", 0xFF00FF},
    {"vbCyan", 0xFFFF00}, {"vbWhite", 0xFFFFFF}, {"vbMsgBoxHelpButton", 16384}};

TNameMap<TVariant> AllConstants()
{
    TNameMap<TVariant> constants = {{"vbCr", "\r"},          {"vbLf", "\n"},       {"vbCrLf", CRLF},
                                    {"vbNewLine", CRLF},     {"vbTab", "\t"},      {"vbFormFeed", "\f"},
                                    {"vbVerticalTab", "\v"}, {"vbNullString", ""}, {"vbNullChar", QString(QChar())}};
    for (const auto& [name, value] : Numbers)
        constants[name] = value == std::int16_t(value) ? TVariant(std::int16_t(value)) : TVariant(value);
    for (const auto& [name, value] : Longs)
        constants[name] = value;
    return constants;
}

} // namespace

std::optional<TVariant> FindConstant(const QString& name)
{
    static const TNameMap<TVariant> constants = AllConstants();
    const auto found = constants.find(name);
    return found == constants.end() ? std::nullopt : std::optional(found->second);
}

} // namespace Quillax::VBScript
