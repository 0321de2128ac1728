/*
 * Describes the two sample classes to the type system, one property, method or child list at a
 * time. The tests depend on the exact names, captions, groups and conditions given here.
 * Conditions point at fields, so they follow the object's present state: Flag decides whether
 * Number is stored, and Recurse whether Colour is hidden and Lines required.
 */
#include "Sample.h"

namespace Quillax::Test {

void TSampleBase::Describe(TClassBuilder<Self>& type)
{
    type.Group("Base");
    type.Property("Text", &Self::Text).Caption("Some text").Required("Text", "The text is not set");
    type.Property("Recurse", &Self::Recurse).Default(false).Public();
}

void TSample::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("Test.Sample").SerializeAsAlias("old.sample").SerializeClassAlias("TOldSample");
    // The group heading is worked out per object, so a sample whose Text is "Own" lists what
    // follows under that name.
    type.Group([](const Self& sample) { return sample.Text; });
    type.Publish("Recurse").Caption();
    type.Property("Flag", &Self::Flag).Default(true).OlderName("Switch");
    type.Property("Number", &Self::Number).StoredWhen(&Self::Flag).Help("Any number");
    type.Property("Size", &Self::Size);
    type.Property("Big", &Self::Big);
    type.Property("Letter", &Self::Letter).Default(QChar(u'a'));
    type.Property("Colour", &Self::Colour).Default(TColour::Red).HiddenWhen(&Self::Recurse);
    type.Property("Colours", &Self::Colours);
    type.Property("Ratio", &Self::Ratio);
    type.Property("When", &Self::When);
    type.Property("Variable", &Self::Variable);
    type.Property("Script", &Self::Script);
    type.Property("Lines", &Self::Lines).RequiredWhen(&Self::Recurse, "Lines", "There are no lines");
    type.Property("Anything", &Self::Anything);
    type.Property("Password", &Self::Password).Secret();
    type.Property("Result", &Self::Result).ReadOnly();
    // The value is negated on its way in, so a stored 4 leaves Number at -4.
    type.LoadOnly("Negative", [](Self& sample, int value) { sample.Number = -value; });
    type.Children(&Self::Parts);
    type.Method("Add", &Self::Add, {"amount"});
    type.VariadicMethod("Count", [](Self&, std::span<const TVariant> arguments) { return int(arguments.size()); });
    // Both accessors use at(), so an index outside Parts throws and does not lengthen the list.
    type.Indexed(
        "Part", [](Self& sample, int index) { return sample.Parts.at(index); },
        [](Self& sample, int index, const TRef<TSample>& part) { sample.Parts.at(index) = part; });
}

} // namespace Quillax::Test
