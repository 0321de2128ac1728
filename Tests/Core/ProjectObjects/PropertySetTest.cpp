/*
 * Creates property sets by type name from the registry and checks their values as text, as script
 * properties and after cloning. The helper registers the built-in kinds and one user-defined kind,
 * then sets values in the order given. Built-in sets have fixed properties, some of which follow
 * the version numbers while linked, whereas a custom set takes its properties from a definition.
 */
#include "Core/ProjectObjects/PropertySets/PropertySetService.h"

#include "Core/Object/SerializationRegistry.h"
#include "Core/ProjectObjects/PropertySets/CustomPropertySet.h"
#include "Core/ProjectObjects/Registration.h"
#include "Support/Test.h"

namespace Quillax::Test {
namespace {

using enum TJQUserActionPropertyType;

class TReleaseDef : public TObject, public IJQUserPropertySetDef {
public:
    // Spaces, dot and capitals are there on purpose, as the name used for serialization keeps none
    // of them.
    QString GetTypeName() const override { return "My .Release Info"; }
    std::vector<TUserPropertyDefinition> GetPropertyDefinitions() const override
    {
        // Each entry gives name, type and default text. Due has an empty default.
        return {{"Serial", ptInteger, "7"},
                {"Notes", ptStrings, {}},
                {"Final", ptBoolean, "True"},
                {"Due", ptDateTime, {}}};
    }
};

// Registers everything again on each call, so repeats must change neither the kinds nor their
// order. An unknown type gives null, and values may then not be passed.
TRef<IPropertySet> NewSet(const QString& typeName, std::initializer_list<std::pair<QString, QString>> values = {})
{
    RegisterProjectObjectTypes();
    TPropertySetServices::TypeRegistry()->RegisterUserPropertySetDef(Create<TReleaseDef>());
    const auto set = TPropertySetServices::TypeRegistry()->CreatePropertySet(typeName);
    for (const auto& [name, value] : values)
        set->SetPropertyAsString(name, value, true);
    return set;
}

// Joins both results into one text, such as "no Integer". Nothing follows the space when the
// property isn't available.
QString Acceptance(const IPropertySet& set, const QString& name, const QString& value)
{
    const auto [accepted, typeName] = set.CanAcceptValue(name, value);
    return (accepted ? "yes " : "no ") + typeName;
}

} // namespace

TEST(PropertySet, KindsAreListedInTheOrderOfTheirFirstRegistration)
{
    EXPECT_EQ(NewSet("Unknown"), nullptr);
    EXPECT_EQ(NewSet("win32 version info")->TypeName(), "Win32 Version Info");
    EXPECT_EQ(TPropertySetServices::TypeRegistry()->GetPropertySetTypes(),
              QStringList({"Win32 Version Numbers", "Win32 Version Info", ".Net Assembly Numbers", ".Net Assembly Info",
                           "My .Release Info"}));
}

TEST(PropertySet, LinkedVersionsFollowTheNumbersUntilTheyAreUnlinked)
{
    // ProductVersion is stored as "Two" but reads as the joined numbers while linked. Unlinking
    // brings the stored text back.
    const auto win32 = NewSet("Win32 Version Info", {{"MajorVersion", "2"},
                                                     {"MinorVersion", "1"},
                                                     {"ReleaseVersion", "3"},
                                                     {"buildversion", "4"},
                                                     {"ProductVersion", "Two"}});
    EXPECT_EQ(win32->GetPropertyAsString("ProductVersion", true), "2.1.3.4");
    win32->SetPropertyAsString("LinkProductVersion", "False", true);
    EXPECT_EQ(win32->GetPropertyAsString("ProductVersion", true), "Two");

    const auto dotNet =
        NewSet(".Net Assembly Info",
               {{"MajorVersion", "7"}, {"LinkFileVersion", "False"}, {"BuildVersion", "3"}, {"RevisionVersion", "4"}});
    EXPECT_EQ(dotNet->ToString(), "7.0.3.4");
    EXPECT_EQ(dotNet->GetPropertyAsString("FileMajorVersion", true), "7");
    EXPECT_EQ(dotNet->GetPropertyAsString("FileBuildVersion", true), "0");
}

TEST(PropertySet, ResetKeepsOnlyTheNameAndTwoVersionTexts)
{
    for (const char* kind : {"Win32 Version Info", ".Net Assembly Info"}) {
        const auto set = NewSet(kind), fresh = NewSet(kind);
        for (const QString& name : set->GetMemberNames())
            set->SetPropertyAsString(name, fresh->GetPropertyAsString(name, true) == "True" ? "False" : "1", true);
        set->Reset();
        for (const QString& name : set->GetMemberNames()) {
            const bool isKept = MatchText(name, {u"Name", u"ProductVersionString", u"SpecialBuildDetails"});
            EXPECT_EQ(set->GetPropertyAsString(name, true), isKept ? "1" : fresh->GetPropertyAsString(name, true))
                << name;
        }
    }
}

TEST(PropertySet, OffersItsPublishedPropertiesThatAreNotExcluded)
{
    const auto set = NewSet("Win32 Version Numbers");
    // Exclusions ignore case, so this hides MinorVersion.
    set->GetExcludedProperties().Add("minorversion");
    EXPECT_EQ(set->GetPropertyListEx(true), "BuildVersion,MajorVersion,Name,ReleaseVersion");
    EXPECT_THAT(set->GetPropertyList(), HasText("LinkProductVersion"));
    EXPECT_FALSE(set->HasProperty("MinorVersion") || set->HasProperty("ID"));
    // Setting an excluded property raises nothing, yet the set's text stays 0.0.0.0.
    set->SetPropertyAsString("MinorVersion", "5", true);
    EXPECT_EQ(set->ToString(), "0.0.0.0");
    // Reading an excluded property raises even with false as the second argument. For an unknown
    // name that argument decides between an error and an empty text.
    EXPECT_EQ(RaisedBy([&] { set->GetPropertyAsString("MinorVersion", false); }),
              "Property MinorVersion is excluded from this property set.");
    EXPECT_EQ(RaisedBy([&] { set->GetPropertyAsString("X", true); }), "Object does not have a property named : X");
    EXPECT_EQ(set->GetPropertyAsString("X", false), "");

    EXPECT_EQ(Acceptance(*set, "MajorVersion", "x"), "no Integer");
    EXPECT_EQ(Acceptance(*set, "LinkProductVersion", ""), "yes Boolean");
    EXPECT_EQ(Acceptance(*set, "MinorVersion", "1"), "no ");
}

TEST(PropertySet, ACustomSetHasTheValuesOfItsDefinition)
{
    const auto set = NewSet("My .Release Info", {{"notes", "one\r\ntwo"}});
    set->SetName("Next");
    // The defined properties come in the order of the definition, apart from the set's own
    // properties, which GetPropertyListEx lists.
    EXPECT_EQ(set->GetPropertyList(), "Serial,Notes,Final,Due");
    EXPECT_EQ(set->GetPropertyListEx(false), "CustomPropertySetTypeName,Name");
    EXPECT_EQ(Acceptance(*set, "Notes", "any"), "yes String");
    EXPECT_EQ(Acceptance(*set, "Due", "never"), "no DateTime");
    EXPECT_EQ(RaisedBy([&] { set->SetPropertyAsString("X", "", true); }),
              "Property :X not found on PropertySet : Next");

    auto& stored = As<ISerializable>(*set);
    // The name is the type name in lower case without spaces and dots, after a fixed prefix. The
    // registry must lead from it back to the class.
    EXPECT_EQ(GetSerializeName(stored), "propertyset.myreleaseinfo");
    EXPECT_EQ(TSerializationRegistry::FindClass("propertyset.myreleaseinfo"), &stored.ClassInfo());
    const auto copy = Supports<IPropertySet>(CloneObject(stored, nullptr));
    EXPECT_EQ(copy->GetPropertyAsString("Notes", true), "one\r\ntwo");
    // Serial was never set, so the clone must carry the default from the definition too.
    EXPECT_EQ(copy->GetPropertyAsString("Serial", true), "7");
}

TEST(PropertySet, ScriptsSeeACustomSetsValuesInTheirTypes)
{
    const auto set = NewSet("My .Release Info");
    auto& view = As<IDispatch>(*set);
    PutProperty(view, "SERIAL", 8);
    PutProperty(view, "Due", EncodeDate(2030, 1, 2));
    // Text set through a method is converted to the defined type, so Final reads back as a Boolean
    // and not as "False".
    CallMethod(view, "SetPropertyAsString", {"Final", "False"});
    EXPECT_EQ(GetProperty(view, "Serial"), TVariant(8));
    EXPECT_EQ(GetProperty(view, "Due"), TVariant(EncodeDate(2030, 1, 2)));
    EXPECT_EQ(GetProperty(view, "Final"), TVariant(false));
    EXPECT_EQ(GetProperty(view, "typename"), TVariant("My .Release Info"));
    EXPECT_EQ(RaisedBy([&] { CallMethod(view, "GetPropertyAsString", {"X"}); }), "Property :X not found");
    // An unknown name gets the standard unknown id here, whereas reading it through the method
    // raises an error.
    EXPECT_EQ(view.GetIDOfName("X"), DISPID_UNKNOWN);
}

} // namespace Quillax::Test
