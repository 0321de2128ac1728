/*
 * Reads one expression from the tokens and builds a tree of TExpression nodes by operator
 * precedence. Operation collects operators of a given level or tighter and asks Operand for what
 * stands between them; Operand deals with Not, signs and literals and leaves the rest to
 * Reference, which reads a Primary and the members and parentheses after it. They all move the one
 * token position, Index. BareCall may set it back to read a call's target again, for which it
 * needs the place that Reference left in FLastIndex.
 */
#include "Core/Scripting/VBScript/ExpressionParser.h"

namespace Quillax::VBScript {
namespace {

using TKind = TExpression::TKind;

struct TOperatorSpelling {
    QStringView Text;
    TOperator Operator;
    std::size_t Level; ///< Higher binds tighter.
};

// These two repeat levels of the table below and must change with it: Operand uses them to decide
// how far Not and a sign reach.
constexpr std::size_t ComparisonLevel = 5;
constexpr std::size_t PowerLevel = 11;

constexpr TOperatorSpelling Operators[] = {{u"Imp", TOperator::Imp, 0},
                                           {u"Eqv", TOperator::Eqv, 1},
                                           {u"Xor", TOperator::Xor, 2},
                                           {u"Or", TOperator::Or, 3},
                                           {u"And", TOperator::And, 4},
                                           {u"=", TOperator::Equal, 5},
                                           {u"<>", TOperator::NotEqual, 5},
                                           {u"><", TOperator::NotEqual, 5},
                                           {u"<", TOperator::Less, 5},
                                           {u">", TOperator::Greater, 5},
                                           {u"<=", TOperator::LessOrEqual, 5},
                                           {u"=<", TOperator::LessOrEqual, 5},
                                           {u">=", TOperator::GreaterOrEqual, 5},
                                           {u"=>", TOperator::GreaterOrEqual, 5},
                                           {u"Is", TOperator::Is, 5},
                                           {u"&", TOperator::Concatenate, 6},
                                           {u"+", TOperator::Add, 7},
                                           {u"-", TOperator::Subtract, 7},
                                           {u"Mod", TOperator::Modulo, 8},
                                           {u"\\", TOperator::IntegerDivide, 9},
                                           {u"*", TOperator::Multiply, 10},
                                           {u"/", TOperator::Divide, 10},
                                           {u"^", TOperator::Power, 11}};

// Only looks and takes nothing. Null means that no operator stands here, which ends both loops in
// Operation.
const TOperatorSpelling* OperatorAt(const TTokenReader& reader)
{
    for (const TOperatorSpelling& spelling : Operators)
        if (reader.At(spelling.Text))
            return &spelling;
    return nullptr;
}

// The operand becomes Operands[0]. Evaluation relies on that place for the callee of an index and
// the object of a member; arguments follow from 1.
TExpression Over(TKind kind, TExpression operand, const QString& name = {})
{
    TExpression expression{.Kind = kind, .Name = name};
    expression.Operands.push_back(std::move(operand));
    return expression;
}

// Takes the word only when it is one of these. Otherwise the token stays for Reference to read.
std::optional<TVariant> KeywordValue(TTokenReader& reader)
{
    const std::pair<QStringView, TVariant> keywords[] = {{u"True", true},
                                                         {u"False", false},
                                                         {u"Empty", {}},
                                                         {u"Null", TVariant::Null()},
                                                         {u"Nothing", TVariant::Nothing()}};
    for (const auto& [word, value] : keywords)
        if (reader.Accept(word))
            return value;
    return std::nullopt;
}

} // namespace

std::vector<TExpression> TExpressionParser::ExpressionList()
{
    std::vector<TExpression> list;
    do
        list.push_back(Expression());
    while (Accept(u","));
    return list;
}

/// Operators of one level form one flat chain, so a long concatenation is not a deep tree.
TExpression TExpressionParser::Operation(std::size_t level)
{
    const TNesting nesting(*this);
    TExpression result = Operand(level);
    // A looser operator may follow a finished chain, which then becomes the first operand of the
    // next one. In a * b + c, the chain of a and b at level 10 ends at +, and a chain of level 7
    // is put over it.
    for (const auto* first = OperatorAt(*this); first && first->Level >= level; first = OperatorAt(*this)) {
        result = Over(TKind::Chain, std::move(result));
        for (const auto* next = first; next && next->Level == first->Level; next = OperatorAt(*this)) {
            Take();
            // Operators[i] stands between Operands[i] and Operands[i + 1], and EvaluateChain
            // counts on it.
            result.Operators.push_back(next->Operator);
            // The right side takes only tighter operators, so one of the same level comes back to
            // this loop. That makes chains group from the left: 2 ^ 3 ^ 2 is (2 ^ 3) ^ 2, or 64.
            result.Operands.push_back(Operation(first->Level + 1));
        }
    }
    return result;
}

/// A sign binds tighter than every operator, so -2 ^ 2 is 4. Not takes in a whole comparison.
TExpression TExpressionParser::Operand(std::size_t level)
{
    // On the right of a comparison, Not still takes in the comparison that follows: 1 <> Not 0 = 0 is 1 <> Not (0 = 0).
    if (Accept(u"Not"))
        return Over(TKind::Not, Operation(level <= ComparisonLevel + 1 ? ComparisonLevel : level));
    // No operator has a level above PowerLevel, so this reads a single operand, which may begin
    // with another sign.
    if (Accept(u"-"))
        return Over(TKind::Negate, Operation(PowerLevel + 1));
    // A plus sign leaves the value as it is, but the group makes it a temporary: a variable behind
    // it is passed by value.
    if (Accept(u"+"))
        return Over(TKind::Group, Operation(PowerLevel + 1));
    if (Current().Kind == TTokenKind::Literal)
        return {.Value = Take().Value};
    if (const auto value = KeywordValue(*this))
        return {.Value = *value};
    return Reference();
}

TExpression TExpressionParser::Primary()
{
    if (AtName())
        return {.Kind = TKind::Name, .Name = TakeName()};
    // A dot with nothing before it means a member of the innermost With object.
    if (Accept(u"."))
        return Over(TKind::Member, {.Kind = TKind::WithObject}, TakeMemberName());
    if (Accept(u"Me"))
        return {.Kind = TKind::Me};
    if (Accept(u"New"))
        return {.Kind = TKind::New, .Name = TakeName()};
    // An expression is missing at the end of a line, but the text that ends before it is wrong as a whole.
    Expect(u"(", Current().Kind == TTokenKind::LineEnd ? TError::ExpectedExpression : TError::Syntax);
    // The group is kept as a node of its own, because parentheses around a variable turn it into a
    // value that a callee cannot change.
    TExpression group = Over(TKind::Group, Expression());
    Expect(u")", TError::ExpectedCloseParenthesis);
    return group;
}

TExpression TExpressionParser::Reference(std::size_t stop)
{
    TNesting nesting(*this);
    TExpression result = Primary();
    while (Index < stop) {
        const std::size_t start = Index;
        // A dot after a blank does not continue the reference. In `Log .Name` it starts an
        // argument, a member of the With object.
        if (!Current().FollowsBlank && Accept(u".")) {
            result = Over(TKind::Member, std::move(result), TakeMemberName());
        } else if (Accept(u"(")) {
            // Empty parentheses give an index with the callee as its only operand, so that f() can
            // be told from f later.
            result = At(u")") ? Over(TKind::Index, std::move(result)) : Arguments(std::move(result));
            Expect(u")", TError::ExpectedCloseParenthesis);
            // Set only after the arguments are read, since references among them set it as well.
            // The outer parentheses must win.
            FLastIndex = start;
        } else
            break;
        // This loop builds a tree that is one node deeper with each step, so a long a.b.c counts
        // as nesting just as recursion does.
        nesting.Deepen();
    }
    return result;
}

TExpression TExpressionParser::Arguments(TExpression callee)
{
    TExpression call = Over(TKind::Index, std::move(callee));
    // A left-out argument is known by the comma after it: `f(, 2)` gives Missing and 2. After the
    // last comma an expression must follow.
    do
        call.Operands.push_back(At(u",") ? TExpression{.Value = TVariant::Missing()} : Expression());
    while (Accept(u","));
    return call;
}

TExpression TExpressionParser::BareCall(std::size_t start, TExpression reference)
{
    const bool endsInIndex = reference.Kind == TKind::Index;
    // `f(1, 2)` as a whole statement is an error, while `f(1)` passes and is read as f with the
    // argument (1).
    if (endsInIndex && reference.Operands.size() > 2 && AtStatementEnd())
        Fail(TError::ParenthesesInCall);
    // In `Log (a) & b, c` the parentheses belong to the first argument, so that part is read again.
    const bool openedFirstArgument = endsInIndex ? reference.Operands.size() == 2 : At(u",") && FLastIndex > start;
    // Without a final index, as in `Log (a).b, c`, the comma shows that arguments have begun.
    // FLastIndex may still be that of an earlier statement, hence the comparison with start.
    if (openedFirstArgument) {
        // The second reading stops before the parenthesis, so that Arguments can take it as part
        // of an expression. The stop is passed by value, so it holds even when this reading sets
        // FLastIndex anew.
        Index = start;
        reference = Reference(FLastIndex);
    }
    return AtStatementEnd() ? std::move(reference) : Arguments(std::move(reference));
}

} // namespace Quillax::VBScript
