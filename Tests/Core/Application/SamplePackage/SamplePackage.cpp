// An action package that is compiled apart from the core, as a third party's would be.

#include "Core/ActionBase/Action.h"
#include "Core/ActionBase/ActionService.h"
#include "Core/Application/PackageEntry.h"

namespace Quillax {

/// Logs a text. `Stubborn` then waits for a terminate, which a stop is not, and `Deaf` for nothing at all.
class TSayAction : public TJQAction {
    QUILLAX_CLASS(TSayAction, TJQAction);

public:
    QString Text;
    bool Stubborn = false;
    bool Deaf = false;

protected:
    bool Execute() override
    {
        SetCanTerminate(true);
        LogInfo(Expand("Text", Text).Masked);
        if (Deaf)
            TEvent().WaitFor();
        if (Stubborn)
            TerminateEvent().WaitFor();
        return !IsTerminated();
    }
};

void TSayAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("sample.say").ActionName("Say");
    type.Property("Text", &Self::Text).Required("Text", "There is nothing to say");
    type.Property("Stubborn", &Self::Stubborn).Default(false);
    type.Property("Deaf", &Self::Deaf).Default(false);
}

QUILLAX_PACKAGE(context)
{
    ActionService()->RegisterAction<TSayAction>("Samples", "SAY");
    if (!context.IsSystemVariableDefined("SAMPLEDIR"))
        context.AddSystemVariable("SAMPLEDIR", "/samples", "Where the samples are");
    RegisterDesign(context, "SamplePackage");
}

} // namespace Quillax
