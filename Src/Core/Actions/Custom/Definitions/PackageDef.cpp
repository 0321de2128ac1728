// A package's content and its validation. PackageFile.cpp reads and writes it.

#include "Core/Actions/Custom/Definitions/PackageDef.h"

namespace Quillax {

// Sets nothing but the name. FileName stays empty, so GetIsEncrypted answers true until a save or
// a load supplies a name.
TRef<IJQUserActionPackageDef> TCustomActionPackageDef::NewActionPackageDef(const QString& name)
{
    const auto package = Create<TJQUserActionPackageDef>();
    package->Name = name;
    return package;
}

TRef<IJQUserActionDef> TJQUserActionPackageDef::AddAction(const QString& name)
{
    const auto action = Actions.Add(Create<TJQUserActionDef>(FileName), name);
    action->NewActionID();
    action->Author = Author;
    action->Copyright = Copyright;
    return action;
}

// The set keeps the package's FileName of this moment in a const field, so a later save under
// another name does not reach it. Its constructor has already made an ID, so none is requested
// here.
TRef<TJQUserPropertySetDef> TJQUserActionPackageDef::AddPropertySet(const QString& typeName)
{
    return PropertySets.Add(Create<TJQUserPropertySetDef>(FileName), typeName);
}

TRef<IJQUserPropPageWithScriptDef> TJQUserActionPackageDef::AddSharedPage(const QString& name)
{
    return SharedPages.Add(Create<TJQUserActionPropertyPageWithScriptDef>(), name);
}

void TJQUserActionPackageDef::DeleteAction(int index)
{
    // RemoveAction passes on the result of IndexOf, so an action that is not in the list is
    // stopped here too, before the list is touched.
    CheckListIndex(index, Actions.Count());
    Actions.Delete(index);
}

void TJQUserActionPackageDef::DeletePropertySet(int index)
{
    CheckListIndex(index, PropertySets.Count());
    PropertySets.Delete(index);
}

void TJQUserActionPackageDef::RemoveSharedPage(const TRef<IJQUserPropPageWithScriptDef>& page)
{
    if (!SharedPages.Remove(page))
        throw Exception("Unable to delete shared property page");
}

TRef<IJQUserActionDef> TJQUserActionPackageDef::FindActionByID(const QString& id) const
{
    return Actions.FindIf([&](const IJQUserActionDef& action) { return SameText(action.ActionID, id); });
}

TRef<TJQUserPropertySetDef> TJQUserActionPackageDef::FindPropertySetByID(const QString& id) const
{
    return PropertySets.FindIf([&](const TJQUserPropertySetDef& set) { return SameText(set.ID, id); });
}

// A language without a script gives an empty text. That is unambiguous because SetCommonScript
// never stores an empty one.
QString TJQUserActionPackageDef::GetCommonScript(const QString& language) const
{
    const auto found = FCommonScripts.find(LowerCase(language));
    return found == FCommonScripts.end() ? QString() : found->second;
}

// Keys are lowered here and in the getter, so "JavaScript" and "javascript" share one entry.
// Erasing on empty text keeps GetCommonScriptCount to languages that really have a script.
void TJQUserActionPackageDef::SetCommonScript(const QString& language, const QString& text)
{
    if (text.isEmpty())
        FCommonScripts.erase(LowerCase(language));
    else
        FCommonScripts[LowerCase(language)] = text;
}

void TJQUserActionPackageDef::Validate(QStringList& messages)
{
    if (Name.isEmpty())
        messages.append("Package name is blank");
    Options->Validate(messages);
    SharedPages.ValidateEach(messages, "shared property page", [&](auto& page) { page.Validate(messages); });

    // The first action with a given name claims it, and only later ones are reported: of two
    // actions that serialize as "Copy", the second gets the message.
    TNameSet serializeNames;
    for (const auto& action : Actions) {
        // Collected apart from the other messages so that each line can be prefixed with the name
        // of its action.
        QStringList problems;
        if (action->SerializeAs.isEmpty())
            problems.append("Serialize A cannot be empty");
        else if (!serializeNames.insert(action->SerializeAs).second)
            problems.append("Serialize as is not unique : " + action->SerializeAs);
        action->Validate(problems);
        for (const QString& problem : problems)
            messages.append(action->ActionName + ": " + problem);
    }
}

// Runs the whole validation, script compilation included, and throws the messages away; call
// Validate directly when they are needed as well.
bool TJQUserActionPackageDef::IsValid()
{
    QStringList messages;
    Validate(messages);
    return messages.isEmpty();
}

} // namespace Quillax
