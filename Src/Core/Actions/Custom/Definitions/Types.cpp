/*
 * Turns the words of package files into enumeration values by their position in the word arrays.
 * Each array must therefore list its words in the order of the enumeration.
 */
#include "Core/Actions/Custom/Definitions/Types.h"

#include "Platform/Text/Text.h"

#include <span>

namespace Quillax {

namespace {

int OrdinalOf(const QString& text, std::span<const char* const> words, const QString& typeName)
{
    const auto found = std::ranges::find_if(words, [&](const char* word) { return SameText(text, word); });
    if (found == words.end())
        throw Exception("Unknown " + typeName + " : " + text);
    // In the event parameter words, for example, "InOut" matches "inout" at index 1, which is
    // ptInOut.
    return int(found - words.begin());
}

} // namespace

TJQUserActionImplType JQUserActionStringToType(const QString& text)
{
    // A second word for the value that the array calls "PowerShell", at index 3. Without this test
    // OrdinalOf would raise for it.
    if (SameText(text, u"RuntimeScript"))
        return TJQUserActionImplType::atRuntimeScript;
    return TJQUserActionImplType(OrdinalOf(text, JQUserActionTypeToString, "JQUserActionType"));
}

TJQUserActionBaseType JQUserActionStringToBaseType(const QString& text)
{
    return TJQUserActionBaseType(OrdinalOf(text, JQUserActionBaseTypeToString, "JQUserActionBaseType"));
}

TJQUserActionPropertyType JQUserPropertyStringToType(const QString& text)
{
    return TJQUserActionPropertyType(OrdinalOf(text, JQUserActionPropertyTypeToString, "JQUserActionPropertyType"));
}

TJQEventParamType JQUserEventStringToType(const QString& text)
{
    return TJQEventParamType(OrdinalOf(text, JQEventParamTypeToString, "JQEventParamType"));
}

} // namespace Quillax
