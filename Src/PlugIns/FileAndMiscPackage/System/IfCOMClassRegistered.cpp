/*
 * Chooses a branch by trying to create a COM object, named by programmatic identifier or by class
 * identifier. `Execute` expands the chosen text, checks the form of a class identifier and passes
 * the answer of `CanCreate` to `Decide`, unless the action is set to fail instead.
 */
#include "PlugIns/FileAndMiscPackage/System/IfCOMClassRegistered.h"

#include "Platform/Storage/ProgID.h"
#include "Platform/Text/Format.h"
#include "Platform/Text/Guid.h"

namespace Quillax {

void TJQIfCOMClassRegistered::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.com.ifregistered").ActionName("If COM Class Registered");
    type.Help(5080, "Plugins/IfCOMReg.html");
    type.Property("CLSID", &Self::CLSID);
    type.Property("ProgID", &Self::ProgID);
    type.Property("UseProgID", &Self::UseProgID);
    type.Property("Invert", &Self::Invert);
    type.Property("FailIfNotRegistered", &Self::FailIfNotRegistered);
}

QString TJQIfCOMClassRegistered::InBraces(const QString& classID)
{
    // One brace is enough to leave the text alone, so "{12" is not completed and goes on to fail
    // the GUID check.
    return classID.startsWith(u'{') || classID.endsWith(u'}') ? classID : '{' + classID + '}';
}

bool TJQIfCOMClassRegistered::Execute()
{
    const QString caption = UseProgID ? "Programmatic ID" : "Class ID (GUID)";
    QString name;
    if (!TryExpandExpression(caption, UseProgID ? ProgID : CLSID, name, true))
        return Fail(caption + " is invalid.");
    if (!UseProgID) {
        name = InBraces(name);
        if (!TryParseGuid(name))
            return Fail(Format("Class ID %s is not a valid GUID.", name));
    }

    const bool registered = CanCreate(name);
    LogInfo(Format("COM Class %s is %s.", name, registered ? "registered" : "not registered"));
    // With `Invert` on, an unregistered class gives false != true and passes.
    // `FailIfNotRegistered` acts on this outcome, not on `registered`.
    const bool passes = registered != Invert;
    return (passes || !FailIfNotRegistered) && Decide(passes);
}

bool TJQIfCOMClassRegistered::CanCreate(const QString& name) const
{
    try {
        // The object is really made, not just looked up, and an exception on the way counts as not
        // registered.
        return (UseProgID ? CreateOleObject(name) : CreateComObject(ParseGuid(name))) != nullptr;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace Quillax
