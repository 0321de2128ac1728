#include "Core/Scripting/VBScript/ByteText.h"
#include "Core/Scripting/VBScript/Conversions.h"
#include "Core/Scripting/VBScript/Frame.h"
#include "Core/Scripting/VBScript/Operators.h"
#include "Platform/Base/Finally.h"

#include <QVarLengthArray>

namespace Quillax::VBScript {
namespace {

using TKind = TStatement::TKind;

/// Null is not true.
bool IsTrue(const TVariant& value)
{
    const TVariant scalar = ToScalar(value);
    return !scalar.IsNull() && ToBoolean(scalar);
}

IEnumVariants::TNext Enumerate(const TVariant& collection)
{
    if (collection.IsArray())
        return [collection, index = std::size_t{0}]() mutable {
            const auto elements = collection.Array().Elements();
            return index < elements.size() ? std::optional(elements[index++]) : std::nullopt;
        };
    const auto items = collection.IsObject() ? Supports<IEnumVariants>(collection.ToObject()) : nullptr;
    if (!items)
        Raise(TError::NotACollection);
    return items->NewEnum();
}

/// Only the last dimension can change without moving the elements.
void ResizeKeepingElements(TVariantArray& array, const std::vector<TArrayBounds>& bounds)
{
    if (array.Dimensions() != std::ssize(bounds))
        Raise(TError::SubscriptOutOfRange);
    for (int dimension = 0; dimension + 1 < array.Dimensions(); ++dimension)
        if (array.Bounds(dimension) != bounds[dimension])
            Raise(TError::SubscriptOutOfRange);
    array.Resize(bounds.back().High);
}

} // namespace

TFrame::TFlow TFrame::Execute(const TBlock& block)
{
    for (const TStatement& statement : block) {
        Runtime.CheckInterrupt();
        try {
            const TFlow flow = Execute(statement);
            Runtime.TerminateReleased();
            if (flow != TFlow::Next)
                return flow;
        } catch (const std::exception&) {
            HandleError(statement.Position);
        }
    }
    return TFlow::Next;
}

void TFrame::HandleError(TScriptPosition position)
{
    // The host reports an interruption that reaches it through a callback as its own failure.
    Runtime.CheckInterrupt();
    EScriptError error = CurrentError();
    if (!error.Position)
        error.Position = position;
    if (!FResumeNext)
        throw error;
    Runtime.Err->Record(error);
}

TFrame::TFlow TFrame::Execute(const TStatement& statement)
{
    switch (statement.Kind) {
    case TKind::If:
        return If(statement);
    case TKind::Select:
        return Select(statement);
    case TKind::For:
        return For(statement);
    case TKind::ForEach:
        return ForEach(statement);
    case TKind::DoWhile:
    case TKind::DoLoopWhile:
        return Do(statement);
    case TKind::With:
        return With(statement);
    case TKind::ExitDo:
        return TFlow::ExitDo;
    case TKind::ExitFor:
        return TFlow::ExitFor;
    case TKind::ExitProcedure:
        return TFlow::ExitProcedure;
    case TKind::Call:
        CallStatement(statement.Operands[0]);
        break;
    case TKind::Let:
    case TKind::Set:
        Assignment(statement);
        break;
    case TKind::ReDim:
    case TKind::ReDimPreserve:
        for (const TExpression& array : statement.Operands)
            ReDim(array, statement.Kind == TKind::ReDimPreserve);
        break;
    case TKind::Dim:
        MakeFixedArray(statement);
        break;
    case TKind::Erase:
        for (const TExpression& array : statement.Operands)
            Erase(array);
        break;
    case TKind::OnErrorResume:
    case TKind::OnErrorStop:
        FResumeNext = statement.Kind == TKind::OnErrorResume;
        Runtime.Err->Clear();
        break;
    }
    return TFlow::Next;
}

void TFrame::Assignment(const TStatement& statement)
{
    if (statement.Kind == TKind::Let && AppendInPlace(statement.Operands[0], statement.Operands[1]))
        return;
    const TVariant value = Evaluate(statement.Operands[1]);
    if (statement.Kind == TKind::Set && !value.IsObject())
        Raise(TError::ObjectRequired, statement.Operands[1].Name);
    if (statement.Kind == TKind::Let && value.IsObject() && LetObject(statement.Operands[0], value))
        return;
    Assign(statement.Operands[0], statement.Kind == TKind::Set ? value : ToScalar(value));
}

/// A Property Let of a script's class receives an object as it is; anything else gets its default value.
bool TFrame::LetObject(const TExpression& target, const TVariant& value)
{
    if (target.Kind == TExpression::TKind::Name) {
        // The class's own code may name its property without Me.
        const TClass::TMember* member = BindName(target, false).Member;
        if (!member || !member->Let)
            return false;
        TVariant arguments[] = {value};
        FMe->CallOwn(*member, DISPATCH_PROPERTYPUT, arguments);
        return true;
    }
    if (target.Kind != TExpression::TKind::Member)
        return false;
    const TVariant object = ObjectOf(target);
    const auto instance = Supports<TInstance>(object.ToObject());
    const auto hasLet = [&] {
        const auto& members = instance->Data->Class->Members;
        const auto member = members.find(target.Name);
        return member != members.end() && member->second.Let;
    };
    TVariant arguments[] = {instance && hasLet() ? value : ToScalar(value)};
    CallMember(object, target.Name, DISPATCH_PROPERTYPUT, arguments);
    return true;
}

/// `text = text & more & …` adds to the variable's own buffer, so that a loop of appends takes linear time. The
/// operands are evaluated first, while the old text is held, as the whole expression would hold it.
bool TFrame::AppendInPlace(const TExpression& target, const TExpression& value)
{
    const bool isAppend = target.Kind == TExpression::TKind::Name && value.Kind == TExpression::TKind::Chain &&
                          value.Operators[0] == TOperator::Concatenate &&
                          value.Operands[0].Kind == TExpression::TKind::Name &&
                          SameText(value.Operands[0].Name, target.Name);
    if (!isAppend)
        return false;
    TSlot* slot = BindName(target, false).Slot;
    if (!slot || slot->IsConstant || !slot->Value.IsString())
        return false;
    TByteText text = TByteText::Of(slot->Value);
    QVarLengthArray<TByteText, 4> pieces;
    std::int64_t length = text.Characters.size();
    for (const TExpression& operand : std::span(value.Operands).subspan(1)) {
        const TVariant piece = ToScalar(Evaluate(operand));
        pieces.push_back(piece.IsNull() ? TByteText() : TByteText::Of(piece));
        length += pieces.back().Characters.size();
    }
    CheckTextLength(length);
    // Unless the operands gave the variable another value, the variable lets go of the text, which then has one
    // holder and grows where it is.
    if (slot->Value.IsString() && slot->Value.ToString().constData() == text.Characters.constData())
        slot->Value.Store(TVariant());
    for (const TByteText& piece : pieces)
        text.Append(piece);
    TReference{slot}.Write(std::move(text).ToVariant());
    return true;
}

bool TFrame::Holds(const TBranch& branch, bool resumed)
{
    return Holds(branch, resumed, [&](const TExpression& test) { return IsTrue(Evaluate(test)); });
}

bool TFrame::Holds(const TBranch& branch, bool resumed, const std::function<bool(const TExpression&)>& test)
{
    try {
        return branch.Tests.empty() || std::ranges::any_of(branch.Tests, test);
    } catch (const std::exception&) {
        HandleError(branch.Position);
        return resumed;
    }
}

/// Resume Next goes on with the statement after a failed test, which is the first of its branch.
TFrame::TFlow TFrame::If(const TStatement& statement)
{
    for (const TBranch& branch : statement.Branches)
        if (Holds(branch, true))
            return Execute(branch.Body);
    return TFlow::Next;
}

std::optional<TVariant> TFrame::Header(const TStatement& statement, const std::function<TVariant()>& evaluate)
{
    try {
        return evaluate();
    } catch (const std::exception&) {
        HandleError(statement.Position);
        return std::nullopt;
    }
}

TFrame::TFlow TFrame::EnterFailedLoop(const TBlock& body, TError atEnd)
{
    const TFlow flow = Execute(body);
    if (flow == TFlow::ExitFor)
        return TFlow::Next;
    if (flow != TFlow::Next)
        return flow;
    Raise(atEnd);
}

/// Under On Error Resume Next a Select expression that fails runs no branch, not even Case Else, and a Case that
/// fails runs its own branch, as a failed test of If does.
TFrame::TFlow TFrame::Select(const TStatement& statement)
{
    const auto header = Header(statement, [&] { return ToScalar(Evaluate(statement.Operands[0])); });
    if (!header)
        return TFlow::Next;
    const TVariant& value = *header;
    const auto matches = [&](const TExpression& test) {
        return IsTrue(Apply(TOperator::Equal, value, Evaluate(test), {false, test.IsLiteral()}));
    };
    for (const TBranch& branch : statement.Branches)
        if (Holds(branch, true, matches))
            return Execute(branch.Body);
    return TFlow::Next;
}

TFrame::TFlow TFrame::Repeat(const TBlock& body, std::optional<TFlow> ownExit, const std::function<bool()>& advance)
{
    while (advance()) {
        Runtime.CheckInterrupt();
        const TFlow flow = Execute(body);
        if (flow != TFlow::Next)
            return flow == ownExit ? TFlow::Next : flow;
    }
    return TFlow::Next;
}

TFrame::TFlow TFrame::For(const TStatement& statement)
{
    const TExpression& counter = statement.Operands[0];
    std::optional<TVariant> first, last, step;
    const bool started = Header(statement, [&] {
                             first = ToNumber(Evaluate(statement.Operands[1]));
                             last = ToNumber(Evaluate(statement.Operands[2]));
                             step = ToNumber(Evaluate(statement.Operands[3]));
                             return TVariant();
                         }).has_value();
    if (!started)
        return EnterFailedLoop(statement.Branches[0].Body, TError::ForLoopNotInitialized);
    const TOperator within = step->ToDouble() < 0 ? TOperator::GreaterOrEqual : TOperator::LessOrEqual;
    return Repeat(statement.Branches[0].Body, TFlow::ExitFor, [&] {
        const TVariant value = first ? *std::exchange(first, {}) : Apply(TOperator::Add, Evaluate(counter), *step);
        Assign(counter, value);
        return IsTrue(Apply(within, value, *last));
    });
}

TFrame::TFlow TFrame::ForEach(const TStatement& statement)
{
    IEnumVariants::TNext next;
    if (!Header(statement, [&] {
            next = Enumerate(Evaluate(statement.Operands[1]));
            return TVariant();
        }))
        return EnterFailedLoop(statement.Branches[0].Body, TError::NotACollection);
    return Repeat(statement.Branches[0].Body, TFlow::ExitFor, [&] {
        const auto item = next();
        Assign(statement.Operands[0], item.value_or(TVariant()));
        return item.has_value();
    });
}

TFrame::TFlow TFrame::Do(const TStatement& statement)
{
    const TBranch& loop = statement.Branches[0];
    const bool testsFirst = statement.Kind == TKind::DoWhile;
    bool skipTest = !testsFirst;
    return Repeat(loop.Body, statement.IsWend ? std::nullopt : std::optional(TFlow::ExitDo), [&] {
        return std::exchange(skipTest, false) || Holds(loop, testsFirst != statement.Until) != statement.Until;
    });
}

TFrame::TFlow TFrame::With(const TStatement& statement)
{
    const auto object = Header(statement, [&] {
        TVariant value = Evaluate(statement.Operands[0]);
        if (!value.IsObject())
            Raise(TError::ObjectRequired, statement.Operands[0].Name);
        return value;
    });
    FWithObjects.push_back(object.value_or(TVariant()));
    const TFinally leave([this] { FWithObjects.pop_back(); });
    return Execute(statement.Branches[0].Body);
}

/// ReDim declares its variable, also under Option Explicit.
void TFrame::ReDim(const TExpression& array, bool preserve)
{
    TSlot* known = Bind(array.Name, false).Slot;
    if (known && known->IsFixedArray)
        Raise(TError::ArrayFixed);
    std::vector<TArrayBounds> bounds;
    for (const int high : ToSubscripts(Values(array.Operands))) {
        if (high < -1)
            Raise(TError::SubscriptOutOfRange);
        bounds.push_back({0, high});
    }
    if (!known)
        ++Runtime.Scopes;
    TSlot& slot = known ? *known : FVariables[array.Name];
    if (preserve && slot.Value.IsArray() && slot.Value.Array().Dimensions() > 0)
        ResizeKeepingElements(slot.Value.MutableArray(), bounds);
    else
        TReference{&slot}.Write(TVariantArray::WithBounds(std::move(bounds)));
}

void TFrame::MakeFixedArray(const TStatement& dim)
{
    std::vector<TArrayBounds> bounds;
    for (const TExpression& high : std::span(dim.Operands).subspan(1))
        bounds.push_back({0, high.Value.ToInt32()});
    if (TSlot* slot = FindSlot(FVariables, dim.Operands[0].Name))
        slot->Value.Store(TVariantArray::WithBounds(std::move(bounds)));
}

void TFrame::Erase(const TExpression& array)
{
    TSlot* slot = BindOrDeclare(array.Name).Slot;
    if (!slot || !slot->Value.IsArray())
        Raise(TError::TypeMismatch, "Erase");
    if (slot->IsFixedArray)
        std::ranges::fill(slot->Value.MutableArray().Elements(), TVariant());
    else
        slot->Value.Store(TVariantArray());
}

} // namespace Quillax::VBScript
