// Walks the registry, so a new stored class is covered as soon as the core or a package registers it.

#include "Core/Object/PropertyText.h"
#include "Core/Project/Files/ProjectWriter.h"
#include "Core/Serialization/ZQXML.h"
#include "Platform/Files/Stream.h"
#include "Specimen.h"
#include "Support/Host.h"

namespace Quillax::Test {
namespace {

const QString AwkwardTexts[] = {"a=b+c>\\\"d\"\\", " <é𝄞> &amp; &lt; ]]> 'x'\t", "end\r\n\r\n  endscript \" +\r\n",
                                "BEGIN"};

TVariant AwkwardValue(const TPropertyInfo& property, int round)
{
    using enum TTypeKind;
    switch (property.Type.Kind) {
    case Boolean:
        return round % 2 == 0;
    case Integer:
        return std::array{1, -7, INT32_MAX, INT32_MIN}[round];
    case Int64:
        return std::array<std::int64_t, 4>{1, -9007199254740993, INT64_MAX, INT32_MIN}[round];
    case Char:
        return QString(QChar(u"\" <é"[round]));
    case Enumeration:
        return (property.Type.Enum->Count() - 1) * round / 3;
    case Set:
        return std::array<std::int64_t, 4>{0, 1, 6, -1}[round];
    case Float:
    case DateTime:
        return 45000.25 + round;
    default:
        return AwkwardTexts[round];
    }
}

bool TakesAnyValue(const TPropertyInfo& property)
{
    // An If term is one line, and loading an Export Log with a template changes its style.
    if (MatchText(property.Name, {u"Value1", u"Value2", u"TemplateFile"}))
        return false;
    const TTypeKind kind = property.Type.Kind;
    // What is kept encrypted is filled through the property that holds it in the clear.
    return property.IsPublished && property.CanRead() && property.CanWrite() && kind != TTypeKind::Object &&
           kind != TTypeKind::Variant && property.Name != u"ID" && !property.Name.startsWith(u"Encrypted");
}

/// In the order in which a reader sets them.
void Fill(ISerializable& object, int round)
{
    for (const TPropertyInfo* property : object.ClassInfo().SortedProperties) {
        if (!TakesAnyValue(*property))
            continue;
        try {
            const QString typeName = GetSerializeName(object);
            property->Set(object, AwkwardValue(*property, round));
            // A user-defined type is named by a property, and registered when its package loads.
            if (GetSerializeName(object) != typeName) {
                property->Set(object, object.ClassInfo().Name);
                TSerializationRegistry::RegisterClass(object.ClassInfo(), GetSerializeName(object));
            }
        } catch (const Exception&) {
            // The property takes only values of its own kind.
        }
    }
}

/// Every stored value of an object and its children, a line each.
QStringList StoredValues(ISerializable& object)
{
    QStringList lines{object.ClassInfo().Name};
    for (const TPropertyInfo* property : object.ClassInfo().SortedProperties) {
        if (!property->IsStored(object) || property->Type.Kind == TTypeKind::Variant)
            continue;
        const QString text = GetStoredText(object, *property);
        lines += property->Name + '=' + (property->Type.Name == u"TScriptProperty" ? Trim(text) : text);
    }
    if (auto* custom = Supports<ICustomPropertyObject>(&object))
        custom->WriteProperties(
            [&](const QString& name, TCustomPropType, const QString& value) { lines += name + '=' + value; });
    object.GetChildren([&](const auto& child) { lines += StoredValues(*child); });
    return lines;
}

/// The lines of the first that the second lacks.
QStringList Missing(QStringList expected, const QStringList& actual)
{
    for (const QString& line : actual)
        expected.removeOne(line);
    return expected;
}

void ExpectSame(const QStringList& expected, const QStringList& actual)
{
    EXPECT_TRUE(expected == actual) << "lost: " << Missing(expected, actual).join(" | ")
                                    << "\ngained: " << Missing(actual, expected).join(" | ");
}

QStringList LinesOf(IJQProject& project, const QString& fileName)
{
    TMemoryStream stream;
    TProjectWriterFactory::CreateWriter(fileName)->WriteToStream(project, stream, true, TEncoding::Utf16LE);
    return DecodeDetected(stream.Bytes()).split(u'\n');
}

using EveryStoredClass = TFormatTest;

TEST_F(EveryStoredClass, SurvivesEveryFormatAndCloning)
{
    UseShippedPackages();
    for (const TClassInfo* type : TSerializationRegistry::GetRegisteredClasses()) {
        // The holder is in every one of these projects, and a plain action is read as the root that it once was.
        if (type == &THolderAction::StaticClassInfo() || type == &TJQAction::StaticClassInfo() || !type->CanCreate())
            continue;
        for (int round = 0; round < std::ssize(AwkwardTexts); ++round) {
            SCOPED_TRACE(type->Name.toStdString() + ", round " + std::to_string(round));
            const auto object = ISerializable::CreateEx(*type, nullptr);
            const auto project = Supports<TJQProject>(object) ? Supports<TJQProject>(object) : ProjectWith(object);
            Fill(*object, round);
            const QStringList values = StoredValues(*project);

            ExpectSame(values, StoredValues(*CopyZQXMLObject(*project, nullptr)));
            for (const QString& name : ProjectFileNames) {
                SCOPED_TRACE(name.toStdString());
                Save(*project, name);
                const auto loaded = Load(name);
                ExpectSame(values, StoredValues(As<ISerializable>(*loaded)));
                ExpectSame(LinesOf(*project, name), LinesOf(*loaded, name));
            }
        }
    }
}

} // namespace
} // namespace Quillax::Test
