#include "Core/Scripting/VBScript/Operators.h"
#include "Core/Scripting/VBScript/Parser.h"

namespace Quillax::VBScript {

using TKind = TProcedure::TKind;

/// Reads a declaration, if one starts here, into the scope or the program.
bool TParser::Declaration()
{
    const bool atTopLevel = FScope.ExitWord.isEmpty();
    const bool hasVisibility = At(u"Public") || At(u"Private");
    if (!atTopLevel && (hasVisibility || AtProcedure() || At(u"Class") || At(u"Option")))
        Fail(TError::Syntax);
    if (hasVisibility)
        Take();

    if (At(u"Property") && AtProcedure())
        Fail(TError::OnlyInClass);
    else if (AtProcedure())
        FProgram.Procedures.push_back(Procedure(true));
    else if (Accept(u"Const"))
        Constants();
    else if (hasVisibility || Accept(u"Dim"))
        Variables(true);
    else if (Accept(u"Class"))
        Class();
    else if (Accept(u"Option")) {
        Expect(u"Explicit", TError::Syntax);
        FProgram.OptionExplicit = true;
    } else
        return false;
    return true;
}

QString TParser::NewName()
{
    if (AtName() && FScope.Names.contains(Current().Text))
        Fail(TError::NameRedefined);
    return *FScope.Names.insert(TakeName()).first;
}

void TParser::Variables(bool isPublic)
{
    do {
        const TScriptPosition position = Current().Position;
        TDeclaration variable{.Name = NewName(), .IsPublic = isPublic, .Position = position};
        if (Accept(u"("))
            variable.Bounds = Bounds();
        FScope.Declarations->push_back(std::move(variable));
    } while (Accept(u","));
}

std::vector<TArrayBounds> TParser::Bounds()
{
    std::vector<TArrayBounds> bounds;
    if (Accept(u")"))
        return bounds;
    do {
        if (!Current().Value.IsInteger() || Current().Value.ToInt32() < 0)
            Fail(TError::ExpectedIntegerConstant);
        bounds.push_back({0, Take().Value.ToInt32()});
    } while (Accept(u","));
    Expect(u")", TError::ExpectedCloseParenthesis);
    return bounds;
}

void TParser::Constants()
{
    do {
        TDeclaration constant{.Name = NewName()};
        Expect(u"=", TError::ExpectedEquals);
        const TExpression expression = Expression();
        const bool negated = expression.Kind == TExpression::TKind::Negate;
        const bool enclosed = negated || expression.Kind == TExpression::TKind::Group;
        const TExpression& literal = enclosed ? expression.Operands[0] : expression;
        if (literal.Kind != TExpression::TKind::Literal || (negated && !literal.Value.IsNumber()))
            Fail(TError::ExpectedLiteral);
        constant.Constant = negated ? Negate(literal.Value) : literal.Value;
        FScope.Declarations->push_back(std::move(constant));
    } while (Accept(u","));
}

/// Property is not reserved, so it starts a procedure only before a word that is.
bool TParser::AtProcedure() const
{
    return At(u"Sub") || At(u"Function") || (At(u"Property") && (At(u"Get", 1) || At(u"Let", 1) || At(u"Set", 1)));
}

TRef<TProcedure> TParser::Procedure(bool isPublic)
{
    const auto procedure = std::make_shared<TProcedure>();
    procedure->IsPublic = isPublic;
    procedure->OptionExplicit = FProgram.OptionExplicit;
    const TError wrongEnd = At(u"Sub")        ? TError::ExpectedSub
                            : At(u"Function") ? TError::ExpectedFunction
                                              : TError::ExpectedProperty;
    TScope outer = std::exchange(FScope, {&procedure->Declarations, Current().Text});
    ProcedureHeading(*procedure);
    procedure->Statements = Block();
    ExpectEnd(FScope.ExitWord, wrongEnd);
    FScope = std::move(outer);
    return procedure;
}

void TParser::ProcedureHeading(TProcedure& procedure)
{
    Accept(u"Property");
    procedure.Kind = TKind(IndexText(Take().Text, {u"Sub", u"Function", u"Get", u"Let", u"Set"}));
    procedure.Name = procedure.HasResult() ? NewName() : TakeName();
    if (Accept(u"(") && !Accept(u")"))
        Parameters(procedure);
    if ((procedure.Kind == TKind::Let || procedure.Kind == TKind::Set) && procedure.Parameters.empty())
        Fail(TError::PutWithoutArgument);
}

void TParser::Parameters(TProcedure& procedure)
{
    do {
        const bool byValue = !Accept(u"ByRef") && Accept(u"ByVal");
        procedure.Parameters.push_back({NewName(), byValue});
        if (Accept(u"("))
            Expect(u")", TError::ExpectedCloseParenthesis);
    } while (Accept(u","));
    Expect(u")", TError::ExpectedCloseParenthesis);
}

void TParser::Class()
{
    const auto type = std::make_shared<TClass>();
    type->Name = NewName();
    TScope outer = std::exchange(FScope, {&type->Fields});
    for (SkipSeparators(); !AtBlockEnd(); SkipSeparators()) {
        ClassMember(*type);
        EndStatement();
    }
    ExpectEnd(u"Class", TError::ExpectedClass);
    FScope = std::move(outer);
    FProgram.Classes.push_back(type);
}

void TParser::ClassMember(TClass& type)
{
    const TScriptPosition position = Current().Position;
    const auto check = [position](bool condition, TError otherwise) {
        if (!condition)
            RaiseSyntaxError(otherwise, position);
    };
    const bool isPrivate = Accept(u"Private");
    const bool saysPublic = !isPrivate && Accept(u"Public");
    const bool isDefault = Current(1).Kind == TTokenKind::Word && Accept(u"Default");
    if (!AtProcedure()) {
        check(!At(u"Property") || Current(1).Kind != TTokenKind::Word, TError::ExpectedLetSetOrGet);
        check(!isDefault && (isPrivate || saysPublic || Accept(u"Dim")), TError::Syntax);
        return Variables(!isPrivate);
    }

    const auto procedure = Procedure(!isPrivate);
    const bool isNew = !type.Members.contains(procedure->Name);
    TClass::TMember& member = type.Members[procedure->Name];
    auto& slot = procedure->Kind == TKind::Let ? member.Let : procedure->Kind == TKind::Set ? member.Set : member.Get;
    check(!slot && FScope.Names.insert(procedure->Name).second == isNew, TError::NameRedefined);
    check(procedure->Parameters.empty() || !MatchText(procedure->Name, {u"Class_Initialize", u"Class_Terminate"}),
          TError::EventWithArguments);
    slot = procedure;
    if (isDefault) {
        check(saysPublic, TError::DefaultNotPublic);
        check(&slot == &member.Get, TError::DefaultNotGet);
        check(type.DefaultMember.isEmpty(), TError::SecondDefault);
        type.DefaultMember = procedure->Name;
    }
}

} // namespace Quillax::VBScript
