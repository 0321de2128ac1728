#include "Core/Scripting/VBScript/ErrObject.h"

#include "Core/Scripting/VBScript/Conversions.h"

namespace Quillax::VBScript {

void TErrObject::Describe(TClassBuilder<Self>& type)
{
    type.DefaultProperty("Number");
    type.Property("Number", &Self::FNumber);
    type.Property("Source", &Self::FSource);
    type.Property("Description", &Self::FDescription);
    type.Property("HelpFile", &Self::FHelpFile);
    type.Property("HelpContext", &Self::FHelpContext);
    type.Method("Clear", &Self::Clear);
    type.VariadicMethod("Raise", &Self::RaiseError, {"Number", "Source", "Description", "HelpFile", "HelpContext"});
}

void TErrObject::Record(const EScriptError& error)
{
    FNumber = error.Number;
    FSource = SourceSeenByScripts(error.Source);
    FDescription = error.Message();
    FHelpFile = error.HelpFile;
    FHelpContext = error.HelpContext;
}

/// What is left out comes from the object's properties, else from the number.
void TErrObject::RaiseError(std::span<const TVariant> arguments)
{
    if (arguments.empty() || arguments.size() > 5)
        Raise(TError::WrongArgumentCount, "Raise");
    const int number = ToLong(arguments[0]);
    if (number == 0 || number > 0xFFFF)
        Raise(TError::InvalidCall, "Raise");
    const auto argument = [&](std::size_t index, const TVariant& otherwise) {
        return index < arguments.size() && !arguments[index].IsMissing() ? arguments[index] : otherwise;
    };
    EScriptError error(number, ToText(argument(1, FSource.isEmpty() ? RuntimeErrorSource : FSource)),
                       ToText(argument(2, FDescription.isEmpty() ? ErrorText(number) : FDescription)));
    error.HelpFile = ToText(argument(3, FHelpFile));
    error.HelpContext = ToLong(argument(4, FHelpContext));
    throw error;
}

} // namespace Quillax::VBScript
