#include "Core/Actions/Variables/Modifiers.h"

#include "Core/ActionBase/Action.h"
#include "Core/Utils/Strings.h"
#include "Platform/Files/PathText.h"
#include "Platform/System/Settings.h"
#include "Platform/Text/Format.h"
#include "Platform/Text/Numbers.h"
#include "Platform/Values/NumberTyping.h"

namespace Quillax {

namespace {

/// Read in 32 bits first, so that hexadecimal digits keep their bit pattern; decimal ones may take 64.
std::optional<std::int64_t> SteppableInteger(const QString& text)
{
    if (const auto number = TryStrToInt(text))
        return *number;
    return IsDecimalInteger(text) ? TryStrToInt64(text) : std::nullopt;
}

/// `step` is 1 or -1.
QString Stepped(TJQAction& action, const QString& text, std::int64_t step, const char* verb)
{
    const auto number = SteppableInteger(text);
    if (!number) {
        action.LogWarning(Format("Value not %s as it does not seem to be an integer", verb));
        return text;
    }
    action.LogInfo(Format("Value %s.", verb));
    std::int64_t result = 0;
    if (!__builtin_add_overflow(*number, step, &result))
        return IntToStr(result);
    // One past an end of the 64-bit range, which no Integer variable takes, and which stays text in any other.
    return step > 0 ? u"9223372036854775808"_s : u"-9223372036854775809"_s;
}

} // namespace

QString ApplyModifier(TJQAction& action, TJQSetVariableModifier modifier, const QString& text)
{
    const auto logged = [&](const QString& result, const char* message) {
        action.LogInfo(message);
        return result;
    };

    switch (modifier) {
        using enum TJQSetVariableModifier;
    case smNone:
        break;
    case smTrim:
        return logged(Trim(text), "Value trimmed.");
    case smTrimLeft:
        return logged(TrimLeft(text), "Value left trimmed.");
    case smTrimRight:
        return logged(TrimRight(text), "Value right trimmed.");
    case smIncludeTrailingBackSlash:
        return logged(IncludeTrailingPathDelimiter(text), "Included trailing path delimiter on value.");
    case smExcludeTrailingBackSlash:
        return logged(ExcludeTrailingPathDelimiter(text), "Excluded trailing path delimiter on value.");
    case smExtractFileName:
        return logged(ExtractFileName(text), "Extracted filename from value.");
    case smExtractFilePath:
        return logged(ExtractFilePath(text), "Extracted file path from value.");
    case smExtractFileDrive:
        return logged(ExtractFileDrive(text), "Extracted file drive from value.");
    case smExtractFileExt:
        return logged(ExtractFileExt(text), "Extracted file extension from value.");
    case smShortFileName: // A name has no other form here.
        return logged(text, "Converted to short file name.");
    case smAddQuotes:
        return logged(QuoteString(text), "Quoted value.");
    case smAddDoubleQuotes:
        return logged(DoubleQuoteString(text), "Double quoted value.");
    case smStripQuotes:
        return logged(StripQuotes(text), "Quotes stripped from value.");
    case smIncrement:
        return Stepped(action, text, 1, "incremented");
    case smDeincrement:
        return Stepped(action, text, -1, "decremented");
    case smLowerCase:
        return logged(text.toLower(), "Converted value to lower case.");
    case smUpperCase:
        return logged(text.toUpper(), "Converted value to upper case.");
    case smEncrypt:
        return logged(action.EncryptStringWithKey(text, Settings().ModifierKey), "Encrypted value.");
    case smDecrypt:
        return logged(action.DecryptStringWithKey(text, Settings().ModifierKey), "Decrypted value.");
    case smRemoveFileExt:
        return logged(ChangeFileExt(text, {}), "Removed file extension from value.");
    }
    return text;
}

} // namespace Quillax
