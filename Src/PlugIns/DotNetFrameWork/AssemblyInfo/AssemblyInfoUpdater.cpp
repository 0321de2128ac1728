#include "PlugIns/DotNetFrameWork/AssemblyInfo/AssemblyInfoUpdater.h"

#include "Core/Utils/Strings.h"
#include "Platform/Base/Exception.h"
#include "Platform/Files/Attributes.h"
#include "Platform/Files/Copy.h"
#include "Platform/Files/FileOperations.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/PathText.h"
#include "Platform/Text/ControlEscape.h"

#include <QRegularExpression>

namespace Quillax {

using enum TQuillaxAssemblyInfoLanguage;

namespace {

/// How a language writes an attribute line and the markers around appended ones.
struct TAssemblyInfoSyntax {
    QChar Quote = u'"';
    QString First = "[";
    QString Assembly = "assembly: ";
    QString Last = "]";
    QString OpenComment;
    QString CloseComment;
};

const QString Added = u"Assembly Information Added By Quellbrook"_s;

const TAssemblyInfoSyntax& SyntaxOf(TQuillaxAssemblyInfoLanguage language);

TQuillaxAssemblyInfoLanguage LanguageOf(const QString& extension)
{
    if (extension == ".pas" || extension == ".dpr" || extension == ".dpk")
        return alPascal;
    if (extension == ".cs")
        return alCSharp;
    if (extension == ".vb")
        return alVB;
    if (extension == ".cpp")
        return alCPP;
    if (extension == ".jsl" || extension == ".java")
        return alJSharp;
    if (extension == ".fs")
        return alFSharp;
    return alOther;
}

/// The end of the literal that starts at `at`, just past its closing quote, or the line's end.
qsizetype SkipLiteral(QStringView line, qsizetype at, TQuillaxAssemblyInfoLanguage language)
{
    const QChar quote = line[at];
    const bool verbatim = language == alCSharp && quote == u'"' && at > 0 && line[at - 1] == u'@';
    // VB and Pascal double their quote inside a literal, as C#'s verbatim strings do; the others escape it.
    const bool doubles = verbatim || language == alVB || language == alPascal;
    for (qsizetype index = at + 1; index < line.size(); ++index) {
        if (!doubles && line[index] == u'\\') {
            ++index;
            continue;
        }
        if (line[index] != quote)
            continue;
        if (doubles && index + 1 < line.size() && line[index + 1] == quote) {
            ++index;
            continue;
        }
        return index + 1;
    }
    return line.size();
}

bool StartsLiteral(QChar character, TQuillaxAssemblyInfoLanguage language)
{
    if (language == alPascal)
        return character == u'\'';
    if (language == alVB)
        return character == u'"';
    return character == u'"' || character == u'\'';
}

/// Where a comment starts outside literals, or the line's length.
qsizetype CommentStart(QStringView line, TQuillaxAssemblyInfoLanguage language)
{
    for (qsizetype index = 0; index < line.size();) {
        const QChar character = line[index];
        if (StartsLiteral(character, language)) {
            index = SkipLiteral(line, index, language);
            continue;
        }
        if (language == alVB ? character == u'\'' : line.mid(index).startsWith(u"//"))
            return index;
        ++index;
    }
    return line.size();
}

/// The ")" that closes the "(" at `open`, outside literals and nested parentheses.
std::optional<qsizetype> ClosingParenthesis(QStringView line, qsizetype open, TQuillaxAssemblyInfoLanguage language)
{
    int depth = 0;
    for (qsizetype index = open; index < line.size();) {
        const QChar character = line[index];
        if (StartsLiteral(character, language)) {
            index = SkipLiteral(line, index, language);
            continue;
        }
        if (character == u'(')
            ++depth;
        else if (character == u')' && --depth == 0)
            return index;
        ++index;
    }
    return {};
}

const QRegularExpression& AttributeStart(TQuillaxAssemblyInfoLanguage language)
{
    static const QRegularExpression common(R"((?<begin>[\[<]*\s*assembly\s*:\s*)(?<attr>[\w.]+)\s*\()",
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression jsharp(R"((?<begin>/\*\*\s*@assembly\s*)(?<attr>[\w.]+)\s*\()",
                                           QRegularExpression::CaseInsensitiveOption);
    return language == alJSharp ? jsharp : common;
}

const QRegularExpression& AttributeEnd(TQuillaxAssemblyInfoLanguage language)
{
    static const QRegularExpression common(R"(^\s*[\]>]*;?)");
    static const QRegularExpression jsharp(R"(^\s*\*/)");
    return language == alJSharp ? jsharp : common;
}

const TAssemblyInfoSyntax& SyntaxOf(TQuillaxAssemblyInfoLanguage language)
{
    static const TAssemblyInfoSyntax pascal{u'\'',         "[", "assembly: ", "]", "{$REGION 'Program/" + Added + "'}",
                                            "{$ENDREGION}"};
    static const TAssemblyInfoSyntax csharp{u'"', "[", "assembly: ", "]", "#region " + Added, "#endregion"};
    static const TAssemblyInfoSyntax vb{u'"', "<", "assembly: ", ">", "#region \"" + Added + '"', "#end region"};
    static const TAssemblyInfoSyntax cpp{u'"', "[", "assembly:", "];", "// " + Added, "// End " + Added};
    static const TAssemblyInfoSyntax jsharp{u'"', "/** ", "@assembly ", " */", "// " + Added, "// End " + Added};
    static const TAssemblyInfoSyntax fsharp{u'"', "[<", "assembly: ", ">]", "// " + Added, "// End " + Added};
    static const TAssemblyInfoSyntax other{};
    switch (language) {
    case alPascal:
        return pascal;
    case alCSharp:
        return csharp;
    case alVB:
        return vb;
    case alCPP:
        return cpp;
    case alJSharp:
        return jsharp;
    case alFSharp:
        return fsharp;
    default:
        return other;
    }
}

} // namespace

void TQuillaxAssemblyInfo::Describe(TClassBuilder<Self>& type)
{
    type.Method("AddEntry", &Self::AddEntry, {"Name", "Value", "IsQuoted"});
    type.Method("RemoveEntry", &Self::RemoveEntry, {"Name"});
}

void TQuillaxAssemblyInfo::AddEntry(const QString& name, const QString& value, bool isQuoted)
{
    if (!value.isEmpty())
        if (const auto found = FindEntry(name)) {
            FNewEntries[*found] = {name, value, isQuoted};
            return;
        }
    FNewEntries.push_back({name, value, isQuoted});
}

void TQuillaxAssemblyInfo::RemoveEntry(const QString& name)
{
    if (const auto found = FindEntry(name))
        FNewEntries.erase(FNewEntries.begin() + qsizetype(*found));
}

std::optional<std::size_t> TQuillaxAssemblyInfo::FindEntry(const QString& name) const
{
    for (std::size_t index = 0; index < FNewEntries.size(); ++index)
        if (FNewEntries[index].Name.compare(name, Qt::CaseInsensitive) == 0)
            return index;
    return {};
}

void TQuillaxAssemblyInfo::Message(const QString& text) const
{
    if (FCallBack)
        FCallBack->AssemblyInfoProcessMessage(text);
}

void TQuillaxAssemblyInfo::SetLanguage(const QString& fileName)
{
    FFileName = fileName;
    FFileExt = ExtractFileExt(fileName).toLower();
    FLanguage = LanguageOf(FFileExt);
    FInsertLine = -1;
}

bool TQuillaxAssemblyInfo::ProcessFile(const QString& fileName, bool backupFile, bool readOnly, bool updateOnly)
{
    Message("Processing AssemblyInfo File : " + fileName);
    if (!FileExists(fileName)) {
        Message("File : " + fileName + "- does not exist!");
        return false;
    }
    if (!readOnly && StatusOf(fileName).IsReadOnly()) {
        Message("File : " + fileName + "- is read only!");
        return false;
    }
    if (!readOnly && backupFile) {
        const QString backup = fileName + ".bak";
        Message("Backing up AssemblyInfo File : " + fileName + " to :" + backup);
        if (FileExists(backup))
            DeleteFile(backup);
        CopyFile(fileName, backup);
    }
    if (FCallBack)
        FCallBack->OnProcessFile(fileName, *this);
    // The entries reach the action as they are met, so the file is edited by the rules for an edit that calls out.
    TTextFile::EditCallingOut(fileName, [&](TTextFile& file) -> std::optional<QByteArray> {
        SetLanguage(fileName);
        if (!ProcessText(file.Text, !readOnly && !updateOnly))
            return std::nullopt;
        return file.ToBytes();
    });
    return true;
}

bool TQuillaxAssemblyInfo::TestLine(QString& text, const QString& fileName, bool updateOnly)
{
    SetLanguage(fileName);
    return ProcessText(text, !updateOnly);
}

bool TQuillaxAssemblyInfo::ProcessText(QString& text, bool appendMissing)
{
    std::vector<TTextLine> lines = SplitKeepingBreaks(text);
    bool changed = ProcessLines(lines);
    if (appendMissing && !FNewEntries.empty()) {
        AddNewEntries(lines, LineBreakOf(text));
        changed = true;
    }
    FNewEntries.clear();
    if (!changed)
        return false;
    text.clear();
    for (const TTextLine& line : lines)
        text += line.Text + line.Break;
    return true;
}

bool TQuillaxAssemblyInfo::ProcessLines(std::vector<TTextLine>& lines)
{
    if (FLanguage == alNil)
        throw Exception("Must Call SetLangauge First!");
    bool changed = false;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        bool hasAttribute = false;
        if (ProcessLine(lines[index].Text, hasAttribute))
            changed = true;
        if (FLanguage == alPascal && FInsertLine < 0 && (FFileExt != ".pas" || !hasAttribute))
            CheckForInsertionLine(lines[index].Text, int(index));
    }
    return changed;
}

bool TQuillaxAssemblyInfo::ProcessLine(QString& line, bool& hasAttribute)
{
    // Every attribute before the comment, each value ending at the parenthesis that closes its own.
    bool changed = false;
    qsizetype from = 0;
    while (true) {
        const qsizetype commentAt = CommentStart(line, FLanguage);
        const auto match = AttributeStart(FLanguage).match(QStringView(line).left(commentAt), from);
        if (!match.hasMatch())
            break;
        const qsizetype open = match.capturedEnd() - 1;
        const auto close = ClosingParenthesis(line, open, FLanguage);
        if (!close || *close > commentAt)
            break;
        hasAttribute = true;
        const QString inner = line.mid(open + 1, *close - open - 1);
        qsizetype lead = 0;
        while (lead < inner.size() && inner[lead].isSpace())
            ++lead;
        const QString value = inner.mid(lead).trimmed();
        const qsizetype valueAt = open + 1 + lead;
        QString newValue = value;
        if (ProcessEntry(match.captured("attr").trimmed(), newValue)) {
            line.replace(valueAt, value.size(), newValue);
            changed = true;
            Message("Setting Attribute : " + line.trimmed());
        }
        const qsizetype afterValue = *close + (newValue.size() - value.size()) + 1;
        const auto end = AttributeEnd(FLanguage).match(QStringView(line).mid(afterValue));
        from = afterValue + (end.hasMatch() ? end.capturedLength() : 0);
    }
    return changed;
}

bool TQuillaxAssemblyInfo::ProcessEntry(const QString& name, QString& value)
{
    static const QRegularExpression attributeSuffix("(.*)attribute$", QRegularExpression::CaseInsensitiveOption);
    auto found = FindEntry(name);
    if (!found)
        if (const auto match = attributeSuffix.match(name); match.hasMatch())
            found = FindEntry(match.captured(1));
    const QString old = value;
    if (found) {
        const TEntry entry = FNewEntries[*found];
        FNewEntries.erase(FNewEntries.begin() + qsizetype(*found));
        // How the value is written follows its own entry and the old value of this line only.
        const QChar quote = SyntaxOf(FLanguage).Quote;
        const bool wasVerbatim = FLanguage == alCSharp && old.startsWith(u'@' + QString(quote));
        const bool quoted = entry.IsQuoted || old.startsWith(quote) || wasVerbatim;
        value = Written(entry.Value, quoted, wasVerbatim);
    }
    if (FCallBack)
        FCallBack->AssemblyInfoProcessEntry(FFileName, name, value);
    return value != old;
}

QString TQuillaxAssemblyInfo::Written(const QString& value, bool quoted, bool verbatim) const
{
    if (!quoted)
        return value;
    const QChar quote = SyntaxOf(FLanguage).Quote;
    QString text = value;
    if (!text.startsWith(quote) || text.size() == 1)
        text.prepend(quote);
    if (!text.endsWith(quote) || text.size() == 1)
        text.append(quote);
    return verbatim ? u'@' + text : text;
}

QString TQuillaxAssemblyInfo::BuildLine(const TEntry& entry) const
{
    const TAssemblyInfoSyntax& syntax = SyntaxOf(FLanguage);
    const QString line = syntax.First + syntax.Assembly + entry.Name + '(' +
                         Written(entry.Value, entry.IsQuoted, false) + ')' + syntax.Last;
    Message("Adding Entry : " + line);
    return line;
}

void TQuillaxAssemblyInfo::AddNewEntries(std::vector<TTextLine>& lines, const QString& lineBreak)
{
    Message("Processing new Attributes...");
    const TAssemblyInfoSyntax& syntax = SyntaxOf(FLanguage);
    std::vector<TTextLine> added;
    added.push_back({syntax.OpenComment, lineBreak});
    for (const TEntry& entry : FNewEntries)
        added.push_back({BuildLine(entry), lineBreak});
    added.push_back({syntax.CloseComment, lineBreak});
    if (FLanguage != alPascal) {
        if (!lines.empty() && lines.back().Break.isEmpty()) {
            if (lines.back().Text.isEmpty())
                lines.pop_back();
            else
                lines.back().Break = lineBreak;
        }
        lines.insert(lines.end(), added.begin(), added.end());
        return;
    }
    if (FInsertLine < 0 || FInsertLine > int(lines.size()))
        throw Exception("The file " + ShownEscaped(FFileName) +
                        " has no line before which new attributes can be inserted");
    lines.insert(lines.begin() + FInsertLine, added.begin(), added.end());
}

void TQuillaxAssemblyInfo::CheckForInsertionLine(const QString& line, int index)
{
    if (line.isEmpty() || line.startsWith(u'{'))
        return;
    const QString lower = line.toLower();
    const bool found = FFileExt == ".pas" ? lower.contains("implementation")
                                          : line.trimmed().startsWith(u'[') || (FFileExt == ".dpk" && lower == "end.");
    if (found)
        FInsertLine = index;
}

} // namespace Quillax
