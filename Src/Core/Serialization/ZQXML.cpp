#include "Core/Serialization/ZQXML.h"

#include "Core/Object/PropertyText.h"
#include "Core/Object/SerializationRegistry.h"
#include "Core/Serialization/FormatRules.h"
#include "Core/Utils/Strings.h"
#include "Platform/Text/Guid.h"

namespace Quillax {
namespace {

const QString RootName = u"ZQXML"_s;

/// Whether a value that was stored as one type can be read as another without a conversion.
bool AreCompatible(const QString& storedType, const QString& propertyType)
{
    const auto bothAmong = [&](std::initializer_list<TTextArg> types) {
        return MatchText(storedType, types) && MatchText(propertyType, types);
    };
    return SameText(storedType, propertyType) ||
           bothAmong({u"String", u"UTF8String", u"WideString", u"UnicodeString", u"AnsiString", u"ShortString",
                      u"TStrings", u"TVariableName", u"TScriptProperty"}) ||
           bothAmong({u"Boolean", u"WordBool"}) || bothAmong({u"Integer", u"Cardinal", u"Int64"}) ||
           bothAmong({u"Integer", u"TBuildVariableType"});
}

/// Null for a class that is not registered.
TRef<ISerializable> CreateObject(const TXmlNode& element, ISerializable* parent)
{
    const QString className = element.Attribute(u"Class");
    if (const TClassInfo* type = TSerializationRegistry::FindClassByClassName(className))
        return ISerializable::CreateEx(*type, parent, className);
    ReportUnknownClass(className);
    return nullptr;
}

QString Decrypted(const TXmlNode& element, const TPropertyInfo& property, const QString& text)
{
    const auto mark = element.FindAttribute(u"Encrypted");
    if (!mark)
        return text;
    const auto algorithm = EnumInfo<TCryptoAlgorithm>().OrdinalOf(*mark);
    if (!algorithm)
        throw Exception("Unknown encryption \"" + *mark + "\" of the property " + property.Name);
    return DecryptSecret(TCryptoAlgorithm(*algorithm), property, text);
}

} // namespace

TZQXMLWriter::TZQXMLWriter() : TXMLWriterBase(RootName) {}

TZQXMLWriter::TZQXMLWriter(const TXmlDocument& document, const TXmlNode& parentElement)
    : TXMLWriterBase(document, parentElement, RootName)
{}

bool TZQXMLWriter::IsWanted(const ISerializable& object, const TPropertyInfo& property) const
{
    if (property.SerializeIfForced)
        return property.IsPublished && property.CanRead() && property.CanWrite();
    return property.IsStored(object) && !property.HoldsDefault(object);
}

TXmlNode TZQXMLWriter::AddObjectElement(ISerializable& object)
{
    if (object.GetObjectID().isEmpty())
        object.SetObjectID(NewGuidText());
    return FCurrentElement.AddElement(u"Object"_s)
        .SetAttribute(u"Class"_s, object.ClassInfo().Name)
        .SetAttribute(u"XMLID"_s, object.GetObjectID());
}

void TZQXMLWriter::WriteProperty(const TPropertyInfo& property, const QString& text)
{
    const TTypeKind kind = property.Type.Kind;
    const auto multiValue = kind == TTypeKind::String ? std::optional(DoesStringHaveWhitespace(text)) : std::nullopt;
    const TXmlNode element = AddProperty(u"Property"_s, property.Name, property.Type.Name, multiValue);
    if (property.IsSecret)
        element.SetAttribute(u"Encrypted"_s, EnumInfo<TCryptoAlgorithm>().NameOf(int(GetCryptoAlgorithm())));
    AddValue(element, text, multiValue.value_or(kind == TTypeKind::Strings));
}

void TZQXMLWriter::WriteCustomProperty(const QString& name, TCustomPropType type, const QString& text)
{
    const bool isText = type == TCustomPropType::ptString || type == TCustomPropType::ptStrings;
    const auto multiValue = isText ? std::optional(DoesStringHaveWhitespace(text)) : std::nullopt;
    AddValue(AddProperty(u"CustomProperty"_s, name, EnumInfo<TCustomPropType>().NameOf(int(type)), multiValue), text,
             multiValue.value_or(false));
}

TXmlNode TZQXMLWriter::AddProperty(const QString& tag, const QString& name, const QString& typeName,
                                   std::optional<bool> multiValue)
{
    const TXmlNode element = FCurrentElement.AddElement(tag);
    if (multiValue)
        element.SetAttribute(u"MultiValue"_s, *multiValue ? u"1"_s : u"0"_s);
    return element.SetAttribute(u"name"_s, name).SetAttribute(u"type"_s, typeName);
}

TZQXMLReader::TZQXMLReader(const TXmlDocument& document, const TXmlNode& parentElement)
    : TXMLReaderBase(document, parentElement, "TZQXMLReader")
{}

TRef<ISerializable> TZQXMLReader::ReadRootObject(const TRef<ISerializable>& instance, const TRef<ISerializable>& root)
{
    FRoot = nullptr;
    const TXmlNode first = NextElement(FDocument.Root().FirstChild());
    if (first && (!instance || first.Attribute(u"Class") == instance->ClassInfo().Name)) {
        FCurrentElement = first;
        FRoot = ReadCurrent(instance, root);
    }
    return FRoot;
}

TRef<ISerializable> TZQXMLReader::ReadObject(const TRef<ISerializable>& instance, const TRef<ISerializable>& root)
{
    if (!FCurrentElement)
        return nullptr;
    if (!FRoot)
        return ReadRootObject(instance, nullptr);
    const TXmlNode next = NextElement(FCurrentElement.NextSibling());
    if (!next)
        return nullptr;
    FCurrentElement = next;
    return ReadCurrent(instance, root);
}

TRef<ISerializable> TZQXMLReader::ReadCurrent(const TRef<ISerializable>& instance, const TRef<ISerializable>& root)
{
    if (FCurrentElement.Name() != u"Object")
        return nullptr;
    if (const QString name = FCurrentElement.Attribute(u"Class"); instance && name != instance->ClassInfo().Name) {
        ReportUnknownClass(name);
        return nullptr;
    }
    const auto object = instance ? instance : CreateObject(FCurrentElement, nullptr);
    if (object) {
        object->SetRootObject(root);
        ReadData(FCurrentElement, *object, root ? root : object, 0);
    }
    return object;
}

void TZQXMLReader::ReadData(const TXmlNode& element, ISerializable& object, const TRef<ISerializable>& root, int depth)
{
    CheckNesting(depth);
    const TObjectStateScope reading(object, TObjectState::osReading);
    auto* custom = Supports<ICustomPropertyObject>(&object);
    for (const TXmlNode& member : element.Elements()) {
        const QString tag = member.Name();
        if (tag == u"Property") {
            ReadProperty(member, object);
        } else if (tag == u"CustomProperty" && custom) {
            DoReadCustomProp(member, *custom);
        } else if (const auto child = tag == u"Object" ? CreateObject(member, &object) : nullptr) {
            child->SetRootObject(root);
            ReadData(member, *child, root, depth + 1);
            object.AddChildObject(child);
        }
    }
    if (const auto id = element.FindAttribute(u"XMLID"))
        object.SetObjectID(*id);
    object.Loaded();
}

void TZQXMLReader::ReadProperty(const TXmlNode& element, ISerializable& object)
{
    const QString name = object.GetRenamedProperty(element.Attribute(u"name"));
    const TPropertyInfo* property = object.ClassInfo().FindProperty(name);
    if (!property || !property->IsPublished || !property->CanWrite())
        return;
    QString type = element.Attribute(u"type");
    TTypeConversionFunc convert;
    if (!AreCompatible(type, property->Type.Name)) {
        convert = TSerializationRegistry::GetTypeConvertor(type, property->Type.Name);
        if (!convert)
            return;
        type = property->Type.Name;
    }
    const bool isString = SameText(type, u"String");
    const bool isList = SameText(type, u"TStrings");
    if (isList && !element.FirstChild().IsCData())
        return;
    const QString text = Decrypted(element, *property, isString ? MultiValueOf(element) : ValueOf(element));
    SetStoredText(object, *property, convert && !isString && !isList ? convert(text) : text);
}

} // namespace Quillax
