#include "Core/Actions/FlowControl/Registration.h"

#include "Core/ActionBase/ActionService.h"
#include "Core/ActionBase/DesignSupport/PropertyEditor.h"
#include "Core/Actions/FlowControl/AsyncGroupAction.h"
#include "Core/Actions/FlowControl/CaseAction.h"
#include "Core/Actions/FlowControl/DelayAction.h"
#include "Core/Actions/FlowControl/ElseAction.h"
#include "Core/Actions/FlowControl/ExitActions.h"
#include "Core/Actions/FlowControl/ForLoopAction.h"
#include "Core/Actions/FlowControl/IfPrevFailedAction.h"
#include "Core/Actions/FlowControl/IfThenAction.h"
#include "Core/Actions/FlowControl/IncludeProjectAction.h"
#include "Core/Actions/FlowControl/RunActionListAction.h"
#include "Core/Actions/FlowControl/SwitchAction.h"
#include "Core/Actions/FlowControl/TryActions.h"
#include "Core/Actions/FlowControl/WhileAction.h"
#include "Core/Object/SerializationRegistry.h"

namespace Quillax {

namespace {

/// A target ID would tell the user nothing, so the inspector only offers the action's page.
class TActionListPropertyEditor : public TShowActionPropertiesEditor {
public:
    QString GetValue() const override { return {}; }
};

class TJQFileNameEdit : public TFileNameEdit {
protected:
    QString GetDefaultExtension() const override { return ".ovp5"; }
    QString GetTitle() const override { return "Select Project File"; }
    QString GetFilter() const override
    {
        return "Orvanta Projects (*.ovp5, *.ovx5, *.ovz5)|*.ovp5;*.ovx5;*.ovz5|"
               "Uncompressed DSL Orvanta Projects (*.ovp5)|*.ovp5|Uncompressed XML Orvanta Projects (*.ovx5)|*.ovx5|"
               "Compressed Orvanta Projects (*.ovz5)|*.ovz5";
    }
};

template <class TAction>
void Register(const QString& iconName)
{
    ActionService()->RegisterAction<TAction>("Flow Control", iconName);
}

} // namespace

void RegisterGroupAndWhileActions()
{
    Register<TGroupAction>("HACTION_GROUP");
    Register<TJQParallelGroupAction>("PARALLELACTIONGROUP");
    Register<TWhileAction>("HWHILE");
    Register<TExitLoopAction>("HEXITLOOP");
}

void RegisterIncludeProjectAction()
{
    TSerializationRegistry::RegisterClasses<TProjectParameter, TProjectParameterCollection>();
    Register<TIncludeProjectAction>("INCLUDEPROJECT");
    ActionService()->RegisterPropertyEditor<TIncludeProjectAction, TJQFileNameEdit>("ProjectFile");
}

void RegisterActionListActions()
{
    Register<TRunActionListAction>("RUNACTIONLIST");
    ActionService()->RegisterPropertyEditor<TRunActionListAction, TActionListPropertyEditor>("ActionListID");
    Register<TJQExitActionListAction>("EXITACTIONLIST");
    Register<TJQStopBuildAction>("STOPBUILDACTION");
}

void RegisterTryActions()
{
    Register<TJQTryAction>("TRYACTION");
    Register<TJQExceptAction>("CATCHACTION");
    Register<TJQFinallyAction>("FINALLYACTION");
    Register<TJQEndBlockAction>("ENDACTION");
    Register<TJQRaiseExceptionAction>("STOPBUILDACTION");
}

void RegisterDecisionAndDelayActions()
{
    Register<TJQIfThenAction>("IFTHENACTION");
    Register<TJQElseAction>("ELSEACTION");
    Register<TJQIfPrevFailedAction>("PREVFAILEDACTION");
    Register<TJQSwitchAction>("SWITCHACTION");
    Register<TJQCaseAction>("CASEACTION");
    Register<TJQDelayAction>("DELAYACTION");
}

void RegisterForLoopAction()
{
    Register<TJQForLoop>("FORLOOPACTION");
}

} // namespace Quillax
