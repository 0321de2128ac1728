/*
 * Answers calls to objects of a script's class and to procedures that are handed around as
 * objects. TInstance::Call serves code outside the class: it tries a public field first, then a
 * public member, which it passes to CallOwn. CallOwn does not look at visibility, picks the
 * procedure that suits the flags and runs it through TFrame::Call. Objects hold their runtime
 * weakly, so Usable must lock it before a procedure runs.
 */
#include "Core/Scripting/VBScript/Instance.h"

#include "Core/Scripting/VBScript/Frame.h"

namespace Quillax::VBScript {
namespace {

/// The host may keep an object after its script has ended, or hand it to another thread.
TRef<TRuntime> Usable(const TWeak<TRuntime>& weak)
{
    TRef<TRuntime> runtime = weak.lock();
    if (!runtime || !runtime->IsOnItsThread())
        throw EScriptError(int(TError::ObjectNotSet), RuntimeErrorSource, "The object's script is not running");
    return runtime;
}

// Gives null where the property lacks the wanted part. Methods are found under Get.
const TRef<const TProcedure>& ProcedureFor(const TClass::TMember& member, TInvokeFlags flags)
{
    return flags & DISPATCH_PROPERTYPUTREF ? member.Set : flags & DISPATCH_PROPERTYPUT ? member.Let : member.Get;
}

/// A property without parameters: indexes after its name are meant for the array or collection that it gives.
bool IsPlainProperty(const TRef<const TProcedure>& procedure)
{
    return procedure && procedure->Kind == TProcedure::TKind::Get && procedure->Parameters.empty();
}

TVariant AccessField(TSlot& field, TInvokeFlags flags, std::span<TVariant> arguments)
{
    // A put brings its new value as the last argument, which is not an index: `o.a(2) = 7` arrives
    // as 2 and 7 and has one index.
    const std::size_t indexes = arguments.size() - IsPut(flags);
    if (const TVariant& value = field.Value.Value(); indexes > 0 && !value.IsArray() && !value.IsObject())
        Raise(TError::NoSuchMember);
    if (!IsPut(flags))
        return IndexInto(TVariant(field.Value), arguments);
    TReference reference{&field};
    if (arguments.size() == 1)
        reference.Write(arguments[0]);
    else
        reference.WriteIndexed(flags, arguments);
    return {};
}

} // namespace

TInstance::~TInstance()
{
    // The runtime takes over the data. When it is already gone, the data is simply let go.
    if (const auto runtime = FRuntime.lock())
        runtime->Release(std::move(Data));
}

TVariant TInstance::Call(const QString& name, TInvokeFlags flags, std::span<TVariant> arguments)
{
    // Only a check here, made early so that fields too are out of reach once the script has ended.
    Usable(FRuntime);
    if (TSlot* field = PublicField(name))
        return AccessField(*field, flags, arguments);
    const TClass& type = *Data->Class;
    // An empty name asks for the default member.
    const auto found = type.Members.find(name.isEmpty() ? type.DefaultMember : name);
    if (found == type.Members.end())
        Raise(TError::NoSuchMember, name);
    const auto& wanted = ProcedureFor(found->second, flags);
    // Where the wanted part is missing, CallOwn may fall back on Get, so it is Get that must be
    // public then.
    if (const auto& procedure = wanted ? wanted : found->second.Get; procedure && !procedure->IsPublic)
        Raise(TError::NoSuchMember, name);
    return CallOwn(found->second, flags, arguments);
}

bool TInstance::HasMember(const QString& name) const
{
    // Visibility is not asked about, so private members and fields count too.
    return Data->Class->Members.contains(name) ||
           std::ranges::any_of(Data->Class->Fields, [&](const auto& field) { return SameText(field.Name, name); });
}

TSlot* TInstance::PublicField(const QString& name) const
{
    TSlot* field = FindSlot(Data->Fields, name);
    return field && field->IsPublic ? field : nullptr;
}

TVariant TInstance::CallOwn(const TClass::TMember& member, TInvokeFlags flags, std::span<TVariant> arguments)
{
    const auto& procedure = ProcedureFor(member, flags);
    // Without a Let or Set, `o.Items(1) = 2` can still work: Items is read, and the 2 is written
    // into the array or object it gives. More than one argument means that there is an index
    // besides the value.
    if (!procedure && arguments.size() > 1 && IsPlainProperty(member.Get)) {
        TReference{.Temporary = CallOwn(member, CallOrGet, {})}.WriteIndexed(flags, arguments);
        return {};
    }
    // Relies on a member having at least one of the three procedures.
    if (!procedure)
        Raise(TError::NoSuchMember, (member.Get ? member.Get : member.Let ? member.Let : member.Set)->Name);
    if (IsPlainProperty(procedure) && !arguments.empty()) {
        // Reads the property without arguments, which cannot come back to this branch, and then
        // applies them to the result.
        const TVariant value = CallOwn(member, flags, {});
        if (!value.IsArray() && !value.IsObject())
            Raise(TError::NoSuchMember, procedure->Name);
        return IndexInto(value, arguments);
    }
    // The locked runtime lives until the end of this statement, so it cannot vanish while the
    // procedure runs.
    return TFrame::Call(*Usable(FRuntime), procedure, RefTo(this), arguments);
}

void TInstance::Fire(const QString& event)
{
    const auto found = Data->Class->Members.find(event);
    // A class without the event's procedure is passed over in silence. CallOwn lets the procedure
    // be private.
    if (found != Data->Class->Members.end())
        CallOwn(found->second, DISPATCH_METHOD, {});
}

TVariant TProcedureReference::Call(const QString& name, TInvokeFlags flags, std::span<TVariant> arguments)
{
    // The procedure is the default member and the only one, and nothing can be assigned to it.
    if (!name.isEmpty() || IsPut(flags))
        Raise(TError::NoSuchMember, name);
    return TFrame::Call(*Usable(FRuntime), FProcedure, nullptr, arguments);
}

} // namespace Quillax::VBScript
