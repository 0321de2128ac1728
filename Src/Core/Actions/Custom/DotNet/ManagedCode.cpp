#include "Core/Actions/Custom/DotNet/ManagedCode.h"

#include "Core/ActionBase/Action.h"
#include "Core/ActionBase/CommandLine.h"
#include "Core/Scripting/Contexts/DataObjects.h"

namespace Quillax {
namespace {

using TExecution = ICustomActionExecuteContext;
using TValidation = ICustomActionValidateContext;
using TDesignTime = ICustomActionDesignTimeContext;

template <class T>
TVariant AsArgument(T& value)
{
    if constexpr (std::derived_from<T, TObject>)
        return TVariant::FromObject(RefTo(&value));
    else
        return value;
}

/// Passes the calls of `I` on to the .NET interface of the same name.
template <class I>
class TAdapter : public TObject, public I {
public:
    explicit TAdapter(TRef<TManagedObject> object) : FObject(std::move(object)) {}

    static const QString& InterfaceName()
    {
        static const QString name = TypeName(typeid(I));
        return name;
    }

protected:
    template <class... TArguments>
    TVariant Call(const char* method, TArguments&... arguments)
    {
        return FObject->Call(InterfaceName(), method, {AsArgument(arguments)...});
    }

private:
    const TRef<TManagedObject> FObject;
};

class TStandardAdapter : public TAdapter<ICustomAction> {
public:
    using TAdapter::TAdapter;

    bool Validate(TValidation& context) override { return Call("Validate", context).ToBool(); }
    bool Execute(TExecution& context) override { return Call("Execute", context).ToBool(); }
    bool GetCanTerminate() override { return Call("GetCanTerminate").ToBool(); }
    void Terminate(TExecution& context) override { Call("Terminate", context); }
};

class TProgramAdapter : public TAdapter<ICustomExecuteAction> {
public:
    using TAdapter::TAdapter;

    bool Validate(TValidation& context) override { return Call("Validate", context).ToBool(); }
    QString GetExecutable(TExecution& context) override { return Call("GetExecutable", context).ToString(); }
    QString GetStartDir(TExecution& context) override { return Call("GetStartDir", context).ToString(); }
    bool GetCommandLine(TExecution& context, ICommandLineBuilder& builder) override
    {
        return Call("GetCommandLine", context, builder).ToBool();
    }
    bool BeforeExecute(TExecution& context, ICommandLineBuilder& builder, TProgramFlags& flags) override
    {
        const std::array settings{&flags.RedirectStdOut, &flags.RedirectStdErr, &flags.LiveCapture, &flags.HideWindow,
                                  &flags.WaitForCompletion};
        std::array<TVariant, settings.size()> slots;
        for (std::size_t index = 0; index < slots.size(); ++index)
            slots[index] = TVariant::ByRef(std::make_shared<TVariant>(*settings[index]));
        const bool proceed =
            Call("BeforeExecute", context, builder, slots[0], slots[1], slots[2], slots[3], slots[4]).ToBool();
        for (std::size_t index = 0; index < slots.size(); ++index)
            *settings[index] = slots[index].ToBool();
        return proceed;
    }
    void OnStdOut(TExecution& context, const QString& text) override { Call("OnStdOut", context, text); }
    void OnStdErr(TExecution& context, const QString& text) override { Call("OnStdErr", context, text); }
    bool InterpretResult(TExecution& context, int code) override
    {
        return Call("InterpretResult", context, code).ToBool();
    }
    bool OnSuccess(TExecution& context, int code) override { return Call("OnSuccess", context, code).ToBool(); }
    bool OnFailure(TExecution& context, int code) override { return Call("OnFailure", context, code).ToBool(); }
};

class TIteratorAdapter : public TAdapter<ICustomIteratorAction> {
public:
    using TAdapter::TAdapter;

    bool Validate(TValidation& context) override { return Call("Validate", context).ToBool(); }
    bool InitialiseIterator(TExecution& context, IStringsObject& items) override
    {
        return Call("InitialiseIterator", context, items).ToBool();
    }
    TVariant GetCurrentValue(TExecution& context, IStringsObject& items, int iteration) override
    {
        return Call("GetCurrentValue", context, items, iteration).ToString();
    }
    bool IsVariableCompulsory(TExecution& context) override { return Call("IsVariableCompulsory", context).ToBool(); }
};

class TDesignTimeAdapter : public TAdapter<ICustomActionDesignTime> {
public:
    using TAdapter::TAdapter;

