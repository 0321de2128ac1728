#include "Core/Scripting/VBScript/Parser.h"

namespace Quillax::VBScript {

using TKind = TStatement::TKind;

TProgram TParser::ParseProgram(const QString& text)
{
    TParser parser(text);
    parser.FProgram.Statements = parser.Block();
    if (parser.Current().Kind != TTokenKind::End)
        parser.Fail(parser.At(u"Loop")   ? TError::LoopWithoutDo
                    : parser.At(u"Next") ? TError::UnexpectedNext
                                         : TError::ExpectedStatement);
    return std::move(parser.FProgram);
}

TExpression TParser::ParseExpression(const QString& text)
{
    TParser parser(text);
    parser.SkipSeparators();
    TExpression expression = parser.Expression();
    parser.SkipSeparators();
    if (parser.Current().Kind != TTokenKind::End)
        parser.Fail(TError::Syntax);
    return expression;
}

bool TParser::AtBlockEnd() const
{
    return Current().Kind == TTokenKind::End || At(u"End") || At(u"Else") || At(u"ElseIf") || At(u"Case") ||
           At(u"Loop") || At(u"Next") || At(u"Wend");
}

TBlock TParser::Block()
{
    TBlock block;
    for (SkipSeparators(); !AtBlockEnd(); SkipSeparators()) {
        Statement(block);
        EndStatement();
    }
    return block;
}

/// The statements of a one-line If.
TBlock TParser::RestOfLine()
{
    TBlock block;
    do {
        if (!AtStatementEnd())
            Statement(block);
    } while (Accept(u":"));
    return block;
}

void TParser::EndStatement()
{
    if (!AtStatementEnd())
        Fail(TError::ExpectedEndOfStatement);
}

void TParser::ExpectEnd(QStringView word, TError otherwise)
{
    Expect(u"End", TError::ExpectedEnd);
    Expect(word, otherwise);
}

void TParser::Statement(TBlock& block)
{
    static constexpr std::pair<QStringView, void (TParser::*)(TStatement&)> keywords[] = {
        {u"If", &TParser::If},       {u"Set", &TParser::Set},       {u"Call", &TParser::Call},
        {u"For", &TParser::For},     {u"Select", &TParser::Select}, {u"Do", &TParser::Do},
        {u"While", &TParser::While}, {u"With", &TParser::With},     {u"ReDim", &TParser::ReDim},
        {u"Erase", &TParser::Erase}, {u"On", &TParser::OnError},    {u"Exit", &TParser::Exit}};

    const TNesting nesting(*this);
    const TScriptPosition position = Current().Position;
    std::vector<TDeclaration>& declarations = *FScope.Declarations;
    const std::size_t declared = declarations.size();
    if (Declaration()) {
        if (FScope.Declarations == &declarations)
            MakeFixedArrays(std::span(declarations).subspan(declared), position, block);
        return;
    }
    // Stop is a breakpoint, and there is no debugger to take it.
    if (Accept(u"Stop"))
        return;
    TStatement statement{.Position = Current().Position};
    const auto* keyword = std::ranges::find_if(keywords, [this](const auto& each) { return Accept(each.first); });
    (this->*(keyword == std::end(keywords) ? &TParser::AssignmentOrCall : keyword->second))(statement);
    block.push_back(std::move(statement));
}

/// A fixed array is Empty until its Dim runs.
void TParser::MakeFixedArrays(std::span<TDeclaration> declarations, TScriptPosition position, TBlock& block)
{
    for (TDeclaration& declaration : declarations) {
        if (!declaration.Bounds || declaration.Bounds->empty())
            continue;
        declaration.MadeWhenReached = true;
        TStatement dim{.Kind = TKind::Dim, .Position = position};
        dim.Operands.push_back({.Kind = TExpression::TKind::Name, .Name = declaration.Name});
        for (const TArrayBounds& bounds : *declaration.Bounds)
            dim.Operands.push_back({.Value = bounds.High});
        block.push_back(std::move(dim));
    }
}

void TParser::AssignmentOrCall(TStatement& statement)
{
    if (!AtName() && !At(u".") && !At(u"Me") && !At(u"("))
        Fail(TError::ExpectedStatement);
    const std::size_t start = Index;
    TExpression target = Reference();
    if (Accept(u"=")) {
        statement.Kind = TKind::Let;
        statement.Operands.push_back(std::move(target));
        statement.Operands.push_back(Expression());
    } else
        statement.Operands.push_back(BareCall(start, std::move(target)));
}

void TParser::Call(TStatement& statement)
{
    statement.Operands.push_back(Reference());
}

void TParser::Set(TStatement& statement)
{
    statement.Kind = TKind::Set;
    statement.Operands.push_back(Reference());
    Expect(u"=", TError::ExpectedEquals);
    statement.Operands.push_back(Expression());
}

TBranch TParser::Condition()
{
    TBranch branch{.Position = Current().Position};
    branch.Tests.push_back(Expression());
    Expect(u"Then", TError::ExpectedThen);
    return branch;
}

void TParser::If(TStatement& statement)
{
    statement.Kind = TKind::If;
    auto& branches = statement.Branches;
    branches.push_back(Condition());
    branches[0].Position = statement.Position;
    if (!AtLineEnd()) {
        branches[0].Body = RestOfLine();
        if (Accept(u"Else"))
            branches.push_back({.Body = RestOfLine()});
        if (At(u"End") && At(u"If", 1))
            Index += 2;
        return;
    }
    branches[0].Body = Block();
    while (Accept(u"ElseIf")) {
        branches.push_back(Condition());
        branches.back().Body = Block();
    }
    if (Accept(u"Else"))
        branches.push_back({.Body = Block()});
    ExpectEnd(u"If", TError::ExpectedIf);
}

void TParser::Select(TStatement& statement)
{
    statement.Kind = TKind::Select;
    Expect(u"Case", TError::ExpectedCase);
    statement.Operands.push_back(Expression());
    SkipSeparators();
    for (bool sawElse = false; !sawElse && At(u"Case");) {
        TBranch branch{.Position = Take().Position};
        sawElse = Accept(u"Else");
        if (!sawElse)
            branch.Tests = ExpressionList();
        branch.Body = Block();
        statement.Branches.push_back(std::move(branch));
    }
    if (statement.Branches.empty() && !At(u"End"))
        Fail(TError::ExpectedCase);
    ExpectEnd(u"Select", TError::ExpectedSelect);
}

void TParser::For(TStatement& statement)
{
    statement.Kind = Accept(u"Each") ? TKind::ForEach : TKind::For;
    auto& operands = statement.Operands;
    operands.push_back({.Kind = TExpression::TKind::Name, .Name = TakeName()});
    if (statement.Kind == TKind::For) {
        Expect(u"=", TError::ExpectedEquals);
        operands.push_back(Expression());
        Expect(u"To", TError::ExpectedTo);
        operands.push_back(Expression());
        operands.push_back(Accept(u"Step") ? Expression() : TExpression{.Value = std::int16_t(1)});
    } else {
        Expect(u"In", TError::ExpectedIn);
        operands.push_back(Expression());
    }
    ++FScope.OpenForLoops;
    statement.Branches.push_back({.Body = Block()});
    --FScope.OpenForLoops;
    Expect(u"Next", TError::ExpectedNext);
}

bool TParser::LoopTest(TStatement& statement)
{
    statement.Until = At(u"Until");
    if (!statement.Until && !At(u"While"))
        return false;
    statement.Branches[0].Position = Take().Position;
    statement.Branches[0].Tests.push_back(Expression());
    return true;
}

void TParser::Do(TStatement& statement)
{
    statement.Branches.emplace_back();
    statement.Kind = LoopTest(statement) ? TKind::DoWhile : TKind::DoLoopWhile;
    ++FScope.OpenDoLoops;
    statement.Branches[0].Body = Block();
    --FScope.OpenDoLoops;
    Expect(u"Loop", TError::ExpectedLoop);
    if (statement.Kind == TKind::DoLoopWhile)
        LoopTest(statement);
}

void TParser::While(TStatement& statement)
{
    statement.Kind = TKind::DoWhile;
    statement.IsWend = true;
    TBranch& loop = statement.Branches.emplace_back(statement.Position);
    loop.Tests.push_back(Expression());
    loop.Body = Block();
    Expect(u"Wend", TError::ExpectedWend);
}

void TParser::With(TStatement& statement)
{
    statement.Kind = TKind::With;
    statement.Operands.push_back(Expression());
    statement.Branches.push_back({.Body = Block()});
    ExpectEnd(u"With", TError::ExpectedWith);
}

void TParser::ReDim(TStatement& statement)
{
    statement.Kind = Accept(u"Preserve") ? TKind::ReDimPreserve : TKind::ReDim;
    do {
        TExpression array{.Kind = TExpression::TKind::Index, .Name = TakeName()};
        Expect(u"(", TError::ExpectedOpenParenthesis);
        array.Operands = ExpressionList();
        Expect(u")", TError::ExpectedCloseParenthesis);
        statement.Operands.push_back(std::move(array));
    } while (Accept(u","));
}

void TParser::Erase(TStatement& statement)
{
    statement.Kind = TKind::Erase;
    do
        statement.Operands.push_back({.Kind = TExpression::TKind::Name, .Name = TakeName()});
    while (Accept(u","));
}

void TParser::OnError(TStatement& statement)
{
    Expect(u"Error", TError::Syntax);
    if (Accept(u"Resume")) {
        statement.Kind = TKind::OnErrorResume;
        Expect(u"Next", TError::Syntax);
        return;
    }
    statement.Kind = TKind::OnErrorStop;
    Expect(u"GoTo", TError::Syntax);
    if (Current().Text != u"0")
        Fail(TError::Syntax);
    Take();
}

void TParser::Exit(TStatement& statement)
{
    if (FScope.OpenDoLoops > 0 && Accept(u"Do"))
        statement.Kind = TKind::ExitDo;
    else if (FScope.OpenForLoops > 0 && Accept(u"For"))
        statement.Kind = TKind::ExitFor;
    else if (!FScope.ExitWord.isEmpty() && Accept(FScope.ExitWord))
        statement.Kind = TKind::ExitProcedure;
    else
        Fail(TError::InvalidExit);
}

} // namespace Quillax::VBScript
