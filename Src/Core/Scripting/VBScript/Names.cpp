/*
 * Runs procedures and program texts, and decides what a name in a script means. Call builds a new
 * frame for a procedure, while Run executes a text in the frame it is given. Bind searches the
 * scopes from the inside out and returns a TBinding that tells which kind of thing was found;
 * CallBound and AssignBound then act on that kind. BindName stores some results in the expression
 * itself, and Runtime.Scopes is raised when new names may appear, so that stored results can be
 * recognized as outdated.
 */
#include "Core/Scripting/VBScript/Frame.h"
#include "Core/Scripting/VBScript/Library/Library.h"
#include "Platform/Base/Finally.h"

namespace Quillax::VBScript {

TVariant TFrame::Call(TRuntime& runtime, TRef<const TProcedure> procedure, TRef<TInstance> me,
                      std::span<TVariant> arguments)
{
    // The count must match exactly; a procedure of a script has no optional parameters.
    if (arguments.size() != procedure->Parameters.size())
        Raise(TError::WrongArgumentCount, procedure->Name);
    TSlots locals;
    TFrame frame(runtime, locals);
    frame.FMe = std::move(me);
    frame.FOptionExplicit = procedure->OptionExplicit;
    // The result is a local variable under the procedure's own name. FResult points into `locals`,
    // so that slot must stay in place while parameters and declarations are added.
    if (procedure->HasResult())
        frame.FResult = &locals[procedure->Name];
    for (std::size_t index = 0; const auto& parameter : procedure->Parameters) {
        const TVariant& argument = arguments[index++];
        TSlot& local = locals[parameter.Name];
        // A ByVal parameter gets the bare value. Otherwise the argument is kept as it came, and if
        // it is a reference, assignments reach the caller's variable.
        local.Value = parameter.ByValue ? argument.Value() : argument;
        // A lent array is recognized by the address of its value, so the parameter counts as fixed
        // when the caller's array is.
        local.IsFixedArray =
            !parameter.ByValue && argument.IsByRef() &&
            std::ranges::find(runtime.LentFixedArrays, &argument.Value()) != runtime.LentFixedArrays.end();
    }
    Declare(locals, procedure->Declarations);
    frame.Execute(procedure->Statements);
    // A function that never assigns its result returns what the slot held at first, and a Sub
    // returns Empty.
    return frame.FResult ? frame.FResult->Value.Value() : TVariant();
}

void TFrame::Run(const TProgram& program, bool madeAtRunTime)
{
    // A text run later in the same scope is compiled against the names it finds there. One made at run time may not
    // declare again an array that a Dim made.
    for (const TDeclaration& declaration : program.Declarations) {
        // The declarations are checked before anything is registered, so a refused text leaves the
        // runtime's procedures and classes as they were.
        const TSlot* slot = FindSlot(FVariables, declaration.Name);
        if (slot && madeAtRunTime && declaration.Bounds && (slot->IsDynamicArray || slot->IsFixedArray))
            Raise(TError::TypeMismatch, declaration.Name);
        if (slot && slot->IsDynamicArray && declaration.IsDynamicArray())
            RaiseSyntaxError(TError::NameRedefined, declaration.Position);
    }
    // Procedures and classes are registered before the first statement runs, so a text can use
    // them above their definition. A later one of the same name replaces the earlier.
    for (const auto& procedure : program.Procedures)
        Runtime.Procedures[procedure->Name] = procedure;
    for (const auto& type : program.Classes)
        Runtime.Classes[type->Name] = type;
    Declare(FVariables, program.Declarations);
    // The new names may hide what was found before, so stored bindings have to be looked up again.
    ++Runtime.Scopes;
    // A text has its own Option Explicit and On Error, which end with it.
    const TFinally restore(
        [this, outer = std::pair(FOptionExplicit, FResumeNext)] { std::tie(FOptionExplicit, FResumeNext) = outer; });
    // Set after the guard has saved the outer values, which come back even if a statement raises
    // an error.
    FOptionExplicit = program.OptionExplicit;
    FResumeNext = false;
    Execute(program.Statements);
}

TFrame::TBinding TFrame::Bind(const QString& name, bool called)
{
    // Within a function, its own name means the result variable when read or assigned, but the
    // function when called. Skipping the result slot lets Fact(n - 1) inside Fact recurse instead
    // of indexing the result.
    if (TSlot* own = FindSlot(FVariables, name); own && !(called && own == FResult))
        return {.Slot = own};
    // In a method the fields and then the members of the instance come before globals, so they
    // hide globals of the same name.
    if (FMe) {
        if (TSlot* field = FindSlot(FMe->Data->Fields, name))
            return {.Slot = field};
        const auto& members = FMe->Data->Class->Members;
        if (const auto member = members.find(name); member != members.end())
            return {.Member = &member->second};
    }
    if (TSlot* global = FindSlot(Runtime.Globals, name))
        return {.Slot = global};
    if (const auto procedure = Runtime.Procedures.find(name); procedure != Runtime.Procedures.end())
        return {.Procedure = procedure->second};
    return BindOutsideScript(name);
}

TFrame::TBinding TFrame::BindOutsideScript(const QString& name) const
{
    // Named items of the host come first and so hide Err and the built-in functions and constants.
    for (const auto& item : Runtime.Items)
        if (SameText(item.Name, name))
            return {.Value = item.Object};
    if (SameText(name, u"Err"))
        return {.Value = Runtime.Err};
    if (const TFunction* function = FindFunction(name))
        return {.Function = function};
    if (const auto constant = FindConstant(name))
        return {.Value = constant};
    // Members of global items come last, so they cannot hide a built-in, and the host is asked
    // just for names that nothing else explains.
    for (const auto& item : Runtime.Items)
        if (const TDispID id = item.IsGlobal ? item.Object->GetIDOfName(name) : DISPID_UNKNOWN; id != DISPID_UNKNOWN)
            return {.Host = item.Object, .HostMember = id};
    return {};
}

TFrame::TBinding TFrame::BindOrDeclare(const QString& name)
{
    // Bound as not called, so that inside a function its own name finds the result variable.
    TBinding binding = Bind(name, false);
    if (binding.IsKnown())
        return binding;
    if (FOptionExplicit)
        Raise(TError::VariableUndefined, name);
    // Without Option Explicit a first mention creates the variable, and that new name too makes
    // stored bindings outdated.
    ++Runtime.Scopes;
    return {.Slot = &FVariables[name]};
}

TFrame::TBinding TFrame::BindName(const TExpression& name, bool called)
{
    TFoundName& found = name.Found;
    if (StillHolds(found, called))
        return {.Slot = found.Slot, .Function = found.Function};
    // A call never declares a variable: an unknown name stays unknown, and CallBound raises the
    // error.
    TBinding binding = called ? Bind(name.Name, true) : BindOrDeclare(name.Name);
    // Slots and built-in functions alone are stored. Members, procedures, constants and host
    // objects are looked up each time. `called` is stored too, as it can change the outcome.
    if (binding.Slot || binding.Function)
        found = {FSerial, Runtime.Scopes, called, binding.Slot, binding.Function};
    return binding;
}

TVariant TFrame::CallBound(const TBinding& binding, const QString& name, std::span<const TExpression> arguments)
{
    if (binding.Function) {
        // A built-in that gives no value cannot stand where a value is needed.
        if (IsProcedure(*binding.Function))
            Raise(TError::TypeMismatch, name);
        return CallFunction(*binding.Function, *this, Values(arguments));
    }
    // The same unknown name is an undefined variable under Option Explicit and a type mismatch
    // without it.
    if (!binding.IsKnown())
        Raise(FOptionExplicit ? TError::VariableUndefined : TError::TypeMismatch, name);
    return WithArguments(arguments, [&](std::span<TVariant> values) {
        // A plain procedure runs without an instance, so Me and the fields of the calling method
        // are not visible in it.
        if (binding.Procedure)
            return Call(Runtime, binding.Procedure, nullptr, values);
        if (binding.Member)
            return FMe->CallOwn(*binding.Member, CallOrGet, values);
        if (binding.Host)
            return CallHost(*binding.Host, binding.HostMember, name, CallOrGet, values);
        return IndexInto(*binding.Value, values);
    });
}

void TFrame::AssignBound(const TBinding& binding, const QString& name, TInvokeFlags flags,
                         std::span<TVariant> arguments)
{
    // A single argument is the value to assign; more mean that indexes come with it.
    const bool isIndexed = arguments.size() > 1;
    // A constant slot without indexes passes both slot branches and ends in the error at the
    // bottom, as do procedures, built-in functions and values that are not objects.
    if (binding.Slot && isIndexed)
        TReference{binding.Slot}.WriteIndexed(flags, arguments);
    else if (binding.Slot && !binding.Slot->IsConstant)
        TReference{binding.Slot}.Write(arguments[0]);
    else if (binding.Member)
        FMe->CallOwn(*binding.Member, flags, arguments);
    else if (binding.Host)
        CallHost(*binding.Host, binding.HostMember, name, flags, arguments);
    else if (binding.Value && binding.Value->IsObject())
        CallMember(*binding.Value, {}, flags, arguments);
    else
        Raise(TError::IllegalAssignment, name);
}

} // namespace Quillax::VBScript
