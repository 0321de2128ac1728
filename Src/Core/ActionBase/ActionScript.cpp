#include "Core/ActionBase/ActionScript.h"

#include "Core/Interfaces/Scripting.h"
#include "Platform/Base/Finally.h"
#include "Platform/Text/Numbers.h"

namespace Quillax {

TScriptParam* TScriptParams::GetParam(int index)
{
    return index >= 0 && index < GetCount() ? &FParams[index] : nullptr;
}

TScriptParam* TScriptParams::GetParamByName(const TTextArg& name)
{
    const auto found = std::ranges::find_if(FParams, [&](const auto& param) { return SameText(param.Name, name); });
    return found == FParams.end() ? nullptr : &*found;
}

TScriptParam& TScriptParams::AddParam(const QString& name, TScriptParamType type)
{
    return FParams.emplace_back(TScriptParam{name, type, {}, {}});
}

void TScriptParams::Declare(const QString& signature)
{
    const QString byReference = u"var "_s;
    for (const QString& declaration : signature.split(u',', Qt::SkipEmptyParts)) {
        const QString name = Trim(declaration.section(u':', 0, 0));
        TScriptParam& param = name.startsWith(byReference)
                                  ? AddParam(name.mid(byReference.size()), TScriptParamType::ptVar)
                                  : AddParam(name);
        param.ParamTypeName = Trim(declaration.section(u':', 1));
    }
}

void TScriptParams::DeleteParam(int index)
{
    CheckListIndex(index, GetCount());
    FParams.erase(FParams.begin() + index);
}

void TBuildScript::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.script");
    type.Property("Name", &Self::Name);
    type.Property("Script", &Self::GetScript, &Self::SetScript).TypeName(TScriptProperty::DeclaredName);
    type.Property("ScriptLanguage", &Self::ScriptLanguage);
    type.Property("BreakPointsStore", &Self::GetBreakPointsStore, &Self::SetBreakPointsStore);
}

void TBuildScript::SetScript(const QString& text)
{
    FScript = text.endsWith(CRLF) ? text.chopped(CRLF.size()) : text;
}

TScriptParams& TBuildScript::GetParams()
{
    if (!FParams) {
        FParams = std::make_unique<TScriptParams>();
        FParams->Declare(FSignature);
    }
    return *FParams;
}

void TBuildScript::SetSignature(const char* signature)
{
    FSignature = signature;
    if (FParams) {
        FParams->Clear();
        FParams->Declare(signature);
    }
}

int TBuildScript::GetBreakPoint(int index) const
{
    CheckListIndex(index, GetBreakPointCount());
    return FBreakPoints[index];
}

void TBuildScript::AddBreakPoint(int line)
{
    if (std::ranges::find(FBreakPoints, line) == FBreakPoints.end())
        FBreakPoints.push_back(line);
}

void TBuildScript::RemoveBreakPoint(int line)
{
    std::erase(FBreakPoints, line);
}

QString TBuildScript::GetBreakPointsStore() const
{
    QStringList lines;
    for (const int line : FBreakPoints)
        lines.append(IntToStr(line));
    return lines.join(u',');
}

void TBuildScript::SetBreakPointsStore(const QString& text)
{
    FBreakPoints.clear();
    for (const QString& piece : text.split(u','))
        if (const auto line = TryStrToInt(piece))
            FBreakPoints.push_back(*line);
}

TRef<TBuildScript> CreateScriptObject()
{
    return Create<TBuildScript>();
}

TScriptRun::TScriptRun(const TRef<TBuildScript>& script, TObject& action,
                       std::initializer_list<TScriptArgument> arguments,
                       const std::function<bool(TVariant& result)>& execute)
{
    if (!script || script->IsBlank())
        return;
    FScript = script;

    // A parameter that went on holding the action would keep it alive for ever.
    std::vector<TScriptParam*> holders;
    const TFinally letGo([&] {
        for (TScriptParam* param : holders)
            param->Value = {};
    });
    const auto pass = [&](const TScriptArgument& argument) {
        TScriptParam* param = script->GetParams().GetParamByName(argument.Name);
        if (!param)
            return;
        param->Value =
            argument.Object ? CoreScriptingService()->GetDispatchWrapper(RefTo(argument.Object)) : argument.Value;
        if (argument.Object)
            holders.push_back(param);
    };
    pass({"Action", action});
    std::ranges::for_each(arguments, pass);
    FSucceeded = execute(FResult);
}

TVariant TScriptRun::operator[](const char* name) const
{
    const TScriptParam* param = FScript ? FScript->GetParams().GetParamByName(name) : nullptr;
    return param ? param->Value.Value() : TVariant();
}

} // namespace Quillax
