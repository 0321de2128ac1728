#pragma once

#include "Core/Scripting/VBScript/Runtime.h"

namespace Quillax::VBScript {

struct TFunction;

/// One running procedure, or a text's top level: it evaluates expressions and executes statements.
class TFrame {
public:
    /// A top level, whose variables are the global ones.
    explicit TFrame(TRuntime& runtime)
        : Runtime(runtime), FEntry(runtime), FVariables(runtime.Globals), FSerial(NextSerial())
    {}

    static TVariant Call(TRuntime& runtime, TRef<const TProcedure> procedure, TRef<TInstance> me,
                         std::span<TVariant> arguments);

    /// Runs a text in this frame's scope: one that the host gave, or one that Execute or ExecuteGlobal made.
    void Run(const TProgram& program, bool madeAtRunTime = false);
    TVariant Evaluate(const TExpression& expression);

    TRuntime& Runtime;

private:
    /// Frames of every runtime count together, so that no two ever share a serial.
    static std::uint64_t NextSerial()
    {
        static std::atomic<std::uint64_t> frames = 0;
        return ++frames;
    }

    TFrame(TRuntime& runtime, TSlots& locals)
        : Runtime(runtime), FEntry(runtime), FVariables(locals), FSerial(NextSerial())
    {}

    // Names.cpp

    /// What a bare name means here: one of these, or none for a name that is not known.
    struct TBinding {
        TSlot* Slot = nullptr;
        const TClass::TMember* Member = nullptr;
        TRef<const TProcedure> Procedure;
        const TFunction* Function = nullptr;
        std::optional<TVariant> Value;
        TRef<IDispatch> Host;
        TDispID HostMember = DISPID_UNKNOWN;

        bool IsKnown() const { return Slot || Member || Procedure || Function || Value || Host; }
    };

    /// Where `called`, a function's own name means the function and not its result.
    TBinding Bind(const QString& name, bool called);
    TBinding BindOutsideScript(const QString& name) const;
    /// Declares an unknown name, unless Option Explicit forbids it.
    TBinding BindOrDeclare(const QString& name);
    /// `Bind` or, where `called` is false, `BindOrDeclare`, remembered in the expression while it holds.
    TBinding BindName(const TExpression& name, bool called);
    /// The variable that `BindName` found last time, if that still holds.
    TSlot* FoundSlot(const TExpression& name, bool called) const
    {
        return StillHolds(name.Found, called) ? name.Found.Slot : nullptr;
    }
    /// Whether what `BindName` remembered was found by this frame, with these scopes, for the same use.
    bool StillHolds(const TFoundName& found, bool called) const
    {
        return found.Frame == FSerial && found.Scopes == Runtime.Scopes && found.Called == called;
    }
    TVariant CallBound(const TBinding& binding, const QString& name, std::span<const TExpression> arguments);
    void AssignBound(const TBinding& binding, const QString& name, TInvokeFlags flags, std::span<TVariant> arguments);

    // Expressions.cpp

    TReference Resolve(const TExpression& expression);
    TReference ResolveCall(const TExpression& callee, std::span<const TExpression> arguments);
    /// `f()` and `o.f()`: a call, but neither a field nor a fixed array as a whole.
    TReference ResolveEmptyParentheses(const TExpression& callee);
    TReference ResolveIndex(TReference indexed, const QString& name, std::span<const TExpression> arguments);
    TVariant EvaluateChain(const TExpression& chain);
    TVariant ObjectOf(const TExpression& member);
    std::vector<TVariant> Values(std::span<const TExpression> expressions);
    /// Makes a call whose arguments are passed by reference where they are variables or their elements.
    TVariant WithArguments(std::span<const TExpression> arguments,
                           const std::function<TVariant(std::span<TVariant>)>& call);
    void Assign(const TExpression& target, const TVariant& value);
    void CallStatement(const TExpression& call);

    // Statements.cpp

    enum class TFlow { Next, ExitDo, ExitFor, ExitProcedure };

    TFlow Execute(const TBlock& block);
    TFlow Execute(const TStatement& statement);
    /// Deals with the exception being handled as On Error says.
    void HandleError(TScriptPosition position);
    /// `resumed` is the answer when the test fails with an error that is passed over.
    bool Holds(const TBranch& branch, bool resumed);
    /// Whether `test` holds for any of the branch's tests.
    bool Holds(const TBranch& branch, bool resumed, const std::function<bool(const TExpression&)>& test);
    void Assignment(const TStatement& statement);
    bool AppendInPlace(const TExpression& target, const TExpression& value);
    /// Assigns an object with Let where the target takes it as it is; false leaves it to the usual assignment.
    bool LetObject(const TExpression& target, const TVariant& value);
    TFlow If(const TStatement& statement);
    /// The value of a block's header, or none when it failed and the error was passed over.
    std::optional<TVariant> Header(const TStatement& statement, const std::function<TVariant()>& evaluate);
    /// Runs the body of a loop whose header failed once, and then fails as its end does.
    TFlow EnterFailedLoop(const TBlock& body, TError atEnd);
    TFlow Select(const TStatement& statement);
    TFlow Repeat(const TBlock& body, std::optional<TFlow> ownExit, const std::function<bool()>& advance);
    TFlow For(const TStatement& statement);
    TFlow ForEach(const TStatement& statement);
    TFlow Do(const TStatement& statement);
    TFlow With(const TStatement& statement);
    void ReDim(const TExpression& array, bool preserve);
    void MakeFixedArray(const TStatement& dim);
    void Erase(const TExpression& array);

    TRuntime::TEntry FEntry;
    TSlots& FVariables;
    const std::uint64_t FSerial;
    TSlot* FResult = nullptr;
    TRef<TInstance> FMe;
    std::vector<TVariant> FWithObjects;
    bool FOptionExplicit = false;
    bool FResumeNext = false;
};

} // namespace Quillax::VBScript
