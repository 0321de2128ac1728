#pragma once

#include "Core/Scripting/VBScript/ExpressionParser.h"

namespace Quillax::VBScript {

/// Parses one text. A syntax error raises `EScriptError`.
class TParser : private TExpressionParser {
public:
    static TProgram ParseProgram(const QString& text);
    static TExpression ParseExpression(const QString& text);

private:
    using TExpressionParser::TExpressionParser;

    /// The procedure, class or top level being read.
    struct TScope {
        std::vector<TDeclaration>* Declarations = nullptr;
        QStringView ExitWord; ///< "Sub", "Function" or "Property".
        TNameSet Names;
        int OpenDoLoops = 0;
        int OpenForLoops = 0;
    };

    // ParseStatements.cpp
    bool AtBlockEnd() const;
    TBlock Block();
    TBlock RestOfLine();
    void EndStatement();
    void ExpectEnd(QStringView word, TError otherwise);
    void Statement(TBlock& block);
    void MakeFixedArrays(std::span<TDeclaration> declarations, TScriptPosition position, TBlock& block);
    void AssignmentOrCall(TStatement& statement);
    void Call(TStatement& statement);
    void Set(TStatement& statement);
    void If(TStatement& statement);
    TBranch Condition();
    void Select(TStatement& statement);
    void For(TStatement& statement);
    void Do(TStatement& statement);
    bool LoopTest(TStatement& statement);
    void While(TStatement& statement);
    void With(TStatement& statement);
    void ReDim(TStatement& statement);
    void Erase(TStatement& statement);
    void OnError(TStatement& statement);
    void Exit(TStatement& statement);

    // ParseDeclarations.cpp
    bool Declaration();
    QString NewName();
    void Variables(bool isPublic);
    std::vector<TArrayBounds> Bounds();
    void Constants();
    bool AtProcedure() const;
    TRef<TProcedure> Procedure(bool isPublic);
    void ProcedureHeading(TProcedure& procedure);
    void Parameters(TProcedure& procedure);
    void Class();
    void ClassMember(TClass& type);

    TProgram FProgram;
    TScope FScope{&FProgram.Declarations};
};

} // namespace Quillax::VBScript
