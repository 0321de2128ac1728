/*
 * Lets an object of a .NET class do the work of an action, and passes runs, validation, edits and
 * mail on to it. GetCode supplies the object, ReleaseObject lets it go, and NewCall builds a
 * context over the property store for a call. The fields of a run are changed under FRunMutex,
 * since termination and process output can meet a run in progress. The mail handler and the record
 * of the attached object have FMailMutex, which is released before the mailbox is called.
 */
#include "Core/Actions/Custom/DotNet/DotNetBackedAction.h"

#include "Core/Actions/Custom/ActionSupport.h"
#include "Core/Actions/Custom/BackEndRules.h"
#include "Core/Interfaces/Scripting.h"
#include "Core/Scripting/Contexts/Mailbox.h"
#include "Core/Stepping/ActionInfo.h"
#include "Core/Stepping/CustomActionMessage.h"
#include "Platform/Base/Finally.h"

namespace Quillax {
namespace {

const QString MailboxInterface = u"ICustomActionMailbox"_s;

// A property with the test that tells which actions have it. Declarations are shared by all
// classes, and DefinePropertyStore picks the ones that fit an action.
struct TDeclaredProperty {
    bool (*AppliesTo)(TObject& action);
    TUserPropertyDefinition Definition;
    TPropertyTraits Traits;
};

std::mutex DeclarationsMutex;
/// Of all descendants, each class after its bases.
std::vector<TDeclaredProperty> Declarations;

/// What the action's mailbox hands each message to.
class TJQActionMailboxOpener : public TJQInterfacedDispatchWrapper {
    QUILLAX_CLASS(TJQActionMailboxOpener, TObject);

public:
    explicit TJQActionMailboxOpener(const TRef<TJQDotNetBackedAction>& action) : FAction(action) {}

private:
    void OnMailReceived(const TVariant& sent)
    {
        const auto action = FAction.lock();
        const auto handler = action ? action->GetOnReceivedActionMail() : nullptr;
        // The message is converted only when there is a handler. A handler also implies a living
        // action, so the dereference needs no test of its own.
        if (const auto message = handler ? MessageFrom(sent) : nullptr)
            handler(message, *action);
    }

    /// A message that the object has made itself is copied.
    static TRef<ICustomActionMessage> MessageFrom(const TVariant& sent)
    {
        const auto object = sent.IsObject() ? sent.ToObject() : nullptr;
        const auto managed = Supports<TManagedObject>(object);
        // Only a managed object with the interface needs the copy; anything else must be a native
        // message already, or it is dropped.
        if (!managed || !managed->Implements("ICustomActionMessage"))
            return Supports<ICustomActionMessage>(object);
        const auto copy = Create<ICustomActionMessage>(managed->Call("ICustomActionMessage", "get_Name").ToString());
        copy->Set_Params(managed->Call("ICustomActionMessage", "get_Params").ToString());
        return copy;
    }

