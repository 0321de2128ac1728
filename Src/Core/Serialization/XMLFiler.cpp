#include "Core/Serialization/XMLFiler.h"

#include "Core/Object/SerializationRegistry.h"
#include "Core/Utils/Xml.h"
#include "Platform/Base/Finally.h"
#include "Platform/Files/SafeReplace.h"

namespace Quillax {
namespace {

constexpr int IndentStep = 2;

} // namespace

bool TXMLFiler::Attempt(const std::function<void()>& step)
{
    FErrorString.clear();
    try {
        step();
        return true;
    } catch (const EXmlParseError& error) {
        FErrorString = error.Message() + u"\r\nLine : %1\r\nChar : %2"_s.arg(error.Line).arg(error.Column);
    } catch (const std::exception& error) {
        FErrorString = MessageOf(error);
    }
    return false;
}

TXMLReaderBase::TXMLReaderBase(const TXmlDocument& document, const TXmlNode& parentElement, const QString& readerClass)
{
    FDocument = document;
    FCurrentElement = parentElement.FirstChild();
    if (!FCurrentElement)
        throw Exception(readerClass + ".Create - AParentElement has zero child nodes!");
}

bool TXMLReaderBase::LoadFile(const QString& fileName)
{
    SetFileName(fileName);
    return Load([&] { return TXmlDocument::FromFile(fileName); });
}

bool TXMLReaderBase::LoadFromStream(TStream& stream)
{
    return Load([&] {
        stream.SetPosition(0);
        return TXmlDocument::FromBytes(stream.ReadToEnd());
    });
}

bool TXMLReaderBase::LoadFromXMLString(const QString& text)
{
    return Load([&] { return TXmlDocument::FromText(text); });
}

bool TXMLReaderBase::LoadFromXMLDoc(const TXmlDocument& document)
{
    return Load([document] { return document; });
}

bool TXMLReaderBase::Load(const std::function<TXmlDocument()>& parse)
{
    FCurrentElement = {};
    FDocument = {};
    return Attempt([&] { FDocument = parse(); });
}

TXmlNode TXMLReaderBase::NextElement(TXmlNode node)
{
    while (node && !node.IsElement())
        node = node.NextSibling();
    return node;
}

QString TXMLReaderBase::ValueOf(const TXmlNode& element)
{
    const TXmlNode value = element.FirstChild();
    return value.IsElement() ? QString() : UnEscapeForXML(value.Text());
}

QString TXMLReaderBase::MultiValueOf(const TXmlNode& element)
{
    return element.Attribute(u"MultiValue") == u"1" && !element.FirstChild().IsCData() ? QString() : ValueOf(element);
}

void TXMLReaderBase::DoReadCustomProp(const TXmlNode& element, ICustomPropertyObject& object)
{
    const bool isText = MatchText(element.Attribute(u"type"), {u"ptString", u"ptStrings"});
    object.UpdateProperty(element.Attribute(u"name"), isText ? MultiValueOf(element) : ValueOf(element));
}

TXMLWriterBase::TXMLWriterBase(const TXmlDocument& document, const TXmlNode& parentElement, const QString& rootName)
    : FRootName(rootName)
{
    FDocument = document;
    FCurrentElement = parentElement;
}

bool TXMLWriterBase::WriteRootObject(ISerializable* object)
{
    return Attempt([&] {
        if (!object)
            throw Exception("There is no object to write");
        FDocument = TXmlDocument::New(FileEncoding);
        FCurrentElement = FDocument.AddElement(FRootName);
        WriteObject(*object);
    });
}

void TXMLWriterBase::WriteObject(ISerializable& object)
{
    if (FDocument && FCurrentElement)
        WriteTree(object);
}

void TXMLWriterBase::WriteFramed(ISerializable& object)
{
    const TFinally leave([this, parent = FCurrentElement] { FCurrentElement = parent; });
    FCurrentElement = AddObjectElement(object);
    WriteContent(object);
}

void TXMLWriterBase::AddValue(const TXmlNode& element, const QString& text, bool asCData)
{
    const QString escaped = EscapeForXML(text, true);
    // A text node of white space alone would be dropped on loading.
    if (asCData || (!escaped.isEmpty() && IsBlank(escaped)))
        element.AddCData(escaped);
    else
        element.SetText(escaped);
}

bool TXMLWriterBase::SaveFile(const QString& fileName)
{
    return Attempt([&] {
        WriteAllBytes(fileName, FinishedDocument().ToBytes(), {.Sync = true});
        SetFileName(fileName);
    });
}

bool TXMLWriterBase::SaveToStream(TStream& stream)
{
    return Attempt([&] { XMLSaveToStream(FinishedDocument(), stream); });
}

QString TXMLWriterBase::SaveAsXMLString()
{
    QString text;
    Attempt([&] { text = FinishedDocument().Xml(); });
    return text;
}

const TXmlDocument& TXMLWriterBase::FinishedDocument()
{
    if (!FDocument)
        throw Exception("There is no document to save");
    if (FPrettyFormat)
        PrettyFormatXML(FDocument.Root(), IndentStep);
    return FDocument;
}

} // namespace Quillax
