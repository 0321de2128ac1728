#include "Core/Scripting/Contexts/ActionContexts.h"

#include "Core/ActionBase/Action.h"
#include "Core/Interfaces/FileSets.h"
#include "Core/ProjectObjects/PropertySets/PropertyStore.h"
#include "Core/Stepping/ActionInfo.h"

namespace Quillax {
namespace {

using TBuilder = TClassBuilder<TCustomActionContext>;
using TContext = const TCustomActionContext&;
using TArguments = std::span<const TVariant>;

/// A method of the "Action" object, whose name there may begin with "Private".
const TMethodInfo& InfoMethod(const QString& name)
{
    const TClassInfo& info = TJQActionInfo::StaticClassInfo();
    const TMethodInfo* method = info.FindMethod(QString("Private" + name));
    method = method ? method : info.FindMethod(name);
    Assert(method != nullptr, "The Action object lacks an operation of the contexts");
    return *method;
}

/// With `lastDefault`, the last argument may be left out.
void Forward(TBuilder& type, const QString& name, const QStringList& parameters, const TVariant& lastDefault = {})
{
    const auto call = [&method = InfoMethod(name), lastDefault](TContext context, TArguments given) {
        std::vector<TVariant> arguments(given.begin(), given.end());
        if (!lastDefault.IsEmpty() && arguments.size() + 1 == method.Parameters.size())
            arguments.push_back(lastDefault);
        const TVariant result = method.Invoke(*context.GetAction(), arguments);
        return method.Result.Kind == TTypeKind::Void ? TVariant::Null() : result;
    };
    if (parameters.isEmpty())
        type.Method(name, [call](TContext context) { return call(context, {}); });
    else
        type.VariadicMethod(name, call, parameters);
}

/// JavaScript has no by-reference arguments: without the fourth, the answer is the text itself, or Null.
void ForwardExpansion(TBuilder& type, const QString& name)
{
    const auto call = [&method = InfoMethod(name)](TContext context, TArguments given) {
        if (given.size() != 3)
            return method.Invoke(*context.GetAction(), given);
        const std::array arguments{given[0], given[1], given[2], TVariant::ByRef(std::make_shared<TVariant>())};
        return method.Invoke(*context.GetAction(), arguments).ToBool() ? arguments[3].Value() : TVariant::Null();
    };
    type.VariadicMethod(name, call, {"PropertyName", "Text", "Required", "Expanded"});
}

void DescribeOperations(TBuilder& type)
{
    Forward(type, "SendLogMessage", {"Text", "StatusTag"}, int(TStatusTag::Information));
    Forward(type, "SendProgressMessage", {"Text", "Percent"});
    Forward(type, "StartMessageGroup", {"Title"});
    Forward(type, "EndMessageGroup", {});
    Forward(type, "SetLogTitle", {"Title"});
    Forward(type, "SendStringMetric", {"Category", "Name", "Value"});
    Forward(type, "SendIntegerMetric", {"Category", "Name", "Value"});
    Forward(type, "SendValidationErrorMessage", {"PropertyName", "Message"});
    Forward(type, "SendOptionsValidationError", {"Message"});
    Forward(type, "ExecuteScriptEvent", {"EventName"});
    Forward(type, "GetScriptEvents", {});
    Forward(type, "ExpandExpression", {"Text", "RaiseExceptions"}, true);
    ForwardExpansion(type, "TryExpandExpression");
    ForwardExpansion(type, "TryExpandExpressionValidate");
    Forward(type, "GetVariable", {"Name"});
    Forward(type, "SetVariable", {"Name", "Value"});
    Forward(type, "GetVariablesList", {"EditableOnly"}, false);
    Forward(type, "GetOptionsObject", {"Category", "Name"});
    Forward(type, "EncryptString", {"Text"});
    Forward(type, "DecryptString", {"Text"});
}

TRef<TJQAction> ActionOf(TContext context)
{
    return context.GetAction()->Action();
}

[[noreturn]] void RaiseDetached()
{
    throw Exception("The context is used after the call that it was made for.");
}

} // namespace

void TCustomActionContext::Describe(TClassBuilder<Self>& type)
{
    type.Property("Action", &Self::GetAction);
    type.Property("Properties", &Self::GetProperties);
    type.Property("PropertySetService", [](TContext context) { return ActionOf(context)->GetPropertySetService(); });
    type.Property("ProjectObjectService",
                  [](TContext context) { return ActionOf(context)->GetProjectObjectService(); });
    type.Property("FileSetService", [](TContext context) { return ActionOf(context)->GetFileSetService(); });
    type.Property("IsStopSignalled", [](TContext context) { return ActionOf(context)->GetStopSignalled(); });
    DescribeOperations(type);
}

void TCustomActionContext::Attach(TRef<TJQActionInfo> action, TRef<TPropertyStore> properties)
{
    const std::lock_guard lock(FMutex);
    FAction.swap(action);
    FProperties.swap(properties);
}

TRef<TJQActionInfo> TCustomActionContext::GetAction() const
{
    const std::lock_guard lock(FMutex);
    if (!FAction)
        RaiseDetached();
    return FAction;
}

TRef<TPropertyStore> TCustomActionContext::GetProperties() const
{
    const std::lock_guard lock(FMutex);
    if (!FAction && !FProperties)
        RaiseDetached();
    return FProperties;
}

} // namespace Quillax
