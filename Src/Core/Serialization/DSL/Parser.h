#pragma once

#include "Core/Lumexa/Parsing/BaseParser.h"
#include "Core/Object/Serializable.h"
#include "Core/Serialization/DSL/Types.h"

#include <array>

namespace Quillax {

/// The one node of a project's syntax tree: the parser builds the objects themselves.
class TProjectASTNode : public TASTNodeBase<TDSLASTNodeType> {
public:
    explicit TProjectASTNode(TRef<IJQProject> project) : FProject(std::move(project)) {}

    TDSLASTNodeType GetNodeType() const override { return TDSLASTNodeType::atProject; }
    const TRef<IJQProject>& GetProject() const { return FProject; }

private:
    TRef<IJQProject> FProject;
};

using IProjectASTNode = TProjectASTNode;

/// Reads the text format. Each `Match` and `Read` operation fails after it has reported a syntax error.
class TDSLParser : public TBaseParser<TDSLTokenKind, TDSLASTNodeType, TDSLParserErrorType> {
protected:
    TBaseLexer<TDSLTokenKind>& StartLexer(TTextReader reader) override;
    void DoParse(TParseData& parseData) override;
    QString GetErrorString(TDSLParserErrorType errorType, const QString& tokenText,
                           const QString& extra) const override;

private:
    std::unique_ptr<TProjectASTNode> MatchProject();
    bool MatchObject(ISerializable& object, int depth);
    bool MatchObjectEnd();
    bool MatchProperty(ISerializable& object, int depth);
    bool MatchObjectWithRecovery(ISerializable& parent, QStringView className, int depth);
    bool MatchPropertyValue(ISerializable& object, QStringView name);
    bool MatchScriptProperty(ISerializable& object, QStringView name);

    std::optional<QString> ReadPropertyValue();
    QString ReadPropertyValueQuotedText();
    std::optional<QString> ReadScriptProperty();
    QString DecryptString(const TPropertyInfo& property, const QString& value) const;
    /// Null for a property that the object's class lacks or that cannot be set.
    const TPropertyInfo* FindWritableProperty(const ISerializable& object, QStringView name);

    /// Reports the error and answers false.
    bool Fail(TDSLParserErrorType errorType);
    void SkipWhiteSpace();
    void SkipNewLine();
    void SkipWhiteSpaceAndNewLines();

    /// The properties found last, by class and by the name as it is written: the objects of a project mostly name the
    /// same few properties of the same few classes, in the same spelling.
    struct TFoundProperty {
        const TClassInfo* Class = nullptr;
        QString Name;
        const TPropertyInfo* Property = nullptr;
    };
    std::array<TFoundProperty, 8> FFoundProperties;
    int FNextFound = 0;

    /// The value of a text as it is written, from the texts read last: the properties of a project's objects share
    /// many values (variable names, flags, choices), which then share one copy, made and freed once.
    QString ValueOf(QStringView written);
    struct TKnownText {
        QStringView Written; ///< In the text that is read.
        QString Value;
    };
    std::array<TKnownText, 64> FKnownTexts;

    TRef<ISerializable> FRoot;
    TRef<IJQProject> FProject;
    std::unique_ptr<TBaseLexer<TDSLTokenKind>> FOwnedLexer;
};

} // namespace Quillax
