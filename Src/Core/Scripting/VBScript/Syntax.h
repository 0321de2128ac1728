#pragma once

// What the parser makes of a text. It never changes afterwards, but for what a name was last found to mean.

#include "Core/Scripting/ActiveScript.h"

namespace Quillax::VBScript {

struct TSlot;
struct TFunction;

/// A name's meaning as one frame last looked it up. It holds while that frame runs and no scope has gained a name.
struct TFoundName {
    std::uint64_t Frame = 0;
    std::uint64_t Scopes = 0;
    bool Called = false;
    TSlot* Slot = nullptr;
    const TFunction* Function = nullptr;
};

enum class TOperator {
    Power,
    Multiply,
    Divide,
    IntegerDivide,
    Modulo,
    Add,
    Subtract,
    Concatenate,
    Equal,
    NotEqual,
    Less,
    Greater,
    LessOrEqual,
    GreaterOrEqual,
    Is,
    And,
    Or,
    Xor,
    Eqv,
    Imp
};

struct TExpression {
    enum class TKind {
        Literal, ///< `Value`
        Name,    ///< `Name`
        Member,  ///< `Name` of the one operand
        Index,   ///< The first operand, called or indexed with the others
        Group,   ///< An operand in parentheses, which is passed by value
        Chain,   ///< Operands with `Operators` of one precedence between them
        Negate,
        Not,
        New, ///< An object of the class `Name`
        Me,
        WithObject, ///< What a leading dot refers to
    };

    TKind Kind = TKind::Literal;
    TVariant Value;
    QString Name;
    std::vector<TExpression> Operands;
    std::vector<TOperator> Operators;
    /// Of a `Name`.
    mutable TFoundName Found;

    /// A literal as written: -7 is the negation of one.
    bool IsLiteral() const { return Kind == TKind::Literal; }
};

struct TStatement;
using TBlock = std::vector<TStatement>;

/// A branch of If or Select Case, or a loop's body. Else has no tests.
struct TBranch {
    TScriptPosition Position;
    std::vector<TExpression> Tests;
    TBlock Body;
};

struct TStatement {
    /// The comments list the operands.
    enum class TKind {
        Call, ///< The call
        Let,  ///< Target, value
        Set,  ///< Target, value
        If,
        Select,      ///< The value to compare
        For,         ///< Counter, first, last, step
        ForEach,     ///< Variable, collection
        DoWhile,     ///< Tests first; `While … Wend` too
        DoLoopWhile, ///< Tests last
        With,        ///< The object
        ReDim,       ///< One index expression for each array
        ReDimPreserve,
        Erase, ///< The arrays
        Dim,   ///< The fixed array that it makes, and its upper bounds as literals
        OnErrorResume,
        OnErrorStop,
        ExitDo,
        ExitFor,
        ExitProcedure,
    };

    TKind Kind = TKind::Call;
    TScriptPosition Position;
    std::vector<TExpression> Operands;
    std::vector<TBranch> Branches;
    /// The loop runs until its test holds, not while.
    bool Until = false;
    /// Exit Do passes through a `While … Wend`.
    bool IsWend = false;
};

/// A variable, a field or a constant. Declarations take effect before the first statement of their scope.
struct TDeclaration {
    QString Name;
    std::optional<std::vector<TArrayBounds>> Bounds; ///< Of an array; none in the list for a dynamic one.
    std::optional<TVariant> Constant;
    bool IsPublic = true;
    /// A fixed array that is Empty until its Dim statement runs.
    bool MadeWhenReached = false;
    TScriptPosition Position;

    bool IsDynamicArray() const { return Bounds && Bounds->empty(); }
};

/// The statements of a procedure or of a text's top level.
struct TBody {
    std::vector<TDeclaration> Declarations;
    TBlock Statements;
    bool OptionExplicit = false;
};

struct TProcedure : TBody {
    enum class TKind { Sub, Function, Get, Let, Set };

    struct TParameter {
        QString Name;
        bool ByValue = false;
    };

    QString Name;
    TKind Kind = TKind::Sub;
    std::vector<TParameter> Parameters;
    bool IsPublic = true;

    bool HasResult() const { return Kind == TKind::Function || Kind == TKind::Get; }
};

struct TClass {
    /// What can be done with one name: a method or Property Get, Property Let, Property Set.
    struct TMember {
        TRef<const TProcedure> Get, Let, Set;
    };

    QString Name;
    std::vector<TDeclaration> Fields;
    TNameMap<TMember> Members;
    QString DefaultMember;
};

struct TProgram : TBody {
    std::vector<TRef<const TProcedure>> Procedures;
    std::vector<TRef<const TClass>> Classes;
};

} // namespace Quillax::VBScript
