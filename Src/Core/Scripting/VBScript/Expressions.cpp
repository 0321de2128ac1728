/*
 * Evaluates expression trees within a frame. Evaluate gives a value, while Resolve gives a
 * TReference: a slot, with subscripts where an element is meant, or a temporary result. Members
 * and indexes always go through Resolve, so that reading them and passing them by reference find
 * the same thing. WithArguments decides for each argument whether the callee shares the variable,
 * gets a copy that is written back, or gets a mere value. Assign and CallStatement use the same
 * parts for the target of an assignment and for a call whose result is dropped.
 */
#include "Core/Scripting/VBScript/Frame.h"
#include "Core/Scripting/VBScript/Library/Library.h"
#include "Core/Scripting/VBScript/Operators.h"
#include "Platform/Base/Finally.h"

namespace Quillax::VBScript {
namespace {

using TKind = TExpression::TKind;

// Needs an index node, whose first operand is the callee. The span points into the tree and copies
// nothing.
std::span<const TExpression> ArgumentsOf(const TExpression& index)
{
    return std::span(index.Operands).subspan(1);
}

/// What parentheses, however many, enclose.
const TExpression& Ungrouped(const TExpression& expression)
{
    return expression.Kind == TKind::Group ? Ungrouped(expression.Operands[0]) : expression;
}

/// An array is copied when it is first changed, so its elements need not be compared.
bool IsChanged(const TVariant& now, const TVariant& before)
{
    return now.IsArray() && before.IsArray() ? &now.Array() != &before.Array() : now != before;
}

} // namespace

TVariant TFrame::Evaluate(const TExpression& expression)
{
    switch (expression.Kind) {
    case TKind::Literal:
        return expression.Value;
    case TKind::Group:
        return Evaluate(expression.Operands[0]);
    case TKind::Chain:
        return EvaluateChain(expression);
    case TKind::Name:
        // A shortcut for a name that this frame has already bound to a variable. Where the binding
        // no longer holds, Resolve binds the name again.
        if (const TSlot* slot = FoundSlot(expression, false))
            return slot->Value.Value();
        return Resolve(expression).Read();
    case TKind::Negate:
        return Negate(Evaluate(expression.Operands[0]));
    case TKind::Not:
        return Not(Evaluate(expression.Operands[0]));
    case TKind::New:
        return Runtime.New(expression.Name, FOptionExplicit ? TError::VariableUndefined : TError::ClassNotDefined);
    case TKind::Me:
        // Me is null where the running code belongs to no object.
        if (!FMe)
            Raise(TError::InvalidMe);
        return FMe;
    case TKind::WithObject:
        if (FWithObjects.empty())
            Raise(TError::UnqualifiedReference);
        // With blocks nest, and the last object is that of the innermost one.
        return FWithObjects.back();
    default:
        return Resolve(expression).Read();
    }
}

TVariant TFrame::EvaluateChain(const TExpression& chain)
{
    TVariant result = Evaluate(chain.Operands[0]);
    // Goes from left to right and evaluates every operand: 10 - 4 - 3 is 6 and then 3. And and Or
    // do not stop early, so in `x And f()` f is called even when x is False.
    for (std::size_t index = 1; index < chain.Operands.size(); ++index) {
        const TExpression& right = chain.Operands[index];
        // The left side counts as a literal only in the first step, as later it is a computed
        // result. In 1 + 2 + 3 the second step has a literal on the right alone.
        result = Apply(chain.Operators[index - 1], result, Evaluate(right),
                       {index == 1 && chain.Operands[0].IsLiteral(), right.IsLiteral()});
    }
    return result;
}

TReference TFrame::Resolve(const TExpression& expression)
{
    switch (expression.Kind) {
    case TKind::Name: {
        if (TSlot* slot = FoundSlot(expression, false))
            return {slot};
        const TBinding binding = BindName(expression, false);
        // A name that is not a variable, such as a function's, is called without arguments, and
        // its result is a temporary.
        return binding.Slot ? TReference{binding.Slot}
                            : TReference{.Temporary = CallBound(binding, expression.Name, {})};
    }
    case TKind::Member:
        return ResolveCall(expression, {});
    case TKind::Index:
        if (ArgumentsOf(expression).empty())
            return ResolveEmptyParentheses(expression.Operands[0]);
        return ResolveCall(expression.Operands[0], ArgumentsOf(expression));
    // Evaluate sends kinds without a case to Resolve, and this sends them back. Each kind
    // therefore needs a case in one of the two, or they call each other without end.
    default:
        return {.Temporary = Evaluate(expression)};
    }
}

TReference TFrame::ResolveEmptyParentheses(const TExpression& callee)
{
    if (callee.Kind == TKind::Member) {
        const TVariant object = ObjectOf(callee);
        const auto* instance = Supports<TInstance>(object.ToObject().get());
        // A public field is not a method, so `o.f()` fails for it even when it holds an array.
        if (instance && instance->PublicField(callee.Name))
            Raise(TError::InvalidCall, callee.Name);
        return {.Temporary = CallMember(object, callee.Name, CallOrGet, {})};
    }
    // Only a fixed array is refused. A dynamic one goes on to ResolveIndex, which gives the whole
    // array when there are no subscripts.
    if (callee.Kind == TKind::Name)
        if (const TSlot* slot = BindName(callee, true).Slot; slot && slot->IsFixedArray)
            Raise(TError::SubscriptOutOfRange, callee.Name);
    return ResolveCall(callee, {});
}

TReference TFrame::ResolveCall(const TExpression& callee, std::span<const TExpression> arguments)
{
    if (callee.Kind == TKind::Member) {
        // The object is evaluated before the arguments, and this copy holds on to it until the
        // call returns.
        const TVariant object = ObjectOf(callee);
        return {.Temporary = WithArguments(
                    arguments, [&](auto values) { return CallMember(object, callee.Name, CallOrGet, values); })};
    }
    // `(f)(x)` and `((f))(x)` call f.
    if (const TExpression& inner = Ungrouped(callee); callee.Kind == TKind::Group && inner.Kind == TKind::Name)
        return ResolveCall(inner, arguments);
    // The callee is itself an index or another expression. For a(1)(2), Resolve gives the slot of
    // a with the subscript 1, and ResolveIndex adds 2, so the reference still leads to the
    // original element.
    if (callee.Kind != TKind::Name)
        return ResolveIndex(Resolve(callee), {}, arguments);
    // Bound as called, so that inside a function f, f(1) calls it again and does not index its
    // result so far.
    const TBinding binding = BindName(callee, true);
    return binding.Slot ? ResolveIndex({binding.Slot}, callee.Name, arguments)
                        : TReference{.Temporary = CallBound(binding, callee.Name, arguments)};
}

TReference TFrame::ResolveIndex(TReference indexed, const QString& name, std::span<const TExpression> arguments)
{
    if (indexed.Read().IsArray()) {
        // Without arguments the reference stays one to the whole array.
        if (!arguments.empty())
            indexed.Subscripts.push_back(ToSubscripts(Values(arguments)));
        return indexed;
    }
    const TVariant object = indexed.Read();
    if (!object.IsObject())
        Raise(TError::TypeMismatch, name);
    // An object is indexed through its default member, which the empty name stands for.
    return {.Temporary =
                WithArguments(arguments, [&](auto values) { return CallMember(object, {}, CallOrGet, values); })};
}

TVariant TFrame::ObjectOf(const TExpression& member)
{
    TVariant object = Evaluate(member.Operands[0]);
    // Nothing is an object by type but has no members, so it fails here as well.
    if (!object.IsObject() || object.IsNothing())
        Raise(TError::ObjectRequired, member.Operands[0].Name);
    return object;
}

std::vector<TVariant> TFrame::Values(std::span<const TExpression> expressions)
{
    std::vector<TVariant> values;
    // The extra place is for the assigned value that Assign appends.
    values.reserve(expressions.size() + 1);
    for (const TExpression& expression : expressions)
        values.push_back(Evaluate(expression));
    return values;
}

TVariant TFrame::WithArguments(std::span<const TExpression> arguments,
                               const std::function<TVariant(std::span<TVariant>)>& call)
{
    // An array cannot hold a reference, so an element is lent to the callee as a copy and then written back.
    struct TLoan {
        TReference Element;
        TVariant Lent;
        TRef<TVariant> Copy;
    };
    std::vector<TLoan> loans;
    std::vector<TVariant> values;
    // Calls nest, so the list works as a stack: each call cuts it back to the length it found,
    // also when it ends with an exception.
    const std::size_t lentBefore = Runtime.LentFixedArrays.size();
    const TFinally giveBack([&] { Runtime.LentFixedArrays.resize(lentBefore); });
    for (const TExpression& argument : arguments) {
        const TReference reference = Resolve(argument);
        // Constants and temporaries go as plain values. A variable in parentheses lands here too,
        // as Resolve gives a temporary for a group.
        if (!reference.Slot || reference.Slot->IsConstant) {
            values.push_back(reference.Read());
        } else if (reference.Subscripts.empty()) {
            TVariant& variable = reference.Slot->Value;
            // The first time a variable is passed, its value moves into a shared box and the
            // variable becomes a reference to it. The callee gets that same reference, so its
            // changes show at once, and later calls use the box again.
            if (!variable.IsByRef())
                variable = TVariant::ByRef(std::make_shared<TVariant>(variable));
            if (reference.Slot->IsFixedArray)
                Runtime.LentFixedArrays.push_back(&variable.Value());
            values.push_back(variable);
        } else {
            // The loan keeps where the element is, what it was before the call, and the box that
            // the callee may change. The box is shared, so it stays in place when the list of
            // loans grows.
            loans.push_back({reference, reference.Read(), std::make_shared<TVariant>(reference.Read())});
            values.push_back(TVariant::ByRef(loans.back().Copy));
        }
    }
    // When the call throws, no element is written back.
    TVariant result = call(values);
    // An unchanged copy is not written, since the callee may have changed the element itself by
    // another way. If a(0) was 1 and the callee sets a(0) to 5 but not its parameter, 5 stays. Of
    // two changed copies of one element, the later argument wins.
    for (const TLoan& loan : loans)
        if (IsChanged(*loan.Copy, loan.Lent))
            loan.Element.Write(*loan.Copy);
    return result;
}

void TFrame::Assign(const TExpression& target, const TVariant& value)
{
    // The flags select Set for an object and Let for any other value.
    const TInvokeFlags flags = value.IsObject() ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT;
    const bool isIndexed = target.Kind == TKind::Index;
    const TExpression& head = isIndexed ? target.Operands[0] : target;
    const auto arguments = [&] {
        std::vector<TVariant> values = isIndexed ? Values(ArgumentsOf(target)) : std::vector<TVariant>();
        // The new value comes last, after the indexes. AccessField and CallOwn count on this
        // order.
        values.push_back(value);
        return values;
    };

    if (head.Kind == TKind::Name && !isIndexed) {
        // The quick way for a variable bound before. A constant is left to AssignBound.
        if (TSlot* slot = FoundSlot(head, false); slot && !slot->IsConstant) {
            TReference{slot}.Write(value);
            return;
        }
        TVariant values[] = {value};
        // Bound as not called, so that `f = 1` inside the function f sets its result.
        AssignBound(BindName(head, false), head.Name, flags, values);
    } else if (head.Kind == TKind::Name) {
        auto values = arguments();
        AssignBound(BindName(head, false), head.Name, flags, values);
    } else if (head.Kind == TKind::Member) {
        const TVariant object = ObjectOf(head);
        auto values = arguments();
        CallMember(object, head.Name, flags, values);
    } else {
        // For a(1)(2) = 3 the head is a(1). It resolves to a reference into a, and the 2 and the 3
        // go to WriteIndexed.
        TReference indexed = Resolve(head);
        auto values = arguments();
        indexed.WriteIndexed(flags, values);
    }
}

void TFrame::CallStatement(const TExpression& call)
{
    const TExpression& callee = call.Kind == TKind::Index ? call.Operands[0] : call;
    const auto arguments = call.Kind == TKind::Index ? ArgumentsOf(call) : std::span<const TExpression>();
    const TFunction* function = callee.Kind == TKind::Name ? BindName(callee, true).Function : nullptr;
    if (function && IsProcedure(*function)) {
        // Such a built-in procedure gets plain values, so it cannot change the caller's variables
        // through its arguments.
        CallFunction(*function, *this, Values(arguments));
        return;
    }
    ResolveCall(callee, arguments);
    // A conversion converts first, so that its own error wins: only a result is what a statement cannot take.
    if (function && IsConversion(*function))
        Raise(TError::UnsupportedType, callee.Name);
}

} // namespace Quillax::VBScript
