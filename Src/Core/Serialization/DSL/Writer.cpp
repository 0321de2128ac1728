#include "Core/Serialization/DSL/Writer.h"

#include "Core/Interfaces/Project.h"
#include "Core/Object/SerializationRegistry.h"
#include "Core/Serialization/DSL/Lexer.h"
#include "Core/Serialization/FormatRules.h"
#include "Core/Utils/Strings.h"
#include "Platform/Files/SafeReplace.h"

namespace Quillax {
namespace {

using enum TDSLTokenKind;

/// Whether the reader would give the script back from between "beginscript" and "endscript".
bool FitsInScriptBlock(const QString& script)
{
    if (script.contains(QChar()))
        return false;
    if (!ContainsText(script, u"endscript"))
        return true;
    TDSLLexer lexer("beginscript " + Trim(script));
    TDSLTokenKind kind;
    do
        kind = lexer.Next().GetTokenKind();
    while (kind != tkEndScript && kind != tkEOF);
    return kind == tkEOF;
}

} // namespace

void TDSLWriter::WriteProject(IJQProject& project, TStream& stream, TEncoding encoding)
{
    stream.WriteBytes(BytesOf(project, encoding));
}

void TDSLWriter::WriteProjectFile(IJQProject& project, const QString& fileName, TEncoding encoding)
{
    WriteAllBytes(fileName, BytesOf(project, encoding), {.Sync = true});
}

QByteArray TDSLWriter::BytesOf(IJQProject& project, TEncoding encoding)
{
    FText.clear();
    FIndent = 0;
    WriteTree(As<ISerializable>(project));
    return ByteOrderMark(encoding) + Encode(FText, encoding);
}

void TDSLWriter::WriteFramed(ISerializable& object)
{
    const QString typeName = GetSerializeName(object);
    if (typeName.isEmpty())
        throw Exception("No serializationType for " + object.ClassInfo().Name);
    StartLine().append(typeName);
    StartLine().append(u"begin");
    FIndent += DSLIndentStep;
    try {
        WriteContent(object);
    } catch (const Exception& error) {
        throw Exception(typeName + ": " + error.Message());
    }
    FIndent -= DSLIndentStep;
    StartLine().append(u"end");
}

void TDSLWriter::WriteProperty(const TPropertyInfo& property, const QString& text)
{
    if (IsScriptProperty(property) && !property.IsSecret && FitsInScriptBlock(text))
        WriteScript(LowerCase(property.Name), text);
    else
        WriteValue(LowerCase(property.Name), text);
}

void TDSLWriter::WriteCustomProperty(const QString& name, TCustomPropType, const QString& text)
{
    if (DoesStringHaveWhitespace(name) || name.contains(QChar()))
        throw Exception("The property name \"" + name + "\" is not one word, and cannot be stored");
    WriteValue(CustomPropertyPrefix.toString() + LowerCase(name), text);
}

void TDSLWriter::WriteScript(const QString& name, const QString& script)
{
    StartLine().append(name).append(u" >");
    StartLine().append(u"beginscript");
    SplitStr(Trim(script), [this](const QString& line) { StartLine(DSLIndentStep).append(line); });
    StartLine().append(u"endscript");
}

void TDSLWriter::WriteValue(const QString& name, const QString& text)
{
    if (text.contains(QChar()))
        throw Exception("The value of " + name + " holds a null character, and cannot be stored");
    constexpr QStringView equals = u" = ";
    const QString escaped = EscapeString(text);
    StartLine().append(name).append(equals);
    if (!escaped.isEmpty() && !DoesStringHaveWhitespace(escaped) && GetKeyword(escaped, true) == tkText) {
        FText.append(escaped);
        return;
    }
    const QStringList parts = AdjustLineBreaks(escaped, u"\n").split(u'\n');
    FText.append(u'"').append(parts.first()).append(u'"');
    for (qsizetype i = 1; i < parts.size(); ++i) {
        FText.append(u" +");
        StartLine(name.size() + equals.size()).append(u'"').append(parts[i]).append(u'"');
    }
}

QString& TDSLWriter::StartLine(qsizetype extraIndent)
{
    if (!FText.isEmpty())
        FText.append(CRLF);
    FText.resize(FText.size() + FIndent + extraIndent, u' ');
    return FText;
}

} // namespace Quillax
