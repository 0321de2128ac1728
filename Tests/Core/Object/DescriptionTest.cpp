/*
 * Exercises the class descriptions that TSample and TSampleBase build in Describe. Property values
 * go in and out as text, are cloned, are judged as stored, default, hidden or required, and are
 * reached by name as a script would reach them. The later tests clone an object with children and
 * look classes up in the registry. That registry, with its enum aliases and class names, is static
 * state shared by the tests, while the sample objects are made afresh in each of them.
 */
#include "Core/Object/PropertyText.h"
#include "Core/Object/SerializationRegistry.h"
#include "Sample.h"
#include "Support/Test.h"

namespace Quillax::Test {
namespace {

// Looks the name up in the description of TSample, through which the properties declared by
// TSampleBase are found as well. The result is dereferenced unchecked, so the name has to be one
// that is described.
const TPropertyInfo& Property(const QString& name)
{
    return *TSample::StaticClassInfo().FindProperty(name);
}

struct TTextForm {
    const char* Name;
    const char* TypeName;
    const char* Text;
};

// Each text is compared with what is read back, so it must be written just as the property prints
// itself. Some values sit at an edge: 4294967295 is the largest 32-bit unsigned number,
// -9007199254740993 is one beyond what a double holds exactly, and 007 would lose its zeros if the
// variant turned it into a number.
const TTextForm EveryKind[] = {{"Text", "string", "a b"},
                               {"Flag", "Boolean", "True"},
                               {"Number", "Integer", "-7"},
                               {"Size", "Cardinal", "4294967295"},
                               {"Big", "Int64", "-9007199254740993"},
                               {"Letter", "Char", "é"},
                               {"Colour", "TColour", "Blue"},
                               {"Colours", "TColours", "[Red,Blue]"},
                               {"Ratio", "Double", "0.5"},
                               {"When", "TDateTime", "45000.25"},
                               {"Variable", "TVariableName", "Name"},
                               {"Script", "TScriptProperty", "x = 1"},
                               {"Lines", "TStrings", "a\r\n\r\nb\r\n"},
                               {"Anything", "Variant", "007"}};

} // namespace

TEST(ClassDescription, EveryKindOfPropertySurvivesItsTextFormAndCloning)
{
    const auto sample = Create<TSample>();
    // The whole table is set before anything is read, so a setter that disturbed another property
    // would show up below.
    for (const auto& form : EveryKind)
        SetPropAsString(*sample, Property(form.Name), form.Text);
    const auto copy = CloneObject(*sample, nullptr);
    for (const auto& form : EveryKind) {
        EXPECT_EQ(Property(form.Name).Type.Name, form.TypeName);
        EXPECT_EQ(GetPropAsString(*sample, Property(form.Name)), form.Text);
        EXPECT_EQ(GetPropAsString(*copy, Property(form.Name)), form.Text);
    }
}

TEST(ClassDescription, BadTextsSetZeroChangeNothingOrRaise)
{
    const auto sample = Create<TSample>();
    TSerializationRegistry::RegisterEnumValueAlias(EnumInfo<TColour>(), "Lime", "Green");
    // The steps run in order on one object, so a text that changes nothing shows the value of the
    // step before. "five" turns the 5 into 0, while "Yes" leaves the Green that the alias "lime"
    // has just set. The -1 wraps round to 4294967295 in the unsigned 32-bit Size.
    const std::array<const char*, 3> steps[] = {
        {"Number", "5", "5"},        {"Number", "five", "0"},    {"Size", "-1", "4294967295"},
        {"Ratio", "inf", "0"},       {"Flag", "0", "False"},     {"Flag", "maybe", "False"},
        {"Colour", "lime", "Green"}, {"Colour", "Yes", "Green"}, {"Colours", "[]", "[]"}};
    for (const auto& [name, text, expected] : steps) {
        SetPropAsString(*sample, Property(name), text);
        EXPECT_EQ(GetPropAsString(*sample, Property(name)), expected) << name << " = " << text;
    }
    EXPECT_THROW(SetPropAsString(*sample, Property("Ratio"), "half"), EConvertError);
    EXPECT_THROW(SetPropAsString(*sample, Property("Colours"), "[Pink]"), EConvertError);
    EXPECT_THROW(Property("Colour").Set(*sample, 3), EConvertError);
}

TEST(ClassDescription, SaysWhatIsStored)
{
    const auto sample = Create<TSample>();
    EXPECT_TRUE(Property("Number").IsStored(*sample));
    EXPECT_TRUE(Property("Flag").HoldsDefault(*sample));
    EXPECT_TRUE(Property("Letter").HoldsDefault(*sample));
    // Number is 0, but its description names no default, so even a zero does not count as one.
    EXPECT_FALSE(Property("Number").HoldsDefault(*sample));
    // Number is described as stored when Flag is set, so clearing Flag is what takes it out.
    // Result is read only and Negative load only, whatever Flag says.
    sample->Flag = false;
    for (const char* name : {"Number", "Result", "Negative", "ID"})
        EXPECT_FALSE(Property(name).IsStored(*sample)) << name;

    // Recurse is merely public in the base class and is published by TSample. The same field
    // therefore counts as stored through one description and not through the other, even while it
    // holds its default.
    EXPECT_TRUE(Property("Recurse").IsStored(*sample));
    EXPECT_FALSE(TSampleBase::StaticClassInfo().FindProperty(u"recurse")->IsStored(*sample));
    EXPECT_EQ(sample->GetRenamedProperty("switch"), "Flag");
    // Negative has no field of its own: loading 4 runs its setter, which puts -4 into Number.
    SetStoredText(*sample, Property("Negative"), "4");
    EXPECT_EQ(sample->Number, -4);
}

TEST(ClassDescription, GivesTheInspectorItsListsAndValidationItsProblems)
{
    const auto sample = Create<TSample>();
    const TClassInfo& type = sample->ClassInfo();
    EXPECT_EQ(type.UnmetRequirements(*sample).at(0)->Message, "The text is not set");
    EXPECT_EQ(type.InspectorLines(TInspectorList::Hidden, *sample).join(' '), "Password Negative");

    sample->Text = "Own";
    // Recurse drives two conditions at once: it hides Colour and makes Lines required. Text is
    // filled in first, since its unmet requirement would otherwise be the one at index 0.
    sample->Recurse = true;
    EXPECT_EQ(type.UnmetRequirements(*sample).at(0)->Message, "There are no lines");
    EXPECT_EQ(type.InspectorLines(TInspectorList::Hidden, *sample).join(' '), "Colour Password Negative");
    // The second heading is computed from the object, here from the Text set above. Recurse is
    // listed under it, where TSample publishes it again, and without a caption.
    EXPECT_EQ(type.InspectorLines(TInspectorList::Alias, *sample).join('|'), "[Base]|Text=Some text|[Own]|Recurse");
    EXPECT_EQ(type.InspectorLines(TInspectorList::Help, *sample).join('|'), "Number=Any number");
}

TEST(ClassDescription, ScriptsReachMethodsIndexedPropertiesAndLiveLists)
{
    auto sample = Create<TSample>();
    const TClassInfo& type = sample->ClassInfo();
    const TVariant two[] = {"2"};
    EXPECT_EQ(type.FindMethod(u"add")->Invoke(*sample, two).ToInt32(), 2);
    // Add is described with one argument and refuses to run without it, while the variadic Count
    // takes what it is given and returns how many there were.
    EXPECT_THROW(type.FindMethod(u"Add")->Invoke(*sample, {}), Exception);
    EXPECT_EQ(type.FindMethod(u"Count")->Invoke(*sample, two).ToInt32(), 1);

    const auto part = Create<TSample>();
    // The setter assigns through at(), which throws beyond the end, so the slot has to exist
    // before the part is put into it.
    sample->Parts.emplace_back();
    const TVariant put[] = {0, TVariant::FromObject(part)};
    type.FindIndexedProperty(u"Part")->Setter->Invoke(*sample, put);
    EXPECT_EQ(sample->Parts[0], part);

    // The object wraps the sample's own list and not a copy, so the line added through it shows in
    // the sample. It must stay usable after the test drops its reference to the sample.
    const auto lines = Supports<TStringsObject>(Property("Lines").Get(*sample).ToObject());
    lines->List->Add("added");
    EXPECT_EQ(sample->Lines.Text(), "added\r\n");
    sample.reset();
    EXPECT_EQ(lines->List->Text(), "added\r\n");
}

TEST(StoredObject, ACloneHasItsOwnChildrenWithTheSameIDsUntilTheyAreReset)
{
    const auto sample = Create<TSample>();
    sample->Parts.push_back(Create<TSample>());
    // One third has no exact binary or decimal form, so a clone that went through rounded text
    // would fail the equality below.
    sample->Parts[0]->Ratio = 1.0 / 3;

    const auto copy = Supports<TSample>(CloneObject(*sample, nullptr));
    ASSERT_EQ(copy->Parts.size(), 1u);
    EXPECT_NE(copy->Parts[0], sample->Parts[0]);
    EXPECT_EQ(copy->Parts[0]->Ratio, 1.0 / 3);
    EXPECT_EQ(copy->Parts[0]->GetRootObject(), copy);
    EXPECT_EQ(copy->Parts[0]->GetObjectID(), sample->Parts[0]->GetObjectID());
    // Resetting the ID of the root reaches the children too.
    copy->ResetID();
    EXPECT_NE(copy->Parts[0]->GetObjectID(), sample->Parts[0]->GetObjectID());
}

TEST(SerializationRegistry, FindsAClassByAnyOfItsNamesAndKeepsTheFirstOwnerOfAName)
{
    using TRegistry = TSerializationRegistry;
    const TClassInfo* sample = &TSample::StaticClassInfo();
    TRegistry::RegisterClasses<TSample, TSampleBase>();
    EXPECT_EQ(TRegistry::FindClass("test.SAMPLE"), sample);
    EXPECT_EQ(TRegistry::FindClass("Old.Sample"), sample);
    EXPECT_EQ(TRegistry::FindClassByClassName("toldsample"), sample);
    EXPECT_EQ(TRegistry::FindClassByClassName("TSampleBase"), nullptr);

    // The name already belongs to TSample, differing just in case. Lookups keep finding TSample,
    // yet TSampleBase reports the name as its own type name. RegisterProxy, by contrast, raises on
    // a name that is taken.
    TRegistry::RegisterClass(TSampleBase::StaticClassInfo(), "test.sample");
    EXPECT_EQ(TRegistry::FindClass("test.sample"), sample);
    const TObjectTypeInfo base = GetObjectTypeInfo(*Create<TSampleBase>());
    EXPECT_EQ(base.TypeName, "test.sample");
    EXPECT_EQ(base.Properties.size(), 3u);
    EXPECT_EQ(RaisedBy([&] { TRegistry::RegisterProxy(*sample, "Test.Sample", "1"); }),
              "Serialization type name : Test.Sample is already registered!");
    // Names beyond ASCII are folded by the whole of Unicode, on registering and looking up alike.
    TRegistry::RegisterProxy(*sample, u"Test.\u00e9chantillon"_s, "2");
    QString id;
    EXPECT_EQ(TRegistry::FindClass(u"TEST.\u00c9CHANTILLON"_s, &id), sample);
    EXPECT_EQ(id, "2");
}

} // namespace Quillax::Test
