#include "Core/Actions/Lists/ListBaseAction.h"

#include "Core/ActionBase/Failure.h"
#include "Platform/Text/Format.h"

namespace Quillax {

void TListBaseAction::Describe(TClassBuilder<Self>& type)
{
    type.Help(-1, "Plugins\\StackAndQueues.html");
    type.Property("ListName", &Self::ListName);
}

bool TListBaseAction::Execute()
{
    const auto list = AquireList();
    try {
        return list && DoListOperation(**list);
    } catch (const EFailAction&) {
        throw;
    } catch (const std::exception& error) {
        return FailWith(*this, GetFailureHeading(), error);
    }
}

std::unique_ptr<TAcquiredObject<IJQList>> TListBaseAction::AquireList()
{
    auto list = std::make_unique<TAcquiredObject<IJQList>>(GetProjectObjectService(), ListName, ListCategory);
    if (*list && !ListName.isEmpty())
        return list;
    LogError(ListName.isEmpty() ? u"List name is not set"_s : "List object not found: " + ListName);
    return nullptr;
}

QString TListBaseAction::GetListTypeText() const
{
    const auto list = GetList();
    return list ? list->GetTypeText() : u"List"_s;
}

QString TListBaseAction::GetFormattedDescription() const
{
    const auto list = GetList();
    return list ? Format("%s %s [%s]", GetActionVerb(), list->GetTypeText(), list->GetName()) : GetActionName();
}

void TListQueryAction::Describe(TClassBuilder<Self>& type)
{
    type.Property("SaveToVariable", &Self::SaveToVariable);
}

void TListQueryAction::SaveAnswer(const TVariant& answer)
{
    if (!SaveToVariable.isEmpty())
        SetVariable(SaveToVariable, answer);
}

} // namespace Quillax
