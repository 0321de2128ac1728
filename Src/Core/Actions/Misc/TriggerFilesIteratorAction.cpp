/*
 * Steps through the trigger files and copies the details of the current one into variables. The
 * count is taken once before the first iteration, while GetCurrentValue looks the list up again
 * each time it is called.
 */
#include "Core/Actions/Misc/TriggerFilesIteratorAction.h"

#include "Core/Interfaces/TriggerFiles.h"
#include "Core/Object/IoC.h"
#include "Platform/Text/Format.h"

namespace Quillax {

void TTrigerFilesIteratorAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.jqserver.triggerfiles.iterate").ActionName("Trigger Files Iterator").Help(0);
    // The inherited variable is offered as FileNameVariable instead, so its own name is neither
    // stored nor shown.
    type.Property("JQVariable").NotStored().Hidden();
    type.Property("FileNameVariable", &Self::GetJQVariable, &Self::SetJQVariable);
    type.Property("VersionVariable", &Self::VersionVariable);
    type.Property("UserNameVariable", &Self::UserNameVariable);
    type.Property("CommentVariable", &Self::CommentVariable);
    type.Property("ActionVariable", &Self::ActionVariable);
}

bool TTrigerFilesIteratorAction::BeforeFirstIteration()
try {
    SetIterationCount(TCoreIoC::Resolve<IJQTriggerFiles>()->GetCount());
    LogInfo(Format("%d items in Trigger Files", GetIterationCount()));
    return true;
} catch (const std::exception& error) {
    return Fail("Error initialising: " + MessageOf(error));
}

TVariant TTrigerFilesIteratorAction::GetCurrentValue()
try {
    // Iterations count from 1 and the list from 0, so iteration 1 reads item 0.
    const auto file = TCoreIoC::Resolve<IJQTriggerFiles>()->GetItem(GetCurrentIteration() - 1);
    Assert(file != nullptr, "The list of trigger files has changed");
    SetVariable(GetJQVariable(), file->GetFileName());
    SetVariable(VersionVariable, file->GetVersion());
    SetVariable(UserNameVariable, file->GetUserName());
    SetVariable(CommentVariable, file->GetComment());
    SetVariable(ActionVariable, file->GetAction());
    return file->GetFileName();
} catch (const std::exception& error) {
    // The return value is the file name and cannot signal a failure, so an exception does.
    throw EIteratorException("Error Setting Variable: " + MessageOf(error));
}

} // namespace Quillax
