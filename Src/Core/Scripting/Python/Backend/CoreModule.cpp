// The functions through which host.py reaches the core.

#include "Core/Scripting/Python/Backend/Interpreter.h"

#include "Core/Scripting/Managed/NativeBridge.h"
#include "Core/Scripting/Python/Backend/Interruption.h"
#include "Core/Scripting/Python/Backend/Values.h"
#include "Platform/Base/Finally.h"
#include "Platform/System/Environment.h"

namespace Quillax::Python {
namespace {

using TArguments = std::span<TVariant>;

TVariant ListOf(const QStringList& texts)
{
    return TVariantArray::Of({texts.begin(), texts.end()});
}

TNativeObject Target(TArguments arguments)
{
    return TNativeObject(arguments[0].ToDispatch());
}

/// (object, name, flags, arguments…)
TVariant Invoke(TArguments arguments)
{
    // The first three arguments are used up here, hence the minimum of 3 in the table below.
    // Without further arguments the span is empty.
    return Target(arguments).Invoke(arguments[1].ToString(), arguments[2].ToInt32(), arguments.subspan(3));
}

TVariant KindOf(TArguments arguments)
{
    return int(Target(arguments).KindOf(arguments[1].ToString()));
}

TVariant MemberNames(TArguments arguments)
{
    return ListOf(Target(arguments).MemberNames());
}

TVariant ClassName(TArguments arguments)
{
    const auto info = Target(arguments).ClassInfo();
    // An object without class information goes by the name "automation".
    return info ? info->Class->Name : u"automation"_s;
}

TVariant FindVariable(TArguments arguments)
{
    const auto value = TEnvironment::Find(arguments[0].ToString());
    // The empty variant reaches Python as None, which tells an unset variable from one that has a
    // value.
    return value ? TVariant(*value) : TVariant();
}

/// None removes it.
TVariant SetVariable(TArguments arguments)
{
    const QString name = arguments[0].ToString();
    arguments[1].IsEmpty() ? TEnvironment::Remove(name) : TEnvironment::Set(name, arguments[1].ToString());
    return {};
}

TVariant EnvironmentEntries(TArguments /*arguments*/)
{
    return ListOf(TEnvironment::Entries());
}

/// An object that a call gives belongs to the script that was given the one that is called.
std::shared_ptr<TObjectScope> ScopeOfResult(std::span<PyObject* const> given)
{
    // The type has to match exactly. For a call on no object, such as `getenv`, the scope is a
    // fresh one, which nobody closes; it lives as long as the handles made in it.
    if (given.empty() || reinterpret_cast<PyObject*>(Py_TYPE(given[0])) != HostName("HostObject"))
        return std::make_shared<TObjectScope>();
    return TObjectScope::HandleOf(Checked(PyObject_GetAttrString(given[0], "_handle")).get()).Scope;
}

/// The core is called without the interpreter lock, so other scripts go on while it waits.
TPyRef CallCore(TVariant (*function)(TArguments), std::span<PyObject* const> given)
{
    std::vector<TVariant> arguments;
    // Done while the lock is still held, because it reads Python objects. From here on `function`
    // works on variants alone.
    for (PyObject* argument : given)
        arguments.push_back(TObjectScope::FromPython(argument));
    TVariant result;
    {
        // Declared before `unlocked` and so destroyed after it: the renewal runs once the
        // interpreter lock is held again, and also when `function` throws.
        const TFinally renew(&TInterruption::RenewCurrent);
        const TUnlocked unlocked;
        result = function(arguments);
    }
    return ScopeOfResult(given)->ToPython(result);
}

void RaiseInScript(const QString& message)
{
    // If the text cannot be made, Python has already set an exception of its own, and the script
    // gets that one.
    if (PyObject* text = PyUnicode_FromString(message.toUtf8().constData()))
        PyErr_SetObject(PyExc_RuntimeError, TPyRef(text).get());
}

// Adapts a core function to the signature that Python calls. No C++ exception may pass through the
// interpreter's C code: `EPending` means that a Python exception is already set, other standard
// exceptions become a RuntimeError, and the null result tells Python to raise it.
template <TVariant (*Function)(TArguments), int MinArguments>
PyObject* Exported(PyObject* /*module*/, PyObject* tuple) noexcept
{
    try {
        // This is only a lower bound, since `invoke` takes any number of arguments after its
        // three. It is what lets the functions above index their arguments unchecked.
        if (PyTuple_GET_SIZE(tuple) < MinArguments)
            throw EOleException(DISP_E_BADPARAMCOUNT);
        return CallCore(Function, {PySequence_Fast_ITEMS(tuple), std::size_t(PyTuple_GET_SIZE(tuple))}).release();
    } catch (const EPending&) {
    } catch (const std::exception& error) {
        RaiseInScript(MessageOf(error));
    }
    return nullptr;
}

// Python keeps pointers into this table, so it needs static storage. The empty entry marks its
// end.
PyMethodDef Functions[] = {
    {"invoke", &Exported<Invoke, 3>, METH_VARARGS},
    {"kind_of", &Exported<KindOf, 2>, METH_VARARGS},
    {"member_names", &Exported<MemberNames, 1>, METH_VARARGS},
    {"class_name", &Exported<ClassName, 1>, METH_VARARGS},
    {"getenv", &Exported<FindVariable, 1>, METH_VARARGS},
    {"setenv", &Exported<SetVariable, 2>, METH_VARARGS},
    {"environment", &Exported<EnvironmentEntries, 0>, METH_VARARGS},
    {},
};

// The -1 says that the module keeps its state in globals and cannot be loaded into several
// interpreters.
PyModuleDef Module{PyModuleDef_HEAD_INIT, "_orvanta", nullptr, -1, Functions};

} // namespace

// `Initialize` registers this before the interpreter starts, under the same name as in `Module`;
// Python calls it at the first import.
PyObject* CreateCoreModule()
{
    return PyModule_Create(&Module);
}

} // namespace Quillax::Python
