/*
 * Runs Python scripts for the core: constants and parameters become globals, the `Run` of host.py
 * executes the script, and parameters that it changed are copied back. `CreateHost` starts the
 * interpreter first, because `Execute` takes the interpreter lock straight away. Each execution
 * has its own globals and its own object scope, so variables do not carry over to the next one,
 * and a core object that a script has stored elsewhere refuses use once the run is over.
 */
#include "Core/Scripting/Python/Backend/Interpreter.h"

#include "Core/Scripting/Python/Backend/Interruption.h"
#include "Core/Scripting/Python/Backend/Values.h"
#include "Core/Scripting/Python/Python.h"
#include "Platform/Base/Finally.h"
#include "Platform/Files/Path.h"
#include "Platform/System/Backend.h"

namespace Quillax::Python {
namespace {

/// One script, from its fresh globals to their end. All of it needs the interpreter lock.
class TScriptRun {
public:
    // Clearing the globals comes first: the script's functions refer back to that dictionary, a
    // cycle that would keep it alive. Most objects go with it, and `Close` then cuts off those
    // that something else still holds.
    ~TScriptRun()
    {
        PyDict_Clear(FGlobals.get());
        FScope->Close();
    }

    /// Answers the value that the name was given.
    TPyRef Define(const QString& name, const TVariant& value)
    {
        TPyRef object = FScope->ToPython(value);
        Check(PyDict_SetItem(FGlobals.get(), NewText(name).get(), object.get()));
        return object;
    }

    /// Nothing when the name still stands for `given`, and that cannot have changed.
    std::optional<TVariant> NewValueOf(const QString& name, PyObject* given) const
    {
        // The dictionary only lends its value, so a reference of our own keeps it alive while the
        // conversion runs code that might rebind the name.
        const TPyRef value(Py_XNewRef(PyDict_GetItem(FGlobals.get(), NewText(name).get())));
        // A list can change in place: after `items.append(4)` the name still stands for the same
        // object, so a list is always converted again. A name that the script deleted gives an
        // empty variant.
        if (value.get() == given && !PyList_Check(given))
            return {};
        return value ? TObjectScope::FromPython(value.get()) : TVariant();
    }

    void Execute(const QString& script, const QString& libraryPath, TScriptCallBackWrapper& callback)
    {
        const TPyRef run = Checked(PyObject_CallFunctionObjArgs(HostName("Run"), NewText(script).get(), FGlobals.get(),
                                                                FScope->ToPython(RefTo(&callback)).get(),
                                                                NewText(libraryPath).get(), nullptr));
        TPyRef error;
        {
            // Ends before `finish` is called, so a termination that comes late cannot break off
            // the reporting.
            const TInterruption interruption(callback.TerminateEvent(), run.get(), FGlobals.get());
            if (!TPyRef(PyObject_CallMethod(run.get(), "execute", nullptr)))
                error = TakeException();
        }
        // Once termination was requested, an error is taken for the interruption itself and is not
        // reported.
        const bool reportsError = error && !callback.TerminateEvent().IsSet();
        Checked(PyObject_CallMethod(run.get(), "finish", "(O)", reportsError ? error.get() : Py_None));
    }

private:
    const std::shared_ptr<TObjectScope> FScope = std::make_shared<TObjectScope>();
    const TPyRef FGlobals = Checked(PyDict_New());
};

class TPythonHost : public TObject, public IZQScriptEngine {
public:
    void SetLibraryPath(const QString& path) override { FLibraryPath = FromNativeBytes(TPath(path).Native()); }

    bool Execute(const QString& script, const TNamedValues& constants, TScriptParamCollection& params,
                 TScriptCallBackWrapper& callback) override
    {
        // Outside the `try`, so that the lock is still held when the handler reads the Python
        // exception.
        const TLocked locked;
        try {
            Run(script, constants, params, callback);
        } catch (const EPending&) {
            throw Exception(TakeExceptionText());
        }
        // An error in the script does not throw here; it was handed to `finish`, and the callback
        // tells how the run ended.
        return !callback.ErrorOccured();
    }

private:
    void Run(const QString& script, const TNamedValues& constants, TScriptParamCollection& params,
             TScriptCallBackWrapper& callback) const
    {
        TScriptRun run;
        for (const auto& [name, value] : constants.Entries())
            run.Define(name, value);
        // Holding the objects also keeps their addresses from being reused. Otherwise a new value
        // could land where the old one was and pass for unchanged in `NewValueOf`.
        std::vector<std::pair<QString, TPyRef>> given;
        // Parameters come after the constants, so a parameter wins over a constant of the same
        // name.
        for (const auto& [name, value] : params.Entries())
            given.emplace_back(name, run.Define(name, value));

        run.Execute(script, FLibraryPath, callback);
        // Reached after a script error too, so changes made before it are kept. The loop goes over
        // `given` because `Add` alters the collection itself.
        for (const auto& [name, object] : given)
            if (const auto value = run.NewValueOf(name, object.get()))
                params.Add(name, *value);
    }

    QString FLibraryPath;
};

class TPythonBackend : public IPythonBackend {
public:
    TRef<IZQScriptEngine> CreateHost() override
    {
        // Throws if Python cannot start, so no host exists without a running interpreter.
        StartInterpreter();
        return Create<TPythonHost>();
    }
};

} // namespace

QUILLAX_EXPORT_COMPANION(IPythonBackend, TPythonBackend);

} // namespace Quillax::Python
