#include "Core/Project/SideFile.h"

#include "Core/Utils/FileMutex.h"
#include "Core/Utils/Xml.h"
#include "Platform/Files/PathText.h"
#include "Platform/Files/SafeReplace.h"
#include "Platform/Text/Numbers.h"

namespace Quillax {
namespace {

constexpr int NameEscapeLength = 7;
/// An element cannot do without a name.
constexpr QStringView EmptyNameEscape = u"_x0000_";

/// The length of what starts `text` and survives a parser, which `UnEscapeForXML` follows; 0 when nothing does.
int SurvivingLength(QStringView text)
{
    const QChar first = text.front();
    if (text.startsWith(u"\r\n") || (first.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate()))
        return 2;
    return IsXmlCharacter(first.unicode()) && first != u'\r' && first != u'\n' && !first.isSurrogate() ? 1 : 0;
}

bool IsLegalInName(QChar character, bool isFirst)
{
    return character != u':' && !character.isSurrogate() &&
           IsXmlName(isFirst ? QString(character) : u"a"_s + character);
}

/// The character that an escape at the start of `text` stands for.
std::optional<QChar> EscapedCharacter(QStringView text)
{
    if (text.size() < NameEscapeLength || !text.startsWith(u"_x") || text[NameEscapeLength - 1] != u'_')
        return {};
    const auto code = TryStrToInt('$' + text.mid(2, 4).toString());
    return code ? std::optional(QChar(*code)) : std::nullopt;
}

} // namespace

QString SideFileName(const QString& projectFileName, const QString& extension)
{
    return projectFileName.isEmpty() ? QString() : ChangeFileExt(projectFileName, extension);
}

TXmlNode LoadSideFile(const QString& fileName, const QString& title)
{
    TFileMutex mutex;
    mutex.Acquire(fileName);
    try {
        return TXmlDocument::FromFile(fileName).Child(u"project");
    } catch (const EXmlParseError& error) {
        throw Exception("Error loading " + title + " (" + fileName + "): " + error.Message());
    }
}

void SaveSideFile(const QString& fileName, const QString& title, const std::function<void(const TXmlNode&)>& fill)
{
    TFileMutex mutex;
    mutex.Acquire(fileName);
    try {
        const TXmlDocument document = NewXMLDocument();
        fill(document.AddElement("project"));
        PrettyFormatXML(document.Root(), 2);
        // A side file is written again at every run's end. Its content is synced before it takes the name, so no
        // crash leaves a part of it; a power cut may at worst bring back the one before.
        WriteAllBytes(fileName, document.ToBytes(), {.Sync = true, .SyncName = false});
    } catch (const Exception& error) {
        throw Exception("Error saving " + title + " : " + fileName + CRLF + error.Message());
    }
}

QString EscapeExactly(const QString& text, bool escapeQuotes)
{
    QString escaped;
    qsizetype runStart = 0;
    for (qsizetype position = 0; position < text.size();) {
        if (const int length = SurvivingLength(QStringView(text).mid(position))) {
            position += length;
            continue;
        }
        escaped += EscapeForXML(text.mid(runStart, position - runStart), escapeQuotes);
        escaped += "&#" + IntToStr(text[position].unicode()) + ';';
        runStart = ++position;
    }
    return escaped + EscapeForXML(text.mid(runStart), escapeQuotes);
}

QString UnEscapeExactly(const QString& escaped)
{
    QStringList pieces = escaped.split("&#");
    QString text = UnEscapeForXML(pieces.takeFirst());
    for (const QString& piece : std::as_const(pieces)) {
        const qsizetype end = piece.indexOf(u';');
        const int code = end < 0 ? -1 : StrToIntDef(piece.left(end), -1);
        text += code >= 0 && code <= 0xFFFF ? QChar(code) + UnEscapeForXML(piece.mid(end + 1))
                                            : UnEscapeForXML("&#" + piece);
    }
    return text;
}

QString ToElementName(const QString& name)
{
    QString element;
    for (const QChar character : name) {
        if (IsLegalInName(character, element.isEmpty()))
            element += character;
        else
            element += "_x" + IntToHex(character.unicode(), 4) + '_';
    }
    return element.isEmpty() ? EmptyNameEscape.toString() : element;
}

QString FromElementName(const QString& elementName)
{
    QString name;
    for (QStringView rest = elementName == EmptyNameEscape ? QStringView() : elementName; !rest.isEmpty();) {
        const auto escaped = EscapedCharacter(rest);
        const bool isEscape = escaped && !IsLegalInName(*escaped, name.isEmpty());
        name += isEscape ? *escaped : rest.front();
        rest = rest.mid(isEscape ? NameEscapeLength : 1);
    }
    return name;
}

} // namespace Quillax
