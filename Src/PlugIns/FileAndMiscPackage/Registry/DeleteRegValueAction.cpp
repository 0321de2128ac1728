#include "PlugIns/FileAndMiscPackage/Registry/DeleteRegValueAction.h"

#include "Platform/Files/OSError.h"
#include "Platform/Text/Format.h"

namespace Quillax {

void TDeleteRegValueAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.registry.delete").ActionName("Delete Registry Key/Value");
    type.Help(1260, "Plugins/DeleteRegValue.html");
    type.Property("RegValueName")
        .RequiredWhen([](Self& action) { return !action.DeleteKey; }, "Registry Value",
                      "Registry Value name has not been set");
    type.Property("DeleteKey", &Self::DeleteKey);
    type.Property("Recursive", &Self::Recursive);
}

bool TDeleteRegValueAction::InternalDoRegAction(const TRegistryKey& key, const QString& valueName)
{
    return DeleteKey ? DeleteWholeKey(key) : DeleteValue(key, valueName);
}

bool TDeleteRegValueAction::DeleteWholeKey(const TRegistryKey& key)
{
    // A name that expands to nothing opens the root.
    if (key.Path().isEmpty())
        return FailForMissingKey();
    LogInfo("Deleting key " + key.Path() + "...");
    if (!Recursive && !key.KeyNames().isEmpty())
        return Fail("The key cannot be deleted as it contains subkeys. Enable recursion to delete all child keys and "
                    "values.");
    try {
        return key.Delete() ? Succeed("Key deleted") : Fail("Failed to delete key. An unknown error occurred.");
    } catch (const EOSError& error) {
        return Fail("Failed to delete key. " + error.Reason());
    }
}

bool TDeleteRegValueAction::DeleteValue(const TRegistryKey& key, const QString& name)
{
    try {
        return key.DeleteValue(name) ? Succeed("Deleted Value " + name)
                                     : Fail(Format("Error Deleting Value %s - Value does not exist", name));
    } catch (const EOSError& error) {
        return Fail(Format("Error Deleting Value %s : %s", name, error.Reason()));
    }
}

} // namespace Quillax
