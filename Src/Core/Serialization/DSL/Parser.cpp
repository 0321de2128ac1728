#include "Core/Serialization/DSL/Parser.h"

#include "Core/Interfaces/Project.h"
#include "Core/Object/PropertyText.h"
#include "Core/Object/SerializationRegistry.h"
#include "Core/Serialization/DSL/Lexer.h"
#include "Core/Serialization/FormatRules.h"
#include "Core/Utils/Crypto.h"
#include "Core/Utils/Diagnostics.h"
#include "Core/Utils/Strings.h"
#include "Platform/Text/LowerText.h"

namespace Quillax {
namespace {

using enum TDSLTokenKind;
using enum TDSLParserErrorType;

/// In the order of `TDSLParserErrorType`.
constexpr const char* Expectations[] = {"project", "begin", "beginscript",    "end",  "endscript",
                                        "=",       "CRLF",  "= or > or CRLF", "Text", "Object Property Name"};

void SetProperty(ISerializable& object, const TPropertyInfo& property, const QString& value)
{
    try {
        SetStoredText(object, property, value);
    } catch (const Exception& error) {
        ReportBadValue(error);
    }
}

/// Takes at most `indent` blanks off each line.
QString Outdented(const QString& script, int indent)
{
    QStringList lines;
    SplitStr(script, [&](const QString& line) {
        int blanks = 0;
        while (blanks < indent && blanks < line.size() && line[blanks] == u' ')
            ++blanks;
        lines.append(line.mid(blanks));
    });
    return lines.join(CRLF);
}

} // namespace

TBaseLexer<TDSLTokenKind>& TDSLParser::StartLexer(TTextReader reader)
{
    FKnownTexts = {}; // They point into the text that was read before.
    FOwnedLexer = std::make_unique<TDSLLexer>(std::move(reader));
    return *FOwnedLexer;
}

void TDSLParser::DoParse(TParseData& parseData)
{
    parseData.AST = MatchProject();
}

QString TDSLParser::GetErrorString(TDSLParserErrorType errorType, const QString& tokenText, const QString&) const
{
    if (std::size_t(errorType) < std::size(Expectations))
        return "Expected " + QString(Expectations[int(errorType)]) + " but got \"" + tokenText + "\".";
    return errorType == ProjectClassNotFound ? "Could not load the project seralization class."
                                             : "TDSLParser - Unhandled error has occurred.";
}

std::unique_ptr<TProjectASTNode> TDSLParser::MatchProject()
{
    do
        AdvanceToNext();
    while (!Expect(tkProject) && !Expect(tkEOF));
    const TClassInfo* type = TSerializationRegistry::FindClass("project");
    if (Expect(tkEOF) || !type) {
        ReportError(Expect(tkEOF) ? ExpectedProject : ProjectClassNotFound);
        return nullptr;
    }
    FRoot = ISerializable::CreateForReading(*type, nullptr);
    FProject = RefTo(&As<IJQProject>(*FRoot));
    auto node = std::make_unique<TProjectASTNode>(FProject);
    node->SetStartTextPosition(CurrentToken().GetStartPosition());
    AdvanceToNext();
    MatchObject(*FRoot, 0);
    node->SetEndTextPosition(CurrentToken().GetEndPosition());
    return node;
}

bool TDSLParser::MatchObject(ISerializable& object, int depth)
{
    CheckNesting(depth);
    SkipWhiteSpaceAndNewLines();
    if (!AdvanceToNextIf(tkBegin))
        return Fail(ExpectedBegin);
    const TObjectStateScope reading(object, TObjectState::osReading);
    // The end of the text stands for every missing "end", unless blanks or breaks are left over in front of it.
    while (!Expect(tkEOF)) {
        SkipWhiteSpaceAndNewLines();
        if (!Expect(tkText)) {
            if (!MatchObjectEnd())
                return false;
            break;
        }
        if (!MatchProperty(object, depth))
            return false;
    }
    object.Loaded();
    return true;
}

bool TDSLParser::MatchObjectEnd()
{
    if (!AdvanceToNextIf(tkEnd))
        return Fail(ExpectedEnd);
    SkipWhiteSpace();
    return Expect(tkEOF) || AdvanceToNextIf(tkLineEnd) || Fail(ExpectedLineEnd);
}

bool TDSLParser::MatchProperty(ISerializable& object, int depth)
{
    const QStringView name = CurrentToken().GetValue();
    AdvanceToNext();
    SkipWhiteSpace();
    if (AdvanceToNextIf(tkEquals))
        return MatchPropertyValue(object, name);
    if (AdvanceToNextIf(tkGreaterThan))
        return MatchScriptProperty(object, name);
    if (Expect(tkLineEnd))
        return MatchObjectWithRecovery(object, name, depth + 1);
    return Fail(ExpectedEqualsOrGreaterThanOrLineEnd);
}

bool TDSLParser::MatchObjectWithRecovery(ISerializable& parent, QStringView className, int depth)
{
    const TClassInfo* type = TSerializationRegistry::FindClass(className);
    if (!type)
        ReportUnknownClass(LowerCase(className.toString()));
    // The block of an unknown class is read into a placeholder, which is then dropped.
    const auto object = ISerializable::CreateForReading(type ? *type : TSerializableObject::StaticClassInfo(), &parent);
    object->SetRootObject(FRoot);
    if (!MatchObject(*object, depth))
        return false;
    if (type)
        parent.AddChildObject(object);
    return true;
}

bool TDSLParser::MatchPropertyValue(ISerializable& object, QStringView name)
{
    const std::optional<QString> value = ReadPropertyValue();
    if (StartsWithLowerText(name, CustomPropertyPrefix)) {
        if (!value)
            return false;
        name = name.sliced(CustomPropertyPrefix.size());
        if (auto* custom = Supports<ICustomPropertyObject>(&object)) {
            UpdateCustomProperty(*custom, LowerCase(name.toString()), *value);
            return true;
        }
    }
    const TPropertyInfo* property = FindWritableProperty(object, name);
    if (!property) {
        TDiagnostics::GetLog()->Debug("Unknown property : " + LowerCase(name.toString()));
        return true;
    }
    // A value that is set as it is read is not copied first: each copy of a text is a locked count of its own.
    if (value && property->IsSecret)
        SetProperty(object, *property, DecryptString(*property, *value));
    else if (value)
        SetProperty(object, *property, *value);
    return value.has_value();
}

bool TDSLParser::MatchScriptProperty(ISerializable& object, QStringView name)
{
    const std::optional<QString> script = ReadScriptProperty();
    if (const TPropertyInfo* property = FindWritableProperty(object, name); property && script)
        SetProperty(object, *property, *script);
    return script.has_value();
}

std::optional<QString> TDSLParser::ReadPropertyValue()
{
    SkipWhiteSpace();
    std::optional<QString> value;
    if (Expect(tkQuotedText))
        value = ReadPropertyValueQuotedText();
    else if (AdvanceToNextIf(tkText))
        value = ValueOf(PrevToken().GetValue());
    if (value)
        SkipNewLine();
    else
        ReportError(ExpectedText);
    return value;
}

QString TDSLParser::ReadPropertyValueQuotedText()
{
    QString value = ValueOf(CurrentToken().GetValue());
    while (true) {
        AdvanceToNext();
        SkipWhiteSpace();
        if (!AdvanceToNextIf(tkPlus))
            return value;
        SkipWhiteSpace();
        SkipNewLine();
        SkipWhiteSpace();
        if (!Expect(tkQuotedText))
            return value;
        value.append(CRLF).append(UnEscapeString(CurrentToken().GetValue()));
    }
}

std::optional<QString> TDSLParser::ReadScriptProperty()
{
    SkipWhiteSpaceAndNewLines();
    const int indent = CurrentToken().GetStartChar() - 1 + DSLIndentStep;
    if (!AdvanceToNextIf(tkBeginScript)) {
        ReportError(ExpectedScriptBegin);
        return std::nullopt;
    }
    SkipWhiteSpace();
    SkipNewLine();
    const int start = CurrentToken().GetStartOffset();
    while (!Expect(tkEndScript) && !Expect(tkEOF))
        AdvanceToNext();
    // The indentation of "endscript" is no part of the script.
    const bool isIndented = GetPrevTokenKind() == tkWhiteSpace && PrevToken().GetStartChar() == 1;
    const int end = (isIndented ? PrevToken() : CurrentToken()).GetStartOffset();
    if (!AdvanceToNextIf(tkEndScript)) {
        ReportError(ExpectedScriptEnd);
        return std::nullopt;
    }
    return Outdented(Lexer().SubString(start, end - start), indent);
}

QString TDSLParser::DecryptString(const TPropertyInfo& property, const QString& value) const
{
    std::vector algorithms{FProject->GetCryptoAlgorithm()};
    // Values with a key of their own were once encrypted with Blowfish whatever the project's algorithm.
    if (property.SecretKey)
        algorithms.push_back(TCryptoAlgorithm::Blowfish);
    bool isPlainText = true;
    for (const TCryptoAlgorithm algorithm : algorithms) {
        if (!TCryptoUtils::CouldBeCipherText(algorithm, value))
            continue;
        try {
            return DecryptSecret(algorithm, property, value);
        } catch (const ECryptoError&) {
            isPlainText = false;
        }
    }
    return isPlainText ? value : QString();
}

QString TDSLParser::ValueOf(QStringView written)
{
    if (written.isEmpty())
        return UnEscapeString(written);
    // A few characters tell most texts apart; a text that shares its slot with another is only read again.
    const std::size_t slot = (std::size_t(written.size()) * 31 + written.front().unicode() +
                              written.back().unicode() * 7 + written[written.size() / 2].unicode() * 131) %
                             FKnownTexts.size();
    TKnownText& known = FKnownTexts[slot];
    if (known.Written != written)
        known = {written, UnEscapeString(written)};
    return known.Value;
}

const TPropertyInfo* TDSLParser::FindWritableProperty(const ISerializable& object, QStringView name)
{
    const TClassInfo& type = object.ClassInfo();
    for (const TFoundProperty& found : FFoundProperties)
        if (found.Class == &type && found.Name.size() == name.size() && found.Name == name)
            return found.Property;
    const TPropertyInfo* property = type.FindProperty(name);
    if (property && !property->CanWrite())
        property = nullptr;
    FFoundProperties[FNextFound] = {&type, name.toString(), property};
    FNextFound = (FNextFound + 1) % int(FFoundProperties.size());
    return property;
}

bool TDSLParser::Fail(TDSLParserErrorType errorType)
{
    ReportError(errorType);
    return false;
}

void TDSLParser::SkipWhiteSpace()
{
    AdvanceToNextIf(tkWhiteSpace);
}

void TDSLParser::SkipNewLine()
{
    while (Expect(tkLineEnd))
        AdvanceToNext();
}

void TDSLParser::SkipWhiteSpaceAndNewLines()
{
    while (Expect(tkWhiteSpace) || Expect(tkLineEnd))
        AdvanceToNext();
}

} // namespace Quillax
