#include "Core/Serialization/XML.h"

#include "Core/Interfaces/Project.h"
#include "Core/Object/PropertyText.h"
#include "Core/Object/SerializationRegistry.h"
#include "Core/Serialization/FormatRules.h"
#include "Core/Utils/Crypto.h"
#include "Core/Utils/Strings.h"

namespace Quillax {
namespace {

const QString RootName = u"orvanta"_s;

} // namespace

TXMLWriter::TXMLWriter() : TXMLWriterBase(RootName) {}

TXMLWriter::TXMLWriter(const TXmlDocument& document, const TXmlNode& parentElement)
    : TXMLWriterBase(document, parentElement, RootName)
{}

bool TXMLWriter::WriteProject(IJQProject& project)
{
    return WriteRootObject(Supports<ISerializable>(&project));
}

TXmlNode TXMLWriter::AddObjectElement(ISerializable& object)
{
    const QString typeName = GetSerializeName(object);
    if (typeName.isEmpty())
        throw Exception("No SerializeName for " + object.ClassInfo().Name);
    return FCurrentElement.AddElement(typeName);
}

void TXMLWriter::WriteProperty(const TPropertyInfo& property, const QString& text)
{
    const TTypeKind kind = property.Type.Kind;
    const bool asCData = kind == TTypeKind::Strings || IsScriptProperty(property) ||
                         (kind == TTypeKind::String && DoesStringHaveWhitespace(text));
    AddValue(FCurrentElement.AddElement(LowerCase(property.Name)), text, asCData);
}

void TXMLWriter::WriteCustomProperty(const QString& name, TCustomPropType, const QString& text)
{
    AddValue(FCurrentElement.AddElement(CustomPropertyPrefix.toString() + LowerCase(name)), text,
             IsStringMultiline(text));
}

TXMLReader::TXMLReader(const TXmlDocument& document, const TXmlNode& parentElement)
    : TXMLReaderBase(document, parentElement, "TXMLReader")
{}

void RaiseNotAProject(const ISerializable& object)
{
    throw Exception("Invalid project file: it holds no project but a " + TypeName(typeid(object)));
}

TRef<ISerializable> TXMLReader::Deserialize(const TRef<ISerializable>& root)
{
    const TXmlNode top = FDocument.Root();
    if (top && !SameText(top.Name(), RootName))
        throw Exception("Invalid project file");
    FCurrentElement = NextElement(top.FirstChild());
    if (!FCurrentElement)
        return nullptr;
    const QString name = FCurrentElement.Name();
    const TClassInfo* type = TSerializationRegistry::FindClass(name);
    if (!type) {
        ReportUnknownClass(name, "class not found for : " + name);
        return nullptr;
    }
    const auto object = ISerializable::CreateEx(*type, nullptr);
    object->SetRootObject(root);
    FRoot = root ? root : object;
    if (!Supports<IJQProject>(FRoot.get()))
        RaiseNotAProject(*FRoot);
    ReadObject(FCurrentElement, *object, 0);
    return object;
}

void TXMLReader::ReadObject(const TXmlNode& element, ISerializable& object, int depth)
{
    CheckNesting(depth);
    if (!element.FirstChild())
        return;
    const TObjectStateScope reading(object, TObjectState::osReading);
    for (const TXmlNode& member : element.Elements())
        ReadMember(member, object, depth);
    object.Loaded();
}

void TXMLReader::ReadMember(const TXmlNode& element, ISerializable& object, int depth)
{
    QString name = LowerCase(element.Name());
    if (name.startsWith(CustomPropertyPrefix)) {
        name.remove(0, CustomPropertyPrefix.size());
        auto* custom = Supports<ICustomPropertyObject>(&object);
        if (custom && UpdateCustomProperty(*custom, name, ValueOf(element)))
            return;
    }
    // A property and a child can share a name, such as "variable"; only a child has elements inside.
    const TPropertyInfo* property = element.FirstChild().IsElement() ? nullptr : object.ClassInfo().FindProperty(name);
    if (property && property->IsPublished && property->CanWrite()) {
        ReadProperty(element, object, *property);
    } else if (const TClassInfo* type = TSerializationRegistry::FindClass(name)) {
        const auto child = ISerializable::CreateEx(*type, &object);
        child->SetRootObject(FRoot);
        ReadObject(element, *child, depth + 1);
        object.AddChildObject(child);
    } else if (name.contains(u'.')) {
        ReportUnknownClass(name);
    }
}

void TXMLReader::ReadProperty(const TXmlNode& element, ISerializable& object, const TPropertyInfo& property) const
{
    try {
        QString value = ValueOf(element);
        if (property.IsSecret) {
            const TCryptoAlgorithm algorithm = As<IJQProject>(*FRoot).GetCryptoAlgorithm();
            if (TCryptoUtils::CouldBeCipherText(algorithm, value))
                value = DecryptSecret(algorithm, property, value);
        }
        SetStoredText(object, property, value);
    } catch (const Exception& error) {
        ReportBadValue(error);
    }
}

TRef<ISerializable> CopyXMLObject(ISerializable& source, const TRef<ISerializable>& root)
{
    As<IJQProject>(root ? *root : source);
    return CloneObject(source, root);
}

} // namespace Quillax
