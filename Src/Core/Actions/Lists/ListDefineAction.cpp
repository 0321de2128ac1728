#include "Core/Actions/Lists/ListDefineAction.h"

#include "Platform/Text/Format.h"

namespace Quillax {

void TJQListDefineAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.stack-queue.define").ActionName("Stack/Queue define");
    type.Help(7000, "Plugins\\StackAndQueues.html");
    type.Property("ListName", &Self::GetObjectName, &Self::SetObjectName);
    type.Property("ListObject", &Self::GetListObject, &Self::SetListObject).NotStored();
    type.Property("IsStack", &Self::GetIsStack, &Self::SetIsStack).NotStored();
    type.Property("IsQueue", &Self::GetIsQueue, &Self::SetIsQueue).NotStored();
}

bool TJQListDefineAction::Execute()
{
    CheckDefinition("List", "List");
    const auto list = GetListObject();
    list->ClearList();
    LogInfo(Format("%s [%s] defined", list->GetTypeText(), list->GetName()));
    return true;
}

void TJQListDefineAction::SetIsStack(bool isStack)
{
    if (const auto list = GetListObject())
        list->SetListType(isStack ? TJQListType::ltStack : TJQListType::ltQueue);
}

QString TJQListDefineAction::GetFormattedDescription() const
{
    const auto list = GetListObject();
    return list ? Format("Define %s [%s]", LowerCase(list->GetTypeText()), GetObjectName())
                : Inherited::GetFormattedDescription();
}

} // namespace Quillax
