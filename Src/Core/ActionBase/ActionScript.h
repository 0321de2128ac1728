#pragma once

#include "Core/Interfaces/ActionTypes.h"
#include "Core/Object/Serializable.h"
#include "Platform/Values/Variant.h"

#include <deque>

namespace Quillax {

/// The names of the script events that every action has.
namespace ScriptEvents {
inline const QString Condition = u"Condition"_s;
inline const QString BeforeAction = u"BeforeAction"_s;
inline const QString AfterAction = u"AfterAction"_s;
inline const QString OnStatusMessage = u"OnStatusMessage"_s;
inline const QString OnRetry = u"OnRetry"_s;
} // namespace ScriptEvents

/// A parameter of a script event. The script's value of a `ptVar` one is written back after it has run.
struct TScriptParam {
    QString Name;
    TScriptParamType ParamType = TScriptParamType::ptConst;
    QString ParamTypeName; ///< For editors; empty when no type is declared.
    TVariant Value;
};

/// The parameters of a script event, in the order of their declaration. Adding one leaves references to others good.
class TScriptParams {
public:
    TScriptType ScriptType = TScriptType::stProcedure;

    int GetCount() const { return int(FParams.size()); }
    /// Both give null when there is none. Names ignore case.
    TScriptParam* GetParam(int index);
    TScriptParam* GetParamByName(const TTextArg& name);
    auto begin() { return FParams.begin(); }
    auto end() { return FParams.end(); }
    auto begin() const { return FParams.begin(); }
    auto end() const { return FParams.end(); }

    TScriptParam& NewParam() { return FParams.emplace_back(); }
    TScriptParam& AddParam(const QString& name, TScriptParamType type = TScriptParamType::ptConst);
    /// Adds the parameters of a signature such as "Action, Seconds, var Fail: Boolean".
    void Declare(const QString& signature);
    void DeleteParam(int index);
    void Clear() { FParams.clear(); }

private:
    std::deque<TScriptParam> FParams;
};

/// One script event of an action, stored with it.
class TBuildScript : public TSerializableObject {
    QUILLAX_CLASS(TBuildScript, TSerializableObject);

public:
    QString Name;
    QString ScriptLanguage = u"JavaScript"_s;

    const QString& GetScript() const { return FScript; }
    /// Drops one final CR LF.
    void SetScript(const QString& text);
    bool IsBlank() const { return Quillax::IsBlank(FScript); }

    /// The list is built from the signature when it is first asked for, which for a blank event is never.
    TScriptParams& GetParams();
    /// A literal in the form of `TScriptParams::Declare`. It replaces the parameters.
    void SetSignature(const char* signature);
    const char* GetSignature() const { return FSignature; }

    /// The lines on which the script debugger stops.
    const std::vector<int>& BreakPoints() const { return FBreakPoints; }
    int GetBreakPointCount() const { return int(FBreakPoints.size()); }
    int GetBreakPoint(int index) const;
    void AddBreakPoint(int line);
    void RemoveBreakPoint(int line);
    void ClearBreakPoints() { FBreakPoints.clear(); }
    /// The lines as "3,7". What is no number is passed over.
    QString GetBreakPointsStore() const;
    void SetBreakPointsStore(const QString& text);

private:
    QString FScript;
    const char* FSignature = "";
    std::unique_ptr<TScriptParams> FParams;
    std::vector<int> FBreakPoints;
};

using IJQActionScriptParams = TScriptParams;
using IJQActionScriptParameter = TScriptParam;

TRef<TBuildScript> CreateScriptObject();

/// The value of one parameter for one run of a script event. An object is wrapped only when the script does run.
struct TScriptArgument {
    TScriptArgument(const char* name, TVariant value) : Name(name), Value(std::move(value)) {}
    TScriptArgument(const char* name, TObject& object) : Name(name), Object(&object) {}

    const char* Name;
    TVariant Value;
    TObject* Object = nullptr;
};

/// How a script event went. It is neither succeeded nor failed when it was blank.
class TScriptRun {
public:
    TScriptRun() = default;
    /// Sets the arguments, and `action` as "Action", then calls `execute`, which says whether the script succeeded.
    /// Afterwards the parameters let go of the objects.
    TScriptRun(const TRef<TBuildScript>& script, TObject& action, std::initializer_list<TScriptArgument> arguments,
               const std::function<bool(TVariant& result)>& execute);

    bool Succeeded() const { return FScript && FSucceeded; }
    bool Failed() const { return FScript && !FSucceeded; }
    QString Language() const { return FScript ? FScript->ScriptLanguage : QString(); }
    const TVariant& Result() const { return FResult; }
    QString ErrorText() const { return Failed() ? FResult.ToStringDef() : QString(); }
    /// What the script left in a parameter.
    TVariant operator[](const char* name) const;

private:
    TRef<TBuildScript> FScript;
    bool FSucceeded = false;
    TVariant FResult;
};

/// The line that sets the report of a failed script apart in the log.
inline const QString ScriptErrorRule = QString(54, u'-');

} // namespace Quillax
