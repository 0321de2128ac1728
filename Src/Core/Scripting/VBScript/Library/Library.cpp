#include "Core/Scripting/VBScript/Library/Library.h"

namespace Quillax::VBScript {

QString TCall::Text(std::size_t index, const QString& otherwise) const
{
    return Has(index) ? ToText(Arguments[index]) : otherwise;
}

int TCall::Long(std::size_t index, int otherwise) const
{
    return Has(index) ? ToLong(Arguments[index]) : otherwise;
}

int TCall::Within(std::size_t index, int least, int most, int otherwise) const
{
    const int value = Long(index, otherwise);
    if (value < least || value > most)
        Raise(TError::InvalidCall);
    return value;
}

Qt::CaseSensitivity TCall::Comparison(std::size_t index) const
{
    return Within(index, 0, 1) == 0 ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

bool TCall::AnyNull(std::initializer_list<std::size_t> indexes) const
{
    return std::ranges::any_of(indexes, [&](std::size_t index) { return Has(index) && Arguments[index].IsNull(); });
}

void TCall::RefuseNull(std::initializer_list<std::size_t> indexes) const
{
    if (AnyNull(indexes))
        Raise(TError::InvalidUseOfNull);
}

const TFunction* FindFunction(const QString& name)
{
    static const auto functions = [] {
        TNameMap<const TFunction*> byName;
        for (const auto table : {ArrayFunctions(), DateFunctions(), FormatFunctions(), HostFunctions(), MathFunctions(),
                                 StringFunctions(), TypeFunctions()})
            for (const TFunction& function : table)
                byName[function.Name] = &function;
        return byName;
    }();
    const auto found = functions.find(name);
    return found == functions.end() ? nullptr : found->second;
}

bool IsConversion(const TFunction& function)
{
    static constexpr std::string_view conversions[] = {"CBool", "CByte", "CCur", "CDate", "CDbl",
                                                       "CInt",  "CLng",  "CSng", "CStr"};
    return std::ranges::find(conversions, std::string_view(function.Name)) != std::end(conversions);
}

bool IsProcedure(const TFunction& function)
{
    return std::string_view(function.Name) == "Randomize";
}

TVariant CallFunction(const TFunction& function, TFrame& frame, std::span<const TVariant> arguments)
{
    if (arguments.size() < function.LeastArguments || arguments.size() > function.MostArguments)
        Raise(TError::WrongArgumentCount, function.Name);
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        if (index < function.LeastArguments && arguments[index].IsMissing())
            Raise(TError::ArgumentNotOptional, function.Name);
        if (index < std::size_t(function.NullFrom) && arguments[index].IsNull())
            return TVariant::Null();
    }
    try {
        return function.Body({frame, arguments});
    } catch (const EScriptError& error) {
        // The helpers that check arguments do not know which function they serve.
        if (error.Number < int(TError::ObjectRequired) && error.Message() == ErrorText(error.Number))
            Raise(TError(error.Number), function.Name);
        throw;
    }
}

} // namespace Quillax::VBScript
