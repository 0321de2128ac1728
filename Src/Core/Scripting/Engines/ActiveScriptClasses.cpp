/*
 * Describes VBScript and JavaScript to the rest of the scripting code through one class, whose
 * behaviour is set by a table of texts. Headers are made by filling that language's format with a
 * prefix, a name and the joined parameters, and the footers are fixed texts. The two class objects
 * are made on first use.
 */
#include "Core/Scripting/Engines/ActiveScriptClasses.h"

#include "Core/ActionBase/ActionScript.h"
#include "Core/Scripting/Engines/ActiveScriptEngine.h"
#include "Core/Scripting/Host/UseUnitParser.h"
#include "Platform/Text/Format.h"

namespace Quillax {
namespace {

/// The two languages differ only in these.
struct TLanguageTexts {
    QString Language;
    QString ProcedureHeader; ///< A format that takes the prefix, the name and the parameters.
    QString FunctionHeader;
    QString ProcedureFooter;
    QString FunctionFooter;
    // Whether by-reference parameters may be renamed in a script header; the request of the caller
    // alone is not enough.
    bool CanDisguise = false;
};

class TActiveScriptEngineClass : public TScriptEngineClass {
public:
    explicit TActiveScriptEngineClass(TLanguageTexts texts) : FTexts(std::move(texts)) {}

    TRef<TJQScriptEngine> CreateEngine() const override { return Create<TJQActiveScriptEngine>(*this); }
    QString EngineLanguage() const override { return FTexts.Language; }
    bool CanBeCached() const override { return true; }
    QString GetCommentToken() const override { return TUseUnitParser::GetComment(FTexts.Language); }
    // Closes what GetScriptHeader opens, which is a procedure; a function header needs the other
    // footer.
    QString GetScriptFooter() const override { return FTexts.ProcedureFooter; }
    QString GetScriptFunctionFooter() const override { return FTexts.FunctionFooter; }

    QString GetScriptHeader(const QString& procName, const TScriptParams& params, bool disguiseVarParams) const override
    {
        return GetActionDefScriptProcHeader(procName, {},
                                            ParameterNames(params, disguiseVarParams && FTexts.CanDisguise));
    }
    QString GetActionDefScriptProcHeader(const QString& procName, const QString& methodPrefix,
                                         const QStringList& params) const override
    {
        // For VBScript the prefix "P_", the name "Main" and the parameters a and b give "Sub
        // P_Main(a, b)".
        return Format(FTexts.ProcedureHeader, methodPrefix, procName, GenerateParameterString(params, u", "_s));
    }
    QString GetActionDefScriptFunctionHeader(const QString& procName, const QString& methodPrefix,
                                             const QStringList& params) const override
    {
        return Format(FTexts.FunctionHeader, methodPrefix, procName, GenerateParameterString(params, u", "_s));
    }

private:
    const TLanguageTexts FTexts;
};

} // namespace

// Neither is ever destroyed: a pooled engine may outlive the statics.
const TScriptEngineClass& VBScriptEngineClass()
{
    // The texts go by position, in the order of the struct's fields. CanDisguise is left out and
    // stays false.
    static const auto* engineClass = new TActiveScriptEngineClass(
        {VBScriptLanguage, "Sub %s%s(%s)", "Function %s%s(%s)", "End Sub", "End Function"});
    return *engineClass;
}

const TScriptEngineClass& JavaScriptEngineClass()
{
    // Procedures and functions share one header here and differ in the footer.
    static const auto* engineClass = new TActiveScriptEngineClass(
        {JavaScriptLanguage, "function %s%s(%s) {", "function %s%s(%s) {", "};", "}", true});
    return *engineClass;
}

QStringList ParameterNames(const TScriptParams& params, bool disguiseVarParams)
{
    QStringList names;
    // With disguise on, a ptVar parameter "x" becomes "x_", while others keep their names. Order
    // and count stay those of the input.
    for (const TScriptParam& param : params)
        names.append(disguiseVarParams && param.ParamType == TScriptParamType::ptVar ? param.Name + u'_' : param.Name);
    return names;
}

} // namespace Quillax