    // Weak, because the action holds the mailbox and the mailbox holds this opener. A strong
    // reference would close the circle and keep the action alive.
    const TWeak<TJQDotNetBackedAction> FAction;
};

void TJQActionMailboxOpener::Describe(TClassBuilder<Self>& type)
{
    type.Method("OnMailReceived", &Self::OnMailReceived, {"Message"});
}

ICustomAction& StandardCodeOf(const TManagedCode& code)
{
    // Raising lets the callers treat a missing interface like any other failure: DoCustomExecute
    // fails the action, and Validate adds a validation error.
    if (!code.Standard)
        throw EMissingActionInterface(DotNetRules.NoStandardCode);
    return *code.Standard;
}

} // namespace

// ----- The properties

void TJQDotNetBackedAction::Describe(TClassBuilder<Self>& type)
{
    type.Property("EnableTimeout", &Self::GetEnableTimeout, &Self::SetEnableTimeout).Public();
    type.Property("TimeoutLength", &Self::FTimeoutLength).Public();
    type.Property("TerminateOnTimeout", &Self::TerminateOnTimeout).Public();
}

void TJQDotNetBackedAction::Define(TClassTest appliesTo, const TUserPropertyDefinition& definition,
                                   const TPropertyTraits& traits)
{
    const std::lock_guard lock(DeclarationsMutex);
    Declarations.push_back({appliesTo, definition, traits});
}

TJQUserActionPropertyType TJQDotNetBackedAction::PropertyTypeOf(const TTypeInfo& type)
{
    using enum TJQUserActionPropertyType;
    switch (type.Kind) {
    case TTypeKind::Strings:
        return ptStrings;
    case TTypeKind::Integer:
        return ptInteger;
    case TTypeKind::Boolean:
        return ptBoolean;
    case TTypeKind::DateTime:
        return ptDateTime;
    case TTypeKind::Float:
        return ptDouble;
    default:
        // Every kind without a case above is handled as a string.
        return ptString;
    }
}

void TJQDotNetBackedAction::DefinePropertyStore()
{
    // A class declares its properties when it is first described.
    ClassInfo();
    // Locked only after ClassInfo, because describing a class can lead to Define, which takes the
    // same mutex. A std::mutex must not be locked twice by one thread.
    const std::lock_guard lock(DeclarationsMutex);
    for (const TDeclaredProperty& property : Declarations)
        if (property.AppliesTo(*this))
            FPropertyStore->Add(property.Definition, property.Traits);
}

QString TJQDotNetBackedAction::GetFormattedDescription() const
{
    return FormatActionDescription(FDescriptionTemplate, GetActionName(), *FPropertyStore);
}

void TJQDotNetBackedAction::RenameVariableReference(const QStringList& /*renames*/)
{
    throw Exception("Not implemented");
}

// ----- The object's life

void TJQDotNetBackedAction::AfterConstruction()
{
    // The properties are put into the store first, so that they are there when the base class does
    // its part.
    DefinePropertyStore();
    Inherited::AfterConstruction();
    FActionMailbox = Create<TCustomActionMailbox>();
    FActionMailbox->SetOpener(Create<TJQActionMailboxOpener>(RefTo(this)));
    SetCanTerminate(true);
}

TJQDotNetBackedAction::~TJQDotNetBackedAction()
{
    const TFinally release([this] { ReleaseObject(); });
}

/// In the destructor the context has only the properties.
template <class TContext>
TContextCall<TContext> TJQDotNetBackedAction::NewCall()
{
    // The result is often used as a temporary. It lives to the end of the full expression, so the
    // context lasts through the call that it is passed to.
    const auto self = RefTo(this);
    return {self ? Create<TJQActionInfo>(self, CoreScriptingService()->GetDispatchWrapper(FPropertyStore)) : nullptr,
            FPropertyStore};
}

TVariant TJQDotNetBackedAction::GetActionObject()
{
    const auto code = GetCode();
    return code ? TVariant(code->Object) : TVariant::Null();
}

void TJQDotNetBackedAction::ReleaseObject()
{
    // The slot is emptied at once, and this reference keeps the object alive for the detaching and
    // clean-up below. A second release finds an empty slot and does nothing.
    const auto code = FCode.Current();
    FCode.Drop();
    if (!code)
        return;
    // Runs when the method is left, so the object is cleaned up after its mailbox is detached, and
    // also when detaching raises.
    const TFinally cleanUp([&] {
        if (code->Cleanup)
            code->Cleanup->CleanUp(*NewCall<ICustomActionDesignTimeContext>().Context);
    });
    std::unique_lock lock(FMailMutex);
    // Forgets the attached object and tells in the same step whether it was this one. An object
    // that was never attached gets no DetachMailbox.
    const bool isAttached = std::exchange(FAttachedTo, {}).lock() == code->Object;
    // Released before the call into the object, which may send mail while it runs;
    // GetOnReceivedActionMail would then need this mutex.
    lock.unlock();
    if (isAttached)
        code->Object->Call(MailboxInterface, "DetachMailbox", {FActionMailbox});
}

void TJQDotNetBackedAction::NotifyUnloadPending()
{
    // Runs after ReleaseObject, even if that raises, so that FExecAction does not outlast the
    // unload.
    const TFinally drop([this] {
        const std::lock_guard lock(FRunMutex);
        FExecAction = nullptr;
    });
    ReleaseObject();
}

void TJQDotNetBackedAction::Loaded()
{
    Inherited::Loaded();
    ShowingEventErrors("OnLoaded", [this] {
        CallLoaded([this] { return GetCode(); }, *NewCall<ICustomActionDesignTimeContext>().Context);
    });
}

void TJQDotNetBackedAction::Updated()
{
    Inherited::Updated();
    try {
        CallPropertiesChanged([this] { return GetCode(); }, *NewCall<ICustomActionDesignTimeContext>().Context);
    } catch (const EBackingAssemblyLoadException&) {
        // An action whose class cannot be loaded can still be edited.
    } catch (const std::exception& error) {
        throw Exception("Error calling OnPropertiesChanged : " + MessageOf(error));
    }
}

// ----- Running

bool TJQDotNetBackedAction::Execute()
{
    try {
        const auto call = NewCall<ICustomActionExecuteContext>();
        // Changes both fields under one lock. FCustomAction is set only later, in DoCustomExecute,
        // so whenever it is set there is a context too, and TerminateAction relies on that.
        const auto setContext = [this](ICustomActionExecuteContext* context) {
            const std::lock_guard lock(FRunMutex);
            FExecuteContext = context;
            FCustomAction = nullptr;
        };
        setContext(call.Context.get());
        // Declared after call and therefore destroyed before it: the raw pointer is cleared while
        // the context still exists.
        const TFinally done([&] { setContext(nullptr); });
        return DoCustomExecute(*call.Context);
    } catch (const std::exception& error) {
        return Fail("Error executing action : " + MessageOf(error));
    }
}

bool TJQDotNetBackedAction::DoCustomExecute(ICustomActionExecuteContext& context)
{
    const auto code = GetCode();
    if (!code)
        return false;
    try {
        ICustomAction& standard = StandardCodeOf(*code);
        {
            // Set before IsTerminated is asked below. A termination that comes too early to find
            // FCustomAction can still be noticed there, and a later one can reach the object's
            // Terminate.
            const std::lock_guard lock(FRunMutex);
            FCustomAction = code->Standard;
        }
        SetCanTerminate(standard.GetCanTerminate());
        return !IsTerminated() && standard.Execute(context);
    } catch (const std::exception& error) {
        return FailManagedExecution(*this, error);
    }
}

void TJQDotNetBackedAction::TerminateAction()
{
    Inherited::TerminateAction();
    // Held during Terminate as well, so that Execute cannot clear the context in the middle of the
    // call.
    const std::lock_guard lock(FRunMutex);
    try {
        if (FCustomAction && GetCanTerminate())
            FCustomAction->Terminate(*FExecuteContext);
    } catch (const std::exception& error) {
        LogError("Error terminating action : " + MessageOf(error));
    }
}

void TJQDotNetBackedAction::SetTimeoutOptions(IProcess& process) const
{
    // A length of zero means no limit, and the process then keeps the settings it has.
    if (!GetCanTimeout() || !FEnableTimeout || FTimeoutLength == 0)
        return;
    // The length is in minutes: 5 gives the process five minutes.
    process.Timeout = std::chrono::minutes(FTimeoutLength);
    process.TerminateOnTimeout = TerminateOnTimeout;
}

void TJQDotNetBackedAction::OnStdOutData(IProcess& /*process*/, const QString& text)
{
    Output(&ICustomExecuteAction::OnStdOut, text);
}

void TJQDotNetBackedAction::OnStdErrData(IProcess& /*process*/, const QString& text)
{
    Output(&ICustomExecuteAction::OnStdErr, text);
}

void TJQDotNetBackedAction::Output(void (ICustomExecuteAction::*event)(ICustomActionExecuteContext&, const QString&),
                                   const QString& text)
{
    std::unique_lock lock(FRunMutex);
    // Lines go to the object only with live capture and during a run; otherwise they are collected
    // in FOutPut.
    const auto code = FLiveCapture && FExecuteContext ? FExecAction : nullptr;
    lock.unlock();
    // Empty parts are kept, so a text "a" that ends in a line break gives two lines, "a" and an
    // empty one.
    for (const QString& line : text.split(CRLF))
        code ? ((*code).*event)(*FExecuteContext, line) : void(FOutPut.Add(line));
}

// ----- Validation

bool TJQDotNetBackedAction::Validate(TJQActionValidationError& errors)
{
    // Points to the caller's list for the length of this call only. Outside a validation it is
    // null, and the two methods that add errors do nothing.
    FValidationErrors = &errors;
    const TFinally done([this] { FValidationErrors = nullptr; });
    try {
        return DoCustomValidate(*NewCall<ICustomActionValidateContext>().Context);
    } catch (const std::exception& error) {
        AddValidationFailure(errors, error);
        return false;
    }
}

bool TJQDotNetBackedAction::DoCustomValidate(ICustomActionValidateContext& context)
{
    if (const auto code = GetCode())
        return StandardCodeOf(*code).Validate(context);
    AddValidationErrorMessage("Unable to create an instance of ", GetTypeName());
    return false;
}

void TJQDotNetBackedAction::AddValidationErrorMessage(const QString& name, const QString& message)
{
    if (FValidationErrors)
        FValidationErrors->AddError(name, message);
}

void TJQDotNetBackedAction::AddOptionsValidationError(const QString& message, const IInterface* options)
{
    if (FValidationErrors)
        AddOptionsError(*FValidationErrors, message, options);
}

// ----- Mail

void TJQDotNetBackedAction::CallMailbox(const std::function<void(TManagedObject&, const TVariant&)>& call)
{
    const auto code = GetCode();
    try {
        // An object without a mailbox is passed over silently, and a failing call is logged
        // without reaching the sender.
        if (code && code->HasMailbox)
            call(*code->Object, NewCall<ICustomActionMailboxContext>().Context);
    } catch (const std::exception& error) {
        LogError("Error executing activity for action : " + MessageOf(error));
    }
}

void TJQDotNetBackedAction::SendToAll(const TRef<ICustomActionMessage>& message)
{
    CallMailbox([&](TManagedObject& mailbox, const TVariant& context) {
        // The object may be a new one, after an unload, that has yet to learn where to answer.
        if (GetOnReceivedActionMail())
            Attach(mailbox);
        // Comes after Attach, so that the object can already answer while it handles the message.
        mailbox.Call(MailboxInterface, "DeliverMessage", {message, context});
    });
}

void TJQDotNetBackedAction::Attach(TManagedObject& mailbox)
{
    std::unique_lock lock(FMailMutex);
    // Records this object and compares it with the one before. A repeated call for the same object
    // stops here, while a new object after an unload differs and is attached.
    const bool isAttached = std::exchange(FAttachedTo, RefTo(&mailbox)).lock().get() == &mailbox;
    lock.unlock();
    if (!isAttached)
        mailbox.Call(MailboxInterface, "AttachMailbox", {FActionMailbox});
}

IJQActionMailbox::TOnMailReceivedWithAction TJQDotNetBackedAction::GetOnReceivedActionMail() const
{
    const std::lock_guard lock(FMailMutex);
    // Returns a copy, so that the handler can be called without the lock.
    return FOnReceivedActionMail;
}

void TJQDotNetBackedAction::SetOnReceivedActionMail(TOnMailReceivedWithAction handler)
{
    {
        const std::lock_guard lock(FMailMutex);
        // The swap leaves the old handler in the parameter, so it is destroyed after the lock is
        // released.
        FOnReceivedActionMail.swap(handler);
    }
    // Must stay outside the block above, since Attach locks FMailMutex itself.
    CallMailbox([this](TManagedObject& mailbox, const TVariant& /*context*/) { Attach(mailbox); });
}

} // namespace Quillax
