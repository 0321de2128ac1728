#include "Core/Scripting/Managed/ScriptHost.h"

#include "Core/ActionBase/Action.h"
#include "Core/Variables/VariableNamespace.h"

#include <cmath>

namespace Quillax {

using TText = const QString&;

void TScriptParamCollection::Describe(TClassBuilder<Self>& type)
{
    type.Property("Count", [](Self& self) { return int(self.Entries().size()); });
    type.Method("GetName", [](Self& self, int index) { return self.Entries().at(index).first; }, {"Index"});
    type.Method("GetValue", &Self::GetValue, {"Name"});
    type.Method("Add", &Self::Add, {"Name", "Value"});
}

TVariant TScriptParamCollection::GetValue(const QString& name) const
{
    const int index = FValues.IndexOf(name);
    return index < 0 ? TVariant() : Entries()[index].second;
}

void TScriptCallBackWrapper::Describe(TClassBuilder<Self>& type)
{
    const auto logs = [&](const char* name, TStatusTag tag) {
        const auto write = [tag](Self& self, TText text) {
            if (const auto action = self.FAction.lock())
                action->SendMessage(text, tag);
        };
        type.Method(name, write, {"Text"});
    };
    logs("WriteLine", TStatusTag::Information);
    logs("WriteVerboseLine", TStatusTag::Information);
    logs("WriteDebugLine", TStatusTag::Debug);
    logs("WriteWarningLine", TStatusTag::Warning);
    type.Method("WriteErrorLine", &Self::WriteErrorLine, {"Text"});

    const auto progress = [](Self& self, TText text, int percent) {
        if (const auto action = self.FAction.lock())
            action->SendProgress(text, percent);
    };
    type.Method("WriteProgress", progress, {"Text", "Percent"});
    const auto wait = [](Self& self, double milliseconds) {
        constexpr double Century = 3e12;
        return self.FTerminate->WaitFor(TMilliseconds(std::int64_t(std::ceil(std::clamp(milliseconds, 0.0, Century)))));
    };
    type.Method("WaitForTerminate", wait, {"Milliseconds"});
}

void TScriptCallBackWrapper::WriteErrorLine(const QString& text)
{
    FErrorOccured = true;
    if (const auto action = FAction.lock())
        action->LogError(text);
}

void TJQVariablesPSDispatch::Describe(TClassBuilder<Self>& type)
{
    type.Method("GetVariable", [](Self& self, TText name) { return self.Variables().GetVariableValue(name); },
                {"Name"});
    type.Method("SetVariable",
                [](Self& self, TText name, const TVariant& value) { self.Variables().SetVariableValue(name, value); },
                {"Name", "Value"});
    type.Method("GetVariableList", &Self::GetVariableList);
}

IVariableNameSpace& TJQVariablesPSDispatch::Variables() const
{
    if (!FVariableNameSpace)
        throw Exception("The script has no variables.");
    return *FVariableNameSpace;
}

QString TJQVariablesPSDispatch::GetVariableList() const
{
    QString names;
    if (FVariableNameSpace)
        for (const auto& variable : FVariableNameSpace->AllVariables())
            names += variable->GetName() + CRLF;
    return names;
}

} // namespace Quillax
