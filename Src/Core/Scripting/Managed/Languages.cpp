/*
 * Describes the Python and PowerShell engines: the header of a script, how it assigns its result,
 * and how to create a host that runs it. Python's host comes from a backend library. PowerShell's
 * comes from an assembly, whose object is wrapped so that calls reach it by interface and method
 * name. When a host cannot be had, the cause follows a sentence meant for the user.
 */
#include "Core/Scripting/Managed/Languages.h"

#include "Core/Options/GeneralOptions.h"
#include "Core/Scripting/DotNet/AssemblyCache.h"
#include "Core/Scripting/Engines/ActiveScriptClasses.h"
#include "Core/Scripting/Python/Python.h"
#include "Platform/System/Backend.h"
#include "Platform/Text/Format.h"

namespace Quillax {
namespace {

class TPythonEngineClass : public TManagedEngineClass {
public:
    QString EngineLanguage() const override { return u"Python"_s; }
    QString ResultAssignment() const override { return u"Result = "_s; }

    // The note begins with "#" and follows the colon on the same line, so Python takes it as a
    // comment.
    QString GetScriptHeader(const QString& procName, const TScriptParams& params, bool /*disguise*/) const override
    {
        return GetActionDefScriptProcHeader(procName, {}, ParameterNames(params, false)) +
               " #NOTE : Iron Python causes memory leaks, we recommend not using Python until further notice";
    }
    QString GetActionDefScriptProcHeader(const QString& procName, const QString& methodPrefix,
                                         const QStringList& params) const override
    {
        // The prefix joins the name directly: "On" and "Run" give `def OnRun(`.
        return Format("def %s%s(%s):", methodPrefix, procName, GenerateParameterString(params, u", "_s));
    }

    TRef<IZQScriptEngine> CreateScriptEngine() const override
    {
        // Declared outside the block, so that only an unavailable backend gets the message below;
        // an error from SetLibraryPath passes as it is.
        TRef<IZQScriptEngine> host;
        try {
            host = LoadBackend<IPythonBackend>("Python").CreateHost();
        } catch (const EBackendUnavailable& error) {
            throw Exception("Dynamic Language Runtime is not installed or is not accessible." + CRLF + error.Message());
        }
        // Without options the host keeps the library path it starts with.
        if (const auto options = ScriptOptions())
            host->SetLibraryPath(options->PythonLibraryDir);
        return host;
    }
};

/// A host that an assembly brings.
class TAssemblyScriptHost : public TObject, public IZQScriptEngine {
public:
    static inline const QString Interface = u"IZQScriptEngine"_s;

    explicit TAssemblyScriptHost(TRef<TManagedObject> host) : FHost(std::move(host)) {}

    bool Execute(const QString& script, const TNamedValues& constants, TScriptParamCollection& params,
                 TScriptCallBackWrapper& callback) override
    {
        // The constants are copied into a list made for this call. Parameters and callback are
        // passed by reference, so the host works on the caller's own objects.
        const auto constantList = Create<TScriptParamCollection>();
        for (const auto& [name, value] : constants.Entries())
            constantList->Add(name, value);
        return FHost->Call(Interface, "Execute", {script, constantList, RefTo(&params), RefTo(&callback)}).ToBool();
    }
    void SetLibraryPath(const QString& path) override { FHost->Call(Interface, "SetLibraryPath", {path}); }

private:
    const TRef<TManagedObject> FHost;
};

class TPowerShellEngineClass : public TManagedEngineClass {
public:
    QString EngineLanguage() const override { return u"PowerShell"_s; }
    QString ResultAssignment() const override { return u"$Result = "_s; }

    QString GetScriptHeader(const QString& /*procName*/, const TScriptParams& params, bool /*disguise*/) const override
    {
        const QStringList names = ParameterNames(params, false);
        // The names a and b give "Parameters : $a, $b". Without any, the text is empty and not a
        // lone "$".
        return names.isEmpty() ? QString() : "Parameters : $" + names.join(", $");
    }
    QString GetActionDefScriptProcHeader(const QString&, const QString&, const QStringList&) const override
    {
        return {};
    }

    TRef<IZQScriptEngine> CreateScriptEngine() const override
    {
        const auto host = CreateHostObject();
        // Checked before wrapping, since the wrapper calls by name and would meet a mismatch only
        // at its first use.
        if (!host || !host->Implements(TAssemblyScriptHost::Interface))
            throw Exception("ZQPSHost and the interface definitions are out of sync!");
        return Create<TAssemblyScriptHost>(host);
    }

private:
    static TRef<TManagedObject> CreateHostObject()
    {
        const QString notInstalled = "Microsoft PowerShell is not installed or is not accessible." + CRLF;
        const auto cache = CoreAssemblyCache();
        // The usual case, which needs no runtime to find out.
        if (cache->FindAssemblyVersions("ZQPSHost").isEmpty())
            throw Exception(notInstalled + "There is no assembly ZQPSHost.");
        try {
            const auto assembly = cache->GetAssembly("ZQPSHost");
            if (!assembly)
                throw Exception("Error loading ZQPSHost assembly!");
            return assembly->CreateInstance("Quillax.PowershellHost.ZQPSEngine");
        } catch (const ECLRException& error) {
            // The inner exception, if there is one, is preferred: it tells the cause, where the
            // outer one may just say that a call failed.
            throw Exception(notInstalled + error.InnerException().value_or(error.Error()).Text);
        }
    }
};

} // namespace

// Neither is ever destroyed: the provider may outlive the statics.
const TManagedEngineClass& PythonEngineClass()
{
    // Made at the first call, once even if several threads arrive together, and shared by all
    // callers.
    static const auto* engineClass = new TPythonEngineClass;
    return *engineClass;
}

const TManagedEngineClass& PowerShellEngineClass()
{
    static const auto* engineClass = new TPowerShellEngineClass;
    return *engineClass;
}

} // namespace Quillax