    void Loaded(TDesignTime& context) override { Call("Loaded", context); }
    void PropertiesChanged(TDesignTime& context) override { Call("PropertiesChanged", context); }
};

class TCleanupAdapter : public TAdapter<ICustomActionDesignTimeCleanup> {
public:
    using TAdapter::TAdapter;

    void CleanUp(TDesignTime& context) override { Call("CleanUp", context); }
};

class TRenamingAdapter : public TAdapter<ICustomActionRenameVariables> {
public:
    using TAdapter::TAdapter;

    void RenameVariables(TDesignTime& context, IStringsObject& names) override
    {
        Call("RenameVariables", context, names);
    }
};

template <class T>
TRef<T> Adapt(const TRef<TManagedObject>& object)
{
    return object->Implements(T::InterfaceName()) ? Create<T>(object) : nullptr;
}

/// Null when it is nowhere at all. One that is there for another CLR version raises, and says so.
TRef<TManagedAssembly> FindAssembly(const QString& name)
{
    try {
        return CoreAssemblyCache()->GetAssembly(name);
    } catch (const ECLRException& error) {
        if (error.IsFileNotFound() && CoreAssemblyCache()->FindAssemblyVersions(name).isEmpty())
            return nullptr;
        throw;
    }
}

TRef<TManagedCode> CreateCode(TJQAction& action, const QString& assemblyName, const QString& typeName)
{
    try {
        const auto assembly = FindAssembly(assemblyName);
        if (const auto object = assembly ? assembly->CreateInstance(typeName) : nullptr)
            return std::make_shared<TManagedCode>(object);
        action.LogError(assembly ? "Unable to create an instance of " + typeName
                                 : "Failed to load Assembly " + assemblyName);
        return nullptr;
    } catch (const ECLRException& error) {
        throw EAssemblyLoadException(error.Message());
    }
}

Exception Detailed(const QString& prefix, const std::exception& error)
{
    QString text = prefix + MessageOf(error);
    if (const auto* managed = dynamic_cast<const ECLRException*>(&error)) {
        text += CRLF + "Source : " + managed->Source();
        if (!managed->StackTrace().isEmpty())
            text += CRLF + "StackTrace : " + managed->StackTrace();
    }
    return Exception(text);
}

} // namespace

TManagedCode::TManagedCode(const TRef<TManagedObject>& object)
    : TUserActionCode{Adapt<TStandardAdapter>(object), Adapt<TProgramAdapter>(object), Adapt<TIteratorAdapter>(object)},
      Object(object), DesignTime(Adapt<TDesignTimeAdapter>(object)), Cleanup(Adapt<TCleanupAdapter>(object)),
      Renaming(Adapt<TRenamingAdapter>(object)), HasMailbox(object->Implements("ICustomActionMailbox"))
{}

TRef<const TManagedCode> TManagedCodeSlot::Get(TJQAction& action, const QString& assemblyName, const QString& typeName)
{
    if (auto code = Current())
        return code;
    const auto code = CreateCode(action, assemblyName, typeName);
    const std::lock_guard lock(FMutex);
    return FCode = code;
}

TRef<const TManagedCode> TManagedCodeSlot::Current() const
{
    const std::lock_guard lock(FMutex);
    return FCode && !FCode->Object->Domain()->IsUnloaded() ? FCode : nullptr;
}

void TManagedCodeSlot::Drop()
{
    const std::lock_guard lock(FMutex);
    FCode = nullptr;
}

bool FailManagedExecution(TJQAction& action, const std::exception& error)
{
    action.LogError("Error executing Action : " + MessageOf(error));
    if (const auto* managed = dynamic_cast<const ECLRException*>(&error)) {
        action.LogError("Source     : " + managed->Source());
        if (!managed->StackTrace().isEmpty())
            action.LogError("StackTrace : " + managed->StackTrace());
    }
    return false;
}

void DetailingErrors(const QString& prefix, const std::function<void()>& call)
{
    try {
        call();
    } catch (const std::exception& error) {
        throw Detailed(prefix, error);
    }
}

void CallLoaded(const TCodeSource& source, ICustomActionDesignTimeContext& context)
{
    DetailingErrors("Error calling OnLoaded of action : ", [&] {
        if (const auto code = source(); code && code->DesignTime)
            code->DesignTime->Loaded(context);
    });
}

void CallPropertiesChanged(const TCodeSource& source, ICustomActionDesignTimeContext& context)
{
    try {
        if (const auto code = source(); code && code->DesignTime)
            code->DesignTime->PropertiesChanged(context);
    } catch (const EAssemblyLoadException&) {
        throw;
    } catch (const std::exception& error) {
        throw Detailed("Error calling OnPropertiesChanged of action : ", error);
    }
}

} // namespace Quillax
